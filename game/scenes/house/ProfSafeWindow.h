#pragma once

#include <cstdint>

#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/house/SafeDials.h"

// The professor's safe ("ProfsafeWindow"): three dials turned
// by clicks on their first pictures ("t0", "t10", "t20"), the dial d drawn
// as the scene's sprite of the index of its value. The frame after the last
// dial locks in, the safe is solved; 101 ticks later the door is open (the
// note with the combination leaves the inventory on the way, then
// "ProfSafeOpened" is set) and the inside is a hunt with hints allowed. Once
// every item is found, "ProfSafeFinished" is set and the comic of the
// label "comicswindow" shows; the tick after it closes, the safe leaves for
// the house. Coming back after "ProfSafeOpened" finds the safe open; before
// it, the dials stand as they were left, kept as they turn, a close of the
// game included ("Prof_safe_save", "Prof_safe_dials"; at 1, 14, 20
// in a new game or when what was kept does not fit them). The house it
// opens from lends the game its settings. The scenario stays loaded when
// the safe is left unfinished.
class CProfSafeWindow : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CProfSafeWindow, CPuzzleSceneWindow)

    CProfSafeWindow();
    ~CProfSafeWindow() override;

    // The way back ("CloseSafeWindow") shows only on the open safe.
    void PostCreate(TWindowStyle& style) override;
    // Open: a pick, and a place "open" runs its dialog. Closed: a click on a
    // dial's picture turns it; any picture hit counts as touching the dials.
    bool OnMouseUp(const TPoint& point) override;
    // The places light under the pointer.
    bool OnMouseMove(const TPoint& point) override;
    void SkipGame() override;

    const SafeDials& Dials() const { return mDials; }
    bool IsOpened() const { return mOpened; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the click that locks the last dial in, though the dials count as
    // solved only on the frame after: the skip is off while the door opens.
    bool IsTaskDone() const override { return mDials.AreAllLocked() || mDials.IsSolved() || mOpened; }
    // Closed: the door, the dials and the lock-in sparkle, the item list
    // hidden. Open: the inside by layer with its items. Then the frame's win
    // test.
    void DrawContent() override;

private:
    void TurnDial(int32_t dial);
    void DrawDials();
    void StepOpening();
    EStep StepHunt();
    void ShowChild(const char* name, bool shown);

    SafeDials mDials;
    bool mOpened = false;
    int32_t mOpeningTicks = 0;
    bool mMissingDialLogged = false;
    // Init has laid the dials, so that they are the player's to keep.
    bool mDialsLaid = false;
};
