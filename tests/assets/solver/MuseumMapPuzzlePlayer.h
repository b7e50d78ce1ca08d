#pragma once
// The player of the museum plan (20003): the pieces brought home cell by
// cell, row by row, with swaps of neighbours: each piece travels along its
// row to its column, then up its column, through cells not yet settled.

#include <optional>

#include "tests/assets/solver/GridPuzzlePlayer.h"

class TMuseumMapPuzzlePlayer : public TGridPuzzlePlayer {
public:
    TMuseumMapPuzzlePlayer();

    // The next swap of two neighbours, the piece to move first; empty once
    // every piece stands at home (or a cell it needs is missing).
    static std::optional<TSwap> NextSwap(const SlideGrid& grid);

protected:
    std::optional<TSwap> Next(const SlideGrid& grid) const override { return NextSwap(grid); }
};
