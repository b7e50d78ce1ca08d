/*
 * Runs the time and expiry operations one at a time on a bench and checks the value left on the
 * stack and the particle's alive flag. A row with an empty result stands for operands the
 * operation must refuse.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/anim/PushOperation.h"
#include "core/anim/TimeOperations.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

// With a step of 16 ms scaling multiplies by 0.016 seconds, so -250 becomes -4, while FAge gives
// the milliseconds themselves.
TEST(TimeOperations, ScaleByTheStep)
{
    ExpectCases(
        {
            {"time scale", FTimeScale::Create, {{1, 0.5f, -250}}, {0.016f, 0.008f, -4}},
            {"time scale of two", FTimeScale::Create, {{1}, {2}}, {}},
            {"time scale of none", FTimeScale::Create, {}, {}},
            {"age", FAge::Create, {}, {16}},
            {"age of one", FAge::Create, {{1}}, {}},
        },
        16);
    ExpectCases({{"age while the init stream runs", FAge::Create, {}, {0}}});
}

// -0.0 equals zero and spares the particle; NaN equals nothing, so it kills.
TEST(TimeOperations, ExpireKillsOnAnythingButZero)
{
    const struct {
        float condition;
        float pushed;
        uint8_t alive;
    } cases[] = {
        {0.0f, 0, 1}, {-0.0f, 0, 1}, {0.5f, 1, 0}, {-3.0f, 1, 0}, {std::numeric_limits<float>::quiet_NaN(), 1, 0},
    };
    for (const auto& entry : cases) {
        TParticleBench bench;
        ASSERT_TRUE(bench.Run(FExpire::Create, {{entry.condition}})) << entry.condition;
        EXPECT_EQ(bench.Top(), (std::vector<float>{entry.pushed})) << entry.condition;
        EXPECT_EQ(bench.particle.alive, entry.alive) << entry.condition;
    }

    // The stream goes on after a kill.
    TParticleBench bench;
    ASSERT_TRUE(bench.Run(FExpire::Create, {{1}}));
    FPush<float> next(5.0f);
    EXPECT_TRUE(bench.evaluator.Step(next, 0, bench.particle));
    // The 1 left by FExpire and the 5 pushed after it.
    EXPECT_EQ(bench.evaluator.depth, 2);
    EXPECT_EQ(bench.particle.alive, 0);

    ExpectCases({
        {"expire of a vector", FExpire::Create, {{1, 1}}, {}},
        {"expire of two", FExpire::Create, {{1}, {1}}, {}},
    });
}

}  // namespace
