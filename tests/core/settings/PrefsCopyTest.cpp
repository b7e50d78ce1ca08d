#include "core/settings/Prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/Log.h"
#include "tests/core/support/PrefsFixture.h"
#include "tests/support/FileContents.h"

namespace {

// Each save writes the file's copy beside it. A damaged file (an empty one
// too: the writer never leaves one) is read from its copy when the copy is
// whole, and as far as it reads when the copy is damaged too or missing; a
// whole file is read as it is, whatever its copy holds. The damaged file is
// kept aside as ever, and so is a damaged copy, which may hold what the file
// lost; the next save writes the file and its copy alike.
TEST_F(PrefsTest, ADamagedFileIsReadFromItsCopy)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, false);
        prefs.SetUserString("name", "Bob", 1, true);
    }
    const std::string whole = FileContents(PrefsPath());
    ASSERT_EQ(FileContents(PrefsPath() + ".backup"), whole);
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Cy", 2, true);
    }
    const std::string withCy = FileContents(PrefsPath());
    // Bob's name is the last value.
    const std::string cut = whole.substr(0, whole.size() - 4);
    const struct {
        const char* name;
        std::string file;
        std::string copy;  // "": none
        std::vector<std::string> players;
        bool copyKept;
    } cases[] = {
        {"damaged file, whole copy", cut, whole, {"Ann", "Bob"}, false},
        {"damaged file, damaged copy", cut, cut, {"Ann", ""}, true},
        {"damaged file, copy that is no players' file", cut, "junk", {"Ann", ""}, true},
        {"damaged file, no copy", cut, "", {"Ann", ""}, false},
        {"empty file, whole copy", "", whole, {"Ann", "Bob"}, false},
        {"empty file, no copy", "", "", {}, false},
        {"whole file, another copy", whole, withCy, {"Ann", "Bob"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        for (const char* aside : {".backup", ".bad", ".backup.bad"})
            std::filesystem::remove(PrefsPath() + aside);
        if (!c.copy.empty())
            WriteBytes(PrefsPath() + ".backup", c.copy);
        {
            TPrefs prefs(true);
            std::vector<std::string> players;
            for (int player = 0; player < prefs.GetNumUsers(); ++player)
                players.push_back(prefs.GetUserString("name", "", player).CStr());
            EXPECT_EQ(players, c.players);
        }
        EXPECT_EQ(Exists(PrefsPath() + ".bad"), c.file != whole);
        if (c.file != whole) {
            EXPECT_EQ(FileContents(PrefsPath() + ".bad"), c.file);
        }
        EXPECT_EQ(Exists(PrefsPath() + ".backup.bad"), c.copyKept);
        if (c.copyKept) {
            EXPECT_EQ(FileContents(PrefsPath() + ".backup.bad"), c.copy);
        }
        EXPECT_EQ(FileContents(PrefsPath() + ".backup"), FileContents(PrefsPath()));
    }
}

// A save whose copy could not be written, or that was stopped after any
// count of changes of the disk, never leaves the copy older than the file:
// the file, damaged later (here by a chunk joined to it), gives back every
// player it held, from its copy or as far as it reads. A copy that could not
// be written holds back no save.
TEST_F(PrefsTest, TheCopyIsNeverOlderThanTheFile)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, true);
    }
    const std::string annsFile = FileContents(PrefsPath());
    auto players = [] {
        TPrefs prefs(false);
        std::vector<std::string> names;
        for (int player = 0; player < prefs.GetNumUsers(); ++player)
            names.push_back(prefs.GetUserString("name", "", player).CStr());
        return names;
    };
    // Bob and Cy saved with the fault; true when the save was done.
    auto saveWith = [&](const std::function<void()>& fault) {
        WriteBytes(PrefsPath(), annsFile);
        WriteBytes(PrefsPath() + ".backup", annsFile);
        bool saved = false;
        {
            TPrefs prefs(true);
            prefs.SetUserString("name", "Bob", 1, false);
            prefs.SetUserString("name", "Cy", 2, false);
            fault();
            saved = prefs.Save();
            host.Files().ClearFaults();
            // The close's save would mend what the fault left.
            host.Files().SetReadOnly(UserFolder(), true);
        }
        host.Files().SetReadOnly(UserFolder(), false);
        const std::vector<std::string> held = players();
        WriteBytes(PrefsPath(), FileContents(PrefsPath()) + Kvpr("joined", "1"));
        // A copy newer than the file, left by a save stopped between the
        // two, may give back more.
        const std::vector<std::string> read = players();
        EXPECT_TRUE(read.size() >= held.size() && std::equal(held.begin(), held.end(), read.begin()))
            << ::testing::PrintToString(held) << " read as " << ::testing::PrintToString(read);
        return saved && held == std::vector<std::string>{"Ann", "Bob", "Cy"};
    };
    {
        SCOPED_TRACE("the copy refused");
        EXPECT_TRUE(saveWith([this] { host.Files().RefuseOpen(PrefsPath() + ".backup.tmp", EACCES); }));
    }
    int changes = 0;
    for (bool saved = false; !saved; ++changes) {
        SCOPED_TRACE("stopped after " + std::to_string(changes) + " changes");
        ASSERT_LT(changes, 100);
        saved = saveWith([this, changes] { host.Files().StopAfterChanges(changes); });
    }
    EXPECT_GT(changes, 4);
}

// A file removed (by the player, or another program) is read from its whole
// copy, and the next save writes both again; a copy that does not read whole
// stands in for nothing, the list is missing, and a damaged one is kept
// aside before the save writes over it. A list its owner cannot use, read
// from the copy, is kept from the copy.
TEST_F(PrefsTest, AMissingFileIsReadFromItsCopy)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, false);
        prefs.SetUserString("name", "Bob", 1, true);
    }
    const std::string whole = FileContents(PrefsPath());
    const std::string copy = PrefsPath() + ".backup";
    const struct {
        const char* name;
        std::string copy;  // "": none
        bool ownerKeeps;
        std::vector<std::string> players;
        bool copyKept;
    } cases[] = {
        {"whole copy", whole, false, {"Ann", "Bob"}, false},
        {"whole copy its owner cannot use", whole, true, {"Ann", "Bob"}, true},
        {"damaged copy", whole.substr(0, whole.size() - 4), false, {}, true},
        {"copy that is no players' file", "junk", false, {}, true},
        {"no copy", "", false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* aside : {"", ".backup", ".bad", ".backup.bad"})
            std::filesystem::remove(PrefsPath() + aside);
        if (!c.copy.empty())
            WriteBytes(copy, c.copy);
        const bool copyRead = !c.players.empty();
        {
            TPrefs prefs(true);
            std::vector<std::string> players;
            for (int player = 0; player < prefs.GetNumUsers(); ++player)
                players.push_back(prefs.GetUserString("name", "", player).CStr());
            EXPECT_EQ(players, c.players);
            EXPECT_STREQ(prefs.GetCopyReadForMissingFile().CStr(), copyRead ? copy.c_str() : "");
            EXPECT_EQ(prefs.IsListMissing(), !copyRead);
            EXPECT_FALSE(prefs.IsKeepingLoadedFile());
            if (c.ownerKeeps) {
                prefs.KeepLoadedFileAside();
                EXPECT_TRUE(prefs.IsKeepingLoadedFile());
            }
            EXPECT_TRUE(prefs.Save());
            EXPECT_STREQ(prefs.GetKeptFileName().CStr(), c.ownerKeeps ? (copy + ".bad").c_str() : "");
        }
        EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
        EXPECT_EQ(Exists(copy + ".bad"), c.copyKept);
        if (c.copyKept) {
            EXPECT_EQ(FileContents(copy + ".bad"), c.copy);
        }
        EXPECT_EQ(FileContents(copy), FileContents(PrefsPath()));
        TPrefs reread(false);
        EXPECT_EQ(reread.GetNumUsers(), int(c.players.size()));
        EXPECT_FALSE(reread.IsListMissing());
    }
    EXPECT_NE(LogText().find("\"" + PrefsPath() + "\" is missing; its copy \"" + copy + "\" is read instead"),
              std::string::npos);
}

// A copy that was to stand in for a missing or damaged file, and that the
// system would not let the store read, may hold every player: it is left as
// it is and nothing is saved in the run, as for a refused file.
TEST_F(PrefsTest, ACopyTheSystemRefusesIsLeftAsItIs)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, true);
    }
    const std::string whole = FileContents(PrefsPath());
    const std::string copy = PrefsPath() + ".backup";
    for (const char* file : {"missing", "damaged"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove(PrefsPath());
        if (std::string(file) == "damaged")
            WriteBytes(PrefsPath(), whole.substr(0, whole.size() - 4));
        const std::string fileBefore = FileContents(PrefsPath());
        host.Files().RefuseOpen(copy, EACCES);
        {
            TPrefs prefs(true);
            EXPECT_STREQ(prefs.GetRefusalCause().CStr(),
                         ("its copy \"" + copy + "\" cannot be read: permission denied").c_str());
            EXPECT_FALSE(prefs.IsListMissing());
            EXPECT_FALSE(prefs.SetUserString("name", "Bea", 0, true));
            EXPECT_NE(std::string(prefs.GetSaveFailure().CStr()).find("permission denied"), std::string::npos);
        }
        host.Files().ClearFaults();
        EXPECT_EQ(FileContents(copy), whole);
        EXPECT_EQ(FileContents(PrefsPath()), fileBefore);
        EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
    }
}

// Something at the copy's name that is no regular file can never be read as
// the copy, so it never stands in for the file as an older copy: the save
// goes on without a copy, leaves the thing as it is, says why in one line
// and to the owner. A regular file there that can be neither written nor
// removed still holds the save back, and the save names why.
TEST_F(PrefsTest, OnlyACopyThatCouldBeReadHoldsASaveBack)
{
    const std::string copy = PrefsPath() + ".backup";
    // Nothing can be renamed onto the copy's name, nor can it be removed.
    auto unreplaceable = [&](bool pinned) { host.Files().SetReadOnly(copy, pinned); };
    const std::string elsewhere = host.Root() + "/elsewhere";
    const struct {
        const char* name;
        std::function<void()> plant;
        bool unreplaceable;
        std::string leftOut;  // "": the save fails
    } cases[] = {
        {"folder with a file", [&] { WriteBytes(copy + "/kept.txt", "kept"); }, false, "\"" + copy + "\" is a folder"},
        {"empty folder", [&] { std::filesystem::create_directories(copy); }, false, "\"" + copy + "\" is a folder"},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(copy.c_str(), 0600), 0); }, true,
         "\"" + copy + "\" is not a regular file"},
        {"link to a folder",
         [&] {
             std::filesystem::create_directories(elsewhere);
             std::filesystem::create_symlink(elsewhere, copy);
         },
         true, "\"" + copy + "\" is a link to \"" + elsewhere + "\", which is a folder"},
        {"regular file", [&] { WriteBytes(copy, "old copy"); }, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(UserFolder());
        std::filesystem::remove_all(elsewhere);
        // A damaged file, whose copy is looked for at the start.
        WriteBytes(PrefsPath(), Ikey(kInstallKey) + User(0) + Kvpr("name", "Ann") + "KVPR\x10\0\0\0cut");
        c.plant();
        // A log begun anew: a line the case before wrote would be counted as
        // said again.
        SetLogFolder((host.Root() + "/log").c_str());
        unreplaceable(c.unreplaceable);
        {
            TPrefs prefs(true);
            EXPECT_STREQ(prefs.GetUserString("name", "", -1).CStr(), "Ann");
            prefs.SetUserString("name", "Bea", 0, false);
            EXPECT_EQ(prefs.Save(), !c.leftOut.empty());
            EXPECT_STREQ(prefs.GetCopyLeftOutCause().CStr(), c.leftOut.c_str());
            if (c.leftOut.empty()) {
                EXPECT_STREQ(prefs.GetSaveFailure().CStr(),
                             ("the copy \"" + copy + "\" can be neither written nor removed (permission denied)").c_str());
                EXPECT_EQ(FileContents(copy), "old copy");
                prefs.StopWriting();
                continue;
            }
            EXPECT_STREQ(prefs.GetSaveFailure().CStr(), "");
            EXPECT_TRUE(prefs.SetUserString("name", "Cy", 1, true));
        }
        unreplaceable(false);
        TPrefs reread(false);
        EXPECT_EQ(reread.GetNumUsers(), 2);
        EXPECT_FALSE(reread.IsKeepingLoadedFile());
        std::error_code error;
        EXPECT_EQ(std::filesystem::symlink_status(copy, error).type(),
                  std::string(c.name) == "FIFO"           ? std::filesystem::file_type::fifo
                  : std::string(c.name) == "link to a folder" ? std::filesystem::file_type::symlink
                                                              : std::filesystem::file_type::directory);
        const std::string log = LogText();
        const size_t told = log.find("saved without its copy: " + c.leftOut);
        EXPECT_NE(told, std::string::npos) << log;
        EXPECT_EQ(log.find("saved without its copy", told + 1), std::string::npos) << "told once: " << log;
        if (std::string(c.name) == "folder with a file") {
            EXPECT_EQ(FileContents(copy + "/kept.txt"), "kept");
        }
    }
}

}  // namespace
