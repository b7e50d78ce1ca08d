// The players' file as the profiles read it at the start. Damaged in any
// way (a changed byte, a cut, a record damaged in itself), it loses no player
// whose saved game is whole: each is in the list with that game, with their
// own settings wherever a whole copy of them is left (the file's copy, or the
// records read whole), the file as it was kept as "prefs.dat.bad" and the
// player told who is in the list. A current player who is none is mended. A
// file that holds nothing wrong is left as it is, and so is one the system
// will not let the game read, which is no damaged file. No saved game is
// made that the players' file on the disk does not name.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/VirtualFiles.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsFile.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "host/system/FakeFileSystem.h"
#include "tests/core/support/FolderFiles.h"
#include "tests/core/support/PrefsRewrite.h"
#include "tests/core/support/TestLog.h"
#include "tests/game/shell/support/ShellFixture.h"
#include "tests/support/FileContents.h"

namespace {

// A saved game's file as it would be written for the named player: a rename
// writes the player's new name into the game, and nothing else.
std::string OwnedBy(const std::string& bytes, const std::string& player)
{
    SavedGame game;
    TString error;
    if (!DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error) || !game.owner)
        return "not a saved game with its owner";
    game.owner->playerName = player.c_str();
    const std::vector<uint8_t> written = EncodeSavedGame(game);
    return std::string(written.begin(), written.end());
}

class DamagedPlayersFile : public ShellFixture {
protected:
    // Ann, Bob and Cy, each with settings of their own and a saved game that
    // resumes at a screen of their own, Cy current.
    void SetUp() override
    {
        StartShell();
        for (size_t player = 0; player < std::size(kPlayers); ++player) {
            Profiles().CreateNewUser(kPlayers[player]);
            Store().SetUserInt("soundlevel", kSoundLevels[player], int32_t(player), true);
            Game().SetResumedActualScreenID(kScreens[player]);
            Profiles().SaveCurrentUserGame();
            games[kPlayers[player]] = SaveFileOf(int32_t(player));
        }
        // A saved game's name made later (a player kept with a new game)
        // is none of theirs.
        host.Clock().Advance(60000);
    }

    TPrefs& Store() { return Profiles().GetPrefs(); }
    std::string Prefs() { return UserFile("prefs.dat"); }
    std::string Copy() { return UserFile("prefs.dat.backup"); }
    std::string SaveFileOf(int32_t user) { return Store().GetUserString("SaveFileName", "", user).CStr(); }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user)
            names.push_back(Profiles().GetUserName(user).CStr());
        return names;
    }

    // The profiles as the next start makes them.
    void Restart()
    {
        DestroyProfileManager();
        CreateProfileManager();
    }

    std::string Folder() { return std::filesystem::path(Prefs()).parent_path().string(); }

    // The player folder's files by name.
    std::map<std::string, std::string> Files() { return FolderFiles(Folder()); }
    void RestoreFiles(const std::map<std::string, std::string>& files) { RestoreFolder(Folder(), files); }

    // Where each of the three is after the start: "" when every one of them
    // is in the list once, with the saved game they had (its file as it
    // was), and with their own sound level where asked.
    std::string WhereThePlayersAre(const std::map<std::string, std::string>& before, bool withSettings)
    {
        std::vector<std::string> names = Names();
        std::sort(names.begin(), names.end());
        if (names != std::vector<std::string>(std::begin(kPlayers), std::end(kPlayers)))
            return "players " + ::testing::PrintToString(Names());
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user) {
            const std::string name = Names()[size_t(user)];
            const size_t player = size_t(std::find(std::begin(kPlayers), std::end(kPlayers), name) - kPlayers);
            if (SaveFileOf(user) != games[name] || FileContents(UserFile(SaveFileOf(user))) != before.at(games[name]))
                return name + " with the game \"" + SaveFileOf(user) + "\"";
            if (withSettings && Store().GetUserInt("soundlevel", 0, user) != kSoundLevels[player])
                return name + " without their sound level";
        }
        return "";
    }

    // The players' file damaged as given, in the player folder as it was
    // before (with or without the copy of the file), read as the start
    // reads it: every player in the list with their own game (and their
    // settings, from a whole copy), the damaged file kept aside as it was,
    // and the player told who is in the list.
    void ExpectEveryPlayerBack(const std::map<std::string, std::string>& before, const std::string& damaged,
                               bool withCopy)
    {
        RestoreFiles(before);
        std::ofstream(Prefs(), std::ios::binary) << damaged;
        if (!withCopy)
            std::filesystem::remove(Copy());
        CreateProfileManager();
        EXPECT_EQ(WhereThePlayersAre(before, withCopy), "");
        EXPECT_EQ(FileContents(Prefs() + ".bad"), damaged);
        ASSERT_EQ(Profiles().GetNotices().size(), 1u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_players_damaged");
        // The close's save, which the next case does not read, is spared:
        // each save waits for the disk.
        host.Files().SetReadOnly(Folder(), true);
        DestroyProfileManager();
        host.Files().SetReadOnly(Folder(), false);
    }

    static constexpr const char* kPlayers[] = {"Ann", "Bob", "Cy"};
    static constexpr int32_t kSoundLevels[] = {310, 420, 530};
    static constexpr int32_t kScreens[] = {10001, 10002, 10003};
    // Each player's saved game's name.
    std::map<std::string, std::string> games;
};

// A record damaged in itself: Bob's keeps him with his game and settings
// where his game tells who he is (his name read from its file name, its
// file found again by his name, as the file name writes it, and a whole one
// before a damaged one); one that names nobody is dropped, and his game
// then takes him back. A player whose game is nowhere is kept with a new
// game. The file as it was is kept aside and the player told; the mended
// file reads back as it is, with nothing more to keep.
TEST_F(DamagedPlayersFile, ARecordDamagedInItselfKeepsItsPlayerWithTheirGame)
{
    const std::string annFile = SaveFileOf(0);
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    auto bob = [](std::map<std::string, std::string> values) {
        return [values](TPrefs& store) {
            for (const auto& [key, value] : values)
                store.SetUserString(key.c_str(), value.c_str(), 1, false);
        };
    };
    // The damage done beside a saved game put in the folder.
    auto withGame = [this](std::string fileName, std::string bytes, std::function<void(TPrefs&)> damage) {
        return [=, this](TPrefs& store) {
            std::ofstream(UserFile(fileName), std::ios::binary) << bytes;
            damage(store);
        };
    };
    // Sorts before his own game's name.
    const std::string bobsDamagedGame = "Bob_-1";
    const std::string tooLong(CProfileManager::kMaxNameLength + 1, 'X');
    const std::vector<std::string> inOrder = {"Ann", "Bob", "Cy"}, bobTakenBack = {"Ann", "Cy", "Bob"};

    const struct {
        const char* name;
        std::function<void(TPrefs&)> damage;
        std::vector<std::string> players;  // after the start
        const char* current;
        bool bobsSettingsKept;
        // A player besides the three, and the game they are found with.
        std::string otherPlayer = "", otherGame = "";
    } cases[] = {
        {"current player 999", [](TPrefs& store) { store.SetUserString("curuser", "999", -1, false); }, inOrder, "Ann",
         true},
        {"current player no number", [](TPrefs& store) { store.SetUserString("curuser", "2x", -1, false); }, inOrder,
         "Ann", true},
        {"saved-game name of binary bytes", bob({{"SaveFileName", "\x01\x02\x03\x04\x05\x06\x07\x08\x09"}}), inOrder,
         "Cy", true},
        {"saved-game name of another player", bob({{"SaveFileName", annFile}}), inOrder, "Cy", true},
        {"saved-game name outside the folder", bob({{"SaveFileName", "../Bob_5"}}), inOrder, "Cy", true},
        {"saved-game name empty", bob({{"SaveFileName", ""}}), inOrder, "Cy", true},
        {"saved-game name empty, a damaged game of his name first",
         withGame(bobsDamagedGame, "not a saved game", bob({{"SaveFileName", ""}})), inOrder, "Cy", true},
        {"no name", bob({{"name", ""}}), inOrder, "Cy", true},
        {"another name", bob({{"name", "Qx"}}), inOrder, "Cy", true},
        {"name longer than the field",
         bob({{"name", tooLong}, {"SaveFileName", PlayerFileName(tooLong.c_str(), 5).CStr()}}), bobTakenBack, "Cy",
         false},
        {"name with a control character", bob({{"name", "Bo\tb"}, {"SaveFileName", "Bo_b_5"}}), bobTakenBack, "Cy",
         false},
        {"name with a control character, a damaged game of his name first",
         withGame(bobsDamagedGame, "not a saved game", bob({{"name", "Bo\tb"}, {"SaveFileName", "Bo_b_5"}})),
         bobTakenBack, "Cy", false},
        {"name that is no UTF-8", bob({{"name", "Bo\xFF"}, {"SaveFileName", "Bo\xFF_5"}}), bobTakenBack, "Cy", false},
        {"a player whose game is nowhere",
         [](TPrefs& store) {
             store.SetUserString("name", "Dan", 3, false);
             store.SetUserString("SaveFileName", "\x01\x02", 3, false);
         },
         {"Ann", "Bob", "Cy", "Dan"},
         "Cy",
         true},
        {"a player whose saved game's name is lost, of a name the file name changes",
         withGame("D_a_n_5", "a game of D:a/n",
                  [](TPrefs& store) {
                      store.SetUserString("name", "D:a/n", 3, false);
                      store.SetUserString("SaveFileName", "\x01\x02", 3, false);
                  }),
         {"Ann", "Bob", "Cy", "D:a/n"},
         "Cy",
         true,
         "D:a/n",
         "D_a_n_5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreFiles(before);
        {
            TPrefs store(true);
            c.damage(store);
        }
        const std::string damaged = FileContents(Prefs());
        TestLog log;
        CreateProfileManager();

        EXPECT_EQ(Names(), c.players);
        EXPECT_EQ(Profiles().GetCurrentUserName(), c.current);
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user) {
            const std::string name = Names()[size_t(user)];
            if (name == c.otherPlayer) {
                EXPECT_EQ(SaveFileOf(user), c.otherGame);
                EXPECT_EQ(FileContents(UserFile(c.otherGame)), "a game of " + name);
                continue;
            }
            if (!games.count(name)) {
                EXPECT_TRUE(IsPlayerFileNameOf(SaveFileOf(user).c_str(), name.c_str())) << name;
                EXPECT_FALSE(std::filesystem::exists(UserFile(SaveFileOf(user)))) << name;
                continue;
            }
            EXPECT_EQ(SaveFileOf(user), games[name]) << name;
            EXPECT_EQ(FileContents(UserFile(SaveFileOf(user))), before.at(games[name])) << name;
            const size_t player = size_t(std::find(std::begin(kPlayers), std::end(kPlayers), name) - kPlayers);
            if (name != "Bob" || c.bobsSettingsKept) {
                EXPECT_EQ(Store().GetUserInt("soundlevel", 0, user), kSoundLevels[player]) << name;
            }
        }
        EXPECT_EQ(FileContents(Prefs() + ".bad"), damaged);
        EXPECT_FALSE(log.MessagesWith("ERROR: ").empty());
        // Who is in the list, and apart, who of them has no game to go on
        // with.
        std::string names, withoutGame;
        for (const std::string& name : c.players) {
            names += (names.empty() ? "" : ", ") + name;
            if (!games.count(name) && name != c.otherPlayer)
                withoutGame += (withoutGame.empty() ? "" : ", ") + name;
        }
        // A damaged game of Bob's name stays as it is beside his own, and
        // is told once, as no game of his: it carries neither his name nor
        // his mark.
        const bool damagedGameKept = std::filesystem::exists(UserFile(bobsDamagedGame));
        std::vector<std::string> labels = {"notice_players_damaged"};
        if (!withoutGame.empty())
            labels.push_back("notice_players_without_game");
        if (damagedGameKept)
            labels.push_back("notice_players_games_unplaced");
        ASSERT_EQ(NoticeLabels(), labels);
        EXPECT_EQ(Profiles().GetNotices()[0].arg1, TString((Prefs() + ".bad").c_str()));
        EXPECT_EQ(Profiles().GetNotices()[0].arg2, TString(names.c_str()));
        if (!withoutGame.empty()) {
            EXPECT_EQ(Profiles().GetNotices()[1].arg1, TString(withoutGame.c_str()));
        }
        if (damagedGameKept) {
            EXPECT_EQ(FileContents(UserFile(bobsDamagedGame)), "not a saved game");
            EXPECT_EQ(Profiles().GetNotices().back().arg1, TString(bobsDamagedGame.c_str()));
        }
        // The next start finds nothing to mend, and tells nothing told.
        Restart();
        EXPECT_EQ(Names(), c.players);
        EXPECT_EQ(Profiles().GetCurrentUserName(), c.current);
        EXPECT_EQ(NoticeLabels(), std::vector<std::string>());
        DestroyProfileManager();
    }
    RestoreFiles(before);
    CreateProfileManager();
}

TEST_F(DamagedPlayersFile, AFileWithNothingWrongIsLeftAsItIs)
{
    // The longest name the field takes, two bytes a letter.
    std::string longest;
    for (int i = 0; i < CProfileManager::kMaxNameLength; ++i)
        longest += "\xC3\xA9";
    Profiles().CreateNewUser(longest.c_str());
    Profiles().SetCurrentUser(1);
    const std::string whole = FileContents(Prefs());
    TestLog log;
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cy", longest}));
    EXPECT_EQ(Profiles().GetCurrentUser(), 1);
    EXPECT_EQ(FileContents(Prefs()), whole);
    EXPECT_FALSE(std::filesystem::exists(Prefs() + ".bad"));
    EXPECT_TRUE(Profiles().GetNotices().empty());
    EXPECT_TRUE(log.MessagesWith("ERROR: ").empty());
}

// A value for player 1023, as a store without the list's limit writes it,
// makes a thousand records no player can reach: they are dropped and told
// in one line that counts them, not a line each.
TEST_F(DamagedPlayersFile, PlayersBeyondTheTenAreToldInOneLine)
{
    DestroyProfileManager();
    {
        TPrefs store(true);
        ASSERT_TRUE(store.SetUserString("name", "Zed", 1023, false));
    }
    TestLog log;
    CreateProfileManager();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(log.MessagesWith("beyond the list"),
              (std::vector<std::string>{"ERROR: the players' file holds 1014 beyond the list's 10 players; dropped"}));
    EXPECT_LE(log.Messages().size(), 10u);
    // Zed, who could never be chosen, is told as left out.
    ASSERT_EQ(NoticeLabels(), (std::vector<std::string>{"notice_players_damaged", "notice_players_not_back"}));
    EXPECT_EQ(Profiles().GetNotices()[1].arg1, "Zed");
}

// The file cut at every length short of the whole (to nothing at all), read
// as the start reads it with the file's copy beside it and without: no
// player is lost.
TEST_F(DamagedPlayersFile, AFileCutAtAnyLengthLosesNoPlayer)
{
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    const std::string whole = FileContents(Prefs());
    for (const bool withCopy : {true, false}) {
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(whole.size()) +
                         (withCopy ? ", with the copy" : ", without the copy"));
            ExpectEveryPlayerBack(before, whole.substr(0, length), withCopy);
        }
    }
    RestoreFiles(before);
    CreateProfileManager();
}

// Every byte of the file changed, read as the start reads it: without the
// file's copy (a home an earlier version left) by a low and a high bit
// flipped, a small and a large change of a length, an index or a tag (a
// changed byte of enciphered bytes changes its whole block whatever its
// value); with the copy beside it by one. No player is lost. (Every byte set
// to every value is read by the reader the start reads with, in
// PrefsChangedByteTest: a start waits for the disk at each save, the reader
// alone takes microseconds.)
TEST_F(DamagedPlayersFile, EveryChangedByteLosesNoPlayer)
{
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    const std::string whole = FileContents(Prefs());
    const struct {
        const char* name;
        std::function<char(char)> change;
        bool withCopy;
    } changes[] = {
        {"low bit flipped", [](char byte) { return char(byte ^ 0x01); }, false},
        {"high bit flipped", [](char byte) { return char(byte ^ 0x80); }, false},
        {"high bit flipped", [](char byte) { return char(byte ^ 0x80); }, true},
    };
    for (const auto& change : changes) {
        for (size_t at = 0; at < whole.size(); ++at) {
            SCOPED_TRACE("byte " + std::to_string(at) + " of " + std::to_string(whole.size()) + " " + change.name +
                         (change.withCopy ? ", with the copy" : ", without the copy"));
            std::string bytes = whole;
            bytes[at] = change.change(bytes[at]);
            ExpectEveryPlayerBack(before, bytes, change.withCopy);
        }
    }
    RestoreFiles(before);
    CreateProfileManager();
}

// What the reader may make of a changed byte (PrefsChangedByteTest): one
// value of one record missing, or changed, in a file read as damaged. Each
// of Bob's values so, his record read after the file's first chunk was
// damaged and without the file's copy: no player is lost, and Bob keeps his
// other settings.
TEST_F(DamagedPlayersFile, AValueLostOrChangedLosesNoPlayer)
{
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    const std::vector<std::string> keys = {"SaveFileName", "currScreen", "customcursor", "helpoff",
                                           "musiclevel",   "name",       "soundlevel",   "soundoff"};
    for (const std::string& key : keys) {
        for (const bool lost : {true, false}) {
            SCOPED_TRACE(key + (lost ? " lost" : " changed"));
            std::string damaged = RewrittenPrefsFile(before.at("prefs.dat"), [&](TPrefsRecordList& list) {
                if (lost)
                    list[2].erase(key.c_str());
                else
                    list[2][key.c_str()] = MakePrefsValue("\x9f\x13q\xe2");
            });
            damaged[20] = char(damaged[20] ^ 0x01);
            ExpectEveryPlayerBack(before, damaged, false);
            CreateProfileManager();
            const std::vector<std::string> names = Names();
            const size_t bob = size_t(std::find(names.begin(), names.end(), "Bob") - names.begin());
            if (key != "soundlevel") {
                EXPECT_EQ(Store().GetUserInt("soundlevel", 0, int32_t(bob)), kSoundLevels[1]);
            }
            for (size_t player = 0; player < names.size(); ++player) {
                Profiles().SetCurrentUser(int32_t(player));
                const size_t own =
                    size_t(std::find(std::begin(kPlayers), std::end(kPlayers), names[player]) - kPlayers);
                EXPECT_EQ(Game().GetResumedActualScreenID(), kScreens[own]) << names[player];
            }
            DestroyProfileManager();
        }
    }
    RestoreFiles(before);
    CreateProfileManager();
}

// A folder where the file's copy goes can never stand in for the file:
// the mended list is written without a copy, the player is told that the
// list was mended and why it has no copy, and the damaged file is kept
// aside once however often the game starts on it.
TEST_F(DamagedPlayersFile, AFolderAtTheCopysNameHoldsNoSaveBack)
{
    DestroyProfileManager();
    const std::string whole = FileContents(Prefs());
    const std::string damaged = whole.substr(0, whole.size() - 3);
    std::filesystem::remove(Copy());
    std::filesystem::create_directories(Copy() + "/inside");
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::ofstream(Prefs(), std::ios::binary) << damaged;
        CreateProfileManager();
        EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
        ASSERT_EQ(Profiles().GetNotices().size(), 2u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_players_no_copy");
        EXPECT_NE(Profiles().GetNotices()[0].arg1.Find("is a folder"), -1);
        EXPECT_EQ(Profiles().GetNotices()[1].label, "notice_players_damaged");
        EXPECT_EQ(Profiles().GetNotices()[1].arg1, TString((Prefs() + ".bad").c_str()));
        EXPECT_NE(FileContents(Prefs()), damaged);
        DestroyProfileManager();
    }
    EXPECT_EQ(FileContents(Prefs() + ".bad"), damaged);
    EXPECT_FALSE(std::filesystem::exists(Prefs() + ".bad2"));
    std::filesystem::remove_all(Copy());
    CreateProfileManager();
}

// A players' file cut short before its first player, without its copy and
// with no saved game in the folder: nobody can be brought back, and the
// player is told so.
TEST_F(DamagedPlayersFile, ADamagedFileThatLeavesNoPlayerSaysSo)
{
    DestroyProfileManager();
    const std::string cut = FileContents(Prefs()).substr(0, 100);
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        std::filesystem::remove(entry.path());
    std::ofstream(Prefs(), std::ios::binary) << cut;
    CreateProfileManager();
    EXPECT_EQ(Profiles().GetNumUsers(), 0);
    ASSERT_EQ(Profiles().GetNotices().size(), 1u);
    EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_players_damaged_none");
    EXPECT_EQ(Profiles().GetNotices()[0].arg1, TString((Prefs() + ".bad").c_str()));
    EXPECT_EQ(FileContents(Prefs() + ".bad"), cut);
}

// A link at the players' file or at Bob's saved game (the file kept on
// another drive). One that leads to no file (the drive not mounted) is left
// in place, nothing is saved over it in the run, and the player is told
// where it leads. One that leads to a file is read there and told with
// where it leads; the first save keeps the link beside the file it writes in
// its place, and what the link leads to stays byte for byte. The next start
// finds everything read before, and nothing more to tell.
TEST_F(DamagedPlayersFile, ALinkAtAPlayersFileIsToldAndNeverReplacedSilently)
{
    namespace fs = std::filesystem;
    Profiles().SetCurrentUser(1);
    const std::string bobFile = SaveFileOf(1);
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    const std::string elsewhere = host.Root() + "/elsewhere";
    const struct {
        const char* name;
        std::string path;
        const char* linkNotice;
        const char* refusedNotice;
        TString arg1;
    } files[] = {
        {"the players' file", Prefs(), "notice_players_link", "notice_players_refused", Prefs().c_str()},
        {"Bob's saved game", UserFile(bobFile), "notice_savedgame_link", "notice_savedgame_refused", "Bob"},
    };
    for (const auto& file : files) {
        for (const bool leadsToAFile : {false, true}) {
            SCOPED_TRACE(std::string(file.name) + (leadsToAFile ? ", a link to a file" : ", a link to nowhere"));
            RestoreFiles(before);
            fs::remove_all(elsewhere);
            fs::create_directories(elsewhere);
            const std::string target = elsewhere + "/" + fs::path(file.path).filename().string();
            const std::string held = before.at(fs::path(file.path).filename().string());
            if (leadsToAFile)
                std::ofstream(target, std::ios::binary) << held;
            fs::remove(file.path);
            fs::create_symlink(target, file.path);
            TestLog log;
            CreateProfileManager();
            Profiles().SetCurrentUser(Profiles().GetCurrentUser());
            const bool playersRead = Profiles().GetNumUsers() > 0;
            EXPECT_EQ(playersRead, leadsToAFile || file.path != Prefs());
            if (playersRead) {
                EXPECT_EQ(Game().GetResumedActualScreenID(), leadsToAFile ? kScreens[1] : -1) << "Bob's game";
            }
            // Played on: a game saved, Dora made, Bob chosen again, the close.
            Profiles().SaveCurrentUserGame();
            Profiles().CreateNewUser("Dora");
            Profiles().SetCurrentUser(1);
            Profiles().SaveCurrentUserGame();
            ASSERT_EQ(Profiles().GetNotices().size(), 1u);
            const CProfileManager::TNotice notice = Profiles().GetNotices()[0];
            EXPECT_EQ(notice.arg1, file.arg1);
            DestroyProfileManager();

            EXPECT_EQ(FileContents(target), leadsToAFile ? held : "");
            EXPECT_FALSE(fs::exists(file.path + ".bad"));
            if (!leadsToAFile) {
                EXPECT_EQ(notice.label, file.refusedNotice);
                EXPECT_EQ(notice.arg2, TString(("it is a link to \"" + target + "\", where there is no file").c_str()));
                EXPECT_EQ(fs::read_symlink(file.path), target);
                EXPECT_FALSE(fs::exists(fs::symlink_status(file.path + ".link")));
                EXPECT_EQ(log.MessagesWith("where there is no file").size(), 1u);
                continue;
            }
            EXPECT_EQ(notice.label, file.linkNotice);
            EXPECT_EQ(notice.arg2, TString(target.c_str()));
            EXPECT_EQ(fs::read_symlink(file.path + ".link"), target);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.path)));
            EXPECT_EQ(log.MessagesWith("is a link to \"" + target + "\"").size(), 2u)
                << ::testing::PrintToString(log.Messages());

            CreateProfileManager();
            Profiles().SetCurrentUser(1);
            EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cy", "Dora"}));
            EXPECT_EQ(Game().GetResumedActualScreenID(), kScreens[1]);
            EXPECT_TRUE(Profiles().GetNotices().empty());
            DestroyProfileManager();
        }
    }
    RestoreFiles(before);
    CreateProfileManager();
}

// A file the system will not let the game read (another owner's, a disk
// error, a folder or a FIFO at its name) is no damaged file: it is left as
// it is, neither moved aside nor written over in the run, and the player is
// told why. Without the players' file the game plays on with no players and
// saves nothing (no list would name a saved game); without Bob's saved game
// Bob starts a new game that is not saved over it, and the others keep
// theirs. The next start, the file readable again, finds everything.
TEST_F(DamagedPlayersFile, AFileTheGameMayNotReadIsLeftAsItIs)
{
    Profiles().SetCurrentUser(1);
    const std::string bobFile = SaveFileOf(1);
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    auto restore = [&] { RestoreFiles(before); };
    const struct {
        const char* name;
        std::string path;
        const char* notice;
        TString arg1;
    } files[] = {
        {"the players' file", Prefs(), "notice_players_refused", Prefs().c_str()},
        {"Bob's saved game", UserFile(bobFile), "notice_savedgame_refused", "Bob"},
    };
    const struct {
        const char* cause;
        std::function<void(const std::string&)> refuse;
    } ways[] = {
        {"permission denied", [this](const std::string& path) { host.Files().RefuseOpen(path, EACCES); }},
        {"operation not permitted", [this](const std::string& path) { host.Files().RefuseOpen(path, EPERM); }},
        {"input/output error", [this](const std::string& path) { host.Files().RefuseOpen(path, EIO); }},
        {"it is a folder",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
        {"it is not a regular file",
         [](const std::string& path) {
             std::filesystem::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         }},
    };
    for (const auto& file : files) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(file.name) + ": " + way.cause);
            restore();
            way.refuse(file.path);
            const auto status = std::filesystem::symlink_status(file.path);
            TestLog log;
            CreateProfileManager();
            Profiles().SetCurrentUser(Profiles().GetCurrentUser());
            const bool playersRead = Profiles().GetNumUsers() > 0;
            const std::vector<std::string> players = {"Ann", "Bob", "Cy"};
            EXPECT_EQ(Names(), playersRead ? players : std::vector<std::string>());
            if (playersRead) {
                EXPECT_EQ(Game().GetResumedActualScreenID(), -1) << "Bob's new game";
            }
            // Played on: Dora made, a game saved, Bob chosen again, the close.
            Profiles().CreateNewUser("Dora");
            Profiles().SaveCurrentUserGame();
            Profiles().SetCurrentUser(1);
            Profiles().SaveCurrentUserGame();
            // Told once, and of nothing else.
            ASSERT_EQ(Profiles().GetNotices().size(), 1u);
            EXPECT_EQ(Profiles().GetNotices()[0].label, file.notice);
            EXPECT_EQ(Profiles().GetNotices()[0].arg1, file.arg1);
            EXPECT_EQ(Profiles().GetNotices()[0].arg2, way.cause);
            DestroyProfileManager();

            EXPECT_EQ(std::filesystem::symlink_status(file.path).type(), status.type());
            if (std::filesystem::is_regular_file(status)) {
                EXPECT_EQ(FileContents(file.path), before.at(std::filesystem::path(file.path).filename()));
            }
            EXPECT_FALSE(std::filesystem::exists(file.path + ".bad"));
            EXPECT_EQ(log.MessagesWith(way.cause).size(), 1u) << ::testing::PrintToString(log.Messages());
            for (const auto& [name, bytes] : before) {
                if (name.rfind("prefs.dat", 0) != 0 && name != "players.memory" && UserFile(name) != file.path) {
                    EXPECT_EQ(FileContents(UserFile(name)), bytes) << name;
                }
            }
            // Without a players' file no saved game is written either.
            if (!playersRead) {
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}),
                          std::ptrdiff_t(before.size()));
            }
            host.Files().ClearFaults();
            if (std::filesystem::is_regular_file(status)) {
                CreateProfileManager();
                Profiles().SetCurrentUser(1);
                EXPECT_EQ(Profiles().GetUserName(1), "Bob");
                EXPECT_EQ(Game().GetResumedActualScreenID(), kScreens[1]);
                EXPECT_TRUE(Profiles().GetNotices().empty());
                DestroyProfileManager();
            }
        }
    }
    restore();
    CreateProfileManager();
}

// With ".bad" to ".bad100" all taken a damaged file cannot be kept aside, so
// it is not replaced: the player is told that cause and what to remove, not
// that the disk may be full. Without the players' file saved, a player made
// then gets no saved game, nor does a player renamed then get one under the
// new name, for the list on the disk could lead to neither; the players it
// names keep theirs.
TEST_F(DamagedPlayersFile, ADamagedFileWithNoNameLeftToKeepItIsToldSo)
{
    const std::string whole = FileContents(Prefs());
    const struct {
        const char* name;
        std::string file;
        std::string damaged;
        bool playersSaved;
    } cases[] = {
        {"the players' file", Prefs(), whole.substr(0, whole.size() - 3), false},
        {"a saved game", UserFile(SaveFileOf(0)), "not a saved game", true},
    };
    auto keptName = [](const std::string& file, int n) { return file + ".bad" + (n == 1 ? "" : std::to_string(n)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyProfileManager();
        const std::string original = FileContents(c.file);
        std::ofstream(c.file, std::ios::binary) << c.damaged;
        for (int n = 1; n <= 100; ++n)
            std::ofstream(keptName(c.file, n)) << "kept earlier";
        TestLog log;
        CreateProfileManager();
        Profiles().ReadSavedGame(0);
        for (int save = 0; save < 5; ++save) {
            Profiles().SaveCurrentUserGame();
            Profiles().StoreCurrentScreen();
        }
        const std::string cysGame = FileContents(UserFile(games["Cy"]));
        Profiles().CreateNewUser("Dora");
        Profiles().SaveCurrentUserGame();
        Profiles().SetCurrentUser(2);
        Game().SetResumedActualScreenID(10009);
        Profiles().ChangeCurrentUserName("Cyril");
        Profiles().SaveCurrentUserGame();
        Profiles().SetCurrentUser(0);

        EXPECT_EQ(Profiles().GetUserName(2), c.playersSaved ? "Cyril" : "Cy");
        std::vector<std::string> made;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::string player = PlayerNameOfFile(entry.path().filename().c_str()).CStr();
            if (player == "Dora" || player == "Cyril")
                made.push_back(player);
        }
        std::sort(made.begin(), made.end());
        const std::vector<std::string> expected = {"Cyril", "Dora"};
        EXPECT_EQ(made, c.playersSaved ? expected : std::vector<std::string>());
        // Cy's game, which the list on the disk names, is saved as played.
        EXPECT_NE(FileContents(UserFile(c.playersSaved ? SaveFileOf(2) : games["Cy"])), cysGame);
        EXPECT_EQ(FileContents(c.file), c.damaged);
        // Each failure is logged once, however often the game tried to save.
        const std::vector<std::string> lines = log.Messages();
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size())
            << ::testing::PrintToString(lines);
        // A list that could not be written is not told as mended.
        ASSERT_EQ(Profiles().GetNotices().size(), c.playersSaved ? 1u : 2u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_no_keeping_name");
        EXPECT_EQ(Profiles().GetNotices()[0].arg1, GetUserDataFolder());
        EXPECT_EQ(Profiles().GetNotices()[0].arg2, TString(c.file.c_str()));
        if (!c.playersSaved) {
            EXPECT_EQ(Profiles().GetNotices()[1].label, "notice_players_damaged_unsaved");
            EXPECT_EQ(Profiles().GetNotices()[1].arg1, TString(c.file.c_str()));
        }

        DestroyProfileManager();
        std::ofstream(c.file, std::ios::binary) << original;
        for (int n = 1; n <= 100; ++n)
            std::filesystem::remove(keptName(c.file, n));
        CreateProfileManager();
    }
}

// The saved game's name follows the player's, and so does the name the game
// holds: renamed, the player keeps their game and is still whole at the next
// start.
TEST_F(DamagedPlayersFile, ARenamedPlayerKeepsTheirSavedGame)
{
    const std::string game = FileContents(UserFile(SaveFileOf(2)));
    Profiles().ChangeCurrentUserName("Cyril");
    EXPECT_EQ(FileContents(UserFile(SaveFileOf(2))), OwnedBy(game, "Cyril"));
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cyril"}));
    EXPECT_FALSE(std::filesystem::exists(Prefs() + ".bad"));
}

// Each step stopped after every count of changes of the disk (a program
// killed there): the next start finds the players of before the step or of
// after it, each whole with their own saved game, and nothing to mend.
TEST_F(DamagedPlayersFile, AStepStoppedAtAnyChangeLeavesEveryPlayerWhole)
{
    const std::map<std::string, std::string> games = {{"Ann", FileContents(UserFile(SaveFileOf(0)))},
                                                      {"Bob", FileContents(UserFile(SaveFileOf(1)))},
                                                      {"Cy", FileContents(UserFile(SaveFileOf(2)))},
                                                      {"Cyril", FileContents(UserFile(SaveFileOf(2)))}};
    const std::vector<std::string> three = {"Ann", "Bob", "Cy"};
    const struct {
        const char* name;
        int32_t current;  // before the step
        std::function<void()> step;
        std::vector<std::string> after;
    } cases[] = {
        {"making Dora", 2, [this] { Profiles().CreateNewUser("Dora"); }, {"Ann", "Bob", "Cy", "Dora"}},
        {"renaming Cy", 2, [this] { Profiles().ChangeCurrentUserName("Cyril"); }, {"Ann", "Bob", "Cyril"}},
        {"deleting Bob", 1, [this] { Profiles().DeleteUser(0); }, {"Ann", "Cy"}},
        {"switching to Ann", 2, [this] { Profiles().SetCurrentUser(0); }, three},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profiles().SetCurrentUser(c.current);
        DestroyProfileManager();
        const std::map<std::string, std::string> before = Files();
        bool done = false;
        int stop = 0;
        for (; !done; ++stop) {
            SCOPED_TRACE("stopped after " + std::to_string(stop) + " changes");
            RestoreFiles(before);
            CreateProfileManager();
            Profiles().SetCurrentUser(c.current);
            host.Files().StopAfterChanges(stop);
            const int changes = host.Files().Changes();
            c.step();
            done = host.Files().Changes() - changes <= stop;
            DestroyProfileManager();
            host.Files().ClearFaults();

            TestLog log;
            CreateProfileManager();
            const std::vector<std::string> names = Names();
            EXPECT_TRUE(names == three || names == c.after) << ::testing::PrintToString(names);
            for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user) {
                const std::string name = Profiles().GetUserName(user).CStr();
                EXPECT_TRUE(IsPlayerFileNameOf(SaveFileOf(user).c_str(), name.c_str())) << name;
                if (games.count(name)) {
                    EXPECT_EQ(FileContents(UserFile(SaveFileOf(user))), OwnedBy(games.at(name), name)) << name;
                }
            }
            EXPECT_EQ(log.MessagesWith("of the players' file"), std::vector<std::string>());
            // Dora made, with no game saved yet (the close that saves one
            // was not reached), is told that she starts a new game.
            const bool doraMade = std::count(names.begin(), names.end(), "Dora") > 0;
            EXPECT_EQ(NoticeLabels(),
                      doraMade ? std::vector<std::string>{"notice_players_without_game"} : std::vector<std::string>());
            if (doraMade) {
                EXPECT_EQ(Profiles().GetNotices()[0].arg1, "Dora");
            }
            EXPECT_FALSE(std::filesystem::exists(Prefs() + ".bad"));
            DestroyProfileManager();
        }
        EXPECT_GT(stop, 3);
        RestoreFiles(before);
        CreateProfileManager();
    }
}

// A players' file in which an earlier version was stopped while making Dora:
// her name is there, her saved game's name not yet. She is kept as a new
// player (what her record holds kept, the rest a new player's), with a line
// in the log that says so, nothing kept aside and nobody told; the other
// players keep their games, and the next start finds her whole.
TEST_F(DamagedPlayersFile, ANewPlayerCutShortIsKeptAsANewPlayer)
{
    Profiles().SetCurrentUser(0);
    const std::map<std::string, std::string> games = {{"Ann", FileContents(UserFile(SaveFileOf(0)))},
                                                      {"Bob", FileContents(UserFile(SaveFileOf(1)))},
                                                      {"Cy", FileContents(UserFile(SaveFileOf(2)))}};
    DestroyProfileManager();
    const std::string whole = FileContents(Prefs());
    const struct {
        const char* name;
        std::map<std::string, std::string> record;
        int32_t soundLevel;
    } cases[] = {
        {"her name alone", {{"name", "Dora"}}, 550},
        {"her name and sound level", {{"name", "Dora"}, {"soundlevel", "300"}}, 300},
        {"an empty saved game's name", {{"name", "Dora"}, {"SaveFileName", ""}}, 550},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyProfileManager();
        std::ofstream(Prefs(), std::ios::binary) << whole;
        {
            TPrefs store(true);
            for (const auto& [key, value] : c.record)
                store.SetUserString(key.c_str(), value.c_str(), 3, false);
        }
        TestLog log;
        CreateProfileManager();
        EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cy", "Dora"}));
        EXPECT_EQ(Profiles().GetCurrentUserName(), "Ann");
        const std::string dorasGame = SaveFileOf(3);
        EXPECT_TRUE(IsPlayerFileNameOf(dorasGame.c_str(), "Dora")) << dorasGame;
        EXPECT_EQ(Store().GetUserInt("soundlevel", -1, 3), c.soundLevel);
        EXPECT_EQ(Store().GetUserInt("customcursor", -1, 3), 1);
        EXPECT_EQ(Store().GetUserInt("currScreen", 0, 3), -1);
        EXPECT_EQ(log.MessagesWith("Player 3 of the players' file has a name but no saved game's name").size(), 1u);
        EXPECT_EQ(log.MessagesWith("ERROR: "), std::vector<std::string>());
        EXPECT_FALSE(std::filesystem::exists(Prefs() + ".bad"));
        EXPECT_TRUE(Profiles().GetNotices().empty());
        Profiles().SetCurrentUser(3);
        EXPECT_EQ(Game().GetResumedActualScreenID(), -1);
        EXPECT_EQ(Game().GetInventoryCount(), 0u);
        for (int32_t user = 0; user < 3; ++user)
            EXPECT_EQ(FileContents(UserFile(SaveFileOf(user))), games.at(Names()[size_t(user)]));

        Restart();
        EXPECT_EQ(SaveFileOf(3), dorasGame);
        EXPECT_EQ(log.MessagesWith("has a name but no saved game's name").size(), 1u);
    }
}

}  // namespace
