/*
 * Runs FDebug through the particle bench and looks for the line it logs, first with few or no
 * operands, then with the longest line a full stack can give.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "core/anim/DebugOperation.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

TEST(DebugOperation, LogsItsOperandsAndConsumesThem)
{
    TParticleBench bench;
    ASSERT_TRUE(bench.Run(FDebug::Create, {{1, 2}, {3}}));
    EXPECT_EQ(bench.evaluator.depth, 0);
    ASSERT_TRUE(bench.Run(FDebug::Create, {}));
    std::string log = bench.Log();
    EXPECT_NE(log.find(": Particle Values: (1.000000,2.000000) (3.000000) \n"), std::string::npos) << log;
    EXPECT_NE(log.find(": Particle Values: \n"), std::string::npos) << log;
}

TEST(DebugOperation, AFullStackOfTheWidestNumbersFits)
{
    TParticleBench bench;
    const float widest[4] = {-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    // The pointer pair makes a vector of four floats. Printed, each takes 47 characters, so an
    // operand takes 194 with its brackets, commas and space, and 255 of them make 49470 characters
    // that must arrive uncut.
    for (uint32_t i = 0; i < TParticleEvaluator::kStackSlots; ++i)
        bench.Push({widest, widest + 4});
    ASSERT_TRUE(bench.evaluator.Step(*FDebug::Create(), 255, bench.particle));
    std::string operand = "(-340282346638528859811704183484516925440.000000";
    for (int i = 0; i < 3; ++i)
        operand += ",-340282346638528859811704183484516925440.000000";
    operand += ") ";
    std::string expected = "Particle Values: ";
    for (uint32_t i = 0; i < TParticleEvaluator::kStackSlots; ++i)
        expected += operand;
    EXPECT_NE(bench.Log().find(expected + "\n"), std::string::npos);
}

}  // namespace
