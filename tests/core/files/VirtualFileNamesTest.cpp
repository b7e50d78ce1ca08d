/*
 * Checks how virtual names such as "user:saves/slot.sav" turn into paths on disk, and what the
 * layer refuses to resolve, delete or create. Several tests write files with MakeTree, scan them
 * into the name map with InitFileSystem, then ask ResolvePath through Resolve. The files and the
 * exclusion list must be on disk before that scan; user files written later are still found by
 * looking at the disk. The name map and the exclusion list outlast a scan, so a test that scans
 * twice clears both in between.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/File.h"
#include "core/files/FileNameMap.h"
#include "core/files/FileSystem.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "tests/core/support/FileTestHost.h"

namespace {

// An asset tree with mixed-case names, a version-control folder, a link
// back to its own root, and a list file that excludes some of it.
class VirtualFileNamesTest : public FileLayerTest {
protected:
    // Nothing is scanned here; the caller runs InitFileSystem afterwards. The default list mixes
    // newline, CRLF, tab and space as separators, and its "-*" drops the entry before it, so
    // early.txt stays visible while secret.txt and hidden do not.
    void MakeTree(const std::string& listFile = "early.txt\n-*\r\nsecret.txt\thidden ")
    {
        WriteBytes(Work("final.txt"), listFile);
        WriteBytes(Work("assets/Scripts/MainLoop.lua"), "main");
        WriteBytes(Work("assets/settings.xml"), "<Settings/>");
        WriteBytes(Work("assets/early.txt"), "early");
        WriteBytes(Work("assets/secret.txt"), "secret");
        WriteBytes(Work("assets/hidden/inside.txt"), "inside");
        WriteBytes(Work("assets/.svn/entries"), "svn");
        WriteBytes(Work("assets/images/.svn/entries"), "svn");
        WriteBytes(Work("assets/images/door.png"), "png");
        WriteBytes(Work("assets/images/ui/button.png"), "png");
        WriteBytes(Work("loose.txt"), "loose");
        WriteBytes(UserFolder() + "/prefs.dat", "prefs");
        WriteBytes(UserFolder() + "/Saves/Slot.sav", "slot");
        WriteBytes(CommonFolder() + "/shared.xml", "shared");
        // The target is relative to assets/images, so ".." is assets itself. The tree offers eight
        // names to map (five assets, two user files, one common file), and a scan that kept going
        // round this link would soon pass the bound of 20.
        std::filesystem::create_directory_symlink("..", Work("assets/images/loop"));
    }

    // An empty string means that the name resolved to nothing. With mustExist false, a "user:"
    // name gets its path even before the file exists.
    static std::string Resolve(const char* name, bool mustExist = true) { return ResolvePath(name, mustExist).CStr(); }
};

TEST_F(VirtualFileNamesTest, ScannedNamesResolveWhateverTheirCase)
{
    MakeTree();
    InitFileSystem(false, false);

    struct Case {
        const char* name;
        std::string location;  // "" when the name must resolve to nothing
    };
    // Asset names work with or without "assets/" and with either slash, and the result has the
    // spelling on disk. The single word "hidden" excludes a whole folder.
    const Case cases[] = {
        {"scripts/mainloop.lua", "assets/Scripts/MainLoop.lua"},
        {"SCRIPTS/MainLoop.LUA", "assets/Scripts/MainLoop.lua"},
        {"assets/settings.xml", "assets/settings.xml"},
        {"assets\\Settings.xml", "assets/settings.xml"},
        {"early.txt", "assets/early.txt"},  // forgotten by "-*"
        {"secret.txt", ""},                 // excluded
        {"hidden/inside.txt", ""},          // below an excluded folder
        {".svn/entries", ""},
        {"images/.svn/entries", ""},
        {"images/ui/button.png", "assets/images/ui/button.png"},
        {"loose.txt", ""},  // not an asset
        {"user:prefs.dat", UserFolder() + "/prefs.dat"},
        {"user:saves/slot.sav", UserFolder() + "/Saves/Slot.sav"},
        {"common:SHARED.xml", CommonFolder() + "/shared.xml"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve(c.name), c.location) << c.name;

    // The link back to the root was not followed without end.
    EXPECT_LT(GetFileNameMap().Size(), 20u);
}

TEST_F(VirtualFileNamesTest, WorkingFolderPathsAndCaseOnDisk)
{
    MakeTree();
    // The "::" prefix reaches files outside the assets: plain "loose.txt" resolves to nothing even
    // after a scan.
    EXPECT_EQ(Resolve("::loose.txt"), Work("loose.txt"));
    EXPECT_EQ(Resolve("::LOOSE.TXT", false), Work("loose.txt"));
    EXPECT_EQ(Resolve("::missing.txt", false), "");

    // No scan follows this write, so the open below must match both the folder and the file by
    // their names on disk, whatever their case.
    WriteBytes(UserFolder() + "/Saves/Slot1.sav", "saved");
    TFile file;
    ASSERT_TRUE(file.Open("user:saves/slot1.SAV", kReadBinary));
    EXPECT_EQ(ReadAll(file), "saved");
}

TEST_F(VirtualFileNamesTest, ExistenceOfDataFileIsCheckedOnDiskEachTime)
{
    const std::string path = UserFolder() + "/later.txt";
    // The first request fixes the spelling: LATER.txt below gets the path with later.txt.
    EXPECT_EQ(Resolve("user:later.txt", false), path);
    EXPECT_EQ(Resolve("user:LATER.txt", false), path);  // now from the name map
    EXPECT_FALSE(FileExists("user:later.txt"));

    // The file is made and removed behind the layer's back, so a remembered answer would fail one
    // of the two checks.
    WriteBytes(path, "x");
    EXPECT_TRUE(FileExists("user:later.txt"));
    std::filesystem::remove(path);
    EXPECT_FALSE(FileExists("user:later.txt"));

    // Joined to an empty folder, the name would become "/x.txt".
    SetDataFolders("", "", "");
    EXPECT_EQ(Resolve("common:x.txt", false), "");  // never the root of the disk
}

TEST_F(VirtualFileNamesTest, ActiveXSkipsDataFoldersButTheyStillResolve)
{
    MakeTree();
    InitFileSystem(false, true);
    TString name;
    // The empty name starts the walk. No "user:" name is found although prefs.dat exists, because
    // the scan passed over the data folders.
    EXPECT_FALSE(LookupFileName("user:", name, true));
    EXPECT_EQ(Resolve("user:prefs.dat"), UserFolder() + "/prefs.dat");
}

TEST_F(VirtualFileNamesTest, ListFileIsChosenAndBounded)
{
    MakeTree();
    WriteBytes(Work("brinkwatch.txt"), "settings.xml");
    InitFileSystem(true, false);
    // With the first argument true, brinkwatch.txt is read in place of final.txt, so settings.xml
    // is excluded and secret.txt is not.
    EXPECT_EQ(Resolve("settings.xml"), "");
    EXPECT_EQ(Resolve("secret.txt"), "assets/secret.txt");

    // Without both clears, the names and the exclusion of settings.xml from the first scan would
    // carry over into the second.
    GetFileNameMap().Clear();
    ClearExclusionList();
    // The list is 100012 bytes long with the name at its very start. A list cut at some limit
    // would still exclude settings.xml; that it resolves shows the overlong list is ignored as a
    // whole.
    WriteBytes(Work("final.txt"), "settings.xml" + std::string(100000, ' '));
    InitFileSystem(false, false);
    EXPECT_EQ(Resolve("settings.xml"), "assets/settings.xml");
}

TEST_F(VirtualFileNamesTest, ExclusionListParsing)
{
    // The second argument adds names when true and takes them out when false; the result tells
    // whether "-*" was met.
    EXPECT_FALSE(ParseExclusionList("A.txt b.TXT\n", true));
    EXPECT_TRUE(IsExcluded("a.txt"));
    EXPECT_TRUE(IsExcluded("B.txt"));
    EXPECT_FALSE(ParseExclusionList("a.txt", false));
    EXPECT_FALSE(IsExcluded("a.txt"));
    // "-*" drops c.txt from this text and b.txt from the earlier call, while d.txt, which comes
    // after it, stays.
    EXPECT_TRUE(ParseExclusionList("c.txt -* d.txt", true));
    EXPECT_FALSE(IsExcluded("b.txt"));
    EXPECT_FALSE(IsExcluded("c.txt"));
    EXPECT_TRUE(IsExcluded("d.txt"));
}

TEST_F(VirtualFileNamesTest, DeleteUserFileRefusesWhatIsNotThePlayers)
{
    MakeTree();
    InitFileSystem(false, false);
    // The folder sub must exist so that "user:sub/../prefs.dat" would lead to a real file; its
    // refusal is then due to the "..", not to a missing path.
    WriteBytes(UserFolder() + "/sub/x.txt", "x");

    EXPECT_FALSE(DeleteUserFile("settings.xml"));
    EXPECT_FALSE(DeleteUserFile("user:sub/../prefs.dat"));
    EXPECT_FALSE(DeleteUserFile("user:absent.txt"));
    EXPECT_TRUE(Exists(Work("assets/settings.xml")));

    EXPECT_TRUE(DeleteUserFile("user:PREFS.dat"));
    EXPECT_FALSE(Exists(UserFolder() + "/prefs.dat"));
    EXPECT_FALSE(FileExists("user:prefs.dat"));
    EXPECT_TRUE(DeleteUserFile("user:sub/x.txt"));
}

TEST_F(VirtualFileNamesTest, LookupWalksNamesUnderPrefix)
{
    MakeTree();
    InitFileSystem(false, false);
    auto walk = [](const char* prefix, bool deep) {
        std::vector<std::string> names;
        TString name;
        // Each call takes the name found last and replaces it with the next one; the empty name
        // begins the walk and false ends it.
        while (LookupFileName(prefix, name, deep))
            names.push_back(name.CStr());
        return names;
    };
    // Without deep, images/ui/button.png is left out, as it lies one folder further down.
    EXPECT_EQ(walk("IMAGES/", false), (std::vector<std::string>{"images/door.png"}));
    EXPECT_EQ(walk("images/", true), (std::vector<std::string>{"images/door.png", "images/ui/button.png"}));
    EXPECT_TRUE(walk("nothing/", true).empty());
    EXPECT_EQ(EraseFileName("images/door.png"), 1);
    EXPECT_EQ(EraseFileName("images/door.png"), 0);
}

TEST_F(VirtualFileNamesTest, NameMapServesSeveralThreads)
{
    // Static storage keeps the bytes alive longer than the names registered for them.
    static const char kBlock[] = "block";
    std::thread worker([] {
        for (int i = 0; i < 2000; ++i)
            ResolvePath(TString::Format("user:worker/%d.txt", i), false);
    });
    for (int i = 0; i < 2000; ++i) {
        // Fifty names are each registered and erased 40 times while the worker adds 2000 others,
        // so the map grows and shrinks under both threads.
        const TString name = TString::Format("mem/%d", i % 50);
        RegisterMemoryFile(name, kBlock, 5);
        TString next;
        LookupFileName("mem/", next, false);
        EraseFileName(name);
    }
    // The join must come before the check, which needs the worker's last name, and before the
    // thread object is destroyed, which would otherwise end the process.
    worker.join();
    EXPECT_EQ(Resolve("user:worker/1999.txt", false), UserFolder() + "/worker/1999.txt");
}

TEST_F(VirtualFileNamesTest, DataFolderPaths)
{
    char out[512];
    ASSERT_EQ(GetUserDataPath(false, "Tarnwick Trail", out, sizeof out), 0);
    const std::string expected = UserFolder() + "/Tessarine/Tarnwick Trail/";
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    // The trailing backslash is dropped, or the path would not have a single slash after the
    // publisher.
    SetDataFolderPublisher("Other\\");
    ASSERT_EQ(GetUserDataPath(true, "Game", out, sizeof out), 0);
    EXPECT_EQ(std::string(out), CommonFolder() + "/Other/Game/");

    char small[8];
    // When the buffer is too small, the result is the size needed with its terminator: a
    // 20-character user folder needs 20 + 12 + 1 = 33. The buffer gets the first 7 characters and
    // a zero.
    const int needed = GetUserDataPath(false, "Game", small, sizeof small);
    EXPECT_EQ(needed, static_cast<int>(UserFolder().size() + std::strlen("/Other/Game/") + 1));
    EXPECT_EQ(std::strlen(small), 7u);

    EXPECT_EQ(GetUserDataPath(false, nullptr, out, sizeof out), -1);
    host.Folders().SetMissing(ESpecialFolder::UserData, true);
    EXPECT_EQ(GetUserDataPath(false, "Game", out, sizeof out), -1);

    ASSERT_EQ(GetDesktopPath(out, sizeof out), 0);
    EXPECT_EQ(std::string(out), host.Folders().PathOf(ESpecialFolder::Desktop));
    EXPECT_GT(GetDesktopPath(small, sizeof small), 8);
}

// The machine's data folder lies in the same place in every run, and is made,
// with the special folder that holds it (as "~/.config" on a new home), only
// by the first file written into it.
TEST_F(VirtualFileNamesTest, TheCommonDataFolderIsMadeOnlyByAFileWrittenIntoIt)
{
    std::filesystem::remove_all(CommonFolder());
    char out[512];
    // The second run would show a path that changed because of the first; neither may create the
    // folder.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(GetUserDataPath(true, "Game", out, sizeof out), 0);
        EXPECT_EQ(std::string(out), CommonFolder() + "/Tessarine/Game/");
    }
    EXPECT_FALSE(Exists(CommonFolder()));

    const std::string folder = CommonFolder() + "/Tessarine/Game";
    SetDataFolders(UserFolder().c_str(), folder.c_str(), UserFolder().c_str());
    TFile file;
    // Opening for writing has to make three missing levels: the special folder, the publisher's
    // and the game's.
    ASSERT_TRUE(file.Open("common:display.txt", kWriteBinary));
    EXPECT_TRUE(Exists(folder + "/display.txt"));

    host.Folders().SetMissing(ESpecialFolder::CommonData, true);
    EXPECT_EQ(GetUserDataPath(true, "Game", out, sizeof out), -1);
}

}  // namespace
