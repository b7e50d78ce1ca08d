/*
 * Exercises TPrefs, a per-user key/value store kept in one file, through its public calls and
 * through the exact bytes it leaves on disk. Player indexes start at 0, and -1 names the common
 * record, which the file holds as record 0, so player n is file record n + 1. The constructor flag
 * decides whether the store may write. Many tests close a writing store in an inner block before
 * reading the file or opening a second store, because closing is also a point at which values are
 * saved. The install key chooses which of the file's lists a store works on.
 */
#include "core/settings/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/Config.h"
#include "tests/core/support/PrefsFixture.h"
#include "tests/support/FileContents.h"

namespace {

TEST_F(PrefsTest, EmptyStoreGivesDefaultsAndFirstSaveNamesTheInstallKey)
{
    {
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetNumUsers(), 0);
        EXPECT_STREQ(prefs.GetUserString("name", "nobody", 0).CStr(), "nobody");
        // The common record is missing too, so the caller's default comes back unchanged, negative
        // or not.
        EXPECT_EQ(prefs.GetUserInt("score", -7, -1), -7);
        EXPECT_EQ(prefs.GetNumUsers(), 0);  // reading adds nothing
        EXPECT_TRUE(prefs.SetUserString("name", "Ann", 0, true));
    }
    // Writing player 0 also writes an empty common record in front of it: User(0) is the common
    // record and User(1) is player 0.
    EXPECT_EQ(FileContents(PrefsPath()),
              Written(kInstallKey, Ikey(kInstallKey) + User(0) + User(1) + Kvpr("name", "Ann")));

    ClearConfig();
    // Only the encryption key is set again, so with no install key configured the list is filed
    // under "unknown".
    SetConfig("encryptionkey", kKey);
    std::filesystem::remove(PrefsPath());
    std::filesystem::remove(PrefsPath() + ".backup");
    {
        TPrefs prefs(true);
        prefs.SetUserInt("x", 1, -1, true);
    }
    EXPECT_EQ(FileContents(PrefsPath()), Written("unknown", Ikey("unknown") + User(0) + Kvpr("x", "1")));
}

TEST_F(PrefsTest, PlayersAndTheCommonRecord)
{
    TPrefs prefs(false);
    prefs.SetUserString("name", "Fay", 5, false);
    // Writing player 5 into an empty store makes players 0 to 5, hence six. Player 4 exists but
    // has no name, so the read below gets its default.
    EXPECT_EQ(prefs.GetNumUsers(), 6);
    EXPECT_STREQ(prefs.GetUserString("name", "", 5).CStr(), "Fay");
    EXPECT_STREQ(prefs.GetUserString("name", "none", 4).CStr(), "none");

    prefs.SetUserInt("lastplayer", -12, -1, false);
    EXPECT_EQ(prefs.GetUserInt("lastplayer", 0, -1), -12);
    EXPECT_STREQ(prefs.GetUserString("lastplayer", "", -1).CStr(), "-12");
    // Index -2 lies below the common record and gives the default, not the common record's value.
    EXPECT_STREQ(prefs.GetUserString("lastplayer", "none", -2).CStr(), "none");

    prefs.SetUserString("name", "Gus", 5, false);  // replaces
    EXPECT_STREQ(prefs.GetUserString("name", "", 5).CStr(), "Gus");
    // The default 3 serves only for a missing key; "Gus" is present and converts to 0.
    EXPECT_EQ(prefs.GetUserInt("name", 3, 5), 0);  // text that is no number
}

TEST_F(PrefsTest, DeleteUserMovesLaterPlayersDown)
{
    TPrefs prefs(false);
    for (int player = 0; player < 3; ++player)
        prefs.SetUserInt("id", player, player, false);

    // With three players, 3 is the first index past the end, and -1 shows that the common record
    // cannot be deleted this way.
    for (int outside : {3, 7, -1, -5})
        prefs.DeleteUser(outside);
    EXPECT_EQ(prefs.GetNumUsers(), 3);

    prefs.DeleteUser(0);
    ASSERT_EQ(prefs.GetNumUsers(), 2);
    // The ids were 0, 1 and 2. With player 0 gone, id 1 sits at index 0 and id 2 at index 1, so an
    // index held across a delete names another player.
    EXPECT_EQ(prefs.GetUserInt("id", -1, 0), 1);
    EXPECT_EQ(prefs.GetUserInt("id", -1, 1), 2);
}

// A key dropped from one record leaves every other record and key as it
// was; a player without a record has nothing to drop.
TEST_F(PrefsTest, RemoveUserValueDropsOneKeyOfOneRecord)
{
    {
        TPrefs prefs(true);
        // The same key goes into the common record and into player 0, so dropping it from one
        // would show if it touched the other.
        prefs.SetUserString("SaveFileName", "stray", -1, false);
        prefs.SetUserString("SaveFileName", "ann", 0, false);
        prefs.SetUserString("name", "Ann", 0, false);
        for (int outside : {1, 7, -2})
            prefs.RemoveUserValue("name", outside);
        prefs.RemoveUserValue("SaveFileName", -1);
        // The calls with outside indexes must not create records either, so the count is still
        // one.
        EXPECT_EQ(prefs.GetNumUsers(), 1);
        EXPECT_TRUE(prefs.Save());
    }
    TPrefs reread(false);
    EXPECT_STREQ(reread.GetUserString("SaveFileName", "none", -1).CStr(), "none");
    EXPECT_STREQ(reread.GetUserString("SaveFileName", "", 0).CStr(), "ann");
    EXPECT_STREQ(reread.GetUserString("name", "", 0).CStr(), "Ann");
}

TEST_F(PrefsTest, WriteThroughValuesSurviveARestart)
{
    TPrefs first(true);
    first.SetUserString("name", "Ann", 0, true);
    first.SetUserString("unsaved", "x", 0, false);

    // The first store is still open, so this one sees just what the write-through call put in the
    // file.
    TPrefs second(false);  // the first has not saved again yet
    EXPECT_STREQ(second.GetUserString("name", "", 0).CStr(), "Ann");
    EXPECT_STREQ(second.GetUserString("unsaved", "gone", 0).CStr(), "gone");
}

TEST_F(PrefsTest, AReadOnlyStoreNeverWrites)
{
    {
        TPrefs prefs(false);
        EXPECT_FALSE(prefs.SetUserString("name", "Ann", 0, true));
        EXPECT_FALSE(prefs.Save());
    }
    // Checked after the store is gone, so closing it must not create the file either.
    EXPECT_FALSE(Exists(PrefsPath()));
}

TEST_F(PrefsTest, InstallFileSelectsTheListAndEveryListIsKept)
{
    WriteInstallFile("D:/Demo");
    {
        TPrefs demo(true);
        // Saved without write-through, so this value reaches the file when the store closes; the
        // "d:/demo" block below depends on that.
        demo.SetUserString("name", "Demo", 0, false);
    }
    WriteInstallFile("C:/Main");
    {
        TPrefs main(true);
        EXPECT_EQ(main.GetNumUsers(), 0);
        main.SetUserString("name", "Main", 0, true);
    }
    // The key differs from "D:/Demo" in case alone and must still find the same list.
    WriteInstallFile("d:/demo");
    {
        TPrefs demo(false);
        EXPECT_STREQ(demo.GetUserString("name", "", 0).CStr(), "Demo");
    }
    // An empty install file takes the list that was current when the file was written.
    WriteInstallFile("");
    TPrefs last(false);
    EXPECT_STREQ(last.GetUserString("name", "", 0).CStr(), "Main");
}

// The players follow the user, not the folder the program runs from: a
// program moved or rebuilt elsewhere finds no players under its folder's key
// and takes the list in use before, which the file keeps under its key and
// byte for byte; a folder with players of its own keeps them.
TEST_F(PrefsTest, PlayersFollowTheUserToAnotherProgramFolder)
{
    const std::string list = User(0) + Kvpr("curuser", "0") + User(1) + Kvpr("name", "Ann");
    const std::string other = User(0) + User(1) + Kvpr("name", "Bob");
    const std::string ours = User(0) + User(1) + Kvpr("name", "Cy");
    const struct {
        const char* name;
        std::string file;
        const char* player;  // the first player seen, "" for none
        bool rewrittenAsItWas;
    } cases[] = {
        {"the list last in use", Written("/old/place", Ikey("/old/place") + list), "Ann", true},
        {"it first, then another with players",
         Written("/old/place", Ikey("/another") + other + Ikey("/old/place") + list), "Ann", true},
        {"last in use without players, another with",
         Written(kInstallKey, Ikey("/old/place") + list + Ikey(kInstallKey) + User(0) + Kvpr("curuser", "-1")), "Ann",
         false},
        {"the folder's own players", Written(kInstallKey, Ikey("/old/place") + list + Ikey(kInstallKey) + ours), "Cy",
         true},
        {"no list with players", Written("/old/place", Ikey("/old/place") + User(0)), "", false},
    };
    // Each case opens the file for writing, closes it, and then opens it again, so the list chosen
    // the first time must also be the one found after a save.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        {
            TPrefs prefs(true);
            EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), c.player);
        }
        // In the two cases marked false the bytes are not compared, just the player seen.
        if (c.rewrittenAsItWas) {
            EXPECT_EQ(FileContents(PrefsPath()), c.file);
        }
        TPrefs again(false);
        EXPECT_STREQ(again.GetUserString("name", "", 0).CStr(), c.player);
    }

    // An install file names its list: an empty one stays so.
    WriteBytes(PrefsPath(), Ikey("/old/place") + Ikey("/old/place") + list);
    WriteInstallFile("C:/Games/Tarnwick");
    TPrefs named(false);
    // Ann's list is in the file, but a list named by an install file does not borrow players from
    // another key.
    EXPECT_EQ(named.GetNumUsers(), 0);
}

TEST_F(PrefsTest, MissingEncryptionKeyIsLoggedAndTheStoreStillWorks)
{
    // This drops the install key along with the encryption key. Both stores below run under the
    // same empty configuration, so the second can read what the first wrote.
    ClearConfig();
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, true);
    }
    EXPECT_NE(LogText().find("ERROR: No encryption key set before TPrefs construction!"), std::string::npos);
    TPrefs again(false);
    EXPECT_STREQ(again.GetUserString("name", "", 0).CStr(), "Ann");
}

}  // namespace
