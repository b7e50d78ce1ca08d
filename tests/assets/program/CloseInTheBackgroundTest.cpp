// A close request while another window has the focus (the close box of a
// window in the background, a task bar's close, SIGTERM, which the window
// system turns into a close): the game saves and ends at once, as in the
// front, and a new run resumes what the player had found.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/window/WinConstants.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class CloseInTheBackground : public WalkthroughDriver {
protected:
    void SetUp() override
    {
        WalkthroughDriver::SetUp();
        ResumeAtScreenChanges(false);
    }
};

TEST_F(CloseInTheBackground, TheGameSavesAndEndsAtOnce)
{
    StartFrom(kTheLetterPieced);
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    PlayHunt(2);
    ASSERT_FALSE(HasFatalFailure());

    Post(WM_ACTIVATEAPP, 0, 0);
    Passes(10);
    ASSERT_TRUE(Running());
    ASSERT_TRUE(CloseRun(1000)) << "the game waited for the focus";
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());

    StartRun();
    ReachMainMenu();
    ASSERT_TRUE(ClickWindow("Resume"));
    ASSERT_TRUE(Until("the study", [this] { return Scenario() != nullptr; }));
    EXPECT_EQ(TSceneSolver(*Scenario()).FoundCount(), 2);
}

}  // namespace
