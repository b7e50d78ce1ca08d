// The shipped great temple's door (10025) opened by its player from a game
// that carries the four crystals: each set in its socket through the
// mouse (the door takes items in hand), the inventory left empty, and the
// door's movie leading on to the great altar (10026).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/MainDoorPlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class MainDoorPlayer : public WalkthroughDriver {};

TEST_F(MainDoorPlayer, ThePlayerSetsTheFourCrystalsAndTheDoorsMovieLeadsToTheGreatAltar)
{
    const TPreparedGame atTheDoor = {
        "Crystals",
        10025,
        {{"StartingLetter", "1"},
         {"StartingLetterClose", "1"},
         {"ProfHauseFinished", "1"},
         {"MuseumFinished", "1"},
         {"EarthTempleAnimFinished", "1"},
         {"WaterTempleAnimFinished", "1"},
         {"AirTempleAnimFinished", "1"},
         {"FireTempleAnimFinished", "1"}},
        {Carried("foldkristaly", "main_temple_door/foldkristaly", "main_temple_door/foldkristaly", "moveInventory"),
         Carried("vizkristaly", "main_temple_door/vizkristaly", "main_temple_door/vizkristaly", "moveInventory"),
         Carried("levegokristaly", "main_temple_door/levegokristaly", "main_temple_door/levegokristaly",
                 "moveInventory"),
         Carried("tuzkristaly", "main_temple_door/tuzkristaly", "main_temple_door/tuzkristaly", "moveInventory")}};
    StartFrom(atTheDoor);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Scenario(), nullptr);
    for (const char* crystal : {"foldkristaly", "vizkristaly", "levegokristaly", "tuzkristaly"}) {
        const CGameItem* socket = Scenario()->FindItem(crystal, -1);
        ASSERT_NE(socket, nullptr) << crystal;
        EXPECT_EQ(socket->inScene, 0) << crystal;
    }

    TMainDoorPlayer player;
    SolvePuzzle(player);
    ASSERT_FALSE(HasFatalFailure());
    for (const char* key : {"MainTempleDoorFoldInserted", "MainTempleDoorVizInserted", "MainTempleDoorLevegoInserted",
                            "MainTempleDoorTuzInserted"})
        EXPECT_EQ(GameState(key), "1") << key;
    EXPECT_EQ(CGameMain::GetInstance()->GetInventoryCount(), 0u);
    EXPECT_EQ(Screen(), 10026);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
