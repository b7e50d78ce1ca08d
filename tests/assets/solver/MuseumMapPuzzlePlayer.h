#pragma once
// The player of the museum plan (20003): it reads the shuffled plan from the
// puzzle on screen and brings the pieces home cell by cell, row by row,
// with swaps of neighbours (a click on one piece, a click on the other,
// then the slide waited for): each piece travels along its row to its
// column, then up its column, through cells not yet settled. It never
// skips. It fails when a click does not start the swap or the plan does not
// finish once every piece is home.

#include <optional>
#include <utility>

#include "core/base/Rect.h"
#include "tests/assets/support/WalkthroughDriver.h"

class CMuseumMapPuzzle;
class SlideGrid;
struct CGridPiece;

class TMuseumMapPuzzlePlayer : public IPuzzlePlayer {
public:
    using TSwap = std::pair<CGridPiece*, CGridPiece*>;

    // The next swap of two neighbours, the piece to move first; empty once
    // every piece stands at home (or a cell it needs is missing).
    static std::optional<TSwap> NextSwap(const SlideGrid& grid);
    // Where a click takes the piece: the middle of its picture, on screen.
    static TPoint ClickPoint(const CMuseumMapPuzzle& puzzle, const CGridPiece& piece);

    bool Solve(WalkthroughDriver& driver) override;
};
