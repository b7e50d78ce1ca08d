// "Resume" opens the screen the player left, in one run as a player plays
// it, whichever way they came back to a scene the game still held: the
// torn letter's last words back into the study, the travel map back into
// the store room; and whichever way they left: the scene's menu button, or
// the window's close box and a new run.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/TornLetterPlayer.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class ResumeAtTheScreenLeft : public WalkthroughDriver {
protected:
    void SetUp() override
    {
        WalkthroughDriver::SetUp();
        ResumeAtScreenChanges(false);
    }

    // "Resume" on the main menu shown, and the scene it opens.
    int32_t ScreenResumed()
    {
        EXPECT_TRUE(ClickWindow("Resume"));
        EXPECT_TRUE(Until("a scene", [this] {
            CGameMain* game = CGameMain::GetInstance();
            return game && game->GetActualScreen() != -1 && ShownWindowOfKind(CSceneWindow::ClassId());
        }));
        CGameMain* game = Running() ? CGameMain::GetInstance() : nullptr;
        return game ? game->GetActualScreen() : -1;
    }

    // The window closed by its close box, a new run, and "Resume".
    int32_t ScreenResumedAfterTheClose()
    {
        EXPECT_TRUE(CloseRun());
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
        StartRun();
        ReachMainMenu();
        return ScreenResumed();
    }
};

TEST_F(ResumeAtTheScreenLeft, TheStudyAfterItsLetterByTheMenuAndByTheCloseBox)
{
    StartFrom(kTheStoryRead);
    ASSERT_FALSE(HasFatalFailure());
    // The study's first words lead to the letter; its last words back.
    Travel(10001);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20002);
    TTornLetterPlayer letter;
    SolvePuzzle(letter);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10001);
    ASSERT_TRUE(Until("the letter's note in the bag",
                      [] { return CGameMain::GetInstance()->FindInventoryItem("profsafecetli") != nullptr; }));
    CloseDialogs();
    PlayHunt(2);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(ClickWindow("MainMenu"));
    EXPECT_EQ(ScreenResumed(), 10001) << "by the scene's menu button";
    CloseDialogs();
    EXPECT_EQ(ScreenResumedAfterTheClose(), 10001) << "by the close box";
    EXPECT_EQ(TSceneSolver(*Scenario()).FoundCount(), 2);
}

TEST_F(ResumeAtTheScreenLeft, TheStoreRoomAfterTheChamberByTheTravelMap)
{
    // The plan leads into the show rooms once the back rooms' way has gone
    // through the reception's double door.
    StartFrom({"Curator", 10007, kTheBackRoomsDone.keys, kTheBackRoomsDone.inventory});
    ASSERT_FALSE(HasFatalFailure());
    Travel(10006);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10007);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ScreenResumedAfterTheClose(), 10007);
}

}  // namespace
