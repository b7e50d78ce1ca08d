/*
 * Runs the arithmetic and comparison operations of the particle evaluator on small operands,
 * mostly through a table of operands and expected results, and once step by step on a stack
 * prepared by hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/anim/ArithmeticOperations.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(ArithmeticOperations, ComputePerComponentAndCheckTheirOperands)
{
    // An empty expected list means that the operation refuses its operands. FMul and FDiv take a
    // vector only as the first operand, the second being a single float. Dividing by zero is no
    // refusal but gives infinity, and a comparison with NaN gives 0.
    ExpectCases({
        {"add", FAdd::Create, {{1, 2}, {10, 20}}, {11, 22}},
        {"add of one operand", FAdd::Create, {{1, 2}}, {}},
        {"add of three", FAdd::Create, {{1}, {2}, {3}}, {}},
        {"sub", FSub::Create, {{5, 5, 5}, {1, 2, 3}}, {4, 3, 2}},
        {"sub of one operand", FSub::Create, {{5}}, {}},
        {"mul by a scalar", FMul::Create, {{1, 2, 3}, {2}}, {2, 4, 6}},
        {"mul by a vector", FMul::Create, {{2}, {1, 2}}, {}},
        {"mul of one operand", FMul::Create, {{2}}, {}},
        {"div by a scalar", FDiv::Create, {{2, 4, 6, 8}, {2}}, {1, 2, 3, 4}},
        {"div by zero", FDiv::Create, {{1}, {0}}, {kInfinity}},
        {"div by a vector", FDiv::Create, {{2}, {1, 2}}, {}},
        {"unm", FUnm::Create, {{1, -2}}, {-1, 2}},
        {"unm of two", FUnm::Create, {{1}, {2}}, {}},
        {"lt true", FLt::Create, {{1}, {2}}, {1}},
        {"lt equal", FLt::Create, {{2}, {2}}, {0}},
        {"lt of NaN", FLt::Create, {{kNaN}, {2}}, {0}},
        {"lt of a vector", FLt::Create, {{1, 2}, {3}}, {}},
        {"lt of one", FLt::Create, {{1}}, {}},
        {"le equal", FLe::Create, {{2}, {2}}, {1}},
        {"le greater", FLe::Create, {{3}, {2}}, {0}},
        {"le of a vector", FLe::Create, {{3}, {2, 2}}, {}},
    });
}

TEST(ArithmeticOperations, AddReadsTheFloatsAfterItsFirstOperand)
{
    // b has one component, but a has two: the float that follows b on the
    // stack (left there by a value already popped) is added as well.
    TParticleBench bench;
    // The floats lie as 1, 2, 10, 20, with b starting at the 10. The result has the size of a, so
    // it is 1 + 10 and 2 + 20.
    bench.Push({1, 2});
    bench.Push({10});
    bench.Push({20});
    bench.Pop();
    ASSERT_TRUE(bench.evaluator.Step(*FAdd::Create(), 2, bench.particle));
    EXPECT_EQ(bench.Top(), (std::vector<float>{11, 22}));
}

}  // namespace
