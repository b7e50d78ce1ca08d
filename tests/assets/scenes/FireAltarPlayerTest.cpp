// The shipped fire temple small altar (20024) put together by its player
// from a game resumed at it, the tiles as a few seeds of the altar's own
// shuffle left them: every move made with its arrow, the altar finished
// and the way back to the fire temple's altar.

#include <array>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/temple/TileGrid.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/FireAltarPlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// The tiles as the shipped table lays them out (the grid keeps each
// picture's middle), shuffled by the seed's draws and saved as the altar
// saves them when its window goes.
std::string ShuffledTiles(uint32_t seed)
{
    std::array<TVec3, TileGrid::kCells> homes{};
    for (int32_t tile = 0; tile < TileGrid::kCells; ++tile)
        homes[size_t(tile)] = TVec3(float(249 + 218 * (tile % 3)), float(153 + 136 * (tile / 3)), 1.0f);
    TileGrid grid(homes);
    std::mt19937 random(seed);
    grid.Shuffle([&] { return uint32_t(random()); });
    return grid.Save().CStr();
}

class FireAltarPlayer : public WalkthroughDriver, public testing::WithParamInterface<uint32_t> {};

TEST_P(FireAltarPlayer, ThePlayerPutsTheShuffledSunTogetherAndItsEndLeadsBackToTheAltar)
{
    const std::string tiles = ShuffledTiles(GetParam());
    const TPreparedGame atTheSmallAltar = {"Tinder",
                                           20024,
                                           {{"StartingLetter", "1"},
                                            {"StartingLetterClose", "1"},
                                            {"FireTempleFinished", "1"},
                                            {"Fire_temple_oltar_mini_save", "1"},
                                            {"Fire_temple_oltar_mini_items", tiles}}};
    StartFrom(atTheSmallAltar);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20024);

    TFireAltarPlayer player;
    SolvePuzzle(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("FireTempleMiniFinished"), "1");
    // The small altar hands back to the temple's hall, whose last words lead
    // on to the temples' map.
    ASSERT_FALSE(ClosedDialogs().empty());
    EXPECT_EQ(ClosedDialogs().back(), StringText("sc10023_end"));
    EXPECT_EQ(Screen(), ScreenId(EScreen::SiteMap));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Seeds, FireAltarPlayer, testing::Values(1u, 7u, 2024u));

}  // namespace
