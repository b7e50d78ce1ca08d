#pragma once

#include "core/graphics/Sprite.h"
#include "game/scenes/museum/GridPuzzleWindow.h"

// The dark room's picture puzzle ("darkroompuzzlewindow") on
// the grid puzzles' shape and the rules of `SwapGrid`: five values a piece in
// "PuzzleItems", any two pieces may swap, and a piece in its own cell is
// locked (a click on it sounds "puzzleOnPlace" and changes nothing; one
// arriving home sounds "puzzleOnPlaceLocked"). The pieces glide drawn 1.1
// times larger. The light "PuzzleLight" (at the window's corner, alpha 0.7)
// lies over the board and the picked pieces; only the piece under the
// pointer shows above it. Its start words, the label
// "darkroom_puzzle_start_dlg", come once ("DRPuzleStartDlg"). Finished, it sets "DRPuzleIsFinished", offers the map
// button and shows the label "comicswindow"; a table without that label leads back to the dark room. The skip is
// "SkipDarkRoomPuzzle"; its button "SkipDrPuzzle" flashes 192 and 193 ticks after the first move and shows on the
// next, in place of "SkipDrDisabled", which comes back with the picture finished. An unfinished picture is
// laid out again as it was left ("Dark_room_puzzle_save", "Dark_room_puzzle_cells"). Leaving deletes the scene.
class CDarkRoomPuzzle : public CGridPuzzleWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CDarkRoomPuzzle, CGridPuzzleWindow)

    CDarkRoomPuzzle();

protected:
    void InitPuzzle(TWindowStyle& style) override;
    void DrawContent() override;
    bool TakesClick(const CGridPiece& piece) override;
    bool Lights(const CGridPiece& piece) const override;
    void Finish() override;

private:
    TSpritePtr mLight;
};
