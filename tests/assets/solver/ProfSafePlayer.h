#pragma once
// The player of the professor's safe (20001): it reads where each dial
// stands on the safe on screen and clicks each dial's picture until it shows
// its number of the combination, then waits for the door to open. It fails
// when a dial's click target cannot be found in the scene's pictures or the
// door does not open: the shipped data would not be solvable.

#include "tests/assets/support/WalkthroughDriver.h"

class TProfSafePlayer : public IPuzzlePlayer {
public:
    // The dial's picture clicked that many times, a player's pause after
    // each; false when the safe or the dial's click target is not found.
    static bool TurnDial(WalkthroughDriver& driver, int32_t dial, int32_t clicks);
    // Where a click turns the dial; none without the safe's scene or the
    // dial's click target.
    static std::optional<TPoint> DialPoint(WalkthroughDriver& driver, int32_t dial);
    bool Solve(WalkthroughDriver& driver) override;
};
