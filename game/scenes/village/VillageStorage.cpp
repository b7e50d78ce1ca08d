#include "game/scenes/village/VillageStorage.h"

#include "game/scenes/village/VillageErrands.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::VillageStorage),
                            .introEffect = "PorLeftParticle",
                            .introPoint = TPoint(300, 100),
                            .ambientSounds = true,
                            .showsMapButton = true,
                            .consumesPress = true};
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
