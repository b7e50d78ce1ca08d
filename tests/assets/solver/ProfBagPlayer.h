#pragma once
// The way through the professor's bag lock: from the wheels the bag shows,
// each wheel clicked in its area as often as it takes to come to its digit,
// then the wait while the lock swings open.

#include "tests/assets/support/WalkthroughDriver.h"

class TProfBagPlayer : public IPuzzlePlayer {
public:
    // True once the bag is open; false when no bag shows or the lock does
    // not open.
    bool Solve(WalkthroughDriver& driver) override;
};
