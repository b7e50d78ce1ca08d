// The museum scale's rules without a window: the beam's degree a tick, the
// solve that wants all seven objects as well as a level beam, the carried
// object's weight, the move across the scene's halves, the pans' hit boxes,
// the opening placement, and the saved text, our own and damaged ones.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/museum/ScaleModel.h"

namespace {

using EPan = ScaleModel::EPan;
constexpr EPan L = EPan::kLeft;
constexpr EPan R = EPan::kRight;

struct TPlacing {
    int32_t kind;
    EPan pan;
    int32_t weight;
};

// Every object starts where the scene stands it, on the left half, so a
// right pan moves it across.
ScaleModel Scale(const std::vector<TPlacing>& placings)
{
    ScaleModel scale;
    for (const TPlacing& placing : placings)
        EXPECT_TRUE(scale.Place(placing.kind, placing.pan, placing.weight, {300.0f + 10.0f * placing.kind, 400.0f}));
    return scale;
}

// 20 against 20; the red books weigh nothing.
const std::vector<TPlacing> kBalancedSeven = {{0, L, 10}, {1, L, 5},  {2, R, 5}, {3, R, 5},
                                              {4, L, 5},  {5, R, 10}, {6, R, 0}};

const auto kHitsAny = [](int32_t, TVec2) { return true; };

std::function<bool(int32_t, TVec2)> HitsOnly(int32_t kind)
{
    return [kind](int32_t asked, TVec2) { return asked == kind; };
}

void Steps(ScaleModel& scale, int ticks)
{
    for (int tick = 0; tick < ticks; ++tick)
        scale.Step();
}

TEST(ScaleModel, TheBeamTurnsOneDegreeATickUntilItLeansByTheWeightDifference)
{
    const struct {
        const char* name;
        std::vector<TPlacing> placings;
        int ticks;
        float angle;
    } cases[] = {
        {"left 10 against right 4 after six ticks", {{0, L, 10}, {2, R, 4}}, 6, -6.0f},
        {"and stays there", {{0, L, 10}, {2, R, 4}}, 40, -6.0f},
        {"still on its way", {{0, L, 10}, {2, R, 4}}, 2, -2.0f},
        {"the heavier right", {{1, L, 2}, {3, R, 9}, {5, R, 1}}, 30, 8.0f},
        {"one pan only", {{4, R, 3}}, 30, 3.0f},
        {"an empty scale", {}, 5, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleModel scale = Scale(c.placings);
        Steps(scale, c.ticks);
        EXPECT_EQ(scale.Angle(), c.angle);
    }
}

TEST(ScaleModel, OnlyAllSevenObjectsOnABalancedLevelBeamSolveTheScale)
{
    const struct {
        const char* name;
        std::vector<TPlacing> placings;
        bool solved;
    } cases[] = {
        {"3 + 5 against 8 is level but not all seven", {{0, L, 3}, {1, L, 5}, {2, R, 8}}, false},
        {"all seven balanced", kBalancedSeven, true},
        {"all seven, the left heavier",
         {{0, L, 11}, {1, L, 5}, {2, R, 5}, {3, R, 5}, {4, L, 5}, {5, R, 10}, {6, R, 0}},
         false},
        {"six balanced", {{0, L, 10}, {1, L, 5}, {2, R, 5}, {3, R, 5}, {4, L, 5}, {5, R, 10}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleModel scale = Scale(c.placings);
        Steps(scale, 30);
        EXPECT_EQ(scale.IsSolved(), c.solved);
    }
    ScaleModel level = Scale(cases[0].placings);
    Steps(level, 30);
    EXPECT_EQ(level.Weight(L), level.Weight(R));
    EXPECT_EQ(level.Angle(), 0.0f);
}

TEST(ScaleModel, ACarriedObjectWeighsNothingAtOnceAndIsLaidOnThePanItIsDroppedOn)
{
    ScaleModel scale = Scale(kBalancedSeven);
    ASSERT_TRUE(scale.IsSolved());

    // The last kind lies on top, so it is picked first.
    scale.Click(EPan::kNone, kHitsAny);
    EXPECT_EQ(scale.CarriedKind(), 6);
    scale.Click(EPan::kNone, kHitsAny);
    scale.Click(EPan::kNone, HitsOnly(5));
    ASSERT_EQ(scale.CarriedKind(), 5);
    EXPECT_TRUE(scale.Placed(5)->lifted);
    EXPECT_EQ(scale.Weight(R), 10);
    EXPECT_EQ(scale.Angle(), 0.0f);
    EXPECT_FALSE(scale.IsSolved());
    Steps(scale, 3);
    EXPECT_EQ(scale.Angle(), -3.0f);

    // Dropped beside both pans it goes back to its rest on the right.
    const TVec2 rest = scale.Placed(5)->rest;
    scale.Click(EPan::kNone, HitsOnly(5));
    EXPECT_EQ(scale.CarriedKind(), -1);
    EXPECT_FALSE(scale.Placed(5)->lifted);
    EXPECT_EQ(scale.Placed(5)->side, R);
    EXPECT_EQ(scale.Placed(5)->sprite.x, rest.x);
    EXPECT_EQ(scale.Placed(5)->sprite.y, rest.y);
    // Balanced again, but solved only once the beam is back.
    EXPECT_FALSE(scale.IsSolved());
    Steps(scale, 3);
    EXPECT_TRUE(scale.IsSolved());

    // Dropped on the other pan it moves across and changes sides.
    scale.Click(EPan::kNone, HitsOnly(5));
    scale.Click(L, HitsOnly(5));
    EXPECT_EQ(scale.Placed(5)->side, L);
    EXPECT_EQ(scale.Placed(5)->rest.x, rest.x - 420.0f);
    EXPECT_EQ(scale.Placed(5)->rest.y, rest.y - 5.0f);
    EXPECT_EQ(scale.Placed(5)->sprite.x, rest.x - 420.0f);
    EXPECT_EQ(scale.Weight(L), 30);

    // A click that hits nothing picks nothing.
    scale.Click(EPan::kNone, [](int32_t, TVec2) { return false; });
    EXPECT_EQ(scale.CarriedKind(), -1);
}

TEST(ScaleModel, MovingAcrossShiftsBy420And5AroundTheLineAt651)
{
    const struct {
        TVec2 from;
        EPan pan;
        TVec2 to;
    } cases[] = {
        {{700, 300}, L, {280, 295}},           {{651, 300}, L, {651, 300}}, {{600, 300}, L, {600, 300}},
        {{600, 300}, R, {1020, 305}},          {{651, 300}, R, {651, 300}}, {{700, 300}, R, {700, 300}},
        {{100, 300}, EPan::kNone, {100, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + " to pan " + std::to_string(int(c.pan)));
        const TVec2 moved = ScaleModel::MoveAcross(c.from, c.pan);
        EXPECT_EQ(moved.x, c.to.x);
        EXPECT_EQ(moved.y, c.to.y);
    }
    // A placed object lands on its pan's half.
    ScaleModel scale;
    ASSERT_TRUE(scale.Place(2, R, 4, {500, 200}));
    EXPECT_EQ(scale.Placed(2)->rest.x, 920.0f);
    EXPECT_EQ(scale.Placed(2)->sprite.y, 205.0f);
}

// What the beam shows: level only when the pans weigh the same, one weight
// more on a pan (the yellow mug's, alone against an empty pan) sets the
// pans plainly apart, and all seven on one pan leave the other no higher
// than a real beam swings against its stops.
TEST(ScaleModel, AnyDifferenceOfWeightTiltsTheBeamPlainlyAndNoneSwingsItPastItsStops)
{
    const struct {
        const char* name;
        std::vector<TPlacing> placings;
        float leastApart;
        float mostApart;
    } cases[] = {
        {"balanced", kBalancedSeven, 0.0f, 0.0f},
        {"the mug alone on the right", {{2, R, 1}}, 30.0f, 45.0f},
        {"one more on the left", {{0, L, 8}, {1, R, 7}}, 30.0f, 45.0f},
        {"all on the left",
         {{0, L, 8}, {1, L, 7}, {2, L, 1}, {3, L, 6}, {4, L, 2}, {5, L, 4}, {6, L, 6}},
         100.0f,
         125.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleModel scale = Scale(c.placings);
        Steps(scale, 40);
        // How far the right pan hangs below the left.
        const float apart =
            ScaleModel::EndOffset(R, scale.ShownAngle()).y - ScaleModel::EndOffset(L, scale.ShownAngle()).y;
        const float heavier = float(scale.Weight(R) - scale.Weight(L));
        EXPECT_GE(std::abs(apart), c.leastApart);
        EXPECT_LE(std::abs(apart), c.mostApart);
        // The heavier pan hangs lower.
        EXPECT_EQ(apart > 0.0f, heavier > 0.0f);
        EXPECT_EQ(apart < 0.0f, heavier < 0.0f);
    }
}

TEST(ScaleModel, APanHoldsPointsFrom100AboveItsCentreInHalfOpenBoundsThatFollowTheBeam)
{
    // Hit boxes on a level beam: left x 400..499, right x 800..899, both y
    // 300..419 (the width 101 halves to 50).
    const ScaleModel::TPanPicture left{{450, 400}, 101, 40};
    const ScaleModel::TPanPicture right{{850, 400}, 100, 40};
    const struct {
        TPoint point;
        EPan pan;
    } cases[] = {
        {{400, 300}, L},           {{499, 419}, L},           {{399, 350}, EPan::kNone}, {{500, 350}, EPan::kNone},
        {{450, 299}, EPan::kNone}, {{450, 420}, EPan::kNone}, {{800, 350}, R},           {{900, 350}, EPan::kNone},
    };
    const ScaleModel level;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(level.PanAt(c.point, left, right), c.pan);
    }
    // At -6 degrees the beam is drawn about 17 degrees down to the left:
    // the left end hangs about 58 px lower, the right as much higher.
    ScaleModel tilted = Scale({{0, L, 6}});
    Steps(tilted, 6);
    EXPECT_NEAR(ScaleModel::EndOffset(L, tilted.ShownAngle()).y, 58.16f, 0.01f);
    EXPECT_EQ(tilted.PanAt({450, 355}, left, right), EPan::kNone);
    EXPECT_EQ(tilted.PanAt({450, 365}, left, right), L);
    EXPECT_EQ(tilted.PanAt({850, 250}, left, right), R);
    const TVec2 onScreen = tilted.OnScreen(*tilted.Placed(0));
    EXPECT_NEAR(onScreen.y, 400.0f + 58.16f, 0.01f);
}

TEST(ScaleModel, TheOpeningPlacementDrawsOneInventoryItemAndNoneFromAnEmptyInventory)
{
    int draws = 0;
    const auto drawing = [&draws](float draw) {
        return [&draws, draw](int32_t) {
            ++draws;
            return draw;
        };
    };
    EXPECT_EQ(ScaleModel::OpeningKind({}, drawing(0.0f)), -1);
    EXPECT_EQ(draws, 0);

    const struct {
        const char* name;
        std::vector<TString> inventory;
        float draw;
        int32_t kind;
    } cases[] = {
        {"the only item", {"buddha"}, 0.0f, 1},
        {"the second of two", {"key", "red_books"}, 1.7f, 6},
        {"a draw of n picks the first", {"weight", "red_books"}, 2.0f, 0},
        {"a negative draw picks the first", {"weight", "red_books"}, -0.5f, 0},
        {"an item that is not one of the seven", {"key", "red_books"}, 2.0f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScaleModel::OpeningKind(c.inventory, drawing(c.draw)), c.kind);
    }

    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        EXPECT_EQ(ScaleModel::KindOfItem(ScaleModel::ItemName(kind)), kind);
    EXPECT_EQ(ScaleModel::TableSide(4), L);
    EXPECT_EQ(ScaleModel::TableSide(5), R);

    // Nothing lands twice, nowhere, outside the table or at no position.
    ScaleModel scale = Scale({{3, R, 7}});
    EXPECT_FALSE(scale.Place(3, L, 1, {0, 0}));
    EXPECT_FALSE(scale.Place(2, EPan::kNone, 1, {0, 0}));
    EXPECT_FALSE(scale.Place(7, L, 1, {0, 0}));
    EXPECT_FALSE(scale.Place(-1, L, 1, {0, 0}));
    EXPECT_FALSE(scale.Place(2, L, 1, {std::nanf(""), 0}));
    EXPECT_EQ(scale.PlacedCount(), 1);
    EXPECT_EQ(scale.Placed(3)->weight, 7);
}

TEST(ScaleModel, TheSavedTextReadsBackToTheSameScale)
{
    ScaleModel scale;
    ASSERT_TRUE(scale.Place(4, L, 12, {400.125f, -0.004f}));
    ASSERT_TRUE(scale.Place(2, R, -3, {1234567.5f, 20.5f}));
    scale.Click(EPan::kNone, HitsOnly(2));
    const char* saved = "-3|1|2|1234567.50|20.50|7|1|1234567.50|20.50;"
                        "12|0|4|400.12|-0.00|9|0|400.12|-0.00;";
    EXPECT_STREQ(scale.Save().CStr(), saved);

    ScaleModel restored;
    ScaleModel::TDrawable drawable{};
    drawable[2] = drawable[4] = true;
    ASSERT_TRUE(restored.Restore(saved, drawable));
    // Saved while carried (the player walked away with it in hand): back on
    // its pan where it rested, its weight with it, nothing in hand.
    EXPECT_STREQ(restored.Save().CStr(), "-3|1|2|1234567.50|20.50|7|0|1234567.50|20.50;"
                                         "12|0|4|400.12|-0.00|9|0|400.12|-0.00;");
    EXPECT_EQ(restored.CarriedKind(), -1);
    EXPECT_EQ(restored.Weight(R), -3);
    EXPECT_EQ(restored.Weight(L), 12);
}

TEST(ScaleModel, AnObjectSavedWhileCarriedAcrossComesBackToItsRestAndCanBeSolvedWith)
{
    // The left pan's coin carried over the right pan when the game was left:
    // it rests on the left again, the sprite's saved point forgotten.
    ScaleModel scale = Scale(kBalancedSeven);
    scale.Click(EPan::kNone, HitsOnly(0));
    ScaleModel restored;
    ScaleModel::TDrawable drawable;
    drawable.fill(true);
    ASSERT_TRUE(restored.Restore("10|0|0|300.00|400.00|5|1|900.00|450.00;", drawable));
    EXPECT_EQ(restored.Placed(0)->sprite.x, 300.0f);
    EXPECT_EQ(restored.Placed(0)->sprite.y, 400.0f);
    EXPECT_FALSE(restored.Placed(0)->lifted);
    EXPECT_EQ(restored.Weight(L), 10);

    ASSERT_TRUE(restored.Restore(scale.Save(), drawable));
    EXPECT_TRUE(restored.IsSolved());
    // And it can be picked up and moved as before.
    restored.Click(EPan::kNone, HitsOnly(0));
    EXPECT_EQ(restored.CarriedKind(), 0);
    restored.Click(R, HitsOnly(0));
    EXPECT_EQ(restored.Placed(0)->side, R);
}

TEST(ScaleModel, TheSkipLaysEachObjectOnItsTableSideAndLevelsItWhateverTheWeightsButSolvesOnlyWithAllSeven)
{
    // The game's weights, which balance on the table sides; every object
    // laid on the other pan first, one of them carried.
    const int32_t weights[ScaleModel::kKinds] = {8, 7, 1, 6, 2, 4, 6};
    std::vector<TPlacing> wrongSides;
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        wrongSides.push_back({kind, ScaleModel::TableSide(kind) == L ? R : L, weights[kind]});
    ScaleModel seven = Scale(wrongSides);
    seven.Click(EPan::kNone, HitsOnly(1));
    Steps(seven, 5);
    seven.LevelOut();
    EXPECT_EQ(seven.CarriedKind(), -1);
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        SCOPED_TRACE(ScaleModel::ItemName(kind));
        const ScaleModel::TPlaced& placed = *seven.Placed(kind);
        EXPECT_EQ(placed.side, ScaleModel::TableSide(kind));
        EXPECT_EQ(placed.weight, weights[kind]);
        EXPECT_FALSE(placed.lifted);
        EXPECT_EQ(ScaleModel::MoveAcross(placed.rest, placed.side).x, placed.rest.x) << "not on its pan's half";
        EXPECT_EQ(placed.sprite.x, placed.rest.x);
    }
    EXPECT_EQ(seven.Weight(L), 17);
    EXPECT_EQ(seven.Weight(R), 17);
    // The beam comes back a degree a tick.
    Steps(seven, 4);
    EXPECT_FALSE(seven.IsSolved());
    seven.Step();
    EXPECT_TRUE(seven.IsSolved());

    std::vector<TPlacing> sixOnTheirSides;
    for (int32_t kind = 0; kind < ScaleModel::kKinds - 1; ++kind)
        sixOnTheirSides.push_back({kind, ScaleModel::TableSide(kind), weights[kind]});
    ScaleModel six = Scale(sixOnTheirSides);
    six.LevelOut();
    Steps(six, 40);
    EXPECT_FALSE(six.IsSolved());

    // Weights that the table's split does not balance come off: the skip
    // still finishes the scale.
    std::vector<TPlacing> unbalanced;
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        unbalanced.push_back({kind, ScaleModel::TableSide(kind), weights[kind] + (kind == 0 ? 3 : 0)});
    ScaleModel older = Scale(unbalanced);
    Steps(older, 2);
    older.LevelOut();
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        EXPECT_EQ(older.Placed(kind)->weight, 0) << ScaleModel::ItemName(kind);
    Steps(older, 2);
    EXPECT_TRUE(older.IsSolved());
}

TEST(ScaleModel, ADamagedSavedTextKeepsOnlyTheSoundRecords)
{
    const std::string kind0 = "10|0|0|400.00|300.00|5|0|400.00|300.00;";
    const std::string kind2 = "4|1|2|820.00|305.00|7|0|820.00|305.00;";
    const struct {
        const char* name;
        std::string text;
        bool drawable0;
        std::string kept;
        bool read;
    } cases[] = {
        {"our own text", kind0 + kind2, true, kind0 + kind2, true},
        {"an empty text", "", true, "", true},
        {"empty pieces are no records", ";;" + kind0 + ";", true, kind0, true},
        {"records come back in kind order", kind2 + kind0, true, kind0 + kind2, true},
        {"a side of 7 is the right pan", "10|7|0|400.00|300.00|5|0|400.00|300.00;", true,
         "10|1|0|400.00|300.00|5|0|400.00|300.00;", true},
        {"a lifted flag of 2 is not lifted", "10|0|0|400.00|300.00|5|2|400.00|300.00;", true, kind0, true},
        {"fields past the ninth are ignored", "10|0|0|400.00|300.00|5|0|400.00|300.00|x;", true, kind0, true},
        {"kind 7", "1|0|7|1.00|1.00|12|0|1.00|1.00;" + kind2, true, kind2, false},
        {"kind -1", "1|0|-1|1.00|1.00|4|0|1.00|1.00;" + kind2, true, kind2, false},
        {"a sprite index not the kind's", "10|0|0|400.00|300.00|6|0|400.00|300.00;" + kind2, true, kind2, false},
        {"a sprite index outside the list", kind0 + kind2, false, kind2, false},
        {"a kind read twice keeps the first", kind0 + "99|1|0|1.00|1.00|5|0|1.00|1.00;", true, kind0, false},
        {"nan rest", "10|0|0|nan|300.00|5|0|400.00|300.00;" + kind2, true, kind2, false},
        {"infinite sprite", "10|0|0|400.00|300.00|5|0|400.00|-inf;" + kind2, true, kind2, false},
        {"a position past a float", "10|0|0|1e39|300.00|5|0|400.00|300.00;" + kind2, true, kind2, false},
        {"a weight past 32 bits", "99999999999|0|0|400.00|300.00|5|0|400.00|300.00;" + kind2, true, kind2, false},
        {"eight fields", kind2 + "10|0|0|400.00|300.00|5|0|400.00;", true, kind2, false},
        {"cut inside the last record", kind2 + "10|0|0|400.00|300.00|5|0|400.00|30", true, kind2, false},
        {"a number with more after it", "10|0|0|400.00x|300.00|5|0|400.00|300.00;" + kind2, true, kind2, false},
        {"a number with a space before it", "10| 0|0|400.00|300.00|5|0|400.00|300.00;", true, "", false},
        {"garbage", "hello;|||;\xff\xfe;", true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever lay on the scale and was carried before goes.
        ScaleModel scale = Scale({{3, R, 8}});
        scale.Click(EPan::kNone, kHitsAny);
        ScaleModel::TDrawable drawable;
        drawable.fill(true);
        drawable[0] = c.drawable0;
        EXPECT_EQ(scale.Restore(c.text.c_str(), drawable), c.read);
        EXPECT_EQ(std::string(scale.Save().CStr()), c.kept);
        EXPECT_EQ(scale.CarriedKind(), -1);
    }
}

}  // namespace
