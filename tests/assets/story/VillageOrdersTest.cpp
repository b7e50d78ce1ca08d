// The village played in another order than the walkthrough's: the landing
// stage searched first, then the lodging, the storehouse with its engine,
// and the merchant last. Each place's words name the places that still
// hold a part of the launch, and what is left changes them: the landing
// stage's reminder, the lodging's way on, the boat waiting for a part; with
// nothing left, the merchant's last words send the player to the landing
// stage, where the launch is built, and their close leads there. A part
// brought to the launch too early, or out of its turn, flies back with the
// words that say why.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/GameMain.h"
#include "tests/assets/solver/BoatEnginePlayer.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class VillageOrders : public WalkthroughDriver {
protected:
    // In the merchant's house: his list, then his card game won, until his
    // last words lead on.
    void WinTheMerchantsCardGame()
    {
        PlayHuntToItsWayOn();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Screen(), 20021);
        TCardPuzzlePlayer cards;
        SolvePuzzle(cards);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Screen(), 10012);
        AwaitScreenChange(8000);
    }
};

TEST_F(VillageOrders, TheLandingStageTheLodgingTheStorehouseAndTheMerchantEachSayWhatIsLeftAndWhere)
{
    StartFrom(kTheArchiveDone);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10011);

    // Everything is left: the lodging, the storehouse and its engine, the
    // merchant's chairs.
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_LS_go_lookround_storehouse_merchant"), 1);
    EXPECT_EQ(Shown("village_LS_go_lookround"), 0);
    ASSERT_EQ(Screen(), 30002);

    // The lodging searched: not to the landing stage yet.
    Travel(10014);
    ASSERT_FALSE(HasFatalFailure());
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_PH_final_dlg_no_more_item"), 1);
    EXPECT_EQ(Shown("village_parts_left_storehouse_merchant"), 1);
    EXPECT_EQ(Shown("village_PH_go_map"), 0);
    ASSERT_EQ(Screen(), 30002);

    // At the landing stage the boat waits for its hull, which goes on before
    // the frame carried: the same places, once a visit (on arrival, and
    // again as the game resumed there).
    Travel(10011);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_LS_ship_body_first_storehouse_merchant"), 2);
    EXPECT_EQ(Shown("village_parts_left_storehouse_merchant"), 1);
    Travel(10013);
    ASSERT_FALSE(HasFatalFailure());
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20020);
    TBoatEnginePlayer engine;
    SolvePuzzle(engine);
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange(8000);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10011);

    // The hull and the frame go on; the chairs are the merchant's, and the
    // engine carried waits for them, which the words say, and again when the
    // engine is tried.
    for (const char* part : {"ship_body", "ship_bone"}) {
        SCOPED_TRACE(part);
        UseItemOn(part, part);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(Shown("village_LS_ship_chairs_first_merchant"), 1);
    EXPECT_EQ(Shown("village_parts_left_merchant"), 0);
    UseItemOn("ship_engine", "ship_engine");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_LS_ship_chairs_first_merchant"), 2);
    EXPECT_TRUE(Carries("ship_engine"));
    EXPECT_EQ(Screen(), 10011);

    // The chairs won, the merchant's words know the lodging searched and no
    // part left elsewhere: they send the player to the launch, and that is
    // where their close leads.
    Travel(10012);
    ASSERT_FALSE(HasFatalFailure());
    WinTheMerchantsCardGame();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_MH_final_dlg2_lodging_done"), 1);
    EXPECT_EQ(Shown("village_MH_final_dlg2"), 0);
    EXPECT_EQ(Shown("village_PH_go_map"), 0);
    ASSERT_EQ(Screen(), 10011);

    for (const char* part : {"ship_chairs", "ship_engine"}) {
        SCOPED_TRACE(part);
        UseItemOn(part, part);
        ASSERT_FALSE(HasFatalFailure());
    }
    // The finished boat stands in view a while before its words lead on.
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("VillageLandingStageFinished"), "1");
    EXPECT_EQ(Screen(), 10015);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The lodging searched before the merchant, the storehouse not: his last
// words send the player to the storehouse by the map, and the map their
// close leads to takes the player there.
TEST_F(VillageOrders, TheMerchantsWordsWithTheStorehouseLeftLeadToTheMap)
{
    StartFrom(kTheArchiveDone);
    ASSERT_FALSE(HasFatalFailure());
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    Travel(10014);
    ASSERT_FALSE(HasFatalFailure());
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    Travel(10012);
    ASSERT_FALSE(HasFatalFailure());
    WinTheMerchantsCardGame();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_MH_final_dlg2_lodging_done_storehouse"), 1);
    EXPECT_EQ(Shown("village_MH_final_dlg2_lodging_done"), 0);
    EXPECT_EQ(Shown("village_PH_start_dlg"), 1);
    ASSERT_EQ(Screen(), 30002);

    Travel(10013);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 10013);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// A part of the launch brought to her when she cannot take it: before the
// lodging is searched, or while the hull, first of her parts, is still in
// the storehouse. The part flies back with words that say why, and on
// arrival, with a part carried that must wait, the launch's words say which
// goes on first.
struct TPartTooSoon {
    const char* name;
    TKeys keys;
    std::vector<SavedItem> carried;
    // The words on arrival; none when null.
    const char* arrivalWords;
    const char* part;
    const char* refusalWords;
};

void PrintTo(const TPartTooSoon& row, std::ostream* out) { *out << row.name; }

const SavedItem kHull = Carried("ship_body", "village_storage/ship_body", "village_storage/ship_body");
const SavedItem kFrame = Carried("ship_bone", "village_prof_house/ship_bone", "village_prof_house/ship_bone");
const SavedItem kChairs = Carried("ship_chairs", "merchant_house/ship_chairs", "merchant_house/ship_chairs");
const TKeys kLodgingSearched = {{"VillagePHStartDlg", "1"}, {"VillagePHFinished", "1"}};
const TKeys kChairsWon = {{"VillageMHStartDlg", "1"}, {"VillageMHFinished", "1"}, {"VillageMHFinishDlg", "1"}};

const TPartTooSoon kPartsTooSoon[] = {
    {"TheHullBeforeTheLodging", {}, {kHull}, nullptr, "ship_body", "village_LS_parts_wait_lodging"},
    {"TheFrameBeforeTheHull",
     kLodgingSearched,
     {kFrame},
     "village_LS_ship_body_first_storehouse_merchant",
     "ship_bone",
     "village_LS_ship_body_first_storehouse_merchant"},
    {"TheFrameAndTheChairsBeforeTheHull",
     With(kLodgingSearched, kChairsWon),
     {kFrame, kChairs},
     "village_LS_ship_body_first_storehouse",
     "ship_chairs",
     "village_LS_ship_body_first_storehouse"},
};

class LaunchPartTooSoon : public WalkthroughDriver, public ::testing::WithParamInterface<TPartTooSoon> {};

TEST_P(LaunchPartTooSoon, FliesBackWithTheWordsThatSayWhy)
{
    const TPartTooSoon& row = GetParam();
    TPreparedGame game = At(kTheArchiveDone, 10011, row.keys);
    game.inventory.insert(game.inventory.end(), row.carried.begin(), row.carried.end());
    StartFrom(game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10011);
    if (row.arrivalWords) {
        EXPECT_GE(Shown(row.arrivalWords), 1);
    }
    const int before = Shown(row.refusalWords);
    UseItemOn(row.part, row.part);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(row.refusalWords), before + 1);
    EXPECT_TRUE(Carries(row.part));
    EXPECT_EQ(GameState("VillageLandingStagePushBackFinished"), "0");
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryWayTooSoon, LaunchPartTooSoon, ::testing::ValuesIn(kPartsTooSoon),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
