// The shipped water temple small altar (20023) turned home by its player
// from a game resumed at it: each dial clicked from where the altar's own
// draw left it, the dials faded, the altar finished and the way back to
// the water temple's altar.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/ScreenTable.h"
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
    // The small altar hands back to the temple's hall, whose last words lead
    // on to the temples' map.
    ASSERT_FALSE(ClosedDialogs().empty());
    EXPECT_EQ(ClosedDialogs().back(), StringText("sc10022_end"));
    EXPECT_EQ(Screen(), ScreenId(EScreen::SiteMap));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
