// The end of the game as a player clicks through it, quickly: each caption
// of the story of the end stands until a click that comes after it was
// read, and the end screen until a click after its second; then the main
// menu offers the end again.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/MainMenu.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

const TPoint kClickAnywhere(512, 384);
// A quick hand: a click 0.3 s after what it clicks on came.
constexpr int kQuickClickPasses = 19;
// Longer than any caption used to show by itself.
constexpr int kLongReadPasses = 600;

class EndScreenOwnClick : public WalkthroughDriver {
protected:
    const CMainTempleOltar* Altar()
    {
        return static_cast<const CMainTempleOltar*>(ShownWindowOfKind(CMainTempleOltar::ClassId()));
    }

    void QuickClick()
    {
        Passes(kQuickClickPasses);
        Click(kClickAnywhere.x, kClickAnywhere.y);
    }

    // The end screen shows; a quick click does not end it, and its words
    // ask for the click only once a click counts.
    void ExpectTheEndWaitsForItsClick()
    {
        ASSERT_TRUE(Until("the end screen", [this] { return Altar() && Altar()->IsEndShown(); }));
        EXPECT_EQ(ShownWindow("click"), nullptr) << "the end asks for a click it does not take";
        QuickClick();
        Passes(10);
        ASSERT_NE(Altar(), nullptr) << "a quick click ended the end screen";
        EXPECT_NE(ShownWindow("TheEndWnd"), nullptr);
        ASSERT_TRUE(Until("the end's words asking for the click", [this] { return ShownWindow("click") != nullptr; }, 2000));
    }
};

TEST_F(EndScreenOwnClick, QuickClicksNeitherSkipACaptionNorEndTheEndUnseen)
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

    for (const std::string label : {"FLASH_ST09_001", "FLASH_ST09_320"}) {
        const std::string caption = StringText(label);
        ASSERT_TRUE(Until(label, [&] { return ShownText("SplashTxt") == caption; }));
        QuickClick();
        Passes(kQuickClickPasses);
        EXPECT_EQ(ShownText("SplashTxt"), caption) << "a quick click skipped it";
        Passes(kLongReadPasses);
        ASSERT_EQ(TopModalName(), "SplashWindowDlg") << label << ": the story moved on by itself";
        EXPECT_EQ(ShownText("SplashTxt"), caption) << "it moved on by itself";
        Click(kClickAnywhere.x, kClickAnywhere.y);
    }
    ExpectTheEndWaitsForItsClick();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("MainTempleOltarFinished"), "1");

    Click(kClickAnywhere.x, kClickAnywhere.y);
    ASSERT_TRUE(Until("the main menu in the altar's place",
                      [this] { return !Altar() && ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }));
    EXPECT_EQ(ShownWindow("PlayGame"), nullptr);
    // The finished game is the player's still: "Resume" shows its end.
    ClickMenuButton("Resume");
    ExpectTheEndWaitsForItsClick();
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
