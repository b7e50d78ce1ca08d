/*
 * Pins CRand to known sequences, to its range and to one state shared by all threads. CSrand sets
 * that state and each CRand call moves it on by a step, so every test seeds first and its result
 * depends on nothing drawn before.
 */
#include "host/system/CRand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

// The numbers fit state = state * 214013 + 2531011 with bits 16 to 30 returned: seed 1 gives
// 2745024, and 2745024 >> 16 is 41.
TEST(CRand, GivesTheWindowsCLibrarySequence)
{
    // Seed 1 is also where an unseeded process starts.
    const std::pair<uint32_t, std::vector<int>> cases[] = {
        {1u, {41, 18467, 6334, 26500, 19169, 15724}},
        {0u, {38, 7719, 21238, 2437, 8855}},
        {0xFFFFFFFFu, {35, 29739, 3374}},
    };
    for (const auto& [seed, expected] : cases) {
        CSrand(seed);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(CRand(), expected[i]) << "seed " << seed << " draw " << i;
    }
}

TEST(CRand, StaysInItsRangeAndRepeatsForASeed)
{
    CSrand(104728);
    std::vector<int> first;
    bool sawTop = false, sawZero = false;
    for (int i = 0; i < 200000; ++i) {
        int value = CRand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kCRandMax);
        sawTop = sawTop || value == kCRandMax;
        sawZero = sawZero || value == 0;
        if (i < 16)
            first.push_back(value);
    }
    // Both ends must turn up among the 200000 draws, so a range narrowed at either end fails too.
    EXPECT_TRUE(sawTop && sawZero);
    CSrand(104728);
    for (int value : first)
        EXPECT_EQ(CRand(), value);
}

TEST(CRand, ThreadsShareOneSequenceWithoutLosingSteps)
{
    // Four threads together take exactly the steps one thread would take:
    // the set of values drawn is the same as the sequence's first draws.
    constexpr int kPerThread = 5000;
    CSrand(7);
    std::multiset<int> single;
    for (int i = 0; i < 4 * kPerThread; ++i)
        single.insert(CRand());

    CSrand(7);
    std::vector<std::vector<int>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& values : drawn)
        threads.emplace_back([&values] {
            for (int i = 0; i < kPerThread; ++i)
                values.push_back(CRand());
        });
    for (auto& thread : threads)
        thread.join();
    // How the threads interleave is unspecified, so only the values and their counts are compared,
    // not their order.
    std::multiset<int> shared;
    for (const auto& values : drawn)
        shared.insert(values.begin(), values.end());
    EXPECT_EQ(shared, single);
}

}  // namespace
