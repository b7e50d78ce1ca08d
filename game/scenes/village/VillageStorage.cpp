#include "game/scenes/village/VillageStorage.h"

#include "game/scenes/village/VillageErrands.h"
#include "game/shell/GameMain.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::VillageStorage),
                            .introEffect = "PorLeftParticle",
                            .introPoint = TPoint(300, 100),
                            .ambientSounds = true,
                            .showsMapButton = true,
                            .consumesPress = true};
constexpr const char* kHull = "ship_body";
constexpr const char* kFinalDialogHullSet = "village_Store_final_dlg_hull_set";
constexpr THuntDialogs kDialogs{ProgressKey::VillageStoreStartDlg,
                                ProgressKey::VillageStoreFinished,
                                ProgressKey::VillageStorFinishDlg,
                                "village_storage_start_dlg",
                                "village_Store_final_dlg",
                                nullptr,
                                0};

}  // namespace

TWindow* CVillageStorage::Create() { return new CVillageStorage; }

TClassId CVillageStorage::ClassId() { return ClassIdOf(&CVillageStorage::Create); }

CVillageStorage::CVillageStorage() : CHuntDialogsLocation(kSetup, kDialogs) {}

void CVillageStorage::RestoreProgress()
{
    CHuntDialogsLocation::RestoreProgress();
    // The final words, offered once, are the way to the engine: a player who
    // left the wiring, or the game with the words open, would have none.
    mEngineWordsDue = IsKeySet(ProgressKey::VillageStorFinishDlg) && !VillageErrands::EngineHandedOver();
}

CSceneWindow::EStep CVillageStorage::StepProgress()
{
    const EStep step = CHuntDialogsLocation::StepProgress();
    if (mEngineWordsDue) {
        mEngineWordsDue = false;
        ShowLabelDialog("village_Store_engine_dlg");
    }
    return step;
}

TString CVillageStorage::FinalDialog() const
{
    // The list is done, so a hull not carried was found and used already.
    CGameMain* game = CGameMain::GetInstance();
    if (game && !game->FindInventoryItem(kHull))
        return kFinalDialogHullSet;
    return CHuntDialogsLocation::FinalDialog();
}
