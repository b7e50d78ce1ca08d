// The real program started with something that is not a regular file where
// "prefs.dat" belongs: a FIFO, which nothing writes to, a folder, or a link
// loop. The start goes on to the main menu without a player, as with no
// store at all, the log names the file and why it was not read, and the
// close box still ends the game; what is at the name is left as it is, and
// the players' saved games stay byte for byte as they were.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class NonRegularPrefs : public WalkthroughDriver {};

TEST_F(NonRegularPrefs, TheStartGoesOnWithoutTheStore)
{
    // Two players with a saved game each, from a run of their own.
    StartRun();
    ReachMainMenu();
    CProfileManager& profiles = *CProfileManager::GetInstance();
    for (const char* name : {"Ann", "Bo"}) {
        profiles.CreateNewUser(name);
        CGameMain::GetInstance()->SetResumedActualScreenID(10001);
        profiles.SaveCurrentUserGame();
    }
    ASSERT_TRUE(CloseRun());
    const auto saved = SavedGames();
    ASSERT_EQ(saved.size(), 2u);

    const std::string store = UserFolder() + "/prefs.dat";
    const struct {
        const char* kind;
        std::function<void(const std::string&)> make;
        std::string cause;
    } kinds[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "it is a folder"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a link loop", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         "it is a link to \"" + store + "\", which leads round in a loop"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        std::filesystem::remove_all(store);
        kind.make(store);
        const std::filesystem::file_type made = std::filesystem::symlink_status(store).type();
        StartRun();
        ReachMainMenu();
        EXPECT_EQ(CProfileManager::GetInstance()->GetNumUsers(), 0);
        EXPECT_NE(GameLog().find("prefs.dat\" is not a regular file"), std::string::npos) << GameLog();
        EXPECT_NE(GameLog().find("prefs.dat\" could not be read (" + kind.cause + ")"), std::string::npos);
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
        ASSERT_TRUE(CloseRun());
        EXPECT_EQ(std::filesystem::symlink_status(store).type(), made);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(store + ".bad")));
        EXPECT_EQ(SavedGames(), saved);
    }
}

}  // namespace
