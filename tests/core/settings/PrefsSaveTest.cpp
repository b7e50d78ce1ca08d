#include "core/settings/Prefs.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/core/support/PrefsFixture.h"
#include "tests/support/FileContents.h"

namespace {

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A failed save reports false, names its cause, and leaves the old file as
// it was and no temporary file behind (every failing step is in
// SafeFileWriterTest); the value stays in memory and the next save writes
// it. The file's copy is written first: the second write and rename are the
// file's, on a full disk the old copy is removed before the file fails,
// and in a read-only folder the copy, which can be neither written nor
// removed, is what the log and the cause name.
TEST_F(PrefsTest, FailedSaveLeavesTheOldFileIntact)
{
    const std::string copy = PrefsPath() + ".backup";
    const struct {
        const char* name;
        std::function<void(TFakeFileSystem&)> fault;
        const char* unwritten;
        std::string failure;
    } cases[] = {
        {"write fails", [](TFakeFileSystem& files) { files.FailCall(EFileOp::Write, 2); }, "", "input/output error"},
        {"rename fails", [](TFakeFileSystem& files) { files.FailCall(EFileOp::Rename, 2, ENOSPC); }, "",
         "no space left on device"},
        {"disk full", [](TFakeFileSystem& files) { files.SetDiskSpace(0); }, "", "no space left on device"},
        {"folder read-only", [this](TFakeFileSystem& files) { files.SetReadOnly(UserFolder(), true); }, ".backup",
         "the copy \"" + copy + "\" can be neither written nor removed (permission denied)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TPrefs old(true);
            old.SetUserString("name", "old", 0, true);
        }
        const std::string oldFile = FileContents(PrefsPath());

        TPrefs prefs(true);
        c.fault(host.Files());
        EXPECT_FALSE(prefs.SetUserString("name", "new", 0, true));
        EXPECT_EQ(FileContents(PrefsPath()), oldFile);
        EXPECT_FALSE(Exists(PrefsPath() + ".tmp"));
        EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), "new");
        EXPECT_NE(LogText().find("Could not write \"" + PrefsPath() + c.unwritten + "\""), std::string::npos);
        EXPECT_STREQ(prefs.GetSaveFailure().CStr(), c.failure.c_str());

        host.Files().ClearFaults();
        EXPECT_TRUE(prefs.Save());
        EXPECT_STREQ(prefs.GetSaveFailure().CStr(), "");
        TPrefs reread(false);
        EXPECT_STREQ(reread.GetUserString("name", "", 0).CStr(), "new");
    }
}

// A file that yields nothing (another key, damage) is kept beside the new
// one before the first save replaces it, with one log line.
TEST_F(PrefsTest, UnreadableFileIsKeptBeforeItIsReplaced)
{
    const std::string unreadable = IkeyOfAnotherKey(kInstallKey) + User(0);
    WriteBytes(PrefsPath(), unreadable);

    {
        TPrefs readOnly(false);  // a store that never writes keeps nothing either
    }
    EXPECT_FALSE(Exists(PrefsPath() + ".bad"));

    {
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetNumUsers(), 0);
        EXPECT_EQ(FileContents(PrefsPath()), unreadable);  // loading alone replaces nothing
        prefs.SetUserString("name", "Ann", 0, true);
        prefs.SetUserString("name", "Bea", 0, true);
    }
    EXPECT_EQ(FileContents(PrefsPath() + ".bad"), unreadable);
    EXPECT_EQ(CountOf(LogText(), "could not be read whole"), 1u);
    TPrefs reread(false);
    EXPECT_STREQ(reread.GetUserString("name", "", 0).CStr(), "Bea");
}

TEST_F(PrefsTest, PartlyDamagedFileIsKeptToo)
{
    const std::string damaged = Ikey(kInstallKey) + User(0) + Kvpr("name", "Ann") + "KVPR\x10\0\0\0trunc";
    WriteBytes(PrefsPath(), damaged);
    {
        TPrefs prefs(true);
        EXPECT_STREQ(prefs.GetUserString("name", "", -1).CStr(), "Ann");
    }
    EXPECT_EQ(FileContents(PrefsPath() + ".bad"), damaged);
}

// Each unreadable file is kept under a name of its own: an earlier kept file
// (perhaps the only copy of the players under another key) is never
// overwritten.
TEST_F(PrefsTest, KeptFileNeverReplacesAnEarlierOne)
{
    WriteBytes(PrefsPath() + ".bad", "kept earlier");
    for (const std::string keptAs : {".bad2", ".bad3"}) {
        SCOPED_TRACE(keptAs);
        const std::string unreadable = User(0) + Kvpr("kept as", keptAs);
        WriteBytes(PrefsPath(), unreadable);
        {
            TPrefs prefs(true);
            EXPECT_TRUE(prefs.SetUserString("name", "Ann", 0, true));
        }
        EXPECT_EQ(FileContents(PrefsPath() + keptAs), unreadable);
        EXPECT_NE(LogText().find("kept it as \"" + PrefsPath() + keptAs + "\""), std::string::npos);
    }
    EXPECT_EQ(FileContents(PrefsPath() + ".bad"), "kept earlier");
}

// The same damage met again (each start before a save could replace the
// file) is kept once, the file's and its copy's alike: a kept file that
// holds the same bytes is their keeping name. With every name taken by other
// bytes, the save is held back and says why.
TEST_F(PrefsTest, ADamagedFileIsKeptAsideOnce)
{
    const std::string damaged = Ikey(kInstallKey) + User(0) + Kvpr("name", "Ann") + "KVPR\x10";
    const std::string damagedCopy = damaged + "copy";
    WriteBytes(PrefsPath() + ".bad", "kept earlier");
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        WriteBytes(PrefsPath(), damaged);
        WriteBytes(PrefsPath() + ".backup", damagedCopy);
        TPrefs prefs(true);
        EXPECT_TRUE(prefs.Save());
        EXPECT_STREQ(prefs.GetKeptFileName().CStr(), (PrefsPath() + ".bad2").c_str());
    }
    EXPECT_EQ(FileContents(PrefsPath() + ".bad"), "kept earlier");
    EXPECT_EQ(FileContents(PrefsPath() + ".bad2"), damaged);
    EXPECT_EQ(FileContents(PrefsPath() + ".backup.bad"), damagedCopy);
    EXPECT_FALSE(Exists(PrefsPath() + ".bad3"));
    EXPECT_FALSE(Exists(PrefsPath() + ".backup.bad2"));

    for (int n = 3; n <= 100; ++n)
        WriteBytes(PrefsPath() + ".bad" + std::to_string(n), "other");
    WriteBytes(PrefsPath(), damaged + "x");
    TPrefs prefs(true);
    EXPECT_FALSE(prefs.Save());
    EXPECT_STREQ(prefs.GetSaveFailure().CStr(),
                 ("the damaged file \"" + PrefsPath() + "\" could not be kept aside (every name for a kept copy is "
                  "taken)")
                     .c_str());
    EXPECT_EQ(FileContents(PrefsPath()), damaged + "x");
}

// A whole file whose players its owner could not use is kept as a damaged
// one is, and the log says that, not that it could not be read.
TEST_F(PrefsTest, AFileItsOwnerCannotUseIsKeptInWordsOfItsOwn)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("SaveFileName", "nameless", 0, true);
    }
    const std::string whole = FileContents(PrefsPath());
    {
        TPrefs prefs(true);
        prefs.KeepLoadedFileAside();
        EXPECT_TRUE(prefs.IsKeepingLoadedFile());
        prefs.DeleteUser(0);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_EQ(FileContents(PrefsPath() + ".bad"), whole);
    EXPECT_NE(LogText().find("\"" + PrefsPath() + "\" was read, but its players could not all be used; kept it as \"" +
                             PrefsPath() + ".bad\""),
              std::string::npos);
    EXPECT_EQ(CountOf(LogText(), "could not be read whole"), 0u);
}

// An owner that stopped the writing (another copy of the game holds the
// folder, where every write would fail) has no save, the close's included,
// try a write or add a line to the log.
TEST_F(PrefsTest, AStoreWhoseWritingIsStoppedTriesNoWrite)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, true);
    }
    const std::string file = FileContents(PrefsPath());
    const std::string logged = LogText();
    const int changes = host.Files().Changes();
    {
        TPrefs prefs(true);
        prefs.StopWriting();
        EXPECT_FALSE(prefs.SetUserString("name", "Bea", 0, true));
        EXPECT_FALSE(prefs.Save());
        EXPECT_GT(prefs.GetSaveFailure().Length(), 0);
    }
    EXPECT_EQ(host.Files().Changes(), changes);
    EXPECT_EQ(LogText(), logged);
    EXPECT_EQ(FileContents(PrefsPath()), file);
}

// A file that is there but that the system will not let the store read (no
// permission, a disk error) may hold whole players: the store starts empty,
// saves nothing in the run and moves nothing aside, and says why in the log.
// Readable again, the file gives its players back.
TEST_F(PrefsTest, AFileTheSystemRefusesIsLeftAsItIs)
{
    const std::string file = Written(kInstallKey, Ikey(kInstallKey) + User(0) + User(1) + Kvpr("name", "Ann"));
    WriteBytes(PrefsPath(), file);
    {
        host.Files().RefuseOpen(PrefsPath(), EACCES);
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetNumUsers(), 0);
        EXPECT_STREQ(prefs.GetRefusalCause().CStr(), "permission denied");
        EXPECT_FALSE(prefs.SetUserString("name", "Bea", 0, true));
        EXPECT_FALSE(prefs.Save());
        prefs.KeepLoadedFileAside();
        host.Files().ClearFaults();
    }
    EXPECT_EQ(FileContents(PrefsPath()), file);
    EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
    EXPECT_NE(LogText().find("\"" + PrefsPath() + "\" could not be read (permission denied)"), std::string::npos);
    TPrefs reread(false);
    EXPECT_STREQ(reread.GetUserString("name", "", 0).CStr(), "Ann");
    EXPECT_STREQ(reread.GetRefusalCause().CStr(), "");
}

// A file far larger than any store (here a sparse one) is not taken into
// memory: it is moved aside as a damaged one, not copied, and its players
// are read from its copy.
TEST_F(PrefsTest, HugeFileIsMovedAsideUnread)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, true);
    }
    std::filesystem::resize_file(PrefsPath(), (uintmax_t(1) << 30) + 1);
    {
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetNumUsers(), 1);
        EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), "Ann");
        EXPECT_TRUE(prefs.SetUserString("name", "Bob", 1, true));
    }
    EXPECT_EQ(std::filesystem::file_size(PrefsPath() + ".bad"), (uintmax_t(1) << 30) + 1);
    struct stat kept {};
    ASSERT_EQ(stat((PrefsPath() + ".bad").c_str(), &kept), 0);
    EXPECT_LT(kept.st_blocks, 2048);  // still sparse: moved, not read and copied
    TPrefs reread(false);
    EXPECT_STREQ(reread.GetUserString("name", "", 1).CStr(), "Bob");
    EXPECT_EQ(FileContents(PrefsPath() + ".backup"), FileContents(PrefsPath()));
}

// Whatever the setters accept comes back at the next load; what the reader
// would reject is refused before it reaches the file.
TEST_F(PrefsTest, SettersRefuseWhatTheFileCannotHold)
{
    const std::string longestKey(65534, 'k');
    const std::string largestValue(4194298, 'v');  // 2 + "k" + NUL + value + NUL fills the last block
    {
        TPrefs prefs(true);
        const struct {
            const char* name;
            std::string key;
            size_t valueLength;
            int player;
            bool accepted;
        } cases[] = {
            {"player 1023", "top", 1, 1023, true},
            {"player 1024", "over", 1, 1024, false},
            {"player 5000", "over", 1, 5000, false},
            {"player -2", "under", 1, -2, false},
            {"key of 65534 bytes", longestKey, 1, 0, true},
            {"key of 65535 bytes", longestKey + "k", 1, 0, false},
            {"largest value", "k", largestValue.size(), 1, true},
            {"value one byte larger", "k", largestValue.size() + 1, 2, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const int usersBefore = prefs.GetNumUsers();
            const std::string value(c.valueLength, 'v');
            EXPECT_EQ(prefs.SetUserString(c.key.c_str(), value.c_str(), c.player, false), c.accepted);
            if (!c.accepted) {
                EXPECT_EQ(prefs.GetNumUsers(), usersBefore);
            }
        }
        EXPECT_TRUE(prefs.Save());
    }
    TPrefs reread(false);
    EXPECT_EQ(reread.GetNumUsers(), 1024);
    EXPECT_STREQ(reread.GetUserString("top", "", 1023).CStr(), "v");
    EXPECT_STREQ(reread.GetUserString(longestKey.c_str(), "", 0).CStr(), "v");
    EXPECT_EQ(reread.GetUserString("k", "", 1).Length(), int(largestValue.size()));
    EXPECT_STREQ(reread.GetUserString("over", "none", 1023).CStr(), "none");
    EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
}

// The setters refuse a player past the reader's limit, so a file with a
// player at the limit in one list reads back whole: every other list, before
// it and after it in the file, included.
TEST_F(PrefsTest, EveryListComesBackBesideAPlayerAtTheLimit)
{
    const struct {
        const char* install;
        int player;
    } lists[] = {{"A:/First", kPrefsMaxPlayer}, {"M:/Middle", 0}, {"Z:/Last", kPrefsMaxPlayer}, {"B:/Second", 2}};
    for (const auto& list : lists) {
        WriteInstallFile(list.install);
        TPrefs prefs(true);
        EXPECT_FALSE(prefs.SetUserString("name", "past", kPrefsMaxPlayer + 1, false));
        EXPECT_TRUE(prefs.SetUserString("name", list.install, list.player, false));
        EXPECT_TRUE(prefs.SetUserString("name", "common", -1, true));
    }
    for (const auto& list : lists) {
        SCOPED_TRACE(list.install);
        WriteInstallFile(list.install);
        TPrefs reread(false);
        EXPECT_EQ(reread.GetNumUsers(), list.player + 1);
        EXPECT_STREQ(reread.GetUserString("name", "", list.player).CStr(), list.install);
        EXPECT_STREQ(reread.GetUserString("name", "", -1).CStr(), "common");
    }
    EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
}

}  // namespace
