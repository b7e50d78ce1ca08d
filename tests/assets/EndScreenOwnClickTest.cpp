// The end of the game as a player clicks through it: the button pressed on
// the last story picture and let go just after the picture ended by itself
// must not also end the end screen ("The End" stays and waits); its own
// click then leads to the main menu.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/MainMenu.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

const TPoint kClickAnywhere(512, 384);

class EndScreenOwnClick : public WalkthroughDriver {
protected:
    const CMainTempleOltar* Altar()
    {
        return static_cast<const CMainTempleOltar*>(ShownWindowOfKind(CMainTempleOltar::ClassId()));
    }
};

TEST_F(EndScreenOwnClick, APressOnTheStoryLetGoAfterItEndedLeavesTheEndScreenWaiting)
{
    ResumeAtScreenChanges(false);
    StartFrom(
        {"Aurora",
         10026,
         {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}}});
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    TCarryPlacePlayer player = TCarryPlacePlayer::ForMainAltar();
    ASSERT_TRUE(player.Solve(*this));
    ASSERT_TRUE(Until("the story of the end", [this] { return TopModalName() == "SplashWindowDlg"; }));

    Press(kClickAnywhere.x, kClickAnywhere.y);
    ASSERT_TRUE(Until("the story to end by itself", [this] { return TopModalName() != "SplashWindowDlg"; }));
    ASSERT_TRUE(Until("the end screen", [this] { return Altar() && Altar()->IsEndShown(); }));
    Release(kClickAnywhere.x, kClickAnywhere.y);
    Passes(60);
    ASSERT_NE(Altar(), nullptr) << "the press on the story ended the game";
    EXPECT_FALSE(Altar()->HasEnded());
    EXPECT_NE(ShownWindow("TheEndWnd"), nullptr);
    EXPECT_EQ(GameState("MainTempleOltarFinished"), "1") << "the game was started over";

    Click(kClickAnywhere.x, kClickAnywhere.y);
    EXPECT_TRUE(Until("the main menu in the altar's place",
                      [this] { return !Altar() && ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }));
    EXPECT_EQ(GameState("MainTempleOltarFinished"), "0");
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
