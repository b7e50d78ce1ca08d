#pragma once

#include <cstdint>

#include "game/scenes/LocationSceneWindow.h"

// The game-state keys and dialog variables of a location whose progress is a
// start dialog, the hunt, and a final dialog once no listed item is left and
// the last flight has landed.
struct THuntDialogs {
    // Set when the player closes the start dialog.
    const char* startKey;
    // Set on every tick while no listed item is left.
    const char* finishedKey;
    // Set when the player closes the final dialog; "1" when the location is
    // left deletes its scenario.
    const char* finalKey;
    const char* startDialog;
    const char* finalDialog;
    // Null for a location whose final dialog is the last; else offered
    // after the final dialog (which clears the final key), and the two
    // alternate while the location stays up.
    const char* goMapDialog;
    // A scenario deleted with the location's own, 0 for none.
    int32_t alsoDeletes;
    // Without the particle overlay no flight can be told: the hunt then
    // counts as done once no listed item is left. Else it never does.
    bool doneByCountWithoutOverlay = false;
    // The location's scenario stays loaded when it is left, whatever its
    // keys say.
    bool keepsScenario = false;
};

// A location of the frame whose progress is its hunt's dialogs. Without the
// particle overlay the hunt counts as done only for a location that says so;
// for the others the final dialog never comes.
class CHuntDialogsLocation : public CLocationSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CHuntDialogsLocation, CLocationSceneWindow)

    CHuntDialogsLocation(const TLocationSetup& setup, const THuntDialogs& dialogs);
    ~CHuntDialogsLocation() override;

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    // The go-to-map dialog offered now; a location whose way on depends on
    // the game names another of its variables.
    virtual TString GoMapDialog() const { return mDialogs.goMapDialog; }
    // The final dialog; a location whose last words speak of what the
    // player may have moved on already names another of its variables.
    virtual TString FinalDialog() const { return mDialogs.finalDialog; }

private:
    const THuntDialogs mDialogs;
    bool mStartShown = false;
    bool mAllCollected = false;
    bool mFinalShown = false;
};
