/*
 * Runs particle functions and the random scaling behind them on chosen operands and compares the
 * results with worked values. Each case pushes its operands on a bench, runs one function, then
 * checks the depth and the top of the evaluator's stack. Random draws come from an installed host
 * that hands out one fixed number, which makes the drawing functions repeatable. That host has to
 * be alive while a function runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/anim/AnimationHost.h"
#include "game/scenario/GameRandom.h"
#include "game/scenario/ParticleHeldValues.h"
#include "game/scenario/ParticlePathFunctions.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

constexpr float kPi = 3.1415927f;

// Random draws of a value the test chooses.
class TFixedRandom : public IAnimationHost {
public:
    // Serves as the installed host for as long as it lives. The destructor installs null, not the
    // host that was there before, so two of these should not overlap.
    explicit TFixedRandom(uint32_t value) : mValue(value) { Install(this); }
    ~TFixedRandom() override { Install(nullptr); }
    void AdoptTask(TTask*) override {}
    bool RemoveTask(TTask*) override { return false; }
    uint32_t Rand() override { return mValue; }

private:
    uint32_t mValue;
};

// One run of a function. Each inner vector is one pushed operand: {0, 0} is a single value of two
// components, {5} a scalar.
struct TFunctionCase {
    const char* label;
    TParticleCreator create;
    std::vector<std::vector<float>> operands;
    std::vector<float> result;  // empty: the operands are refused
    // Half of the 32-bit range, so a case draws the middle value unless it names another.
    uint32_t random = 0x80000000u;
};

TEST(GameParticleFunctions, ComputeTheirResultsFromTheirOperands)
{
    const float cos179 = std::cos(179 * kPi / 180), sin179 = std::sin(179 * kPi / 180);
    // Oval operands are angle, two radii and a turn: angle 0 on radii 10 and 5 gives (10, 0),
    // which a quarter turn moves to (0, 10). Line operands are start, end, steps and index: 2.9 of
    // 3 steps counts as 2, so 90 / 3 * 2 = 60. For random oval points the middle draw turns 11
    // into half of 10 and 21 into half of 20, at 179 whole degrees.
    const TFunctionCase cases[] = {
        {"sin", CfSin::Create, {{0.5f}}, {std::sin(0.5f)}},
        {"sin of a vector's first component", CfSin::Create, {{1, 2}}, {std::sin(1.0f)}},
        {"sin of two", CfSin::Create, {{1}, {2}}, {}},
        {"cos", CfCos::Create, {{0.5f}}, {std::cos(0.5f)}},
        {"cos of two", CfCos::Create, {{1}, {2}}, {}},
        {"oval", CfOvalPath::Create, {{0}, {10}, {5}, {kPi / 2}}, {0, 10}},
        {"oval at a quarter", CfOvalPath::Create, {{kPi / 2}, {10}, {5}, {0}}, {0, 5}},
        {"oval of three", CfOvalPath::Create, {{0}, {10}, {5}}, {}},
        {"line", CfLinePath::Create, {{0, 0}, {100, 0}, {4}, {1}}, {25, 0}},
        {"line at index 0", CfLinePath::Create, {{0, 0}, {100, 0}, {4}, {0}}, {0, 0}},
        {"line with an index truncated", CfLinePath::Create, {{0, 0}, {0, 90}, {3}, {2.9f}}, {0, 60}},
        {"line of no steps", CfLinePath::Create, {{3, 4}, {100, 0}, {0}, {2}}, {3, 4}},
        {"line of fewer than no steps", CfLinePath::Create, {{3, 4}, {100, 0}, {-2}, {2}}, {3, 4}},
        {"line to a scalar goes to (0, 0)", CfLinePath::Create, {{10, 0}, {5}, {2}, {1}}, {5, 0}},
        {"line of no length", CfLinePath::Create, {{7, 7}, {7, 7}, {2}, {1}}, {7, 7}},
        {"line of three", CfLinePath::Create, {{0, 0}, {100, 0}, {4}}, {}},
        {"oval points at the middle draw", CfRandPointsInOval::Create, {{11}, {21}, {0}}, {cos179 * 5, sin179 * 10}},
        {"oval points turned", CfRandPointsInOval::Create, {{11}, {21}, {kPi / 2}}, {-sin179 * 10, cos179 * 5}},
        {"oval points of radius 0", CfRandPointsInOval::Create, {{0}, {0}, {1}}, {0, 0}, 0xFFFFFFFFu},
        {"oval points of two", CfRandPointsInOval::Create, {{11}, {21}}, {}},
        {"locus", TEmitterLocus::Create, {}, {400, 300}},
        {"locus over operands", TEmitterLocus::Create, {{1}, {2}}, {400, 300}},
        {"up", TEmitterUp::Create, {}, {0, -1}},
        {"position", TPosition::Create, {}, {0, 0}},
        {"radius", TRadius::Create, {}, {0}},
        {"most particles", TMaxPartNum::Create, {}, {0}},
    };
    for (const TFunctionCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        // Declared before the bench, so it is destroyed after it and stays installed for the whole
        // run.
        TFixedRandom random(entry.random);
        TParticleBench bench;
        const bool accepted = bench.Run(entry.create, entry.operands);
        EXPECT_EQ(accepted, !entry.result.empty());
        if (!accepted) {
            // A refusal must leave every operand on the stack.
            EXPECT_EQ(bench.evaluator.depth, entry.operands.size());
            continue;
        }
        // One value remains however many operands went in; "locus over operands" shows that
        // operands the function has no use for go too.
        EXPECT_EQ(bench.evaluator.depth, 1);
        const std::vector<float> top = bench.Top();
        ASSERT_EQ(top.size(), entry.result.size());
        for (size_t i = 0; i < top.size(); ++i)
            EXPECT_NEAR(top[i], entry.result[i], 1e-4f) << "component " << i;
        // The result size the compiler is told matches what is pushed.
        EXPECT_EQ(entry.create()->GetResultSize(0, nullptr), top.size());
    }
}

TEST(GameParticleFunctions, RandomFloatsScaleOneDrawToTheirRange)
{
    // The draw is taken as a fraction of the range, n or n - 1: 0x80000000 is one half, so 10
    // without inclusive gives 9 * 0.5 = 4.5. In the last row a quarter of -5 is -1.25, which the
    // clamp lifts to 0.
    const struct {
        int32_t n;
        bool clamp, inclusive;
        uint32_t random;
        float result;
    } cases[] = {
        {1, false, false, 0xFFFFFFFFu, 0},      // n = 1, not inclusive: always 0
        {1, true, false, 0x80000000u, 0},
        {10, false, false, 0x80000000u, 4.5f},  // range n - 1
        {10, false, true, 0x80000000u, 5},      // range n
        {10, true, true, 0xFFFFFFFFu, 10},      // the top of the draw reaches n
        {0, false, false, 0x80000000u, -0.5f},  // a range below 0 goes negative
        {0, true, false, 0x80000000u, 0},       // unless clamped
        {-5, true, true, 0x40000000u, 0},
    };
    for (const auto& entry : cases) {
        TFixedRandom random(entry.random);
        EXPECT_EQ(GameRandomFloat(entry.n, entry.clamp, entry.inclusive), entry.result)
            << entry.n << " " << entry.clamp << " " << entry.inclusive << " " << entry.random;
    }
}

}  // namespace
