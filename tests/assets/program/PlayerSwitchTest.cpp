// A player's game stays theirs when another player becomes current at the
// main menu: the study played, items found, "Menu", then "New player",
// "Change player" to another player, or that other player deleted; the
// saved game written at the switch holds the items found, and choosing the
// player again and "Resume" shows the study as it was left. The hint meter
// is part of it: spent, it stays as low through "Menu" and "Resume", a close
// and "Resume", and another player's turn.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/Prefs.h"
#include "game/menus/MainMenu.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "host/window/WinConstants.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameStateSnapshot.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

constexpr int32_t kStudy = 10001;

class PlayerSwitch : public WalkthroughDriver {
protected:
    void SetUp() override
    {
        WalkthroughDriver::SetUp();
        ResumeAtScreenChanges(false);
    }

    // The study's hunt played on to the count of items found, then the
    // scene's "Menu": the game as the player leaves it.
    GameStateSnapshot FindThenGoToTheMenu(int32_t found)
    {
        PlayHunt(found);
        Settle();
        GameStateSnapshot left = GameStateSnapshot::Take();
        ClickMenuButton("MainMenu");
        EXPECT_TRUE(Until("the main menu", [this] { return ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }));
        return left;
    }

    // "New player", the name typed, Enter.
    void MakePlayer(const std::string& name)
    {
        ClickMenuButton("NewPlayer");
        ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
        Type(name);
        PressKey(VK_RETURN);
        ASSERT_TRUE(Until("the new player", [&] { return Profiles().GetCurrentUserName() == TString(name.c_str()); }));
        EXPECT_EQ(ShownWindow("newGame"), nullptr);
    }

    // "Change player" and the plate of the name; the list left open.
    void ChoosePlayer(const std::string& name)
    {
        ClickMenuButton("CreateNewPlayer");
        int32_t plate = -1;
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user)
            if (Profiles().GetUserName(user) == TString(name.c_str()))
                plate = user;
        ASSERT_GE(plate, 0) << "no player " << name;
        ClickMenuButton("button" + std::to_string(plate));
        ASSERT_TRUE(Until(name, [&] { return Profiles().GetCurrentUserName() == TString(name.c_str()); }));
    }

    // The items of the study that the player's saved game counts as found.
    int32_t FoundOnDisk()
    {
        for (const ScenarioRecord& record : SavedGameOnDisk().records)
            if (record.id == kStudy)
                return record.foundCount;
        return -1;
    }

    // "Resume" into the study, which shows as it was left.
    void ResumeTheStudy(const GameStateSnapshot& left)
    {
        ResumeAt(kStudy);
        if (HasFatalFailure())
            return;
        Settle();
        const GameStateSnapshot resumed = GameStateSnapshot::Take();
        EXPECT_TRUE(resumed == left) << left.Diff(resumed);
    }
};

TEST_F(PlayerSwitch, TheItemsFoundComeBackAfterANewPlayerAndAChangeOfPlayer)
{
    StartFrom(kTheLetterPieced);
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    const std::string scribe = kTheLetterPieced.player;

    GameStateSnapshot left = FindThenGoToTheMenu(2);
    ASSERT_FALSE(HasFatalFailure());
    MakePlayer("Bo");
    EXPECT_EQ(FoundOnDisk(), 2) << "written as the new player came";
    EXPECT_NE(ShownWindow("PlayGame"), nullptr) << "Bo has no game to resume";
    ChoosePlayer(scribe);
    ClickMenuButton("ChoosePlayerBack");
    ResumeTheStudy(left);

    left = FindThenGoToTheMenu(3);
    ASSERT_FALSE(HasFatalFailure());
    ChoosePlayer("Bo");
    EXPECT_EQ(FoundOnDisk(), 3) << "written as Bo was chosen";
    ChoosePlayer(scribe);
    ClickMenuButton("ChoosePlayerBack");
    ResumeTheStudy(left);
    EXPECT_EQ(TSceneSolver(*Scenario()).FoundCount(), 3);
    ExpectNoProblems();
}

// The other player chosen on the list and deleted there: the player before
// them, whose game was written as the other was chosen, is current again,
// and nothing of the deleted player's game is written back.
TEST_F(PlayerSwitch, TheItemsFoundComeBackAfterTheOtherPlayerIsDeleted)
{
    StartFrom(kTheLetterPieced);
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    const std::string scribe = kTheLetterPieced.player;
    ClickMenuButton("MainMenu");
    MakePlayer("Bo");
    const std::string bosFile = Profiles().GetPrefs().GetUserString("SaveFileName", "", 1).CStr();
    ChoosePlayer(scribe);
    ClickMenuButton("ChoosePlayerBack");
    ResumeAt(kStudy);
    CloseDialogs();

    const GameStateSnapshot left = FindThenGoToTheMenu(2);
    ASSERT_FALSE(HasFatalFailure());
    ChoosePlayer("Bo");
    EXPECT_TRUE(std::filesystem::exists(UserFolder() + "/" + bosFile));
    ClickMenuButton("DeletePlayer");
    ClickMenuButton("DeletePlayerYes");
    ASSERT_TRUE(Until("one player left", [this] { return Profiles().GetNumUsers() == 1; }));
    EXPECT_EQ(Profiles().GetCurrentUserName(), TString(scribe.c_str()));
    ClickMenuButton("ChoosePlayerBack");
    ResumeTheStudy(left);
    ASSERT_TRUE(CloseRun());
    EXPECT_FALSE(std::filesystem::exists(UserFolder() + "/" + bosFile));
    EXPECT_EQ(FoundOnDisk(), 2);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(PlayerSwitch, ASpentHintMeterStaysAsLowThroughTheMenuACloseAndAnotherPlayer)
{
    StartFrom(kTheLetterPieced);
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    const std::string scribe = kTheLetterPieced.player;
    // The game object of the run in play: a close ends it.
    const auto charge = [] { return CGameMain::GetInstance()->GetHintCharge(); };
    CGameMain::GetInstance()->SetHintCharge(CGameMain::kFullHintCharge);
    ASSERT_TRUE(ClickWindow("Hint"));
    ASSERT_LT(charge(), 1.0f);
    CloseDialogs();
    // The meter fills a hundredth in 0.8 s of play: a few passes add little.
    const auto expectAsLeft = [&](float left) {
        EXPECT_GE(charge(), left);
        EXPECT_LT(charge(), left + 2.0f);
    };

    ClickMenuButton("MainMenu");
    ASSERT_TRUE(Until("the main menu", [this] { return ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }));
    float left = charge();
    ResumeAt(kStudy);
    ASSERT_FALSE(HasFatalFailure());
    expectAsLeft(left);

    left = charge();
    ASSERT_TRUE(CloseRun());
    StartRun();
    ReachMainMenu();
    ResumeAt(kStudy);
    ASSERT_FALSE(HasFatalFailure());
    expectAsLeft(left);

    // Bo's new game starts with a full meter; the scribe's stays theirs.
    ClickMenuButton("MainMenu");
    ASSERT_TRUE(Until("the main menu", [this] { return ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }));
    left = charge();
    MakePlayer("Bo");
    EXPECT_EQ(charge(), CGameMain::kFullHintCharge);
    ChoosePlayer(scribe);
    ClickMenuButton("ChoosePlayerBack");
    ResumeAt(kStudy);
    ASSERT_FALSE(HasFatalFailure());
    expectAsLeft(left);
    ExpectNoProblems();
}

}  // namespace
