#pragma once

#include "game/scenes/HuntDialogsLocation.h"

// The village's storage shed ("village_storagewindow"): the
// start dialog, the hunt and one final dialog (another once the hull, found
// before the rest, is on the launch already), whose close leads to the
// launch's engine. Its final dialog offered on an earlier visit (or before
// the game was left), each visit sends the player to the engine again with
// "village_Store_engine_dlg" for as long as the engine has not reached them
// (`VillageErrands`). Leaving after the final dialog deletes its scenario.
class CVillageStorage : public CHuntDialogsLocation {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CVillageStorage, CHuntDialogsLocation)

    CVillageStorage();

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    // The hull goes with the player from the storehouse, unless it was
    // found early and is on the launch already.
    TString FinalDialog() const override;

private:
    bool mEngineWordsDue = false;
};
