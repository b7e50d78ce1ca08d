#include "game/scenes/HuntDialogsLocation.h"

TClassId CHuntDialogsLocation::ClassId() { return ClassIdOf(&CHuntDialogsLocation::ClassId); }

CHuntDialogsLocation::CHuntDialogsLocation(const TLocationSetup& setup, const THuntDialogs& dialogs)
    : CLocationSceneWindow(setup), mDialogs(dialogs)
{}

CHuntDialogsLocation::~CHuntDialogsLocation()
{
    StopTimer();
    if (mDialogs.keepsScenario || !ReadFlag(mDialogs.finalKey))
        return;
    if (mDialogs.alsoDeletes != 0)
        DeleteScenarios({mScenarioId, mDialogs.alsoDeletes});
    else
        DeleteScenarios({mScenarioId});
}

void CHuntDialogsLocation::RestoreProgress()
{
    mStartShown = false;
    mAllCollected = false;
    mFinalShown = false;
    if (!HasGameState())
        return;
    mStartShown = IsKeySet(mDialogs.startKey);
    mFinalShown = IsKeySet(mDialogs.finalKey);
}

CSceneWindow::EStep CHuntDialogsLocation::StepProgress()
{
    if (RemainingItems() < 1) {
        if (HasOverlay() ? !IsFlightRunning() : mDialogs.doneByCountWithoutOverlay)
            mAllCollected = true;
        WriteKey(mDialogs.finishedKey, 1);
    }
    // Keys and flags change before the dialog's text runs: its script may
    // read them.
    if (!mStartShown) {
        mStartShown = true;
        WriteKey(mDialogs.startKey, 1);
        ShowLabelDialog(mDialogs.startDialog);
    } else if (mAllCollected && !mFinalShown) {
        mFinalShown = true;
        WriteKey(mDialogs.finalKey, 1);
        ShowLabelDialog(mDialogs.finalDialog);
    } else if (mAllCollected && mDialogs.goMapDialog) {
        mFinalShown = false;
        WriteKey(mDialogs.finalKey, 0);
        ShowLabelDialog(GoMapDialog());
    }
    return EStep::kStay;
}
