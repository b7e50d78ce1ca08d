/*
 * Leads a location through its start dialog, its hunt and its final dialog, with an optional map
 * dialog after that. Progress comes back from the game-state keys, and each tick shows at most one
 * dialog. The final key also decides, when the location goes, whether its scenario is deleted.
 */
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
    // Not kept in a key: the next ticks find it again from the items left.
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
    // The start and final words are read as the player closes them, before
    // the screen their close may lead to is built.
    if (!mStartShown) {
        // Raised before the words are shown, so that later ticks do not show them again.
        mStartShown = true;
        ShowWordsUntilRead(mDialogs.startKey, mDialogs.startDialog);
    } else if (mAllCollected && !mFinalShown) {
        mFinalShown = true;
        ShowWordsUntilRead(mDialogs.finalKey, FinalDialog());
    } else if (mAllCollected && mDialogs.goMapDialog) {
        // The next tick shows the final dialog again; until that is closed the key stays 0, and
        // leaving keeps the scenario.
        mFinalShown = false;
        WriteKey(mDialogs.finalKey, 0);
        ShowLabelDialog(GoMapDialog());
    }
    return EStep::kStay;
}
