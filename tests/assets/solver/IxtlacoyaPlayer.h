#pragma once
// The way through the Ixtlacoya mini-game: each loose scrap picked up and
// laid on its gap in the old photograph, then each of the colour
// photograph's missing things clicked, the colour object of each pair, and
// the wait until its circle has run and the pair is matched.

#include <cstddef>

#include "tests/assets/support/WalkthroughDriver.h"

class TIxtlacoyaPlayer : public IPuzzlePlayer {
public:
    // True once every pair is matched; false, with a failure naming the item,
    // when one cannot be clicked or does not answer.
    bool Solve(WalkthroughDriver& driver) override;
    // Loose scraps picked up and laid on their gaps, at most that many;
    // false, with a failure, when one could not be.
    static bool LayScraps(WalkthroughDriver& driver, size_t most);
};
