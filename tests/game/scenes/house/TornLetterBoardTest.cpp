// The torn letter's rules without windows: a picked scrap in hand at the
// pointer, what a drop does by its distance from the carried scrap's own
// place, the tray's spots, the fade of 101 ticks and when the letter is
// whole, absent scraps left out, and the scraps laid kept across visits.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/house/TornLetterBoard.h"

namespace {

using ERelease = TTornLetterBoard::ERelease;

// Two scraps: tray spots side by side, places with centres (320, 115) and
// (420, 115).
TTornLetterBoard TwoScraps()
{
    TTornLetterBoard board;
    board.SetScrap(0, TRect(10, 10, 60, 50), TRect(300, 100, 340, 130));
    board.SetScrap(1, TRect(60, 10, 110, 50), TRect(400, 100, 441, 131));
    return board;
}

ERelease ClickAt(TTornLetterBoard& board, TVec2 point)
{
    board.Move(point);
    return board.Release(point);
}

TEST(TornLetterBoard, APickedScrapIsAtThePointerAtOnceAndFollowsIt)
{
    TTornLetterBoard board = TwoScraps();
    const auto at = [&board] {
        return std::to_string(board.Scrap(0).at.x) + "," + std::to_string(board.Scrap(0).at.y);
    };
    // Picked, it is in hand where the click was, not on its place.
    ASSERT_EQ(board.Release(TVec2(35, 30)), ERelease::kNothing);
    board.Move(TVec2(34, 29));
    ASSERT_EQ(board.Release(TVec2(36, 31)), ERelease::kPicked);
    EXPECT_EQ(at(), "36.000000,31.000000");
    board.Move(TVec2(200, 60));
    EXPECT_EQ(at(), "200.000000,60.000000");
    // Sent back and picked again, it is not where it was let go.
    ASSERT_EQ(board.Release(TVec2(200, 60)), ERelease::kBackToTray);
    ASSERT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kPicked);
    EXPECT_EQ(at(), "35.000000,30.000000");
}

TEST(TornLetterBoard, ADropPlacesTheScrapOnItsPlaceOnlyLessThanTenPixelsFromItsOwnCentre)
{
    struct Case {
        const char* name;
        TVec2 drop;
        ERelease expected;
    };
    const std::vector<Case> cases = {
        {"on its centre", TVec2(320, 115), ERelease::kPlaced},
        {"9.99 px to the right", TVec2(329.99f, 115), ERelease::kPlaced},
        {"9.99 px above", TVec2(320, 105.01f), ERelease::kPlaced},
        {"10.0 px to the right", TVec2(330, 115), ERelease::kBackToTray},
        {"10.0 px on a slant (6, 8)", TVec2(326, 123), ERelease::kBackToTray},
        {"9.9 px on a slant (7, 7)", TVec2(313, 108), ERelease::kPlaced},
        {"on the other scrap's place", TVec2(420, 115), ERelease::kBackToTray},
        {"on its own tray spot", TVec2(35, 30), ERelease::kBackToTray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTornLetterBoard board = TwoScraps();
        ASSERT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kPicked);
        EXPECT_EQ(board.Carried(), 0);
        EXPECT_TRUE(board.Scrap(0).taken);
        EXPECT_FALSE(board.DroppedOnce());
        EXPECT_EQ(ClickAt(board, c.drop), c.expected);
        const TTornLetterBoard::TScrap& scrap = board.Scrap(0);
        const bool placed = c.expected == ERelease::kPlaced;
        EXPECT_EQ(scrap.placed, placed);
        EXPECT_EQ(scrap.taken, placed);
        EXPECT_EQ(board.Carried(), -1);
        EXPECT_TRUE(board.DroppedOnce());
        if (placed) {
            // It lies on its place, wherever near it it was let go.
            EXPECT_FLOAT_EQ(scrap.at.x, 320);
            EXPECT_FLOAT_EQ(scrap.at.y, 115);
        }
        EXPECT_FALSE(board.Scrap(1).taken);
    }
}

TEST(TornLetterBoard, CentresAreIntegerHalvesAndSpotsHalfOpen)
{
    TTornLetterBoard board = TwoScraps();
    // 41 x 31: the half is 20 and 15.
    EXPECT_EQ(board.Scrap(1).placeCentre, TPoint(420, 115));
    EXPECT_EQ(board.Scrap(0).trayCentre, TPoint(35, 30));
    board.Move(TVec2(59.9f, 10));
    EXPECT_EQ(board.Hovered(), 0);
    board.Move(TVec2(60, 49.9f));
    EXPECT_EQ(board.Hovered(), 1);
    board.Move(TVec2(110, 30));
    EXPECT_EQ(board.Hovered(), -1);
    board.Move(TVec2(35, 50));
    EXPECT_EQ(board.Hovered(), -1);
    EXPECT_EQ(board.Release(TVec2(35, 50)), ERelease::kNothing);
}

TEST(TornLetterBoard, ATakenSpotAnswersNothingAndACarriedScrapFollowsThePointer)
{
    TTornLetterBoard board = TwoScraps();
    ASSERT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kPicked);
    // While carrying, a release over another spot is a drop, not a pick.
    board.Move(TVec2(200, 150));
    EXPECT_FLOAT_EQ(board.Scrap(0).at.x, 200);
    EXPECT_EQ(ClickAt(board, TVec2(85, 30)), ERelease::kBackToTray);
    EXPECT_FALSE(board.Scrap(1).taken);

    ASSERT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kPicked);
    ASSERT_EQ(ClickAt(board, TVec2(320, 115)), ERelease::kPlaced);
    EXPECT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kNothing);
    EXPECT_EQ(board.Carried(), -1);
    EXPECT_TRUE(board.Scrap(0).placed);
}

TEST(TornLetterBoard, APlacedScrapFadesInOver101TicksAndTheLetterIsWholeOnTheNext)
{
    TTornLetterBoard board = TwoScraps();
    ASSERT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kPicked);
    ASSERT_EQ(ClickAt(board, TVec2(320, 115)), ERelease::kPlaced);
    TTornLetterBoard::TTick tick = board.Tick();
    EXPECT_EQ(tick.begun, 1);
    EXPECT_TRUE(tick.anyFaded);
    for (int n = 2; n <= 100; ++n)
        tick = board.Tick();
    EXPECT_EQ(tick.begun, 0);
    EXPECT_FALSE(board.Scrap(0).fadedIn);
    EXPECT_LT(board.Scrap(0).fade, 1.0f);
    tick = board.Tick();
    EXPECT_TRUE(board.Scrap(0).fadedIn);
    EXPECT_EQ(board.Scrap(0).fade, 1.0f);
    EXPECT_TRUE(tick.anyFaded);
    // The other scrap still lies on the tray.
    tick = board.Tick();
    EXPECT_FALSE(tick.anyFaded);
    EXPECT_FALSE(tick.whole);

    ASSERT_EQ(ClickAt(board, TVec2(85, 30)), ERelease::kPicked);
    ASSERT_EQ(ClickAt(board, TVec2(420, 115)), ERelease::kPlaced);
    for (int n = 1; n <= 101; ++n)
        EXPECT_FALSE(board.Tick().whole) << n;
    EXPECT_TRUE(board.Tick().whole);
    EXPECT_TRUE(board.Tick().whole);
}

TEST(TornLetterBoard, PlacingAllLeavesAbsentScrapsOutAndIgnoresIndexesPastTheSixth)
{
    TTornLetterBoard board;
    board.SetScrap(1, TRect(0, 0, 10, 10), TRect(100, 100, 120, 120));
    board.SetScrap(4, TRect(20, 0, 30, 10), TRect(140, 100, 160, 120));
    board.SetScrap(6, TRect(40, 0, 50, 10), TRect(180, 100, 200, 120));
    board.SetScrap(-1, TRect(40, 0, 50, 10), TRect(180, 100, 200, 120));
    // An absent scrap's spot is not hit.
    EXPECT_EQ(ClickAt(board, TVec2(5, 5)), ERelease::kPicked);
    board.Move(TVec2(50, 50));
    board.PlaceAll();
    EXPECT_EQ(board.Carried(), -1);
    for (int32_t i = 0; i < TTornLetterBoard::kScraps; ++i) {
        const bool present = i == 1 || i == 4;
        EXPECT_EQ(board.Scrap(i).present, present) << i;
        EXPECT_EQ(board.Scrap(i).placed, present) << i;
    }
    EXPECT_FLOAT_EQ(board.Scrap(1).at.x, 110);
    EXPECT_FLOAT_EQ(board.Scrap(4).at.y, 110);
    EXPECT_EQ(board.Tick().begun, 2);
    for (int n = 2; n <= 101; ++n)
        ASSERT_FALSE(board.Tick().whole) << n;
    EXPECT_TRUE(board.Tick().whole);
    EXPECT_FALSE(board.DroppedOnce());
}

TEST(TornLetterBoard, TheScrapsKeptComeBackPlacedAndFadedInTheOthersOnTheTray)
{
    TTornLetterBoard board = TwoScraps();
    board.SetScrap(3, TRect(110, 10, 160, 50), TRect(500, 100, 540, 130));
    EXPECT_STREQ(board.KeptText().CStr(), "");
    ASSERT_EQ(ClickAt(board, TVec2(135, 30)), ERelease::kPicked);
    ASSERT_EQ(ClickAt(board, TVec2(520, 115)), ERelease::kPlaced);
    ASSERT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kPicked);
    ASSERT_EQ(ClickAt(board, TVec2(320, 115)), ERelease::kPlaced);
    // Scrap 1 in hand is not laid.
    ASSERT_EQ(ClickAt(board, TVec2(85, 30)), ERelease::kPicked);
    EXPECT_STREQ(board.KeptText().CStr(), "0;3;");

    TTornLetterBoard again = TwoScraps();
    again.SetScrap(3, TRect(110, 10, 160, 50), TRect(500, 100, 540, 130));
    ASSERT_TRUE(again.RestoreKept(board.KeptText()));
    for (const int32_t i : {0, 3}) {
        const TTornLetterBoard::TScrap& scrap = again.Scrap(i);
        EXPECT_TRUE(scrap.placed && scrap.taken && scrap.fadedIn) << i;
        EXPECT_EQ(scrap.fade, 1.0f) << i;
        EXPECT_FLOAT_EQ(scrap.at.x, float(scrap.placeCentre.x)) << i;
    }
    EXPECT_FALSE(again.Scrap(1).taken || again.Scrap(1).placed);
    EXPECT_EQ(again.Carried(), -1);
    // They begin no fade: the scrap still on the tray keeps the letter from
    // being whole.
    const TTornLetterBoard::TTick tick = again.Tick();
    EXPECT_EQ(tick.begun, 0);
    EXPECT_FALSE(tick.anyFaded || tick.whole);
    EXPECT_EQ(ClickAt(again, TVec2(85, 30)), ERelease::kPicked);
}

TEST(TornLetterBoard, ScrapsKeptThatDoNotFitTheLetterAreRefusedAndTheBoardLeftAsItWas)
{
    // Scraps 0 and 1 are present, the others absent.
    for (const char* text : {"2;", "0;0;", "6;", "0;1", "0,1;", "-1;", "x"}) {
        SCOPED_TRACE(text);
        TTornLetterBoard board = TwoScraps();
        ASSERT_EQ(ClickAt(board, TVec2(35, 30)), ERelease::kPicked);
        EXPECT_FALSE(board.RestoreKept(text));
        EXPECT_EQ(board.Carried(), 0);
        EXPECT_FALSE(board.Scrap(0).placed || board.Scrap(1).placed);
    }
}

}  // namespace
