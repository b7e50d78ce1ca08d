// The end of the game as a player clicks through it, quickly: each caption
// of the story of the end stands until a click that comes after it was
// read, and the end screen until a click (or Enter or Escape) after its
// second; then the main menu offers the end again. A game closed over the
// story takes it up at the caption that showed.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/MainMenu.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "host/window/WinConstants.h"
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
    // At the great altar, its last piece about to be set, and then set.
    void SolveTheAltar()
    {
        ResumeAtScreenChanges(false);
        StartFrom({"Aurora",
                   10026,
                   {{"StartingLetter", "1"},
                    {"StartingLetterClose", "1"},
                    {"ProfHauseFinished", "1"},
                    {"MuseumFinished", "1"}}});
        ASSERT_FALSE(HasFatalFailure());
        CloseDialogs();
        TCarryPlacePlayer player = TCarryPlacePlayer::ForMainAltar();
        ASSERT_TRUE(player.Solve(*this));
        ASSERT_TRUE(Until("the story of the end", [this] { return TopModalName() == "SplashWindowDlg"; }));
    }

    // The story's caption of the label shows.
    void ExpectCaption(const std::string& label)
    {
        const std::string caption = StringText(label);
        ASSERT_TRUE(Until(label, [&] { return ShownText("SplashTxt") == caption; }));
    }

    // The captions read, each let go by a click once it was read.
    void ReadCaptions(const std::vector<std::string>& labels)
    {
        for (const std::string& label : labels) {
            ExpectCaption(label);
            ASSERT_FALSE(HasFatalFailure());
            Passes(kLongReadPasses / 10);
            Click(kClickAnywhere.x, kClickAnywhere.y);
        }
    }

    // The window closed over the story at the caption, after those read
    // before it; "Resume" in a new run takes the story up at that caption,
    // and the end comes once the story is read to its end.
    void ExpectTheStoryTakenUpAt(const std::vector<std::string>& readBefore, const std::string& leftAt,
                                 const std::vector<std::string>& readAfter)
    {
        SolveTheAltar();
        ASSERT_FALSE(HasFatalFailure());
        ReadCaptions(readBefore);
        ExpectCaption(leftAt);
        ASSERT_FALSE(HasFatalFailure());

        CloseAndStartAgain();
        ClickMenuButton("Resume");
        ExpectCaption(leftAt);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Altar(), nullptr);
        EXPECT_FALSE(Altar()->IsEndShown()) << "the end showed over the story";
        Passes(10);
        Screenshot("the story taken up");
        ReadCaptions(std::vector<std::string>{leftAt});
        ReadCaptions(readAfter);
        ExpectTheEndWaitsForItsClick();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(GameState("MainTempleEndCaption"), "0");
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
    }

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
        ASSERT_TRUE(Until(
            "the end's words asking for the click", [this] { return ShownWindow("click") != nullptr; }, 2000));
    }
};

TEST_F(EndScreenOwnClick, QuickClicksNeitherSkipACaptionNorEndTheEndUnseen)
{
    SolveTheAltar();
    ASSERT_FALSE(HasFatalFailure());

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

// The window closed over the story of the end: "Resume" takes it up at the
// caption that showed, first or last, and the end screen comes after it.
TEST_F(EndScreenOwnClick, AGameClosedAtTheStorysFirstCaptionTakesItUpThere)
{
    ExpectTheStoryTakenUpAt({}, "FLASH_ST09_001", {"FLASH_ST09_320"});
}

TEST_F(EndScreenOwnClick, AGameClosedAtTheStorysLastCaptionTakesItUpThere)
{
    ExpectTheStoryTakenUpAt({"FLASH_ST09_001"}, "FLASH_ST09_320", {});
}

// Enter and Escape end the end screen as its click does: not in its first
// second.
TEST_F(EndScreenOwnClick, EnterAndEscapeEndTheEndScreenOnceItTakesAClick)
{
    SolveTheAltar();
    ASSERT_FALSE(HasFatalFailure());
    ReadCaptions({"FLASH_ST09_001", "FLASH_ST09_320"});
    ASSERT_TRUE(Until("the end screen", [this] { return Altar() && Altar()->IsEndShown(); }));
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    Passes(10);
    ASSERT_NE(Altar(), nullptr) << "a key in the end's first second ended it";
    ASSERT_TRUE(Until(
        "the end taking its click", [this] { return Altar()->TakesEndClick(); }, 2000));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(Until("the main menu in the altar's place",
                      [this] { return !Altar() && ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }));
    EXPECT_EQ(GameState("MainTempleOltarFinished"), "1");
}

}  // namespace
