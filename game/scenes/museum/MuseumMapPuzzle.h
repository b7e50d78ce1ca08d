#pragma once

#include "game/scenes/museum/GridPuzzleWindow.h"

// The museum plan puzzle ("museummappuzzlewindow") on the grid
// puzzles' shape: six values a piece in "PuzzleItems" (the first unused),
// and only a 4-neighbour of the picked piece may swap with it (another
// sounds "puzzleWrongSelect" and keeps the pick); the pieces slide 2 px a
// tick, drawn 1.2 times larger. The finished plan sets "MMPuzleIsFinished"
// and shows the label "comicswindow_end_main_scene" (once
// "MuseumBackReceptionFinished" is "1") or "comicswindow"; a table without
// that label posts the named command "museummappuzzledlg" for the screen's
// script instead. The first visit's words are the label
// "MuseumPuzzleOpened". The skip button "SkipMPuzzle" shows when its bar
// "SkipMDisabled" has filled, 0.1 % a tick from the first click on a piece
// (its wait and its twin); the skip is "SkipMuzeumPuzzle". An unfinished
// plan is laid out again as it
// was left ("Museum_map_puzzle_save", "Museum_map_puzzle_cells"), a finished
// one shows whole. The scene stays with the game when the window goes.
class CMuseumMapPuzzle : public CGridPuzzleWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMuseumMapPuzzle, CGridPuzzleWindow)

    CMuseumMapPuzzle();

protected:
    void DrawContent() override;
    // The wait's countdown, and the bar filled as far as it has run.
    void UpdateSkipButton() override;
    bool MaySwap(const CGridPiece& first, const CGridPiece& other) override;
    bool Lights(const CGridPiece& piece) const override;
    void Finish() override;
};
