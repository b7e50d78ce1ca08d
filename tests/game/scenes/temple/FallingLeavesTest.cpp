// The falling leaves on scripted draws: what each draw of a new leaf gives
// (the picture at the edges of its twelfths), the drift's direction, the
// fall past the bottom that starts a leaf again (not at exactly 768), the
// number of draws of each kind for plain and layered leaves, and the
// layers' edges.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/temple/FallingLeaves.h"

namespace {

constexpr uint32_t kHalf = 0x80000000u;
constexpr uint32_t kQuarter = 0x40000000u;

// The draws in turn, then the last one for ever; counts every draw.
struct TScriptedDraws {
    std::vector<uint32_t> draws;
    size_t next = 0;
    uint32_t operator()()
    {
        const uint32_t draw = draws[next < draws.size() ? next : draws.size() - 1];
        ++next;
        return draw;
    }
};

FallingLeaves Leaves(size_t count, TScriptedDraws& draws, bool layered = false)
{
    return FallingLeaves({count, 0.25f, layered}, [&draws] { return draws(); });
}

}  // namespace

TEST(FallingLeaves, ANewLeafTakesPlaceHeightPictureSpeedAndScaleInThatOrder)
{
    TScriptedDraws draws{{kQuarter, kHalf, 0, 3 * kQuarter, kHalf}};
    FallingLeaves leaves = Leaves(1, draws);
    leaves.Start();
    const FallingLeaves::TLeaf& leaf = leaves.Leaves().at(0);
    EXPECT_EQ(leaf.position.x, 256.0f);
    EXPECT_EQ(leaf.position.y, -50.0f);
    EXPECT_EQ(leaf.picture, 0u);
    EXPECT_EQ(leaf.speed, 8.0f);
    EXPECT_EQ(leaf.scale, 0.125f);
    EXPECT_EQ(leaf.layer, 0);
}

TEST(FallingLeaves, ThePictureChangesAtEachEvenTwelfthAndTheFifthFallsTwiceAsOften)
{
    struct Case {
        uint32_t draw;
        size_t picture;  // 0 for "l1" ... 4 for "l5"
    };
    // Each edge k / 6 of the draws: the draw just below it and the first at
    // or above it.
    const Case cases[] = {{0, 0},          {715827882, 0},  {715827883, 4},  {1431655765, 4},
                          {1431655766, 1}, {2147483647, 1}, {2147483648, 2}, {2863311530, 2},
                          {2863311531, 3}, {3579139413, 3}, {3579139414, 4}, {0xFFFFFFFFu, 4}};
    TScriptedDraws draws;
    for (const Case& c : cases)
        draws.draws.insert(draws.draws.end(), {0, 0, c.draw, 0, 0});
    FallingLeaves leaves = Leaves(std::size(cases), draws);
    leaves.Start();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(leaves.Leaves()[i].picture, cases[i].picture) << cases[i].draw;
}

TEST(FallingLeaves, ALeafDriftsRightOnlyWhenItsSecondDrawTimesFiveIsAboveAHalf)
{
    struct Case {
        uint32_t second;
        float x;
    };
    // A tenth of 2^32 is 429496729.6.
    const Case cases[] = {{429496729, 99.5f}, {429496730, 100.5f}, {0, 99.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        TScriptedDraws draws{{0x19000000u, 0, 0, 0, 0, kHalf, c.second}};
        FallingLeaves leaves = Leaves(1, draws);
        leaves.Start();
        leaves.Step();
        EXPECT_EQ(leaves.Leaves()[0].position.x, c.x);
    }
}

TEST(FallingLeaves, ALeafStartsAgainOnlyOnceItIsBelow768)
{
    // From y = 0 at 8 px a tick the leaf is at 768 after 96 ticks.
    TScriptedDraws draws{{0, 0, 0, 3 * kQuarter, 0, 0}};
    FallingLeaves leaves = Leaves(1, draws);
    leaves.Start();
    for (int tick = 0; tick < 96; ++tick)
        leaves.Step();
    EXPECT_EQ(leaves.Leaves()[0].position.y, 768.0f);
    EXPECT_EQ(leaves.Leaves()[0].speed, 8.0f);
    leaves.Step();
    EXPECT_EQ(leaves.Leaves()[0].position.y, 0.0f);
    EXPECT_EQ(leaves.Leaves()[0].speed, 2.0f);
}

TEST(FallingLeaves, EachKindOfLeafTakesItsOwnNumberOfDraws)
{
    struct Case {
        bool layered;
        size_t atStart, aStep, aRestart;
    };
    const Case cases[] = {{false, 5, 2, 4}, {true, 6, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layered);
        // Every draw 0: two leaves fall 2 px a tick from 0, and start again
        // on the 385th.
        TScriptedDraws draws{{0}};
        FallingLeaves leaves = Leaves(2, draws, c.layered);
        leaves.Start();
        EXPECT_EQ(draws.next, 2 * c.atStart);
        leaves.Step();
        EXPECT_EQ(draws.next, 2 * (c.atStart + c.aStep));
        for (int tick = 1; tick < 385; ++tick)
            leaves.Step();
        EXPECT_EQ(draws.next, 2 * (c.atStart + 385 * c.aStep + c.aRestart));
    }
}

TEST(FallingLeaves, ALayeredLeafLiesOverLayerOneTwoOrThree)
{
    struct Case {
        double halves;
        int32_t layer;
    };
    const Case cases[] = {{0.0, 1}, {0.79, 1}, {0.8, 2}, {1.19, 2}, {1.2, 3}, {1.99, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(FallingLeaves::LayerFor(c.halves), c.layer) << c.halves;
}
