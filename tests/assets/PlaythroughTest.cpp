// A player's first hour, headless, on the game's real content: a new
// profile, the opening clicked through, the main menu, and the close; then
// a second run on the same player folder. Each stage leaves a screenshot in
// playthrough/<test>/ beside the test; no stage may log a script failure or
// content the game could not load.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/MainMenu.h"
#include "game/menus/SplashWindow.h"
#include "tests/assets/support/PlaythroughFixture.h"

namespace {

class Playthrough : public PlaythroughFixture {
protected:
    // The opening's pictures, each ended by a click, until the main menu.
    void ClickThroughTheOpening()
    {
        ASSERT_TRUE(Until("the opening", [this] { return ShownWindowOfKind(CSplashWindow::ClassId()) != nullptr; }));
        Passes(60);
        Screenshot("opening");
        ASSERT_TRUE(Until(
            "the main menu",
            [this] {
                if (ShownWindowOfKind(CMainMenu::ClassId()))
                    return true;
                Click(900, 400);
                return false;
            },
            60000));
    }

    void SeeTheMainMenu(const std::string& stage)
    {
        // The menu fades in stage by stage.
        Passes(240);
        Screenshot(stage);
    }

    // What the test of the real program under a virtual X server starts
    // from: a copy of the player folder as the first run left it.
    void KeepThePlayerFolder()
    {
        const std::string copy = outputFolder + "/xvfb/player";
        std::filesystem::create_directories(copy);
        std::filesystem::copy(UserFolder(), copy, std::filesystem::copy_options::recursive);
    }

    // Two frames of the screen a few seconds apart, the pointer where that
    // test leaves it: what does not change between them is what a window
    // showing the same screen must show.
    void KeepFramesForTheWindowTest(const std::string& name, int pointerX, int pointerY)
    {
        MoveMouse(pointerX, pointerY);
        Passes(30);
        ASSERT_TRUE(WritePng(outputFolder + "/xvfb/" + name + "_a.png", Screenshot(name)));
        Passes(150);
        ASSERT_TRUE(WritePng(outputFolder + "/xvfb/" + name + "_b.png", Control().Screenshot()));
    }
};

TEST_F(Playthrough, FromANewProfileToAResumeThatChangesNothing)
{
    size_t logStart = Log().size();
    StartRun();
    ClickThroughTheOpening();
    SeeTheMainMenu("main_menu");
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(ProblemsSince(logStart), std::vector<std::string>());
    KeepThePlayerFolder();

    // Again, on the same player folder.
    logStart = Log().size();
    StartRun();
    ClickThroughTheOpening();
    SeeTheMainMenu("main_menu_again");
    KeepFramesForTheWindowTest("main_menu", 1000, 20);
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(ProblemsSince(logStart), std::vector<std::string>());
}

}  // namespace
