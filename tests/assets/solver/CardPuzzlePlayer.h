#pragma once
// The way through the merchant's card game: each suit's card offered in the
// mini-game bar taken from its slot and laid on its own place (its suit's
// row, its rank's column of the dealt run), until every pile is empty.

#include <cstddef>
#include <optional>
#include <string>

#include "core/base/Rect.h"
#include "tests/assets/support/WalkthroughDriver.h"

class CCardPuzzle;

class TCardPuzzlePlayer : public IPuzzlePlayer {
public:
    struct TMove {
        std::string card;
        // The card's slot in the bar, as the bar last drew it.
        TPoint from;
        // The middle of its place.
        TPoint to;
        size_t place = 0;
    };

    // The first suit's offered card and where it goes; none once every pile
    // is empty, or before the deal.
    static std::optional<TMove> NextMove(const CCardPuzzle& game);

    // The first words closed, then that many cards laid (fewer once the
    // piles are empty); false, with a failure, when one did not take.
    static bool Lay(WalkthroughDriver& driver, int cards);
    bool Solve(WalkthroughDriver& driver) override;
};
