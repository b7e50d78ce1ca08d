// The players' file as the profiles read it at the start: a record that is
// not whole (cut short at any length, a name no player could type, a
// saved-game name that is not the player's) is dropped and a current player
// who is none mended, the file as it was kept as "prefs.dat.bad" and the
// player told; the whole players keep their saved games byte for byte. A file
// that holds nothing wrong is left as it is, and so is one the system will
// not let the game read, which is no damaged file.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/VirtualFiles.h"
#include "core/settings/Config.h"
#include "core/settings/PrefCipher.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsFile.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/ProfileManager.h"
#include "host/system/FakeFileSystem.h"
#include "tests/core/support/TestLog.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The offset of the "USER" chunk of the record in the file, or npos.
size_t UserChunkAt(const std::string& file, uint16_t record)
{
    for (size_t at = 0; at + 8 <= file.size();) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= uint32_t(uint8_t(file[at + 4 + size_t(i)])) << (8 * i);
        if (file.compare(at, 4, "USER") == 0 && uint8_t(file[at + 8]) == (record & 0xFF) &&
            uint8_t(file[at + 9]) == (record >> 8))
            return at;
        at += 8 + length;
    }
    return std::string::npos;
}

class DamagedPlayersFile : public ShellFixture {
protected:
    // Ann, Bob and Cy, each with a saved game, Cy current.
    void SetUp() override
    {
        StartShell();
        for (const char* name : {"Ann", "Bob", "Cy"}) {
            Profiles().CreateNewUser(name);
            Game().SetResumedActualScreenID(10001);
            Profiles().SaveCurrentUserGame();
        }
    }

    TPrefs& Store() { return Profiles().GetPrefs(); }
    std::string Prefs() { return UserFile("prefs.dat"); }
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
    std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = ReadFile(entry.path().string());
        return files;
    }

    void RestoreFiles(const std::map<std::string, std::string>& files)
    {
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            std::filesystem::remove(entry.path());
        for (const auto& [name, bytes] : files)
            std::ofstream(UserFile(name), std::ios::binary) << bytes;
    }

    // The damaged players' file, in the player folder as it was before, read
    // as the start reads it: kept aside as it was and told, and every player
    // left (at least readWhole) is one of Ann, Bob and Cy, in order, with
    // their own saved game, which is left as it was.
    void ExpectKeptAsideWithThePlayersReadWhole(const std::map<std::string, std::string>& before,
                                                const std::string& damaged, size_t readWhole)
    {
        const std::vector<std::string> three = {"Ann", "Bob", "Cy"};
        RestoreFiles(before);
        std::ofstream(Prefs(), std::ios::binary) << damaged;
        TestLog log;
        CreateProfileManager();
        const std::vector<std::string> names = Names();
        EXPECT_GE(names.size(), readWhole);
        EXPECT_TRUE(std::includes(three.begin(), three.end(), names.begin(), names.end()))
            << ::testing::PrintToString(names);
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user) {
            const std::string saved = SaveFileOf(user);
            EXPECT_EQ(saved.rfind(names[size_t(user)] + "_", 0), 0u) << saved;
            EXPECT_EQ(before.count(saved), 1u) << saved;
        }
        EXPECT_EQ(ReadFile(Prefs() + ".bad"), damaged);
        EXPECT_EQ(log.MessagesWith("could not be read whole; kept it as").size(), 1u);
        ASSERT_EQ(Profiles().GetNotices().size(), 1u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_players_damaged");
        DestroyProfileManager();
        for (const auto& [name, bytes] : before) {
            if (name.rfind("prefs.dat", 0) != 0 && name.rfind("logfile", 0) != 0) {
                EXPECT_EQ(ReadFile(UserFile(name)), bytes) << name;
            }
        }
    }
};

TEST_F(DamagedPlayersFile, RecordsThatAreNotWholeAreDroppedAndTheFileKept)
{
    const std::string annFile = SaveFileOf(0), bobFile = SaveFileOf(1);
    const std::vector<std::string> games = {ReadFile(UserFile(annFile)), ReadFile(UserFile(bobFile)),
                                            ReadFile(UserFile(SaveFileOf(2)))};
    DestroyProfileManager();
    const std::string whole = ReadFile(Prefs());
    // Cut behind Bob's first value ("SaveFileName" comes first): his record
    // has no name, Cy's none at all.
    const size_t bob = UserChunkAt(whole, 2);
    ASSERT_NE(bob, std::string::npos);
    const size_t firstValue = bob + 10;
    const size_t afterFirstValue = firstValue + 8 + uint8_t(whole[firstValue + 4]);
    auto bobNamed = [](const char* name) {
        return [name](TPrefs& store) {
            store.SetUserString("name", name, 1, false);
            store.SetUserString("SaveFileName", PlayerFileName(name, 5), 1, false);
        };
    };
    const std::string tooLong(CProfileManager::kMaxNameLength + 1, 'X');

    const struct {
        const char* name;
        std::function<void(TPrefs&)> damage;
        size_t cutAt;                      // 0: not cut
        std::vector<std::string> players;  // after the start
        const char* current;
    } cases[] = {
        {"cut in Bob's record", nullptr, afterFirstValue, {"Ann"}, "Ann"},
        {"current player 999",
         [](TPrefs& store) { store.SetUserString("curuser", "999", -1, false); },
         0,
         {"Ann", "Bob", "Cy"},
         "Ann"},
        {"current player no number",
         [](TPrefs& store) { store.SetUserString("curuser", "2x", -1, false); },
         0,
         {"Ann", "Bob", "Cy"},
         "Ann"},
        {"saved-game name of binary bytes",
         [](TPrefs& store) { store.SetUserString("SaveFileName", "\x01\x02\x03\x04\x05\x06\x07\x08\x09", 1, false); },
         0,
         {"Ann", "Cy"},
         "Cy"},
        {"saved-game name of another player",
         [&](TPrefs& store) { store.SetUserString("SaveFileName", annFile.c_str(), 1, false); },
         0,
         {"Ann", "Cy"},
         "Cy"},
        {"saved-game name outside the folder",
         [](TPrefs& store) { store.SetUserString("SaveFileName", "../Bob_5", 1, false); },
         0,
         {"Ann", "Cy"},
         "Cy"},
        {"name longer than the field", bobNamed(tooLong.c_str()), 0, {"Ann", "Cy"}, "Cy"},
        {"name with a control character", bobNamed("Bo\tb"), 0, {"Ann", "Cy"}, "Cy"},
        {"name that is no UTF-8", bobNamed("Bo\xFF"), 0, {"Ann", "Cy"}, "Cy"},
        {"no name", [](TPrefs& store) { store.SetUserString("name", "", 1, false); }, 0, {"Ann", "Cy"}, "Cy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyProfileManager();
        std::ofstream(Prefs(), std::ios::binary) << whole;
        std::filesystem::remove(Prefs() + ".bad");
        if (c.damage) {
            TPrefs store(true);
            c.damage(store);
        }
        if (c.cutAt)
            std::ofstream(Prefs(), std::ios::binary) << whole.substr(0, c.cutAt);
        const std::string damaged = ReadFile(Prefs());
        TestLog log;
        CreateProfileManager();

        EXPECT_EQ(Names(), c.players);
        EXPECT_EQ(Profiles().GetCurrentUserName(), c.current);
        EXPECT_EQ(ReadFile(Prefs() + ".bad"), damaged);
        EXPECT_FALSE(log.MessagesWith("ERROR: ").empty());
        ASSERT_EQ(Profiles().GetNotices().size(), 1u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_players_damaged");
        EXPECT_EQ(Profiles().GetNotices()[0].arg1, TString((Prefs() + ".bad").c_str()));
        // The players left keep their own saved games, untouched; Bob's file
        // waits for him in the kept list.
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user) {
            const std::string name = Profiles().GetUserName(user).CStr();
            const size_t was = name == "Ann" ? 0 : name == "Bob" ? 1 : 2;
            EXPECT_EQ(ReadFile(UserFile(SaveFileOf(user))), games[was]) << name;
        }
        EXPECT_EQ(ReadFile(UserFile(bobFile)), games[1]);
        // The mended file reads back as it is now, with nothing more to keep.
        Restart();
        EXPECT_EQ(Names(), c.players);
        EXPECT_EQ(Profiles().GetCurrentUserName(), c.current);
        EXPECT_TRUE(Profiles().GetNotices().empty());
    }
}

TEST_F(DamagedPlayersFile, AFileWithNothingWrongIsLeftAsItIs)
{
    // The longest name the field takes, two bytes a letter.
    std::string longest;
    for (int i = 0; i < CProfileManager::kMaxNameLength; ++i)
        longest += "\xC3\xA9";
    Profiles().CreateNewUser(longest.c_str());
    Profiles().SetCurrentUser(1);
    const std::string whole = ReadFile(Prefs());
    TestLog log;
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cy", longest}));
    EXPECT_EQ(Profiles().GetCurrentUser(), 1);
    EXPECT_EQ(ReadFile(Prefs()), whole);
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
    ASSERT_EQ(Profiles().GetNotices().size(), 1u);
    EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_players_damaged");
}

// The file cut at every length short of the whole: each cut is damaged,
// kept aside as it was and told, and every player whose record was read
// whole stays, in order, with their own saved game.
TEST_F(DamagedPlayersFile, AFileCutAtAnyLengthIsKeptAsideWithThePlayersReadWhole)
{
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    const std::string whole = ReadFile(Prefs());
    // A player's record ends where the next one's begins.
    const size_t bobsRecord = UserChunkAt(whole, 2), cysRecord = UserChunkAt(whole, 3);
    ASSERT_LT(bobsRecord, cysRecord);
    ASSERT_LT(cysRecord, whole.size());
    for (size_t length = 1; length < whole.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(whole.size()));
        ExpectKeptAsideWithThePlayersReadWhole(before, whole.substr(0, length),
                                               length >= cysRecord ? 2 : length >= bobsRecord ? 1 : 0);
    }
    RestoreFiles(before);
    CreateProfileManager();
}

// Every byte of the file changed in turn (each of its bits flipped, and one
// added): no change reads as a whole file. One change at each place is read
// as the start reads it, as a cut file is.
TEST_F(DamagedPlayersFile, EveryChangedByteIsKeptAsideAndTold)
{
    DestroyProfileManager();
    const std::map<std::string, std::string> before = Files();
    const std::string whole = ReadFile(Prefs());
    auto changed = [&](size_t at, int change) {
        std::string bytes = whole;
        bytes[at] = change < 8 ? char(bytes[at] ^ (1 << change)) : char(bytes[at] + 1);
        return bytes;
    };
    TStringCipher cipher;
    CreateStringCipher(cipher, GetConfig("encryptionkey", ""));
    for (size_t at = 0; at < whole.size(); ++at) {
        for (int change = 0; change <= 8; ++change) {
            const std::string bytes = changed(at, change);
            TPrefsLists lists;
            EXPECT_TRUE(
                ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), lists).damaged)
                << "byte " << at << ", change " << change;
        }
    }
    DestroyStringCipher(cipher);
    for (size_t at = 0; at < whole.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at) + " of " + std::to_string(whole.size()) + " changed");
        ExpectKeptAsideWithThePlayersReadWhole(before, changed(at, int(at % 9)), 0);
    }
    RestoreFiles(before);
    CreateProfileManager();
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
                EXPECT_EQ(Game().GetResumedActualScreenID(), leadsToAFile ? 10001 : -1) << "Bob's game";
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

            EXPECT_EQ(ReadFile(target), leadsToAFile ? held : "");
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
            EXPECT_EQ(Game().GetResumedActualScreenID(), 10001);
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
    auto restore = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            std::filesystem::remove_all(entry.path());
        for (const auto& [name, bytes] : before)
            std::ofstream(UserFile(name), std::ios::binary) << bytes;
    };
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
                EXPECT_EQ(ReadFile(file.path), before.at(std::filesystem::path(file.path).filename()));
            }
            EXPECT_FALSE(std::filesystem::exists(file.path + ".bad"));
            EXPECT_EQ(log.MessagesWith(way.cause).size(), 1u) << ::testing::PrintToString(log.Messages());
            for (const auto& [name, bytes] : before) {
                if (name != "prefs.dat" && UserFile(name) != file.path) {
                    EXPECT_EQ(ReadFile(UserFile(name)), bytes) << name;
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
                EXPECT_EQ(Game().GetResumedActualScreenID(), 10001);
                EXPECT_TRUE(Profiles().GetNotices().empty());
                DestroyProfileManager();
            }
        }
    }
    restore();
    CreateProfileManager();
}

// With ".bad" to ".bad100" all taken a damaged file cannot be kept aside, so
// it is neither replaced nor read: the player is told that cause and what to
// remove, not that the disk may be full.
TEST_F(DamagedPlayersFile, ADamagedFileWithNoNameLeftToKeepItIsToldSo)
{
    const std::string whole = ReadFile(Prefs());
    const struct {
        const char* name;
        std::string file;
        std::string damaged;
    } cases[] = {
        {"the players' file", Prefs(), whole.substr(0, whole.size() - 3)},
        {"a saved game", UserFile(SaveFileOf(0)), "not a saved game"},
    };
    auto keptName = [](const std::string& file, int n) { return file + ".bad" + (n == 1 ? "" : std::to_string(n)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyProfileManager();
        const std::string original = ReadFile(c.file);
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

        EXPECT_EQ(ReadFile(c.file), c.damaged);
        // Each failure is logged once, however often the game tried to save.
        const std::vector<std::string> lines = log.Messages();
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size())
            << ::testing::PrintToString(lines);
        ASSERT_EQ(Profiles().GetNotices().size(), 1u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_no_keeping_name");
        EXPECT_EQ(Profiles().GetNotices()[0].arg1, GetUserDataFolder());
        EXPECT_EQ(Profiles().GetNotices()[0].arg2, TString(c.file.c_str()));

        DestroyProfileManager();
        std::ofstream(c.file, std::ios::binary) << original;
        for (int n = 1; n <= 100; ++n)
            std::filesystem::remove(keptName(c.file, n));
        CreateProfileManager();
    }
}

// The saved game's name follows the player's: renamed, the player keeps
// their game and is still whole at the next start.
TEST_F(DamagedPlayersFile, ARenamedPlayerKeepsTheirSavedGame)
{
    const std::string game = ReadFile(UserFile(SaveFileOf(2)));
    Profiles().ChangeCurrentUserName("Cyril");
    EXPECT_EQ(ReadFile(UserFile(SaveFileOf(2))), game);
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cyril"}));
    EXPECT_FALSE(std::filesystem::exists(Prefs() + ".bad"));
}

// Each step stopped after every count of changes of the disk (a program
// killed there): the next start finds the players of before the step or of
// after it, each whole with their own saved game, and nothing to mend.
TEST_F(DamagedPlayersFile, AStepStoppedAtAnyChangeLeavesEveryPlayerWhole)
{
    const std::map<std::string, std::string> games = {{"Ann", ReadFile(UserFile(SaveFileOf(0)))},
                                                      {"Bob", ReadFile(UserFile(SaveFileOf(1)))},
                                                      {"Cy", ReadFile(UserFile(SaveFileOf(2)))},
                                                      {"Cyril", ReadFile(UserFile(SaveFileOf(2)))}};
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
                    EXPECT_EQ(ReadFile(UserFile(SaveFileOf(user))), games.at(name)) << name;
                }
            }
            EXPECT_EQ(log.MessagesWith("of the players' file"), std::vector<std::string>());
            EXPECT_TRUE(Profiles().GetNotices().empty());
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
    const std::map<std::string, std::string> games = {{"Ann", ReadFile(UserFile(SaveFileOf(0)))},
                                                      {"Bob", ReadFile(UserFile(SaveFileOf(1)))},
                                                      {"Cy", ReadFile(UserFile(SaveFileOf(2)))}};
    DestroyProfileManager();
    const std::string whole = ReadFile(Prefs());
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
            EXPECT_EQ(ReadFile(UserFile(SaveFileOf(user))), games.at(Names()[size_t(user)]));

        Restart();
        EXPECT_EQ(SaveFileOf(3), dorasGame);
        EXPECT_EQ(log.MessagesWith("has a name but no saved game's name").size(), 1u);
    }
}

}  // namespace
