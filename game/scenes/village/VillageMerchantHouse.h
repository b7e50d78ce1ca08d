#pragma once

#include "game/scenes/HandOverPicture.h"
#include "game/scenes/LocationSceneWindow.h"

// The merchant's house in the village ("merchant_housewindow"):
// the start dialog and the hunt; then the merchant's question about
// the boat's chairs, and on the tick after it the card game, again on each
// visit until the card game is won. Won, the chairs' picture fades in over
// the room, "village_MH_final_dlg" shows, and two seconds later the item
// "ship_chairs" flies into the inventory with the words of the way on; the
// tick after, the player goes where they say: to the professor's lodging
// while it is still to be searched ("village_MH_final_dlg2"), else to the
// launch at the landing stage ("village_MH_final_dlg2_lodging_done"), or,
// while the storehouse still holds a part, to the travel map (those words
// with the storehouse's ending, `VillageErrands`). Leaving after the
// hand-over deletes its scenario.
class CVillageMerchantHouse : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CVillageMerchantHouse, CLocationSceneWindow)

    CVillageMerchantHouse();
    ~CVillageMerchantHouse() override;

    const THandOverPicture& Chairs() const { return mChairs; }

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    void DrawContent() override;

private:
    // The chairs' picture fades in, stays, and is handed over.
    void StepHandOver();

    bool mStartShown = false;
    bool mAllCollected = false;
    // The hand-over is done and the way on is due.
    bool mFinalShown = false;
    bool mCardGameWon = false;
    bool mQuestionShown = false;
    THandOverPicture mChairs;
};
