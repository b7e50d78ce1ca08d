/*
 * Checks the vector-building and random operations through a bench. The random tests keep a second
 * generator with the bench's seed and draw from it in the order the operation should, so that
 * results can be compared with computed values instead of mere ranges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/anim/ParticleRandom.h"
#include "core/anim/RandomOperations.h"
#include "core/anim/VectorOperations.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

// FDistance gives 5 for a difference of (3, 4). FAlpha keeps the first three components and sets
// or adds the fourth, and F2dRotation turns an angle in radians into its cosine and sine.
TEST(VectorOperations, BuildAndMeasure)
{
    ExpectCases({
        {"vec of three", FVec::Create, {{1}, {2}, {3}}, {1, 2, 3}},
        {"vec of four", FVec::Create, {{1}, {2}, {3}, {4}}, {1, 2, 3, 4}},
        {"vec of none", FVec::Create, {}, {}},
        {"vec of five", FVec::Create, {{1}, {2}, {3}, {4}, {5}}, {}},
        {"distance", FDistance::Create, {{1, 1}, {4, 5}}, {5}},
        {"distance of one", FDistance::Create, {{1, 1}}, {}},
        {"alpha", FAlpha::Create, {{0.25f, 0.5f, 0.75f}, {0.5f}}, {0.25f, 0.5f, 0.75f, 0.5f}},
        {"alpha over a colour", FAlpha::Create, {{1, 1, 1, 1}, {0.5f}}, {1, 1, 1, 0.5f}},
        {"alpha of two components", FAlpha::Create, {{1, 1}, {0.5f}}, {}},
        {"rotation", F2dRotation::Create, {{0}}, {1, 0}},
        {"rotation by pi", F2dRotation::Create, {{3.1415927f}}, {-1, std::sin(3.1415927f)}},
        {"rotation of a vector", F2dRotation::Create, {{0, 1}}, {}},
    });
}

// The draws of the bench's generator, seeded as it is.
class RandomOperations : public testing::Test {
protected:
    // Must stay the seed the bench's constructor uses, or the two sequences part.
    RandomOperations() { reference.Seed(1234); }
    float Uniform() { return float(reference.NextUInt32() * 2.3283063671497593e-10); }

    TParticleBench bench;
    TRandom reference;
};

TEST_F(RandomOperations, RangeDrawsOncePerComponent)
{
    ASSERT_TRUE(bench.Run(FRange::Create, {{0, 10, -1}, {1, 20, -1}}));
    // One declaration evaluates its initialisers from left to right, so the draws keep the order
    // of the components.
    float u0 = Uniform(), u1 = Uniform(), u2 = Uniform();
    EXPECT_EQ(bench.Top(), (std::vector<float>{0 + 1 * u0, 10 + 10 * u1, -1 + 0 * u2}));

    ExpectCases({
        {"range over other sizes", FRange::Create, {{0, 1}, {1}}, {}},
        {"range of one", FRange::Create, {{0}}, {}},
    });
}

TEST_F(RandomOperations, PickChoosesAnOperandWhole)
{
    ASSERT_TRUE(bench.Run(FPick::Create, {{1}, {2, 3}, {4, 5, 6}}));
    const std::vector<float> operands[] = {{1}, {2, 3}, {4, 5, 6}};
    // The draw lies below 1, so times 3 and cut to an integer it picks operand 0, 1 or 2.
    EXPECT_EQ(bench.Top(), operands[int(reference.GetReal53() * 3)]);

    bench.Pop();
    // With a single operand, whatever is drawn must lead to it.
    for (int n = 0; n < 20; ++n) {
        ASSERT_TRUE(bench.Run(FPick::Create, {{7, 8}}));
        EXPECT_EQ(bench.Top(), (std::vector<float>{7, 8}));
        bench.Pop();
    }
    // Nothing to pick from.
    ExpectCases({{"pick of none", FPick::Create, {}, {}}});
}

TEST_F(RandomOperations, RadiusGivesAPointAtThatDistance)
{
    ASSERT_TRUE(bench.Run(F2dRadius::Create, {{5}}));
    float angle = 2.0f * Uniform() * 3.1415927f;
    EXPECT_EQ(bench.Top(), (std::vector<float>{5 * std::cos(angle), 5 * std::sin(angle)}));

    // The centre is checked, but the point stays around the origin.
    bench.Pop();
    ASSERT_TRUE(bench.Run(F2dRadius::Create, {{5}, {100, 100}}));
    std::vector<float> point = bench.Top();
    // Had the centre been added, the point would lie more than 136 from the origin.
    EXPECT_NEAR(std::hypot(point[0], point[1]), 5, 1e-5);

    ExpectCases({
        {"radius of a vector", F2dRadius::Create, {{5, 5}}, {}},
        {"radius with a scalar centre", F2dRadius::Create, {{5}, {1}}, {}},
    });
}

TEST_F(RandomOperations, WithoutAGeneratorNothingIsDrawn)
{
    // Takes away the generator the bench installed; the bench's destructor puts back the one from
    // before.
    SetParticleRandom(nullptr);
    EXPECT_FALSE(bench.Run(FRange::Create, {{0}, {1}}));
    EXPECT_FALSE(bench.Run(FPick::Create, {{0}}));
    EXPECT_FALSE(bench.Run(F2dRadius::Create, {{1}}));
}

}  // namespace
