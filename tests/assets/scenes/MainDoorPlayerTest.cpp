// The shipped great temple's door (10025) opened by its player from a game
// that carries the four crystals: each set in its socket through the
// mouse (the door takes items in hand), the inventory left empty, and the
// door's movie leading on to the great altar (10026); a crystal tried on
// another's socket goes back to its slot, the bar in its order, and the
// words say which socket it fits.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/overlay/InventoryWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/MainDoorPlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class MainDoorPlayer : public WalkthroughDriver {};

TPreparedGame AtTheDoor()
{
    return {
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
}

TEST_F(MainDoorPlayer, ThePlayerSetsTheFourCrystalsAndTheDoorsMovieLeadsToTheGreatAltar)
{
    StartFrom(AtTheDoor());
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

// A crystal clicked on another's socket goes back to its own slot, and the
// bar keeps its order: a click anywhere on a crystal's picture takes that
// crystal, the lower edge of the first row's included.
TEST_F(MainDoorPlayer, AWrongSocketSendsTheCrystalBackAndTheBarKeepsItsOrder)
{
    StartFrom(AtTheDoor());
    ASSERT_FALSE(HasFatalFailure());
    CGameMain& game = *CGameMain::GetInstance();
    const auto order = [&] {
        std::vector<std::string> names;
        for (size_t i = 0; const CGameItem* carried = game.GetInventoryItem(i); ++i)
            names.push_back(carried->name.CStr());
        return names;
    };
    const std::vector<std::string> before = order();
    TakeInHand("vizkristaly");
    ASSERT_FALSE(HasFatalFailure());
    const CGameItem* otherSocket = Scenario()->FindItem("foldkristaly", -1);
    ASSERT_NE(otherSocket, nullptr);
    Click(int32_t(otherSocket->x + otherSocket->width / 2), int32_t(otherSocket->y + otherSocket->height / 2));
    Passes(4);
    EXPECT_EQ(game.GetSelectedInventoryIndex(), -1) << "the crystal stayed on the pointer";
    EXPECT_EQ(order(), before);
    EXPECT_EQ(otherSocket->inScene, 0);
    // The words say which socket it fits.
    EXPECT_TRUE(WordsOpen("sc10025_wrong_socket", StringText("sc10025_crystal_vizkristaly")));
    CloseDialog();

    TWindow* bar = ShownWindow("InventoryWindow");
    ASSERT_NE(bar, nullptr);
    const TRect& area = bar->GetScreenRect();
    // The first crystal's picture, 4 pixels above its box's lower edge.
    Click(area.left + CInventoryWindow::kSlotLeft + 24, area.top + CInventoryWindow::kSlotTop + 46);
    Passes(2);
    const CGameItem* held = game.GetSelectedInventoryItem();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(std::string(held->name.CStr()), before.front());
}

}  // namespace
