#pragma once
// The players of the grid puzzles (the museum plan, the dark room's
// picture): each reads the shuffled grid from the puzzle on screen and
// brings the pieces home by swaps, a click on one piece, a click on the
// other, then the glide waited for, until the puzzle finishes. The puzzle's
// own player chooses the swaps. It never skips, and fails when a click does
// not start the swap or the puzzle does not finish once every piece is home.

#include <optional>
#include <string>
#include <utility>

#include "core/base/Rect.h"
#include "core/windows/Window.h"
#include "tests/assets/support/WalkthroughDriver.h"

class CGridPuzzleWindow;
class SlideGrid;
struct CGridPiece;

class TGridPuzzlePlayer : public IPuzzlePlayer {
public:
    using TSwap = std::pair<CGridPiece*, CGridPiece*>;

    // Where a click takes the piece: the middle of its picture, on screen.
    static TPoint ClickPoint(const CGridPuzzleWindow& puzzle, const CGridPiece& piece);

    bool Solve(WalkthroughDriver& driver) override;

protected:
    // The puzzle's window kind, what it is called in a failure, and the key
    // its finish sets.
    TGridPuzzlePlayer(TClassId kind, std::string what, const char* finishedKey);

    // The next swap, the piece to move first; empty once every piece stands
    // at home (or a cell it needs is missing).
    virtual std::optional<TSwap> Next(const SlideGrid& grid) const = 0;

private:
    const TClassId mKind;
    const std::string mWhat;
    const char* const mFinishedKey;
};
