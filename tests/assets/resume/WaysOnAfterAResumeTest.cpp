// Words that lead on, left open as the game is closed, and puzzles left
// halfway: after the resume the room offers its way on again, and the
// player reaches the puzzle and finishes it. The old archive's words of the
// map and the blade lead to its easel, and the easel's last words back;
// the village storehouse's last words lead to the launch's engine, and the
// storehouse done stays on the map; the
// engine, left during its hand-over and again with its last words open,
// still reaches the inventory and the boat is built; the merchant's card
// game, left with its last words open, still hands the chairs over.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/village/BoatEngine.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/BoatEnginePlayer.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/solver/RestorerPlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// A player's pause after a click.
constexpr int kPauseAfterClick = 70;

class WaysOnAfterAResume : public WalkthroughDriver {
protected:
    // The solver's next item clicked, whatever words it brings left open;
    // false, after a pause, while the page lists none that can be clicked.
    bool ClickNextItem()
    {
        CGameScenario* scene = Scenario();
        const std::optional<TSolverClick> click = scene ? TSceneSolver(*scene).NextClick() : std::nullopt;
        if (!click) {
            Passes(10);
            return false;
        }
        Click(click->point.x, click->point.y);
        Passes(kPauseAfterClick);
        return true;
    }

    // The hunt played but for its last item, which is clicked with its
    // words left open.
    void PlayHuntButTheLastClick()
    {
        CGameScenario* scene = Scenario();
        ASSERT_NE(scene, nullptr);
        PlayHunt(TSceneSolver(*scene).FindableCount() - 1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Until("the last item", [this] { return ClickNextItem(); }));
    }
};

// The old archive searched until the map and the blade send the player to
// the easel; the game closed with those words open. Resumed, the archive
// leads to the easel; cleaned, its last words are left open and the game
// closed again: resumed on the easel, they lead back to the archive, whose
// search ends with the journey on.
TEST_F(WaysOnAfterAResume, TheArchivesWayToItsEaselAndTheEaselsWayBack)
{
    StartFrom(kTheMuseumDone);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10010);
    ASSERT_FALSE(HasFatalFailure());
    const std::string mapFound = StringText("sc10010_map_blade_found");
    const std::string bladeFound = StringText("sc10010_blade_map_found");
    for (int turn = 0;; ++turn) {
        ASSERT_LT(turn, 200) << "the map and the blade never sent the player to the easel";
        const std::string words = ShownText("popupbody");
        if (words == mapFound || words == bladeFound)
            break;
        if (WaitForDialog(0))
            CloseDialog();
        else
            ClickNextItem();
        ASSERT_FALSE(HasFatalFailure());
    }
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10010_to_easel"), 1);
    ASSERT_EQ(Screen(), 20008);

    TRestorerPlayer easel;
    ASSERT_TRUE(easel.Solve(*this));
    ASSERT_TRUE(WordsOpen("sc20008_done"));
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc20008_done"), 1);
    ASSERT_EQ(Screen(), 10010);
    // The easel clean, the archive no longer sends the player there.
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10010_to_easel"), 1);
    EXPECT_EQ(Shown("sc10010_end"), 1);
    EXPECT_EQ(Screen(), 10011);
    ExpectNoProblems();
}

// The village storehouse searched to its last words, which lead to the
// engine; the game closed with them open. Resumed, the storehouse says them
// again, unread, and they lead there; wired, the engine is handed over and
// the words lead to the landing stage.
TEST_F(WaysOnAfterAResume, TheStorehousesWayToTheEngine)
{
    StartFrom(kTheArchiveDone);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10013);
    ASSERT_FALSE(HasFatalFailure());
    PlayHuntButTheLastClick();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WordsOpen("village_Store_final_dlg"));
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_Store_final_dlg"), 1);
    ASSERT_EQ(Screen(), 20020);
    TBoatEnginePlayer engine;
    SolvePuzzle(engine);
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange(8000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Carries("ship_engine"));
    EXPECT_EQ(Screen(), 10011);

    // The engine handed over, the storehouse is done: the village map says
    // so and stays, rather than leading back to its last words.
    ClickMenuButton("OpenMap");
    ASSERT_TRUE(Until("the travel map", [this] { return ShownWindow("Mapholder") != nullptr; }));
    TWindow* storehouse = ShownWindow("raktar_done");
    ASSERT_NE(storehouse, nullptr) << "the storehouse bears no seal";
    const TPoint point = CentreOf(ShownWindow("Mapholder")->FindChild("raktar")->GetScreenRect());
    MoveMouse(point.x, point.y);
    Click(point.x, point.y);
    Passes(30);
    EXPECT_NE(ShownWindow("Mapholder"), nullptr);
    EXPECT_EQ(ShownText("MapDescription"), StringText("map_place_done"));
    EXPECT_EQ(Shown("village_Store_engine_dlg"), 0);
    ExpectNoProblems();
}

// The engine wired with every other part of the launch carried and the
// lodging searched: the game closed while the engine is handed over, and
// again with its last words open. Each resume brings the engine on, its
// words lead to the landing stage, and the launch is built from its four
// parts.
TEST_F(WaysOnAfterAResume, TheEngineLeftDuringItsHandOverStillReachesTheBoat)
{
    TPreparedGame atTheEngine = kTheChairsWon;
    atTheEngine.screen = CBoatEngine::kScreenId;
    atTheEngine.keys.insert(atTheEngine.keys.end(), {{"VillagePHFinished", "1"},
                                                     {"VillageStoreStartDlg", "1"},
                                                     {"VillageStorFinishDlg", "1"},
                                                     {"VillageStoreFinished", "1"},
                                                     {"BoatEngineStartDlg", "1"}});
    atTheEngine.inventory.push_back(
        Carried("ship_bone", "village_prof_house/ship_bone", "village_prof_house/ship_bone", "moveInventory"));
    atTheEngine.inventory.push_back(
        Carried("ship_body", "village_storage/ship_body", "village_storage/ship_body", "moveInventory"));
    StartFrom(atTheEngine);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), CBoatEngine::kScreenId);

    TBoatEnginePlayer player;
    ASSERT_TRUE(player.Solve(*this));
    const auto* engine = static_cast<const CBoatEngine*>(ShownWindowOfKind(CBoatEngine::ClassId()));
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->Engine().IsShown());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Carries("ship_engine"));

    ASSERT_TRUE(WordsOpen("boatengine_done", "", "", 8000));
    EXPECT_TRUE(Carries("ship_engine"));
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("boatengine_done"), 1);
    EXPECT_TRUE(Carries("ship_engine"));
    ASSERT_EQ(Screen(), 10011);

    for (const char* part : {"ship_body", "ship_bone", "ship_chairs", "ship_engine"}) {
        SCOPED_TRACE(part);
        UseItemOn(part, part);
        ASSERT_FALSE(HasFatalFailure());
    }
    // The finished boat stands in view a while before its words lead on.
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("VillageLandingStageFinished"), "1");
    EXPECT_EQ(Screen(), 10015);
    ExpectNoProblems();
}

// The merchant's card game won and the game closed with its last words
// open: resumed there, the words lead back to the merchant, who hands the
// chairs over.
TEST_F(WaysOnAfterAResume, TheCardGamesWayBackToTheMerchant)
{
    StartFrom(kTheArchiveDone);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10012);
    ASSERT_FALSE(HasFatalFailure());
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20021);
    TCardPuzzlePlayer cards;
    ASSERT_TRUE(cards.Solve(*this));
    ASSERT_TRUE(WordsOpen("card_puzzle_end_dlg"));
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("card_puzzle_end_dlg"), 1);
    ASSERT_EQ(Screen(), 10012);
    AwaitScreenChange(8000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Carries("ship_chairs"));
    EXPECT_EQ(Screen(), 10014);
    ExpectNoProblems();
}

}  // namespace
