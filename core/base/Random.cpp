/*
 * Words come from a table of kStateSize numbers that Regenerate rewrites as a block; NextUInt32
 * hands them out one by one through mIndex, scrambling each on the way. Both seeding methods leave
 * mIndex at kStateSize, so the first draw after seeding rebuilds the table. GetReal53 takes two
 * draws and RandomRange goes through it, so mixing these calls in another order changes the values
 * that follow.
 */
#include "core/base/Random.h"

#include <cmath>

namespace {
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
}  // namespace

TRandom::TRandom()
{
    static const uint32_t kInitialWords[4] = {0xD4C4CF4Bu, 0x3E2019A7u, 0xE6489797u, 0x5746FCB5u};
    SeedByArray(kInitialWords, 4);
}

void TRandom::Seed(uint32_t seed)
{
    mState[0] = seed;
    for (int i = 1; i < kStateSize; ++i) {
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    mIndex = kStateSize;
}

void TRandom::SeedByArray(const uint32_t* words, int count)
{
    Seed(19650218u);
    if (!words || count <= 0)
        return;
    int i = 1, j = 0;
    // Runs for the longer of the key and the table, so every key word is used and every table word
    // is touched; the shorter one wraps round.
    for (int k = count > kStateSize ? count : kStateSize; k > 0; --k) {
        mState[i] =
            (mState[i] ^ ((mState[i - 1] ^ (mState[i - 1] >> 30)) * 1664525u)) + words[j] + static_cast<uint32_t>(j);
        ++i;
        ++j;
        if (i >= kStateSize) {
            mState[0] = mState[kStateSize - 1];
            i = 1;
        }
        if (j >= count)
            j = 0;
    }
    for (int k = kStateSize - 1; k > 0; --k) {
        mState[i] = (mState[i] ^ ((mState[i - 1] ^ (mState[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
        ++i;
        if (i >= kStateSize) {
            mState[0] = mState[kStateSize - 1];
            i = 1;
        }
    }
    mState[0] = 0x80000000u;  // the first word is never all zero
}

void TRandom::Regenerate()
{
    if (mIndex == kStateSize + 1)
        Seed(5489u);
    // The table is rewritten in place and in ascending order: later words read entries already
    // renewed in this pass, so the order is part of the sequence.
    for (int k = 0; k < kStateSize; ++k) {
        uint32_t y = (mState[k] & kUpperMask) | (mState[(k + 1) % kStateSize] & kLowerMask);
        mState[k] = mState[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    mIndex = 0;
}

uint32_t TRandom::NextUInt32()
{
    if (mIndex >= kStateSize)
        Regenerate();
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double TRandom::GetReal53()
{
    // 27 bits and 26 bits join as a x 2^26 + b, then are divided by 2^53; the largest result stays
    // just below 1.
    uint32_t a = NextUInt32() >> 5;
    uint32_t b = NextUInt32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int TRandom::RandomRange(int min, int max)
{
    // Computed in double because the width of a wide range does not fit an int. With min -2 and
    // max 3 the span is 6, so a draw of 0.99 gives 5.94, cut to 5, and the result is 3.
    double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(std::trunc(GetReal53() * span)));
}
