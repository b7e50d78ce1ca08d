/*
 * Holds TRandom to the MT19937 output stream, word for word: against std::mt19937 for single-word
 * seeds and against fixed words for array seeding. Other tests run two generators in step, so both
 * must draw the same number of words in the same order. Integer ranges are judged by their bounds
 * alone.
 */
#include "core/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

namespace {

TEST(RandomTest, SeedMatchesTheReferenceGenerator)
{
    TRandom random;
    random.Seed(5489);
    EXPECT_EQ(random.NextUInt32(), 3499211612u);

    // Several regenerations of the state, against the standard library's MT19937.
    for (uint32_t seed : {5489u, 0u, 1u, 0xFFFFFFFFu}) {
        random.Seed(seed);
        std::mt19937 reference(seed);
        for (int n = 0; n < 2000; ++n)
            ASSERT_EQ(random.NextUInt32(), reference()) << seed << " #" << n;
    }
}

TEST(RandomTest, SeedByArrayGivesThePublishedOutput)
{
    const uint32_t words[] = {0x123, 0x234, 0x345, 0x456};
    TRandom random;
    random.SeedByArray(words, 4);
    const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    for (uint32_t value : expected)
        EXPECT_EQ(random.NextUInt32(), value);
}

TEST(RandomTest, NewGeneratorIsSeededWithTheFixedWords)
{
    const uint32_t words[] = {0xD4C4CF4Bu, 0x3E2019A7u, 0xE6489797u, 0x5746FCB5u};
    TRandom fresh, seeded;
    seeded.SeedByArray(words, 4);
    // 700 draws pass the 624 words of an MT19937 state, so the first regeneration is compared too.
    for (int n = 0; n < 700; ++n)
        ASSERT_EQ(fresh.NextUInt32(), seeded.NextUInt32());
}

TEST(RandomTest, Real53TakesTheFirstWordAsTheHighBits)
{
    TRandom random, words;
    random.Seed(99);
    words.Seed(99);
    for (int n = 0; n < 100; ++n) {
        // Draw order matters: the first word gives the upper 27 bits, the second the lower 26. The
        // divisor is 2^53, so the largest result is (2^53 - 1) / 2^53, still below 1.
        uint64_t a = words.NextUInt32() >> 5;
        uint64_t b = words.NextUInt32() >> 6;
        double value = random.GetReal53();
        ASSERT_EQ(value, static_cast<double>((a << 26) | b) / 9007199254740992.0);
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST(RandomTest, RandomRangeIncludesBothEnds)
{
    TRandom random;
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ(random.RandomRange(1, 1), 1);

    std::set<int> seen;
    for (int n = 0; n < 5000; ++n) {
        int value = random.RandomRange(-3, 6);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 10u);

    for (int n = 0; n < 1000; ++n) {
        // This range holds 2^32 values, one more than a uint32_t can count.
        int value = random.RandomRange(INT_MIN, INT_MAX);
        (void)value;  // the whole range must not overflow
    }
}

}  // namespace
