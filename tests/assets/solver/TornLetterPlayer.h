#pragma once
// The professor's torn letter solved as a player solves it: each scrap
// still on the tray taken from its spot and let go on its own place's centre,
// through the window system's mouse. It fails naming the scrap when the
// shipped data cannot be solved so: a scrap without its pictures, a tray
// spot whose click takes another scrap, a drop that does not place it.

#include "tests/assets/support/WalkthroughDriver.h"

class TTornLetterPlayer : public IPuzzlePlayer {
public:
    // True once every scrap lies on the letter and the letter is finished.
    bool Solve(WalkthroughDriver& driver) override;
};
