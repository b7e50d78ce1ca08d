#pragma once
#include <cstdint>

// The MT19937 Mersenne-Twister generator. A new generator is seeded with a
// fixed array, so its sequence is the same in every run until re-seeded.
class TRandom {
public:
    TRandom();

    void Seed(uint32_t seed);
    void SeedByArray(const uint32_t* words, int count);
    uint32_t NextUInt32();

    // A double in [0, 1) with 53 random bits (two words drawn).
    double GetReal53();
    // An integer from min to max, both included.
    int RandomRange(int min, int max);

private:
    static constexpr int kStateSize = 624;

    void Regenerate();

    uint32_t mState[kStateSize];
    int mIndex = kStateSize + 1;  // not seeded
};
