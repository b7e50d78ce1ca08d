#pragma once

#include <cstdint>

// The steps of what moves by the game's clock, one for each tick of the
// scene's timer, so that what a frame shows at a moment is the same
// whatever the frame rate: a box item's pulse, a place's glow.
class TClockSteps {
public:
    static constexpr uint32_t kStepMs = 16;
    // Left undrawn for longer, it goes on from where it stood.
    static constexpr uint32_t kCatchUpMs = 1000;

    // The steps due by the game's time now: one at the first call since
    // the last restart, then one for each kStepMs.
    uint32_t Due();
    void Restart() { mStarted = false; }

private:
    bool mStarted = false;
    uint32_t mLast = 0;
};

// Brings a value that swings between low and high to the game's time: each
// step due moves it by step, up while rising, turning at either bound.
// Returns how many times it came down to low.
uint32_t SwingByClock(TClockSteps& steps, float& value, bool& rising, float low, float high, float step);
