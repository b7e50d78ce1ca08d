#pragma once

#include "game/scenes/HuntDialogsLocation.h"

// The village's storage shed ("village_storagewindow"): the
// start dialog, the hunt and one final dialog, whose close leads to the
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

private:
    bool mEngineWordsDue = false;
};
