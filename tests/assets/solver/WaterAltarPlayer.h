#pragma once
// The player of the water temple's small altar (20023): each dial, from the
// angle it stands at on screen, clicked in the middle of its picture a
// fifth of a turn at a time until it is home, then the wait while the dials
// fade and the altar ends. It never skips, and fails naming the dial when
// a click does not turn it.

#include <cstdint>

#include "tests/assets/support/WalkthroughDriver.h"

class TWaterAltarPlayer : public IPuzzlePlayer {
public:
    // The clicks, a fifth of a turn back each, that bring a dial at the
    // angle home; -1 for an angle no number of them brings home.
    static int32_t ClicksHome(int32_t angle);

    // The dial clicked home from where it stands; false, with a failure,
    // when it cannot be.
    static bool TurnHome(WalkthroughDriver& driver, int32_t dial);
    bool Solve(WalkthroughDriver& driver) override;
};
