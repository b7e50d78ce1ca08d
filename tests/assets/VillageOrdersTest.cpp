// The village played in another order than the walkthrough's: the landing
// stage searched first, then the lodging, the storehouse with its engine,
// and the merchant last. Each place's words name the places that still
// hold a part of the launch, and what is left changes them: the landing
// stage's reminder, the lodging's way on, the boat waiting for a part; with
// nothing left, the merchant's last words send the player to the landing
// stage, where the launch is built, and their close leads there.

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

    // At the landing stage the boat waits for its hull: the same places,
    // once a visit (on arrival, and again as the game resumed there).
    Travel(10011);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_parts_left_storehouse_merchant"), 3);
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

    // The hull and the frame go on; the chairs are the merchant's.
    for (const char* part : {"ship_body", "ship_bone"}) {
        SCOPED_TRACE(part);
        UseItemOn(part, part);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(Shown("village_parts_left_merchant"), 1);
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

}  // namespace
