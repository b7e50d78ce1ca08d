#pragma once
// The player of the fire temple's small altar (20024): from the tiles as
// they lie on screen, a breadth-first search over the grid's own row and
// column turns finds the fewest moves that bring every tile home; each is
// made with a click on its arrow and its slide waited for, then the wait
// for the altar's end. It never skips, and fails naming the arrow when a
// click does not turn the tiles as planned.

#include <cstdint>
#include <string>
#include <vector>

#include "game/scenes/temple/TileGrid.h"
#include "tests/assets/support/WalkthroughDriver.h"

class TFireAltarPlayer : public IPuzzlePlayer {
public:
    struct TMove {
        TileGrid::EMove move;
        int32_t line;
    };

    // The fewest moves from the grid's tiles to every tile at home; none
    // when they are home already.
    static std::vector<TMove> Plan(const TileGrid& grid);
    // The screen script's arrow button that makes the move.
    static std::string ArrowName(const TMove& move);

    bool Solve(WalkthroughDriver& driver) override;
};
