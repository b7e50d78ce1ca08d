/*
 * Checks where user data, settings and the desktop are found. The Linux tests feed a made-up
 * environment to the folder lookup, so the real home is not consulted, and follow the order from
 * XDG variables through user-dirs.dirs to defaults under HOME. The last test covers the fake,
 * whose folders can be switched to missing or read-only.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "host/system/FakeHost.h"
#include "host/system/LinuxFolders.h"
#include "tests/host/system/support/FileHelpers.h"

namespace {

// Each test gets its own temporary folder and an environment holding only HOME, which points into
// it. Tests edit the map, then ask again.
class SpecialFoldersTest : public ::testing::Test {
protected:
    // The lookup reads the map through this fixture when called, so a changed variable shows in
    // the next query. An absent name gives null, as getenv does; an empty value stays an empty
    // string.
    TLinuxFolders Folders()
    {
        return TLinuxFolders([this](const char* name) -> const char* {
            auto found = mEnvironment.find(name);
            return found == mEnvironment.end() ? nullptr : found->second.c_str();
        });
    }
    // Asks with creation allowed, so "(none)" means that the folder was refused even then.
    std::string Get(ESpecialFolder folder)
    {
        std::string path;
        return Folders().GetSpecialFolder(folder, true, path) ? path : "(none)";
    }

    TTempFolder mTemp;
    // Must stay below mTemp: members are initialised in the order declared, and this one uses its
    // path.
    std::map<std::string, std::string> mEnvironment{{"HOME", mTemp.Path() + "/home"}};
};

TEST_F(SpecialFoldersTest, XdgVariablesWinOverTheHomeDefaults)
{
    const std::string home = mTemp.Path() + "/home";
    // Desktops have to exist beforehand, since the lookup does not make them; the other folders it
    // makes itself.
    for (const char* desktop : {"/home/Desktop", "/desk"})
        std::filesystem::create_directories(mTemp.Path() + desktop);
    EXPECT_EQ(Get(ESpecialFolder::UserData), home + "/.local/share");
    EXPECT_EQ(Get(ESpecialFolder::CommonData), home + "/.config");
    EXPECT_EQ(Get(ESpecialFolder::Desktop), home + "/Desktop");

    mEnvironment["XDG_DATA_HOME"] = mTemp.Path() + "/data/";
    mEnvironment["XDG_CONFIG_HOME"] = mTemp.Path() + "/config";
    mEnvironment["XDG_DESKTOP_DIR"] = mTemp.Path() + "/desk";
    EXPECT_EQ(Get(ESpecialFolder::UserData), mTemp.Path() + "/data");
    EXPECT_EQ(Get(ESpecialFolder::CommonData), mTemp.Path() + "/config");
    EXPECT_EQ(Get(ESpecialFolder::Desktop), mTemp.Path() + "/desk");

    // A relative path in the variable is ignored, and the default under HOME applies again.
    mEnvironment["XDG_DATA_HOME"] = "relative/ignored";
    EXPECT_EQ(Get(ESpecialFolder::UserData), home + "/.local/share");
}

TEST_F(SpecialFoldersTest, DesktopFromUserDirs)
{
    const std::string home = mTemp.Path() + "/home";
    std::filesystem::create_directories(home + "/.config");
    for (const char* desktop : {"/Bureau", "/Desktop"})
        std::filesystem::create_directories(home + desktop);
    // The comment and the download entry are passed over, and $HOME is replaced by the home
    // folder. Both desktops exist, so the result shows which rule chose it.
    WriteRaw(home + "/.config/user-dirs.dirs",
             "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(Get(ESpecialFolder::Desktop), home + "/Bureau");
    // With its closing quote missing the entry is not used, and the lookup falls back to Desktop
    // under HOME.
    WriteRaw(home + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"broken\n");
    EXPECT_EQ(Get(ESpecialFolder::Desktop), home + "/Desktop");
}

TEST_F(SpecialFoldersTest, MissingFolderIsMadeOnlyWhenAsked)
{
    std::string path;
    // Locating only works out the path, so nothing may appear on disk.
    EXPECT_TRUE(Folders().LocateSpecialFolder(ESpecialFolder::CommonData, path));
    EXPECT_EQ(path, mTemp.Path() + "/home/.config");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Folders().GetSpecialFolder(ESpecialFolder::UserData, false, path));
    EXPECT_TRUE(Folders().GetSpecialFolder(ESpecialFolder::UserData, true, path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(Folders().GetSpecialFolder(ESpecialFolder::UserData, false, path));

    mEnvironment.clear();
    // An empty HOME does no harm while the variable itself gives an absolute path.
    mEnvironment["HOME"] = "";
    mEnvironment["XDG_DATA_HOME"] = mTemp.Path() + "/only";
    EXPECT_EQ(Get(ESpecialFolder::UserData), mTemp.Path() + "/only");
}

// The desktop belongs to the user: one they do not have is not made.
TEST_F(SpecialFoldersTest, AMissingDesktopIsNeverMade)
{
    const std::string home = mTemp.Path() + "/home";
    mEnvironment["XDG_DESKTOP_DIR"] = mTemp.Path() + "/desk";
    EXPECT_EQ(Get(ESpecialFolder::Desktop), "(none)");
    mEnvironment.erase("XDG_DESKTOP_DIR");
    // Without the variable the default desktop is tried, and it is missing as well.
    EXPECT_EQ(Get(ESpecialFolder::Desktop), "(none)");
    EXPECT_FALSE(std::filesystem::exists(mTemp.Path() + "/desk"));
    EXPECT_FALSE(std::filesystem::exists(home + "/Desktop"));
}

TEST(FakeFoldersTest, FoldersCanBeMissingOrReadOnly)
{
    TFakeHost host;
    TFakeFolders& folders = host.Folders();
    std::string user;
    ASSERT_TRUE(folders.GetSpecialFolder(ESpecialFolder::UserData, true, user));
    EXPECT_EQ(user, folders.PathOf(ESpecialFolder::UserData));
    // Searching backwards from position 0 can match only at the start, so 0 means that the path
    // lies under the fake host's root.
    EXPECT_EQ(user.rfind(host.Root(), 0), 0u);

    folders.SetMissing(ESpecialFolder::Desktop, true);
    std::string desktop;
    // The missing switch beats the request to create the folder.
    EXPECT_FALSE(folders.GetSpecialFolder(ESpecialFolder::Desktop, true, desktop));
    folders.SetMissing(ESpecialFolder::Desktop, false);
    EXPECT_TRUE(folders.GetSpecialFolder(ESpecialFolder::Desktop, true, desktop));

    folders.SetReadOnly(ESpecialFolder::UserData, true);
    // The read-only switch set on the folders also governs the host's files: opening for writing
    // fails until it is cleared.
    EXPECT_FALSE(host.Files().Open(user + "/prefs.dat", "wb"));
    folders.SetReadOnly(ESpecialFolder::UserData, false);
    EXPECT_TRUE(host.Files().Open(user + "/prefs.dat", "wb"));
}

}  // namespace
