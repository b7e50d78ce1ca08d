/*
 * Runs the fade and cycle operations on a particle bench and compares the vectors they leave on
 * the stack with worked values. A fade depends on its operands alone, so plain case tables cover
 * it. A cycle also moves on with each evaluation, so its tests hold one object and evaluate it
 * repeatedly through Sweep.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/anim/FadeOperations.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

TEST(FadeOperations, KeyframesGivenAsDurations)
{
    // value0 = 0, then 1 time unit to 10 and 2 more to 20.
    auto fade = [](float x) { return std::vector<std::vector<float>>{{x}, {0}, {1}, {10}, {2}, {20}}; };
    // The time counts from the start and is measured against durations, not key times. At time 2
    // the first key is 1 behind, which is half of the second duration of 2, so the value is 10 +
    // 0.5 * 10 = 15. A NaN time yields the first value, and a key of length 0 is passed at once
    // instead of being divided by.
    ExpectCases({
        {"halfway to the first key", FFade::Create, fade(0.5f), {5}},
        {"on the first key", FFade::Create, fade(1), {10}},
        {"halfway to the second key", FFade::Create, fade(2), {15}},
        {"past the last key", FFade::Create, fade(5), {20}},
        {"before the start", FFade::Create, fade(-1), {0}},
        {"at a NaN time", FFade::Create, fade(kNaN), {0}},
        {"of vectors", FFade::Create, {{0.5f}, {0, 100}, {1}, {10, 0}}, {5, 50}},
        {"of one value", FFade::Create, {{3}, {7, 8}}, {7, 8}},
        {"of a zero-length key", FFade::Create, {{0}, {1}, {0}, {2}, {4}, {6}}, {2}},
        {"without a value", FFade::Create, {{0.5f}}, {}},
        {"of nothing", FFade::Create, {}, {}},
        {"with an unpaired duration", FFade::Create, {{0.5f}, {0}, {1}}, {}},
        {"with an unpaired second duration", FFade::Create, {{5}, {0}, {1}, {10}, {2}}, {}},
    });
}

// The values that successive evaluations of one cycle object push.
std::vector<float> Sweep(TParticleCreator create, float a, float b, float c, int evaluations)
{
    // The cycle keeps its place in this object, so it is created once outside the loop. Creating
    // it per evaluation would give the first value every time.
    std::shared_ptr<TParticleFunction> cycle = create();
    std::vector<float> values;
    for (int n = 0; n < evaluations; ++n) {
        // Each evaluation as for another particle.
        TParticleBench bench;
        // An empty result cannot equal the non-empty lists expected below, so a refused evaluation
        // fails the comparison.
        if (!bench.Run(*cycle, {{a}, {b}, {c}}))
            return {};
        values.push_back(bench.Top().at(0));
    }
    return values;
}

TEST(CycleOperations, SweepOneStepPerEvaluation)
{
    // An open cycle steps by (b - a) / c, here 1, and wraps before showing b. A closed one steps
    // by (b - a) / (c - 1), here 8 / 4 = 2, so b itself appears before the wrap. The sweep may
    // also run downwards, as from 10 by -2.5.
    EXPECT_EQ(Sweep(FOpenCycle::Create, 0, 8, 8, 9), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(Sweep(FClosedCycle::Create, 0, 8, 5, 6), (std::vector<float>{0, 2, 4, 6, 8, 0}));
    EXPECT_EQ(Sweep(FOpenCycle::Create, 10, 0, 4, 5), (std::vector<float>{10, 7.5f, 5, 2.5f, 10}));

    // Cycles without a sweep stay at a instead of dividing by zero.
    const struct {
        TParticleCreator create;
        float c;
    } degenerate[] = {
        {FOpenCycle::Create, 0},      {FOpenCycle::Create, -3},     {FOpenCycle::Create, kNaN},
        {FClosedCycle::Create, 1},    {FClosedCycle::Create, 0.5f}, {FClosedCycle::Create, -2},
        {FClosedCycle::Create, kNaN},
    };
    for (const auto& entry : degenerate)
        EXPECT_EQ(Sweep(entry.create, 3, 8, entry.c, 3), (std::vector<float>{3, 3, 3})) << entry.c;

    // Both ends need the same number of components, and a cycle takes exactly three operands.
    ExpectCases({
        {"open over other sizes", FOpenCycle::Create, {{0, 1}, {8}, {4}}, {}},
        {"open of two", FOpenCycle::Create, {{0}, {8}}, {}},
        {"closed over other sizes", FClosedCycle::Create, {{0}, {8, 1}, {4}}, {}},
        {"closed of four", FClosedCycle::Create, {{0}, {8}, {4}, {1}}, {}},
    });
}

}  // namespace
