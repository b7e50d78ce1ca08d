/*
 * Supplies the data and the one override that turn the shared hunt-and-dialogs scene into this
 * house. The constructor hands both constants to CHuntDialogsLocation, which runs the scene from
 * them.
 */
#include "game/scenes/village/VillageProfHouse.h"

#include "game/scenes/village/VillageErrands.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::VillageProfHouse),
                            .introEffect = "PorLeftParticle4",
                            .introPoint = TPoint(300, 300),
                            .ambientSounds = true,
                            .showsMapButton = true,
                            .consumesPress = true};
constexpr THuntDialogs kDialogs{ProgressKey::VillagePHStartDlg,         ProgressKey::VillagePHFinished,
                                ProgressKey::VillagePHFinishDlg,        "village_PH_start_dlg",
                                "village_PH_final_dlg_no_more_item",    "village_PH_go_map",
                                ScreenId(EScreen::VillageMerchantHouse)};

}  // namespace

TWindow* CVillageProfHouse::Create() { return new CVillageProfHouse; }

TClassId CVillageProfHouse::ClassId() { return ClassIdOf(&CVillageProfHouse::Create); }

CVillageProfHouse::CVillageProfHouse() : CHuntDialogsLocation(kSetup, kDialogs) {}

TString CVillageProfHouse::GoMapDialog() const
{
    // The ending is asked for on each call, so the words follow what the other places hold at that
    // moment. An empty ending leaves the base class's dialog name as it is.
    return CHuntDialogsLocation::GoMapDialog() + VillageErrands::PlacesLeftSuffix();
}
