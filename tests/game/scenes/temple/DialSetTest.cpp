// The water altar's dials without a window: the random start, the turns and
// their wraps, numbers that are no dial, the dimming and the fade in order
// with its tick count, a turn during the fade, the skip's way home, and the
// saved text written and read back.

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/temple/DialSet.h"

namespace {

// A draw that starts a dial n fifths of a turn away.
constexpr uint32_t Fifths(int n) { return uint32_t(n) * 0x33333334u; }

DialSet Started(std::vector<uint32_t> draws)
{
    size_t next = 0;
    return DialSet([&] { return draws.at(next++); });
}

// The dials at the angles (multiples of 72), none yet checked.
DialSet At(const std::string& angles)
{
    DialSet dials;
    EXPECT_TRUE(dials.Load(TString(angles.c_str())));
    return dials;
}

// A tick as the window takes it: the step, then (unless the skip found a
// dial home) the check.
DialSet::TStepEvents Tick(DialSet& dials)
{
    const DialSet::TStepEvents events = dials.Step();
    if (!events.dialHome)
        dials.Check();
    return events;
}

}  // namespace

TEST(DialSet, EachDialStartsAtTheFifthItsDrawGives)
{
    const DialSet dials = Started({0, 0x33333333u, Fifths(1), Fifths(3), Fifths(4), 0xFFFFFFFFu});
    const int32_t expected[] = {0, 0, 72, 216, 288, 288};
    for (int32_t dial = 0; dial < DialSet::kDials; ++dial) {
        EXPECT_EQ(dials.Angle(dial), expected[dial]) << dial;
        EXPECT_EQ(dials.Alpha(dial), 1.0f) << dial;
    }
}

TEST(DialSet, TurnsWrapWithinAFullTurn)
{
    const struct {
        int start;
        std::string turns;  // D for Down, U for Up
        int32_t angle;
    } cases[] = {
        {0, "D", -72},
        {1, "D", 0},
        {0, "DDDD", -288},
        // The fifth click from home reaches -360, which is home.
        {0, "DDDDD", 0},
        {0, std::string(72, 'U'), 0},
        {0, std::string(71, 'U'), 355},
        // Past a full turn the angle is brought back, not only at 360.
        {4, std::string(15, 'U'), 3},
        {0, "UD", -67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + c.turns);
        DialSet dials = Started(std::vector<uint32_t>(DialSet::kDials, Fifths(c.start)));
        for (char turn : c.turns)
            EXPECT_TRUE(turn == 'D' ? dials.Down(2) : dials.Up(2));
        EXPECT_EQ(dials.Angle(2), c.angle);
        EXPECT_EQ(dials.Angle(1), 72 * c.start);
    }
}

TEST(DialSet, ANumberThatIsNoDialTurnsNothing)
{
    DialSet dials = At("72|1;72|1;72|1;72|1;72|1;72|1;");
    for (int32_t dial : {-1, 6, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(dials.Down(dial)) << dial;
        EXPECT_FALSE(dials.Up(dial)) << dial;
    }
    EXPECT_EQ(dials.Save(), "72|1.000000;72|1.000000;72|1.000000;72|1.000000;72|1.000000;72|1.000000;");
}

TEST(DialSet, AllHomeTheDialsFadeOutInOrderAndAreSolvedTheTickAfterTheThirtieth)
{
    DialSet dials;
    dials.Check();
    ASSERT_TRUE(dials.IsAllHome());
    for (int32_t dial = 0; dial < DialSet::kDials; ++dial)
        EXPECT_EQ(dials.Alpha(dial), DialSet::kHomeAlpha);

    // From 0.3 the third step leaves a trace above 0 and the fourth goes
    // below it; the fifth tick lets the dial go.
    std::vector<int> faded;
    for (int tick = 1; tick <= 30; ++tick) {
        if (Tick(dials).dialFaded)
            faded.push_back(tick);
        if (tick == 3) {
            EXPECT_GT(dials.Alpha(0), 0.0f);
            EXPECT_LT(dials.Alpha(0), 1e-6f);
        }
        if (tick == 4) {
            EXPECT_LT(dials.Alpha(0), 0.0f);
        }
        if (tick <= 5) {
            EXPECT_EQ(dials.Alpha(1), DialSet::kHomeAlpha) << "the second dial waits";
        }
        EXPECT_FALSE(dials.IsSolved());
    }
    EXPECT_EQ(faded, (std::vector<int>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(dials.FadeIndex(), 6);
    Tick(dials);
    EXPECT_TRUE(dials.IsSolved());
}

TEST(DialSet, ATurnDuringTheFadeHoldsItAndItGoesOnFromWhereItStood)
{
    DialSet dials;
    dials.Check();
    for (int tick = 0; tick < 7; ++tick)
        Tick(dials);
    ASSERT_EQ(dials.FadeIndex(), 1);
    dials.Down(3);

    // The tick after the click still fades (every dial was home at the last
    // check), and the check shows the turned dial.
    const float fading = dials.Alpha(1);
    Tick(dials);
    EXPECT_LT(dials.Alpha(1), fading);
    EXPECT_EQ(dials.Alpha(3), 1.0f);
    EXPECT_FALSE(dials.IsAllHome());
    // The next check dims every dial at home again, the faded one too.
    Tick(dials);
    for (int32_t dial : {0, 1, 2, 4, 5})
        EXPECT_EQ(dials.Alpha(dial), DialSet::kHomeAlpha) << dial;
    EXPECT_EQ(dials.FadeIndex(), 1);

    for (int click = 0; click < 4; ++click)
        dials.Down(3);
    Tick(dials);
    ASSERT_TRUE(dials.IsAllHome());
    // Five dials from the fade index, five ticks each; the first stays dim.
    for (int tick = 0; tick < 25; ++tick)
        Tick(dials);
    EXPECT_EQ(dials.FadeIndex(), 6);
    EXPECT_EQ(dials.Alpha(0), DialSet::kHomeAlpha);
    EXPECT_EQ(dials.Alpha(5), 0.0f);
    Tick(dials);
    EXPECT_TRUE(dials.IsSolved());
}

TEST(DialSet, TheSkipTurnsEachDialHomeAStepATick)
{
    const struct {
        int32_t start;
        std::string turns;  // then: D for Down, U for Up
        std::vector<int32_t> way;
    } cases[] = {
        {144, "", {72, 0}},
        {-72, "", {-144, -216, -288, -360}},
        {0, "", {}},
        // Off the 72-degree steps: a last short step ends at home.
        {0, "U", {0}},
        {72, "U", {5, 0}},
        {-288, "U", {-355, -67, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + c.turns);
        DialSet dials = At(std::to_string(c.start) + "|1;0|1;0|1;0|1;0|1;0|1;");
        for (char turn : c.turns)
            turn == 'D' ? dials.Down(0) : dials.Up(0);
        dials.Skip();
        std::vector<int32_t> way;
        while (!Tick(dials).dialHome && way.size() < 10)
            way.push_back(dials.Angle(0));
        EXPECT_EQ(way, c.way);
        EXPECT_EQ(dials.SkipIndex(), 1);
        EXPECT_EQ(dials.Angle(0), 0);
    }
}

TEST(DialSet, TheSkipPassesEachDialAlreadyHomeInATickAndThenTheFadeRuns)
{
    DialSet dials = At("144|1;0|1;0|1;0|1;0|1;0|1;");
    dials.Skip();
    std::string homes;
    for (int tick = 1; tick <= 8; ++tick)
        homes += Tick(dials).dialHome ? 'H' : '.';
    EXPECT_EQ(homes, "..HHHHHH");
    EXPECT_EQ(dials.SkipIndex(), 6);
    // Every dial was home from the second tick, but a tick that finds a
    // dial home does nothing more.
    EXPECT_TRUE(dials.IsAllHome());
    EXPECT_EQ(dials.Alpha(0), DialSet::kHomeAlpha);
    Tick(dials);
    EXPECT_LT(dials.Alpha(0), DialSet::kHomeAlpha);
}

TEST(DialSet, TheRecordIsTheAngleAndAlphaOfEachDial)
{
    DialSet dials = At("0|1;0|1;-144|1;72|1;0|1;216|1;");
    dials.Check();
    const TString saved = dials.Save();
    EXPECT_EQ(saved, "0|0.300000;0|0.300000;-144|1.000000;72|1.000000;0|0.300000;216|1.000000;");

    // The angles come back; the alphas do not (the first check sets them).
    DialSet again;
    ASSERT_TRUE(again.Load(saved));
    EXPECT_EQ(again.Save(), "0|1.000000;0|1.000000;-144|1.000000;72|1.000000;0|1.000000;216|1.000000;");
}

TEST(DialSet, OnlySixWholeRecordsOfTurnsTheDialsCanTakeAreLoaded)
{
    const char* const refused[] = {
        "",
        "0|1;0|1;0|1;0|1;0|1;",
        "0|1;0|1;0|1;0|1;0|1;0|1",
        "0|1;0|1;0|1;0|1;0|1;0;",
        "73|1;0|1;0|1;0|1;0|1;0|1;",
        "432|1;0|1;0|1;0|1;0|1;0|1;",
        "-432|1;0|1;0|1;0|1;0|1;0|1;",
        "x|1;0|1;0|1;0|1;0|1;0|1;",
        " 72|1;0|1;0|1;0|1;0|1;0|1;",
        "72.0|1;0|1;0|1;0|1;0|1;0|1;",
        "|1;0|1;0|1;0|1;0|1;0|1;",
        "99999999999999999999|1;0|1;0|1;0|1;0|1;0|1;",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        DialSet dials = Started(std::vector<uint32_t>(DialSet::kDials, Fifths(2)));
        EXPECT_FALSE(dials.Load(text));
        EXPECT_EQ(dials.Angle(0), 144);
    }

    // A full turn either way is home; the alphas are only passed over.
    DialSet dials = Started(std::vector<uint32_t>(DialSet::kDials, Fifths(2)));
    ASSERT_TRUE(dials.Load("360|x;-360|;-288|1;288|1;0|1;72|1;trailing"));
    EXPECT_EQ(dials.Save(), "0|1.000000;0|1.000000;-288|1.000000;288|1.000000;0|1.000000;72|1.000000;");
}
