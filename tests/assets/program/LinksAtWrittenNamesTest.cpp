// Links planted at every name the real program writes a file under, each to
// a file outside the game's folders: a start, a player's game resumed, the
// debug run log, the display's setting and a close write the game's files in
// its folders and not one byte outside. The links at the players' file and
// the saved game are read through, and told. Every name the game's files are
// written under in the runs must be in the table, so that a writer added
// later is planted at too. Some names are written only with the statistics
// on (MetricsSessionTest and SimpleHttpTest plant there) or when a file is
// damaged; the links kept beside a file are made only where nothing
// stands, and the single-instance claim's call file is written by the
// host's claim, which the fakes stand in for here (SingleInstanceTest).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/VirtualFiles.h"
#include "core/settings/Prefs.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/assets/support/WalkthroughDriver.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

class LinksAtWrittenNames : public WalkthroughDriver {
protected:
};

TEST_F(LinksAtWrittenNames, NoFileOutsideIsWrittenThroughALinkAtAName)
{
    // A first run makes the player and their saved game.
    StartRun();
    ReachMainMenu();
    CProfileManager& profiles = *CProfileManager::GetInstance();
    profiles.CreateNewUser("Ann");
    CGameMain::GetInstance()->SetResumedActualScreenID(10001);
    profiles.SaveCurrentUserGame();
    const std::string save = profiles.GetPrefs().GetUserString("SaveFileName", "", 0).CStr();
    const std::string common = GetCommonDataFolder().CStr();
    ASSERT_TRUE(CloseRun());

    // The program's folder is its working folder.
    const std::string user = UserFolder(), program = outputFolder + "/xvfb/program";
    // Each name, and whether this test's runs write it.
    const struct {
        std::string path;
        bool writtenHere;
    } names[] = {
        {user + "/logfile.txt", false},
        {user + "/logfile.old.txt", false},
        {user + "/prefs.dat", true},
        {user + "/prefs.dat.tmp", true},
        {user + "/prefs.dat.bad", false},
        {user + "/prefs.dat.bad.tmp", false},
        {user + "/prefs.dat.backup", true},
        {user + "/prefs.dat.backup.tmp", true},
        {user + "/prefs.dat.backup.link", false},
        {user + "/prefs.dat.link", false},
        {user + "/" + save + ".link", false},
        {user + "/" + save, true},
        {user + "/" + save + ".tmp", true},
        {user + "/" + save + ".bad", false},
        {user + "/" + save + ".bad.tmp", false},
        {user + "/players.memory", true},
        {user + "/players.memory.tmp", true},
        {user + "/metrics.txt", false},
        {user + "/time.dat", false},
        {user + "/postsettings.xml", false},
        {common + "/display.xml", true},
        {program + "/Run.log", true},
        {program + "/assets/splash/test.txt", true},
    };
    // Each link leads to a copy of the file at its name (so that the game
    // reads what it wrote), or to a file of its own.
    const std::string outside = outputFolder + "/outside";
    fs::create_directories(outside);
    std::vector<std::string> before;
    for (size_t n = 0; n < std::size(names); ++n) {
        const std::string& path = names[n].path;
        const std::string target = outside + "/" + std::to_string(n);
        before.push_back(fs::exists(path) ? FileContents(path) : "outside " + std::to_string(n));
        std::ofstream(target, std::ios::binary) << before.back();
        fs::create_directories(fs::path(path).parent_path());
        fs::remove(path);
        fs::create_symlink(target, path);
    }

    StartRun();
    ReachMainMenu();
    for (const char* file : {"players", "saved game"}) {
        ASSERT_TRUE(Until(
            std::string("the notice of the ") + file, [this] { return ShownWindow("GeneralTextBoxDlg") != nullptr; },
            5000));
        const std::string notice = ShownText("popupbody");
        EXPECT_NE(notice.find("is a link to"), std::string::npos) << notice;
        ASSERT_TRUE(ClickWindow("next_close"));
        // The next notice may open as soon as this one closes.
        ASSERT_TRUE(Until(
            "the notice closed",
            [this, &notice] {
                return ShownWindow("GeneralTextBoxDlg") == nullptr || ShownText("popupbody") != notice;
            },
            2000));
    }
    ResumeAt(10001);
    CGameMain::GetInstance()->SetDebugLog(true);
    CGameMain::GetInstance()->WriteRunLog("resumed", 0);
    data->OutOfVideoMemory();
    ASSERT_TRUE(CloseRun());

    const std::set<std::string> written = host.Files().WrittenNames();
    for (size_t n = 0; n < std::size(names); ++n) {
        SCOPED_TRACE(names[n].path);
        EXPECT_EQ(FileContents(outside + "/" + std::to_string(n)), before[n]);
        if (names[n].writtenHere) {
            EXPECT_TRUE(written.count(names[n].path));
        }
    }
    for (const std::string& name : written)
        EXPECT_TRUE(std::any_of(std::begin(names), std::end(names), [&](const auto& row) { return row.path == name; }))
            << "\"" << name << "\" is written by the game but missing from the table";
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
