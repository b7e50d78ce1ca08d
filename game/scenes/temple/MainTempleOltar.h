#pragma once

#include <cstddef>

#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/temple/CarriedPieces.h"

// The great temple's altar ("main_temple_oltar_window"), the
// game's last puzzle and its end. Its pieces are carried onto their hidden
// slots (TCarriedPieces; a slot takes a piece only where its own pixels have
// an alpha of 10 or more), each set piece playing "e01" beside its slot; the
// first drop arms the skip "SkipWaterTempleDoorGame" (its button
// "SkipWaterTempleDoor"). It steps every 30 ms: the label
// "MainTempleStartDlg" on the first visit ("MainTempleOltarStarted"); the
// tick after a frame that found no loose piece, "MainTempleOltarFinished"
// and the final movie "main_temple_finish", the story of the end, whose
// caption its key keeps until it is over (a game closed over it takes it up
// at that caption on the first tick back). Once "MainTempleOltarFinished"
// is "1" and the story over, the next tick shows the end screen ("TheEndWnd"
// shown, "MainMenu" hidden) and the puzzle rests; a second later its words
// ask for the click (its child "click"), and only a click then (pressed and
// let go there), or Enter or Escape, saves the game and opens the main
// menu. The finished game stays the player's: the menu's "Resume" brings
// the end screen back.
// "PowderLeftParticle" at (300, 350) and "PorLeftParticle4" at (300, 300)
// start once the overlay is there. Both lists are kept as they change.
class CMainTempleOltar : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMainTempleOltar, CPuzzleSceneWindow)

    // A second of ticks, the least time the end screen shows before a click
    // counts: a click meant for the story must not end it unseen.
    static constexpr int32_t kEndReadingTicks = 34;

    CMainTempleOltar();
    ~CMainTempleOltar() override;

    // The end screen waits hidden until the puzzle is finished.
    void PostCreate(TWindowStyle& style) override;
    // The end screen, once the puzzle is finished; until then the effects
    // (once) and the puzzle's tick.
    bool OnTimer() override;
    // A press is this screen's own.
    bool OnMouseDown(const TPoint&) override;
    // On the end screen the main menu opens, once its own press is let go;
    // before it, at the last mouse point, the carried piece is dropped and
    // a loose one picked up.
    bool OnMouseUp(const TPoint& point) override;
    // On the end screen Enter and Escape act as its click.
    bool OnChar(char character) override;
    void SkipGame() override;

    const CarryPlaceModel& Model() const { return mPieces.Model(); }
    bool IsSolved() const { return mSolved; }
    bool IsEndShown() const { return mEndShown; }
    // The end screen has shown long enough to take its click.
    bool TakesEndClick() const { return mEndShown && mEndTicks >= kEndReadingTicks; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the moment the last piece is set, before the end plays out.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mPieces.AllSet(mScenario); }
    // The background, the foreground, the pieces, then the slot's effect.
    void DrawContent() override;

private:
    // True once the puzzle is finished: the end screen stands (shown here
    // the first time its windows are found) and the puzzle rests.
    bool StandsAtTheEnd();
    void PlayPlacedEffect(size_t slot);
    // The game saved as it stands, the main menu opened.
    void EndGame();

    TCarriedPieces mPieces;
    bool mInitialised = false;
    // Set by every frame: no loose piece was left.
    bool mSolved = false;
    bool mEffectsStarted = false;
    bool mEndShown = false;
    // Ticks since the end screen showed.
    int32_t mEndTicks = 0;
    // A press begun before the end screen took clicks (on the story of the
    // end, or too soon) may be let go over it: only a press it took counts.
    bool mPressedOnEnd = false;
    // The story of the end left midway was asked for again this visit.
    bool mStoryTakenUp = false;
};
