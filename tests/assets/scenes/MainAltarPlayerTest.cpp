// The shipped great altar (10026) played to the end of the game by its
// player from a game resumed at it: every piece set through the mouse, the
// story of the end closed with the altar on top again, the end screen, and
// the click that returns to the main menu, which offers the end again. It
// leaves what the test of the real program under a virtual X server plays
// the same way from: the player folder with the game saved at the altar,
// frames of each screen on the way and the points clicked.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/MainMenu.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "game/shell/GameMain.h"
#include "host/graphics/pixels/ArgbImage.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// Where a story's picture and the end screen take their click.
const TPoint kClickAnywhere(512, 384);

class MainAltarPlayer : public WalkthroughDriver {
protected:
    const CMainTempleOltar* Altar()
    {
        return static_cast<const CMainTempleOltar*>(ShownWindowOfKind(CMainTempleOltar::ClassId()));
    }

    std::string XvfbFile(const std::string& name) const { return outputFolder + "/xvfb/" + name; }

    // Two frames of the screen a few seconds apart with the pointer where
    // the test of the real program leaves it: what does not change between
    // them is what its window must show.
    void KeepFrames(const std::string& name, const TPoint& pointer)
    {
        MoveMouse(pointer.x, pointer.y);
        Passes(30);
        ASSERT_TRUE(WritePng(XvfbFile(name + "_a.png"), Control().Screenshot()));
        Passes(150);
        ASSERT_TRUE(WritePng(XvfbFile(name + "_b.png"), Control().Screenshot()));
    }

    // The game saved at the altar, its first words and help read, for the
    // real program; then the menu it starts at and the altar its "Resume"
    // brings, with the button's place.
    void KeepTheSavedAltar()
    {
        RunScript("SavePlayerData()");
        const std::string copy = XvfbFile("player");
        std::filesystem::create_directories(copy);
        std::filesystem::copy(UserFolder(), copy, std::filesystem::copy_options::recursive);
        ASSERT_TRUE(CloseRun());
        StartRun();
        ReachMainMenu();
        KeepFrames("main_menu", TPoint(1000, 20));
        ASSERT_TRUE(Until("the Resume button", [this] { return ShownWindow("Resume") != nullptr; }));
        const TRect button = ShownWindow("Resume")->GetScreenRect();
        const TPoint resume((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        std::ofstream(XvfbFile("resume.txt")) << resume.x << " " << resume.y << "\n";
        Click(resume.x, resume.y);
        ASSERT_TRUE(Until("the altar", [this] { return Altar() != nullptr; }));
        EXPECT_FALSE(WaitForDialog(2000)) << "the altar's first words or help came again after the resume";
        KeepFrames("altar", resume);
    }
};

TEST_F(MainAltarPlayer, ThePlayerSetsEveryPieceAndTheEndScreenLeadsToTheMainMenuThatResumesIt)
{
    const TPreparedGame atTheAltar = {
        "Aurora",
        10026,
        {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}}};
    StartFrom(atTheAltar);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Altar(), nullptr);
    CloseDialogs();
    EXPECT_EQ(GameState("MainTempleOltarStarted"), "1");
    KeepTheSavedAltar();
    ASSERT_FALSE(HasFatalFailure());

    TCarryPlacePlayer player = TCarryPlacePlayer::ForMainAltar();
    ASSERT_TRUE(player.Solve(*this));
    ASSERT_NE(Altar(), nullptr);
    std::ofstream clicks(XvfbFile("clicks.txt"));
    for (const TPoint& point : player.Clicks())
        clicks << point.x << " " << point.y << "\n";
    clicks.close();

    // The story of the end, over the altar, then the altar on top again.
    ASSERT_TRUE(Until("the story of the end", [this] { return TopModalName() == "SplashWindowDlg"; }));
    KeepFrames("story", kClickAnywhere);
    Screenshot("story");
    CloseDialog();
    EXPECT_FALSE(WaitForDialog(0));
    ASSERT_TRUE(Until("the end screen", [this] { return Altar() && Altar()->IsEndShown(); }));
    EXPECT_NE(ShownWindow("TheEndWnd"), nullptr);
    EXPECT_EQ(ShownWindow("MainMenu"), nullptr);
    KeepFrames("the_end", kClickAnywhere);
    Screenshot("the_end");

    Click(kClickAnywhere.x, kClickAnywhere.y);
    ASSERT_TRUE(Until("the main menu", [this] { return ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }));
    KeepFrames("menu_after_the_end", kClickAnywhere);
    Screenshot("menu_after_the_end");
    // The finished game stays, to be resumed at its end.
    EXPECT_EQ(GameState("MainTempleOltarFinished"), "1");
    EXPECT_NE(ShownWindow("Resume"), nullptr);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
