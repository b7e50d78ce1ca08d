#pragma once
// The player of the great temple's door (10025): each element crystal the
// inventory bar carries taken in hand from its slot and clicked on the
// middle of its socket (the door's scene item of its name), until all four
// are set. It never skips, and fails naming the crystal that is not
// carried or not set by its click.

#include "tests/assets/support/WalkthroughDriver.h"

class TMainDoorPlayer : public IPuzzlePlayer {
public:
    bool Solve(WalkthroughDriver& driver) override;
};
