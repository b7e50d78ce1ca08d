// The shipped restorer's easel (20008) cleaned by its player from a game
// that carries the blade: every stain scraped through the mouse, the blade
// gone with the last, and the painting's words back to the archive.

#include <gtest/gtest.h>

#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/RestorerPlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class RestorerPlayer : public WalkthroughDriver {};

TEST_F(RestorerPlayer, ThePlayerCleansTheShippedPaintingAndItsWordsLeadBackToTheArchive)
{
    StartFrom(kAtTheEasel);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Scenario(), nullptr);
    EXPECT_EQ(Scenario()->mSpecialSprites.size(), 7u);

    TRestorerPlayer player;
    SolvePuzzle(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("EBRestauratorFinished"), "1");
    EXPECT_EQ(CGameMain::GetInstance()->FindInventoryItem("restorer_blade"), nullptr);
    EXPECT_EQ(Shown("sc20008_done"), 1);
    EXPECT_EQ(Screen(), 10010);
    ExpectNoProblems();
}

}  // namespace
