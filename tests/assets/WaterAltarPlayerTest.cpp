// The shipped water temple small altar (20023) turned home by its player
// from a game resumed at it: each dial clicked from where the altar's own
// draw left it, the dials faded, the altar finished and the way back to
// the water temple's altar.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/assets/solver/WaterAltarPlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class WaterAltarPlayer : public WalkthroughDriver {};

TEST_F(WaterAltarPlayer, ThePlayerTurnsEveryDialHomeAndItsEndLeadsBackToTheAltar)
{
    const TPreparedGame atTheSmallAltar = {
        "Brook", 20023, {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"WaterTempleFinished", "1"}}};
    StartFrom(atTheSmallAltar);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20023);

    TWaterAltarPlayer player;
    SolvePuzzle(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("WaterTempleMiniFinished"), "1");
    // The altar's end swaps its screen script in over the small altar.
    EXPECT_TRUE(Until("the water temple's altar", [this] { return ShownWindow("water_temple") != nullptr; }));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
