#pragma once
// The player of the dark room's picture (20005): any two pieces swap, so
// each cell, row by row, takes the piece that belongs there in one swap
// with the piece standing in it; the fixed cells are home from the start.

#include <optional>

#include "tests/assets/solver/GridPuzzlePlayer.h"

class TDarkRoomPuzzlePlayer : public TGridPuzzlePlayer {
public:
    TDarkRoomPuzzlePlayer();

    // The piece that belongs in the first cell not yet settled, and the
    // piece standing there; empty once every piece stands at home.
    static std::optional<TSwap> NextSwap(const SlideGrid& grid);

protected:
    std::optional<TSwap> Next(const SlideGrid& grid) const override { return NextSwap(grid); }
};
