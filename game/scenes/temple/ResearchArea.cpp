/*
 * Describes one hunt location as two constant tables and hands them to the shared base class,
 * adding only a write to the saved chapter when the window is built.
 */
#include "game/scenes/temple/ResearchArea.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::ResearchArea),
                            .introEffect = "PorLeftParticle4",
                            .introPoint = TPoint(300, 300),
                            .ambientSounds = true,
                            .showsMapButton = true,
                            .consumesPress = true};
// The values are positional, so they must keep the order of the fields in THuntDialogs.
constexpr THuntDialogs kDialogs{ProgressKey::ResearchAreaStartDlg,
                                ProgressKey::ResearchAreaFinished,
                                ProgressKey::ResearchAreaFinishDlg,
                                "research_area_start_dlg",
                                "research_area_final_dlg",
                                nullptr,
                                0,
                                true,
                                true};

}  // namespace

TWindow* CResearchArea::Create() { return new CResearchArea; }

TClassId CResearchArea::ClassId() { return ClassIdOf(&CResearchArea::Create); }

// The write happens on each construction and does not look at the chapter already stored.
CResearchArea::CResearchArea() : CHuntDialogsLocation(kSetup, kDialogs)
{
    // The story has come to the temples: the travel map shows theirs.
    WriteKey(ProgressKey::ChapterID, 3);
}
