// The players are their saved games: whatever became of the players' list
// (removed, with or without its copy, an older or another home's copy, two
// changed bytes, two names that give one file name, a program stopped in a
// delete or a rename), the start leads every player whose game lies whole in
// the folder to that game, gives none of them a new game or another's, and
// brings back no player who was deleted.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <chrono>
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
#include "host/system/PathCase.h"
#include "tests/core/support/FolderFiles.h"
#include "tests/core/support/PrefsRewrite.h"
#include "tests/game/shell/support/ShellFixture.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

using TFiles = std::map<std::string, std::string>;

class PlayersFoundByTheirGames : public ShellFixture {
protected:
    // Ada, Bo, Cy and Zed, each with a saved game of their own, Zed current.
    void SetUp() override
    {
        StartShell();
        MakePlayers(kPlayers);
    }

    void MakePlayers(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            Profiles().CreateNewUser(name.c_str());
            Profiles().SaveCurrentUserGame();
        }
    }

    TPrefs& Store() { return Profiles().GetPrefs(); }
    std::string Prefs() { return UserFile("prefs.dat"); }
    std::string Copy() { return UserFile("prefs.dat.backup"); }
    std::string Folder() { return fs::path(Prefs()).parent_path().string(); }
    TFiles Files() { return FolderFiles(Folder()); }
    std::string SaveFileOf(int32_t user) { return Store().GetUserString("SaveFileName", "", user).CStr(); }
    std::string SaveFileOf(const std::string& name)
    {
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user)
            if (Profiles().GetUserName(user) == name.c_str())
                return SaveFileOf(user);
        return "";
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user)
            names.push_back(Profiles().GetUserName(user).CStr());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The name the saved game's file holds (of one written before games
    // named their player, the name its file name gives); "" without one
    // that reads.
    std::string OwnerOf(const std::string& file)
    {
        const std::string bytes = FileContents(UserFile(file));
        SavedGame game;
        TString error;
        if (file.empty() || !fs::exists(UserFile(file)) ||
            !DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error))
            return "";
        return game.owner ? game.owner->playerName.CStr() : PlayerNameOfFile(file.c_str()).CStr();
    }

    // The saved game's bytes changed: its owner (none: a game of an earlier
    // version) and the screen it resumes at.
    static std::string Changed(const std::string& bytes, std::optional<SavedGameOwner> owner, int32_t screen = 0)
    {
        SavedGame game;
        TString error;
        EXPECT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error));
        game.owner = owner;
        if (screen != 0)
            game.screen = game.screenAgain = screen;
        const std::vector<uint8_t> written = EncodeSavedGame(game);
        return std::string(written.begin(), written.end());
    }
    static SavedGameOwner OwnerIn(const std::string& bytes)
    {
        SavedGame game;
        TString error;
        EXPECT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error));
        return game.owner.value_or(SavedGameOwner{});
    }

    // "" when the list holds exactly the players, each led to the game that
    // names them (those of withoutGame to none in the folder); else what is
    // wrong.
    std::string WhereThePlayersAre(std::vector<std::string> players, const std::vector<std::string>& withoutGame = {})
    {
        std::sort(players.begin(), players.end());
        if (Names() != players)
            return "players " + ::testing::PrintToString(Names());
        for (const std::string& name : players) {
            const bool without = std::count(withoutGame.begin(), withoutGame.end(), name) > 0;
            const std::string owner = OwnerOf(SaveFileOf(name));
            if (without ? fs::exists(UserFile(SaveFileOf(name))) : owner != name)
                return name + " led to \"" + SaveFileOf(name) + "\", the game of \"" + owner + "\"";
        }
        return "";
    }

    // The start as the game makes it, on the folder's files as given (those
    // of hoursOld last written that long ago); the close's save, which the
    // next start does not read, spared.
    void StartOn(const TFiles& files, const std::map<std::string, int>& hoursOld = {})
    {
        RestoreFolder(Folder(), files);
        const auto now = fs::file_time_type::clock::now();
        for (const auto& [file, hours] : hoursOld)
            fs::last_write_time(UserFile(file), now - std::chrono::hours(hours));
        CreateProfileManager();
    }
    void EndStart()
    {
        host.Files().SetReadOnly(Folder(), true);
        DestroyProfileManager();
        host.Files().SetReadOnly(Folder(), false);
    }

    // The files with the changes: a file's bytes, or "-" for a file removed.
    static TFiles With(TFiles files, const std::map<std::string, std::string>& changes)
    {
        for (const auto& [name, bytes] : changes) {
            if (bytes == "-")
                files.erase(name);
            else
                files[name] = bytes;
        }
        return files;
    }

    // The players' file of another set of players, written by the store.
    std::string ListOf(const std::function<void(TPrefs&)>& make)
    {
        const TFiles before = Files();
        fs::remove(Prefs());
        fs::remove(Copy());
        std::string list;
        {
            TPrefs store(true);
            make(store);
            store.Save();
            list = FileContents(Prefs());
        }
        RestoreFolder(Folder(), before);
        return list;
    }

    static inline const std::vector<std::string> kPlayers = {"Ada", "Bo", "Cy", "Zed"};
};

TEST_F(PlayersFoundByTheirGames, EveryStartLeadsEachPlayerToTheirOwnGame)
{
    Profiles().SetCurrentUser(0);
    const std::string adasFile = SaveFileOf(0);
    DestroyProfileManager();
    const TFiles home = Files();
    // A list of before Ada was deleted and made anew: her game then had
    // another name, no longer in the folder.
    const std::string olderList = RewrittenPrefsFile(
        home.at("prefs.dat"), [](TPrefsRecordList& list) { list[1]["SaveFileName"] = MakePrefsValue("Ada_-5"); });
    // Another home's: Xavier, who has no game here, and Ada with a game of
    // that home.
    const std::string foreignList = ListOf([](TPrefs& store) {
        store.SetUserString("name", "Xavier", 0, false);
        store.SetUserString("SaveFileName", "Xavier_77", 0, false);
        store.SetUserString("name", "Ada", 1, false);
        store.SetUserString("SaveFileName", "Ada_999", 1, false);
    });
    // Ada's game's name read into the common record, her own record left
    // without it, as two changed head bytes left it.
    const std::string strayName = RewrittenPrefsFile(home.at("prefs.dat"), [&](TPrefsRecordList& list) {
        list[0]["SaveFileName"] = MakePrefsValue(adasFile.c_str());
        list[1].erase("SaveFileName");
    });
    const std::string damaged = home.at("prefs.dat").substr(0, home.at("prefs.dat").size() - 3);
    const struct {
        const char* name;
        TFiles files;
        std::vector<std::string> players, withoutGame, labels;
    } cases[] = {
        {"the list removed, its copy whole",
         With(home, {{"prefs.dat", "-"}}),
         kPlayers,
         {},
         {"notice_players_from_copy"}},
        {"the list and its copy removed",
         With(home, {{"prefs.dat", "-"}, {"prefs.dat.backup", "-"}}),
         kPlayers,
         {},
         {"notice_players_found"}},
        {"the list empty, no copy",
         With(home, {{"prefs.dat", ""}, {"prefs.dat.backup", "-"}}),
         kPlayers,
         {},
         {"notice_players_damaged"}},
        {"an older list",
         With(home, {{"prefs.dat", olderList}, {"prefs.dat.backup", "-"}}),
         kPlayers,
         {},
         {"notice_players_found"}},
        {"an older copy, the list damaged",
         With(home, {{"prefs.dat", damaged}, {"prefs.dat.backup", olderList}}),
         kPlayers,
         {},
         {"notice_players_damaged"}},
        {"another home's copy, the list damaged",
         With(home, {{"prefs.dat", damaged}, {"prefs.dat.backup", foreignList}}),
         {"Ada", "Bo", "Cy", "Xavier", "Zed"},
         {"Xavier"},
         {"notice_players_damaged", "notice_players_without_game"}},
        {"another home's list",
         With(home, {{"prefs.dat", foreignList}, {"prefs.dat.backup", "-"}}),
         {"Ada", "Bo", "Cy", "Xavier", "Zed"},
         {"Xavier"},
         {"notice_players_found", "notice_players_without_game"}},
        {"a game's name in the common record",
         With(home, {{"prefs.dat", strayName}, {"prefs.dat.backup", "-"}}),
         kPlayers,
         {},
         {"notice_players_damaged"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c.files);
        EXPECT_EQ(WhereThePlayersAre(c.players, c.withoutGame), "");
        EXPECT_EQ(NoticeLabels(), c.labels);
        EXPECT_EQ(Store().GetUserString("SaveFileName", "none", -1), "none");
        EndStart();
        // What the start mended stays mended, and nothing is told twice.
        CreateProfileManager();
        EXPECT_EQ(WhereThePlayersAre(c.players, c.withoutGame), "");
        EXPECT_EQ(NoticeLabels(), std::vector<std::string>());
        EndStart();
    }
    StartOn(home);
}

// Starts on games the start could guess wrong about: a copy the player
// kept, a game of another home or of an earlier version naming a player,
// names that differ only in letter case, what a rename stopped midway
// leaves, a missing game, a list put back from before a delete; each with
// the list whole and with both lists removed. No whole saved game is
// removed or changed (but a copy a rename left of a game the whole list
// leads to, which holds that game but for the name), no player is led to a
// game that names another, where several games could be one player's none
// is chosen by its file name, and every game no player is led to, and every
// player who starts anew, is told.
TEST_F(PlayersFoundByTheirGames, NoGuessRemovesAGameOrLeadsAPlayerToAnothers)
{
    const std::string adas = SaveFileOf("Ada"), cys = SaveFileOf("Cy");
    DestroyProfileManager();
    TFiles home = Files();
    const TString adasMark = OwnerIn(home.at(adas)).gameMark;
    home[adas] = Changed(home.at(adas), SavedGameOwner{"Ada", adasMark}, 10005);
    const std::string adasGame = home.at(adas), cysGame = home.at(cys);
    auto same = [&](std::optional<SavedGameOwner> owner, int32_t screen) { return Changed(adasGame, owner, screen); };
    // Ada's copy under a name that sorts before her game's, of an earlier
    // moment of her game.
    const std::string adasCopy = same(SavedGameOwner{"Ada", adasMark}, 10003);
    // Cy renamed Cyril: her game copied under the new name, the list
    // written, the old file not yet removed.
    const std::string cyrils = "Cyril_" + cys.substr(3);
    const std::string cyrilsGame = Changed(cysGame, SavedGameOwner{"Cyril", OwnerIn(cysGame).gameMark});
    ASSERT_NE(cyrils, cys);
    const std::string tooLong(CProfileManager::kMaxNameLength + 1, 'L');
    auto withoutLists = [&](TFiles files) {
        return With(std::move(files), {{"prefs.dat", "-"}, {"prefs.dat.backup", "-"}});
    };
    // Ada deleted in the game, then the list and its copy of before the
    // delete put back.
    StartOn(home);
    Profiles().SetCurrentUser(0);
    Profiles().DeleteUser(0);
    EndStart();
    const TFiles homeWithAdasList =
        With(Files(), {{"prefs.dat", home.at("prefs.dat")}, {"prefs.dat.backup", home.at("prefs.dat.backup")}});
    const std::string renamedList = RewrittenPrefsFile(home.at("prefs.dat"), [&](TPrefsRecordList& list) {
        for (TPrefsRecord& record : list)
            if (record.count("name") && record.at("name") == MakePrefsValue("Cy")) {
                record["name"] = MakePrefsValue("Cyril");
                record["SaveFileName"] = MakePrefsValue(cyrils.c_str());
            }
    });
    // Another home's list of "ada", whose game's name differs from Ada's
    // only in letter case.
    const std::string listOfAda = ListOf([&](TPrefs& store) {
        store.SetUserString("name", "ada", 0, false);
        store.SetUserString("SaveFileName", ("ada" + adas.substr(3)).c_str(), 0, false);
    });
    const struct {
        const char* name;
        TFiles files;
        std::map<std::string, int> hoursOld;
        std::vector<std::string> players, withoutGame;
        // The game the player goes on with.
        std::map<std::string, std::string> ledTo;
        std::vector<std::string> labels;
        // A file removed: a copy a rename left, whose game stays.
        std::string removed = "";
    } cases[] = {
        {"a kept copy, the list whole",
         With(home, {{"Ada_1", adasCopy}}),
         {{"Ada_1", 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_other_games"}},
        {"a kept copy, both lists removed",
         withoutLists(With(home, {{"Ada_1", adasCopy}})),
         {{"Ada_1", 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_found", "notice_players_other_games"}},
        {"a kept copy saved after her game, both lists removed",
         withoutLists(With(home, {{"Ada_1", adasCopy}})),
         {{adas, 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_found", "notice_players_other_games"}},
        {"two games of Ada written at one moment, both lists removed",
         withoutLists(With(home, {{"Ada_1", adasCopy}})),
         {{adas, 5}, {"Ada_1", 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_found", "notice_players_other_games"}},
        {"two games of Ada, both lists and the memory removed",
         With(home, {{"Ada_1", adasCopy}, {"prefs.dat", "-"}, {"prefs.dat.backup", "-"}, {"players.memory", "-"}}),
         {{"Ada_1", 5}},
         {"Bo", "Cy", "Zed"},
         {},
         {},
         {"notice_players_found", "notice_players_games_unplaced"}},
        {"another home's game of a name differing in letter case, the list whole",
         With(home, {{"ada" + adas.substr(3), same(SavedGameOwner{"ada", "another home's"}, 10009)}}),
         {},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_other_homes"}},
        {"another home's game of a name differing in letter case, both lists removed",
         withoutLists(With(home, {{"ada" + adas.substr(3), same(SavedGameOwner{"ada", "another home's"}, 10009)}})),
         {},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_found", "notice_players_other_homes"}},
        {"a name differing in letter case, in a home that kept no memory",
         With(home, {{"ada" + adas.substr(3), same(SavedGameOwner{"ada", "ada's"}, 10009)}, {"players.memory", "-"}}),
         {},
         {"Ada", "Bo", "Cy", "Zed", "ada"},
         {},
         {{"Ada", adas}, {"ada", "ada" + adas.substr(3)}},
         {"notice_players_found"}},
        {"another home's game of Ada's name, the list whole",
         With(home, {{"Ada_7", same(SavedGameOwner{"Ada", "another home's"}, 10009)}}),
         {{"Ada_7", 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_other_homes"}},
        {"another home's game of Ada's name, both lists removed",
         withoutLists(With(home, {{"Ada_7", same(SavedGameOwner{"Ada", "another home's"}, 10009)}})),
         {{"Ada_7", 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_found", "notice_players_other_homes"}},
        {"Ada's own game gone beside another home's game of her name, the list whole",
         With(home, {{adas, "-"}, {"Ada_7", same(SavedGameOwner{"Ada", "another home's"}, 10009)}}),
         {},
         kPlayers,
         {"Ada"},
         {},
         {"notice_players_without_game", "notice_players_other_homes"}},
        {"an earlier version's game of Ada's name, the list whole",
         With(home, {{"Ada_1", same(std::nullopt, 10003)}}),
         {{"Ada_1", 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_games_unplaced"}},
        {"an earlier version's game of Ada's name, both lists removed",
         withoutLists(With(home, {{"Ada_1", same(std::nullopt, 10003)}})),
         {{"Ada_1", 5}},
         kPlayers,
         {},
         {{"Ada", adas}},
         {"notice_players_found", "notice_players_games_unplaced"}},
        {"earlier versions' games of \"a:b\" and \"a/b\", both lists removed",
         withoutLists(With(home, {{"a_b_1", same(std::nullopt, 10003)}, {"a_b_2", same(std::nullopt, 10009)}})),
         {{"a_b_1", 5}},
         kPlayers,
         {},
         {},
         {"notice_players_found", "notice_players_games_unplaced"}},
        {"games of names the list cannot hold, in a home that kept no memory",
         With(home, {{"players.memory", "-"}, {tooLong + "_1", same(SavedGameOwner{tooLong.c_str(), "l"}, 0)},
                     {"Zo_e_1", same(SavedGameOwner{"Zo\x01e", "z"}, 0)}}),
         {},
         kPlayers,
         {},
         {},
         {"notice_players_names_unheld"}},
        {"Cy's game missing, the list whole",
         With(home, {{cys, "-"}}),
         {},
         kPlayers,
         {"Cy"},
         {},
         {"notice_players_without_game"}},
        {"the list put back from before Ada's delete",
         homeWithAdasList,
         {},
         {"Bo", "Cy", "Zed"},
         {},
         {},
         {}},
        {"a rename stopped before the old game went, the list whole",
         With(home, {{cyrils, cyrilsGame}, {"prefs.dat", renamedList}, {"prefs.dat.backup", renamedList}}),
         {},
         {"Ada", "Bo", "Cyril", "Zed"},
         {},
         {{"Cyril", cyrils}},
         {},
         cys},
        {"a rename stopped before the list was written, the list whole",
         With(home, {{cyrils, cyrilsGame}}),
         {},
         kPlayers,
         {},
         {{"Cy", cys}},
         {},
         cyrils},
        {"a rename stopped before the memory knew it, both lists removed",
         withoutLists(With(home, {{cyrils, cyrilsGame}})),
         {{cys, 5}},
         kPlayers,
         {},
         {{"Cy", cys}},
         {"notice_players_found", "notice_players_games_unplaced"}},
        {"a list of before a finished rename",
         With(home, {{cys, "-"}, {cyrils, cyrilsGame}}),
         {},
         {"Ada", "Bo", "Cy", "Cyril", "Zed"},
         {"Cy"},
         {{"Cyril", cyrils}},
         {"notice_players_found", "notice_players_without_game"}},
        {"another home's list whose player's game differs from Ada's only in letter case",
         With(home, {{"prefs.dat", listOfAda}, {"prefs.dat.backup", "-"}}),
         {},
         {"Ada", "Bo", "Cy", "Zed", "ada"},
         {"ada"},
         {{"Ada", adas}},
         {"notice_players_found", "notice_players_without_game"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c.files, c.hoursOld);
        EXPECT_EQ(WhereThePlayersAre(c.players, c.withoutGame), "");
        for (const auto& [player, file] : c.ledTo)
            EXPECT_EQ(SaveFileOf(player), file) << player;
        EXPECT_EQ(NoticeLabels(), c.labels);
        for (const auto& [file, bytes] : c.files)
            if (file.rfind("prefs.dat", 0) != 0 && file != "players.memory" && file != c.removed) {
                EXPECT_EQ(FileContents(UserFile(file)), bytes) << file;
            }
        EXPECT_EQ(fs::exists(UserFile(c.removed)), c.removed.empty()) << c.removed;
        // A game made anew is saved under a name of its own, which no file
        // of the folder answers for in any letter case.
        for (const std::string& name : c.withoutGame)
            for (const auto& [file, bytes] : c.files)
                EXPECT_FALSE(EqualsIgnoringCase(file, SaveFileOf(name))) << name;
        // The next start leads everyone to the same game.
        std::map<std::string, std::string> led;
        for (const std::string& name : Names())
            led[name] = SaveFileOf(name);
        EndStart();
        CreateProfileManager();
        EXPECT_EQ(WhereThePlayersAre(c.players, c.withoutGame), "");
        for (const auto& [name, file] : led)
            EXPECT_EQ(SaveFileOf(name), file) << name;
        EndStart();
    }
    StartOn(home);
}

// Two head bytes of neighbouring pieces of the players' file changed (a
// piece's length and the next piece's tag can move a player's values into
// the record before theirs): every player keeps their own game. The start
// is read in a folder closed to writing, which spares the disk's waits and
// leaves what the start made of the list to be looked at.
TEST_F(PlayersFoundByTheirGames, TwoChangedHeadBytesLoseNoPlayersGame)
{
    DestroyProfileManager();
    TFiles files = Files();
    files.erase("prefs.dat.backup");
    const std::string whole = files.at("prefs.dat");
    // Where each piece's head is: a 4-byte tag and a 4-byte length.
    std::vector<size_t> heads;
    for (size_t at = 0; at + 8 <= whole.size();) {
        heads.push_back(at);
        at += 8 + (uint8_t(whole[at + 4]) | uint8_t(whole[at + 5]) << 8 | uint8_t(whole[at + 6]) << 16 |
                   uint32_t(uint8_t(whole[at + 7])) << 24);
    }
    ASSERT_GT(heads.size(), 30u);
    RestoreFolder(Folder(), files);
    for (size_t piece = 0; piece + 1 < heads.size(); ++piece) {
        for (size_t first = heads[piece]; first < heads[piece] + 8; ++first) {
            for (size_t second = heads[piece + 1]; second < heads[piece + 1] + 8; ++second) {
                SCOPED_TRACE("bytes " + std::to_string(first) + " and " + std::to_string(second));
                std::string bytes = whole;
                bytes[first] = char(bytes[first] ^ 0x80);
                bytes[second] = char(bytes[second] ^ 0x01);
                std::ofstream(Prefs(), std::ios::binary) << bytes;
                host.Files().SetReadOnly(Folder(), true);
                CreateProfileManager();
                EXPECT_EQ(WhereThePlayersAre(kPlayers), "");
                DestroyProfileManager();
                host.Files().SetReadOnly(Folder(), false);
            }
        }
    }
    StartOn(Files());
}

// Games no list leads to while the list is full are told apart from
// players who stood beyond its ten places, once: they stay in the folder,
// and come back at the first start with room for them.
TEST_F(PlayersFoundByTheirGames, GamesWithoutRoomInTheListComeBackOnceThereIsRoom)
{
    MakePlayers({"P5", "P6", "P7", "P8", "P9", "P10"});
    const std::string zedsFile = SaveFileOf("Zed");
    DestroyProfileManager();
    TFiles files = Files();
    for (const char* name : {"Eve", "Fay"}) {
        const std::string& bytes = files.at(zedsFile);
        SavedGame game;
        TString error;
        ASSERT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error));
        game.owner = SavedGameOwner{name, name};
        const std::vector<uint8_t> written = EncodeSavedGame(game);
        files[std::string(name) + "_1"] = std::string(written.begin(), written.end());
    }
    // A home of an earlier version, which kept no memory of its marks: the
    // games are this home's players' that the list lost.
    files.erase("players.memory");
    StartOn(files);
    EXPECT_EQ(Names().size(), 10u);
    ASSERT_EQ(NoticeLabels(), std::vector<std::string>{"notice_players_no_room"});
    EXPECT_EQ(Profiles().GetNotices()[0].arg1, "Eve, Fay");
    EXPECT_EQ(Profiles().GetNotices()[0].arg2, GetUserDataFolder());
    Profiles().SetCurrentUser(0);
    Profiles().DeleteUser(0);
    DestroyProfileManager();
    CreateProfileManager();
    // Fay, still without room, was told of already.
    ASSERT_EQ(NoticeLabels(), std::vector<std::string>{"notice_players_found"});
    EXPECT_EQ(Profiles().GetNotices()[0].arg1, "Eve");
    EXPECT_EQ(OwnerOf(SaveFileOf("Eve")), "Eve");
}

// A player made anew with the name a waiting game names (the list was full
// when it came back) goes on with that game, and is told; the game is not
// written over until they save it.
TEST_F(PlayersFoundByTheirGames, ANewPlayerOfAWaitingGamesNameTakesThatGame)
{
    MakePlayers({"P5", "P6", "P7", "P8", "P9", "P10"});
    const std::string zeds = SaveFileOf("Zed");
    DestroyProfileManager();
    TFiles files = Files();
    files["Eve_1"] = Changed(files.at(zeds), SavedGameOwner{"Eve", "eve's mark"}, 10009);
    files.erase("players.memory");
    StartOn(files);
    EXPECT_EQ(NoticeLabels(), std::vector<std::string>{"notice_players_no_room"});
    Profiles().SetCurrentUser(0);
    Profiles().DeleteUser(0);
    Profiles().CreateNewUser("Eve");
    EXPECT_EQ(SaveFileOf("Eve"), "Eve_1");
    EXPECT_EQ(Game().GetResumedActualScreenID(), 10009);
    EXPECT_EQ(FileContents(UserFile("Eve_1")), files.at("Eve_1"));
    ASSERT_EQ(NoticeLabels(), (std::vector<std::string>{"notice_players_no_room", "notice_player_waiting_game"}));
    EXPECT_EQ(Profiles().GetNotices()[1].arg1, "Eve");
    EXPECT_EQ(Profiles().GetNotices()[1].arg2, "Eve_1");
    DestroyProfileManager();
    CreateProfileManager();
    EXPECT_EQ(SaveFileOf("Eve"), "Eve_1");
    EXPECT_EQ(NoticeLabels(), std::vector<std::string>());
}

// A delete removes the one file the player's list entry leads to, not one
// whose name differs from it only in letter case: that game, another home's,
// stays as it was.
TEST_F(PlayersFoundByTheirGames, ADeleteRemovesOnlyTheGameItsEntryLeadsTo)
{
    const std::string adas = SaveFileOf("Ada"), others = "ada" + SaveFileOf("Ada").substr(3);
    DestroyProfileManager();
    TFiles files = Files();
    files[others] = Changed(files.at(adas), SavedGameOwner{"ada", "another home's"}, 10009);
    StartOn(files);
    EXPECT_EQ(WhereThePlayersAre(kPlayers), "");
    EXPECT_EQ(NoticeLabels(), std::vector<std::string>{"notice_players_other_homes"});
    Profiles().SetCurrentUser(0);
    ASSERT_EQ(Profiles().GetCurrentUserName(), "Ada");
    Profiles().DeleteUser(0);
    EXPECT_FALSE(fs::exists(UserFile(adas)));
    EXPECT_EQ(FileContents(UserFile(others)), files.at(others));
    DestroyProfileManager();
    CreateProfileManager();
    EXPECT_EQ(WhereThePlayersAre({"Bo", "Cy", "Zed"}), "");
    EXPECT_EQ(NoticeLabels(), std::vector<std::string>());
}

// "a:b" and "a/b" give one file name: each is led to the game that names
// them, whichever of their records lost what. Games of an earlier version,
// which name nobody, are given to neither, and the player is told.
TEST_F(PlayersFoundByTheirGames, TwoNamesOfOneFileNameAreToldApartByTheirGames)
{
    for (const char* name : {"a:b", "a/b"}) {
        host.Clock().Advance(1000);
        MakePlayers({name});
    }
    const std::string colonsGame = SaveFileOf("a:b"), slashsGame = SaveFileOf("a/b");
    DestroyProfileManager();
    const TFiles home = Files();
    ASSERT_EQ(PlayerNameOfFile(colonsGame.c_str()), "a_b");
    ASSERT_EQ(PlayerNameOfFile(slashsGame.c_str()), "a_b");
    auto both = [](const char* key, const char* value) {
        return [=](TPrefsRecordList& list) {
            list[5][key] = MakePrefsValue(value);
            list[6][key] = MakePrefsValue(value);
        };
    };
    // Their games as an earlier version wrote them, naming nobody.
    TFiles earlier = home;
    for (const std::string& file : {colonsGame, slashsGame}) {
        const std::string& bytes = home.at(file);
        SavedGame game;
        TString error;
        ASSERT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error));
        game.owner.reset();
        const std::vector<uint8_t> written = EncodeSavedGame(game);
        earlier[file] = std::string(written.begin(), written.end());
    }
    const struct {
        const char* name;
        const TFiles& files;
        std::function<void(TPrefsRecordList&)> damage;
        bool toldApart;
    } cases[] = {
        {"their games' names lost", home, both("SaveFileName", "\x01"), true},
        {"their games' names swapped", home,
         [&](TPrefsRecordList& list) {
             list[5]["SaveFileName"] = MakePrefsValue(slashsGame.c_str());
             list[6]["SaveFileName"] = MakePrefsValue(colonsGame.c_str());
         },
         true},
        {"their names lost", home, both("name", ""), true},
        {"games of an earlier version, their games' names lost", earlier, both("SaveFileName", "\x01"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFiles files = c.files;
        files["prefs.dat"] = RewrittenPrefsFile(c.files.at("prefs.dat"), c.damage);
        files.erase("prefs.dat.backup");
        StartOn(files);
        std::vector<std::string> players = kPlayers;
        players.insert(players.end(), {"a:b", "a/b"});
        if (c.toldApart) {
            EXPECT_EQ(WhereThePlayersAre(players), "");
            EXPECT_EQ(NoticeLabels(), std::vector<std::string>{"notice_players_damaged"});
        } else {
            EXPECT_EQ(WhereThePlayersAre(players, {"a:b", "a/b"}), "");
            EXPECT_EQ(NoticeLabels(), (std::vector<std::string>{"notice_players_damaged", "notice_players_without_game",
                                                                "notice_players_unsure"}));
            EXPECT_EQ(Profiles().GetNotices().back().arg1, TString((colonsGame + ", " + slashsGame).c_str()));
            EXPECT_EQ(Profiles().GetNotices().back().arg2, "a:b, a/b");
            EXPECT_EQ(FileContents(UserFile(colonsGame)), earlier.at(colonsGame));
            EXPECT_EQ(FileContents(UserFile(slashsGame)), earlier.at(slashsGame));
        }
        EndStart();
    }
    StartOn(home);
}

// A delete or a rename stopped after every count of changes of the disk,
// then a start with the list as the stop left it, and one with that list
// damaged: the deleted player never comes back, whole or with their game;
// the renamed player is there once, under one of their names, with their
// game; nobody else is lost or given another's game.
TEST_F(PlayersFoundByTheirGames, AStoppedDeleteOrRenameBringsNobodyBackOrTwice)
{
    const struct {
        const char* name;
        int32_t current;
        std::function<void()> step;
        std::vector<std::string> before, after;
    } cases[] = {
        {"deleting Bo", 1, [this] { Profiles().DeleteUser(0); }, kPlayers, {"Ada", "Cy", "Zed"}},
        {"renaming Cy",
         2,
         [this] { Profiles().ChangeCurrentUserName("Cyril"); },
         kPlayers,
         {"Ada", "Bo", "Cyril", "Zed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profiles().SetCurrentUser(c.current);
        DestroyProfileManager();
        const TFiles home = Files();
        bool done = false;
        for (int stop = 0; !done; ++stop) {
            SCOPED_TRACE("stopped after " + std::to_string(stop) + " changes");
            StartOn(home);
            Profiles().SetCurrentUser(c.current);
            host.Files().StopAfterChanges(stop);
            const int changes = host.Files().Changes();
            c.step();
            done = host.Files().Changes() - changes <= stop;
            host.Files().SetReadOnly(Folder(), true);
            DestroyProfileManager();
            host.Files().SetReadOnly(Folder(), false);
            host.Files().ClearFaults();
            const TFiles stopped = Files();
            for (const bool damageList : {false, true}) {
                SCOPED_TRACE(damageList ? "the list damaged" : "the list as it was left");
                TFiles files = stopped;
                if (damageList) {
                    files["prefs.dat"] = files["prefs.dat"].substr(0, files["prefs.dat"].size() - 3);
                    files.erase("prefs.dat.backup");
                }
                StartOn(files);
                const std::string before = WhereThePlayersAre(c.before), after = WhereThePlayersAre(c.after);
                EXPECT_TRUE(before.empty() || after.empty()) << before << "; " << after;
                EndStart();
            }
        }
        StartOn(home);
    }
}

}  // namespace
