// The players' files as the real program meets them at its start, headless
// on the fakes: a damaged saved game, a damaged players' file, a file the
// game may not read, a folder the game cannot write to, a program moved to
// another folder. No player takes another's progress, nothing damaged is
// written over (it is kept aside as "<file>.bad"), nothing the game may not
// read is moved or written over, the player is told once in the game's text
// box, the other
// players' files stay byte for byte, and the log of the run before is kept
// across a start.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/ByteOrder.h"
#include "core/graphics/MarkupChar.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/Config.h"
#include "core/settings/PrefCipher.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsFile.h"
#include "core/settings/StringTable.h"
#include "game/app/GameSettings.h"
#include "game/maps/GameMaps.h"
#include "game/scenario/GameItem.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "host/graphics/pixels/ArgbImage.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/core/support/PrefsRewrite.h"
#include "tests/assets/support/WalkthroughDriver.h"
#include "tests/support/FileContents.h"

namespace {

using TFiles = std::map<std::string, std::vector<uint8_t>>;

// The text box a notice shows in.
constexpr const char* kTextBox = "GeneralTextBoxDlg";

class DamagedPlayerFiles : public WalkthroughDriver {
protected:
    // A first run: Ann, Bob and Carol, each with a game in progress at a
    // screen of their own, Carol current at the close.
    void MakePlayers()
    {
        StartRun();
        ReachMainMenu();
        CGameMain& game = *CGameMain::GetInstance();
        const int32_t screens[] = {10001, 10002, 10003};
        for (int i = 0; i < 3; ++i) {
            Profiles().CreateNewUser(kNames[i]);
            TGameState::GetInstance()->SetState("StartingLetter", "1");
            game.SetResumedActualScreenID(screens[i]);
            Profiles().SaveCurrentUserGame();
            saveFiles.push_back(Profiles().GetPrefs().GetUserString("SaveFileName", "", i).CStr());
        }
        ASSERT_TRUE(CloseRun());
        games = SavedGames();
        ASSERT_EQ(games.size(), 3u);
    }

    std::string Path(const std::string& name) { return UserFolder() + "/" + name; }
    void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // The notice's text as the text box shows it.
    static std::string Notice(const char* label, const std::string& arg1, const std::string& arg2 = "")
    {
        return TPlatform::GetInstance()
            ->GetStringTable()
            ->GetString(label, QuoteMarkup(arg1.c_str()), QuoteMarkup(arg2.c_str()))
            .CStr();
    }

    // Waits for the text box, checks its text and closes it at its button:
    // a click meant for the menu behind it leaves it open.
    void ReadNotice(const std::string& text)
    {
        ASSERT_TRUE(Until(
            "the notice", [this] { return ShownWindow(kTextBox) != nullptr; }, 5000));
        EXPECT_EQ(ShownText("popupbody"), text);
        if (TWindow* behind = ShownWindow("Credits")) {
            const TRect rect = behind->GetScreenRect();
            Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            Passes(5);
            EXPECT_NE(ShownWindow(kTextBox), nullptr) << "a click beside closed the notice";
        }
        ASSERT_TRUE(ClickWindow("next_close"));
        // Another notice may follow at once.
        EXPECT_TRUE(Until(
            "the notice closed", [&] { return ShownWindow(kTextBox) == nullptr || ShownText("popupbody") != text; },
            2000));
    }

    void ExpectNoNotice()
    {
        Passes(30);
        EXPECT_EQ(ShownWindow(kTextBox), nullptr) << ShownText("popupbody");
    }

    std::string Greeting(const std::string& name) { return StringText("welcome") + " " + name + "!"; }

    // The players' names as the notice lists them.
    static std::string NameList(const std::vector<std::string>& names)
    {
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ", ") + name;
        return list;
    }

    // Rewrites the players' file of the last run through its codec: the
    // change made to the list it names first.
    void ChangePlayersFile(const std::function<void(TPrefsRecordList&)>& change)
    {
        SetGameSettings();
        const std::string bytes = RewrittenPrefsFile(FileContents(Path("prefs.dat")), change);
        ASSERT_FALSE(bytes.empty());
        WriteText(Path("prefs.dat"), bytes);
    }

    // The player folder's files but the logs, by name.
    TFiles HomeFiles()
    {
        TFiles files;
        for (const auto& entry : std::filesystem::directory_iterator(UserFolder())) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.rfind("logfile", 0) != 0)
                files[name] = UserFileBytes(name);
        }
        return files;
    }

    void RestoreHome(const TFiles& files)
    {
        for (const auto& entry : std::filesystem::directory_iterator(UserFolder()))
            if (entry.path().filename().string().rfind("logfile", 0) != 0)
                std::filesystem::remove_all(entry.path());
        for (const auto& [name, bytes] : files)
            WriteBytes(Path(name), bytes);
    }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Where the "USER" chunk of the record begins in the players' file, or,
    // given a key, the record's "KVPR" chunk of the key.
    static size_t ChunkAt(const std::vector<uint8_t>& file, uint16_t record, const std::string& key)
    {
        SetGameSettings();
        TStringCipher cipher;
        CreateStringCipher(cipher, GetConfig("encryptionkey", ""));
        bool inRecord = false;
        size_t found = 0;
        for (size_t at = 0; found == 0 && at + 10 <= file.size(); at += 8 + ReadLittleEndian32(&file[at + 4])) {
            if (file[at] == 'U')
                inRecord = ReadLittleEndian16(&file[at + 8]) == record;
            if (inRecord && file[at] == 'U' && key.empty())
                found = at;
            if (inRecord && file[at] == 'K' && !key.empty()) {
                const std::vector<uint8_t> plain =
                    cipher.state->DecryptBuffer(&file[at + 8], int(ReadLittleEndian32(&file[at + 4])));
                if (plain.size() > key.size() + 2 && std::memcmp(plain.data() + 2, key.c_str(), key.size() + 1) == 0)
                    found = at;
            }
        }
        DestroyStringCipher(cipher);
        EXPECT_NE(found, 0u) << "record " << record << " " << key;
        return found;
    }

    // The middle of the window, which a step of the real program clicks; the
    // steps are kept in order, "name x y" each.
    TPoint Step(const std::string& name, const std::string& window)
    {
        EXPECT_TRUE(Until(window, [&] { return ShownWindow(window) != nullptr; }));
        const TRect rect = ShownWindow(window) ? ShownWindow(window)->GetScreenRect() : TRect();
        const TPoint point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        mSteps.push_back(name + " " + std::to_string(point.x) + " " + std::to_string(point.y));
        return point;
    }

    // Two frames of the screen a few seconds apart with the pointer where
    // the real program leaves it: what does not change between them is what
    // its window must show. Only the first run keeps them.
    void KeepFrames(const std::string& folder, const std::string& name, const TPoint& pointer)
    {
        if (mFramesKept)
            return;
        MoveMouse(pointer.x, pointer.y);
        Passes(30);
        ASSERT_TRUE(WritePng(folder + "/" + name + "_a.png", Control().Screenshot()));
        Passes(150);
        ASSERT_TRUE(WritePng(folder + "/" + name + "_b.png", Control().Screenshot()));
    }

    std::vector<std::string> mSteps;
    bool mFramesKept = false;

    static constexpr const char* kNames[] = {"Ann", "Bob", "Carol"};
    std::vector<std::string> saveFiles;
    TFiles games;
};

// Bob's saved game emptied, Carol current: chosen, Bob starts a new game of
// his own (nothing of Carol's), his file kept as it was, and he is told so
// once; the close saves his new game under his own name.
TEST_F(DamagedPlayerFiles, ADamagedSavedGameGivesItsPlayerANewGameOfTheirOwn)
{
    MakePlayers();
    WriteText(Path(saveFiles[1]), "");

    StartRun();
    ReachMainMenu();
    EXPECT_NE(ShownWindow("Resume"), nullptr) << "Carol's game";
    ExpectNoNotice();
    ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
    ASSERT_TRUE(ClickWindow("button1"));
    ReadNotice(Notice("notice_savedgame_damaged", "Bob", Path(saveFiles[1]) + ".bad"));
    EXPECT_EQ(ShownText("welcome"), Greeting("Bob"));
    EXPECT_NE(ShownWindow("PlayGame"), nullptr);
    EXPECT_EQ(ShownWindow("Resume"), nullptr);
    EXPECT_EQ(GameState("StartingLetter"), "0");
    EXPECT_EQ(CGameMain::GetInstance()->GetInventoryCount(), 0u);
    EXPECT_EQ(CGameMain::GetInstance()->GetResumedActualScreenID(), -1);
    EXPECT_EQ(UserFileBytes(saveFiles[0]), games[saveFiles[0]]);
    EXPECT_EQ(UserFileBytes(saveFiles[2]), games[saveFiles[2]]);
    EXPECT_TRUE(std::filesystem::exists(Path(saveFiles[1]) + ".bad"));
    EXPECT_FALSE(std::filesystem::exists(Path(saveFiles[1])));
    ASSERT_TRUE(CloseRun());

    // Bob's new game, under his own name, beside the kept file.
    EXPECT_EQ(UserFileBytes(saveFiles[0]), games[saveFiles[0]]);
    EXPECT_EQ(UserFileBytes(saveFiles[2]), games[saveFiles[2]]);
    EXPECT_EQ(FileContents(Path(saveFiles[1]) + ".bad"), "");
    SavedGame bobs;
    TString error;
    const std::vector<uint8_t> saved = UserFileBytes(saveFiles[1]);
    ASSERT_TRUE(DecodeSavedGame(saved.data(), saved.size(), bobs, error)) << error.CStr();
    EXPECT_EQ(bobs.screen, -1);
    const std::string damagedLine = "the saved game \"" + Path(saveFiles[1]) + "\" is damaged";
    EXPECT_NE(GameLog().find(damagedLine), std::string::npos);

    // Told once: the next start says nothing, and its log keeps the last
    // run's beside it.
    StartRun();
    ReachMainMenu();
    EXPECT_EQ(ShownText("welcome"), Greeting("Bob"));
    ExpectNoNotice();
    EXPECT_NE(FileContents(UserFolder() + "/logfile.old.txt").find(damagedLine), std::string::npos);
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// Carol's saved game cut short where its keys end or in its last bytes, grown
// by a byte, or zeros of its length: never read half. At the start she is
// told, her file is kept as it was, the menu offers "Play", and the close
// saves her new game beside the kept file.
TEST_F(DamagedPlayerFiles, ASavedGameCutShortIsKeptAsideNotReadHalf)
{
    MakePlayers();
    const std::vector<uint8_t> carols = games[saveFiles[2]];
    SavedGame read;
    TString error;
    ASSERT_TRUE(DecodeSavedGame(carols.data(), carols.size(), read, error)) << error.CStr();
    size_t keysEnd = 8;
    for (const auto& [key, value] : read.keys)
        keysEnd += 8 + size_t(key.Length()) + size_t(value.Length());
    ASSERT_LT(keysEnd, carols.size());
    auto grown = carols;
    grown.push_back(0);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut where its keys end", {carols.begin(), carols.begin() + std::ptrdiff_t(keysEnd)}},
        {"its last four bytes cut", {carols.begin(), carols.end() - 4}},
        {"its last nine bytes cut", {carols.begin(), carols.end() - 9}},
        {"a byte after its end", grown},
        {"zeros of its length", std::vector<uint8_t>(carols.size(), 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = Path(saveFiles[2]) + ".bad";
        std::filesystem::remove(kept);
        WriteText(Path(saveFiles[2]), std::string(c.bytes.begin(), c.bytes.end()));
        StartRun();
        ReachMainMenu();
        ReadNotice(Notice("notice_savedgame_damaged", "Carol", kept));
        EXPECT_EQ(ShownText("welcome"), Greeting("Carol"));
        EXPECT_NE(ShownWindow("PlayGame"), nullptr);
        EXPECT_EQ(ShownWindow("Resume"), nullptr);
        ASSERT_TRUE(CloseRun());
        EXPECT_EQ(UserFileBytes(saveFiles[2] + ".bad"), c.bytes);
        const std::vector<uint8_t> fresh = UserFileBytes(saveFiles[2]);
        SavedGame newGame;
        ASSERT_TRUE(DecodeSavedGame(fresh.data(), fresh.size(), newGame, error)) << error.CStr();
        EXPECT_EQ(newGame.screenAgain, -1);
        EXPECT_EQ(UserFileBytes(saveFiles[0]), games[saveFiles[0]]);
    }
}

// Carol's saved game whole but for a screen the game does not have: her game
// goes on from the chapter map, nothing is kept aside, nothing is lost, and
// the log tells it once.
TEST_F(DamagedPlayerFiles, ASavedGameAtAScreenTheGameDoesNotHaveResumesAtTheChapterMap)
{
    MakePlayers();
    const std::vector<uint8_t> carols = games[saveFiles[2]];
    SavedGame saved;
    TString error;
    ASSERT_TRUE(DecodeSavedGame(carols.data(), carols.size(), saved, error)) << error.CStr();
    saved.screen = saved.screenAgain = 12345;
    const std::vector<uint8_t> edited = EncodeSavedGame(saved);
    WriteText(Path(saveFiles[2]), std::string(edited.begin(), edited.end()));

    StartRun();
    ReachMainMenu();
    ExpectNoNotice();
    ClickMenuButton("Resume");
    EXPECT_TRUE(Until("the chapter map", [this] { return ShownWindowOfKind(CGameMaps::ClassId()) != nullptr; }));
    EXPECT_EQ(GameState("StartingLetter"), "1");
    ASSERT_TRUE(CloseRun());
    EXPECT_FALSE(std::filesystem::exists(Path(saveFiles[2]) + ".bad"));
    const std::string log = GameLog();
    const size_t told = log.find("names the screen 12345");
    ASSERT_NE(told, std::string::npos);
    EXPECT_EQ(log.find("names the screen", told + 1), std::string::npos) << "told once for one read";
}

// A whole players' file of 1,024 players, written by another program: all
// but the first ten could never be chosen. The first ten stay, the file as
// it was is kept aside, and the player is told, in a box that holds the
// words, who could not be brought back and where their games stay, and who
// of the ten starts a new game; the list is not called damaged.
TEST_F(DamagedPlayerFiles, PlayersBeyondTheListsTenAreKeptAsideWithTheFile)
{
    MakePlayers();
    std::vector<std::string> names(kNames, kNames + 3);
    ChangePlayersFile([&](TPrefsRecordList& list) {
        for (int player = 4; player <= 1024; ++player) {
            const std::string name = "Player" + std::to_string(player);
            TPrefsRecord record;
            record["name"] = MakePrefsValue(name.c_str());
            record["SaveFileName"] = MakePrefsValue(PlayerFileName(name.c_str(), player));
            list.push_back(record);
            names.push_back(name);
        }
    });
    const std::string whole = FileContents(Path("prefs.dat"));
    names.resize(CProfileManager::kMaxPlayers);

    StartRun();
    ReachMainMenu();
    // The players of that program kept in the list have no game here.
    ReadNotice(Notice("notice_players_without_game", "Player4, Player5, Player6, Player7, Player8, Player9, Player10"));
    ReadNotice(Notice("notice_players_not_back",
                      "Player11, Player12, Player13, Player14, Player15, Player16, Player17, Player18, Player19, "
                      "Player20, Player21, " +
                          Notice("notice_more_names", "1003"),
                      UserFolder()));
    EXPECT_EQ(PlayerNames(), names);
    EXPECT_EQ(ShownText("welcome"), Greeting("Carol"));
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(FileContents(Path("prefs.dat.bad")), whole);
    EXPECT_EQ(SavedGames(), games);
    EXPECT_NE(GameLog().find("the players' file holds 1014 beyond the list's 10 players; dropped"), std::string::npos);
}

// A players' file an earlier version was stopped in while making Dora: her
// name written, her saved game's name not yet. The start keeps her as a new
// player, says why in the log and tells the player nothing; nothing is kept
// aside and the other players' games stay as they were. Chosen, she plays a
// new game, which the close saves under her own name.
TEST_F(DamagedPlayerFiles, ANewPlayerCutShortIsKeptWithANewGame)
{
    MakePlayers();
    ChangePlayersFile([](TPrefsRecordList& list) {
        TPrefsRecord record;
        record["name"] = MakePrefsValue("Dora");
        list.push_back(record);
    });

    StartRun();
    ReachMainMenu();
    ExpectNoNotice();
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ann", "Bob", "Carol", "Dora"}));
    EXPECT_EQ(ShownText("welcome"), Greeting("Carol"));
    ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
    ASSERT_TRUE(ClickWindow("button3"));
    ExpectNoNotice();
    EXPECT_EQ(ShownText("welcome"), Greeting("Dora"));
    EXPECT_NE(ShownWindow("PlayGame"), nullptr);
    EXPECT_EQ(ShownWindow("Resume"), nullptr);
    const std::string doras = Profiles().GetPrefs().GetUserString("SaveFileName", "", 3).CStr();
    ASSERT_TRUE(CloseRun());

    EXPECT_FALSE(std::filesystem::exists(Path("prefs.dat.bad")));
    EXPECT_TRUE(IsPlayerFileNameOf(doras.c_str(), "Dora")) << doras;
    TFiles others = SavedGames();
    ASSERT_EQ(others.count(doras), 1u);
    others.erase(doras);
    EXPECT_EQ(others, games);
    EXPECT_NE(GameLog().find("Player 3 of the players' file has a name but no saved game's name"), std::string::npos);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// A players' file damaged between two runs: the start keeps every player
// whose saved game is whole, with that game (no blank plate, no list grown
// full), keeps the file as it was beside it and says who is in the list;
// the players keep their saved games.
TEST_F(DamagedPlayerFiles, ADamagedPlayersFileKeepsEveryPlayerAndIsKeptAside)
{
    MakePlayers();
    const std::string whole = FileContents(Path("prefs.dat"));
    // Half a file: Bob's record begun ("USER" 2), nothing of it read.
    const size_t bobsRecord = whole.find(std::string("USER\x02\0\0\0\x02\0", 10)) + 10;
    ASSERT_NE(bobsRecord, std::string::npos + 10);
    const std::string tooLong(CProfileManager::kMaxNameLength + 1, 'X');
    const std::vector<std::string> inOrder = {"Ann", "Bob", "Carol"};
    const struct {
        const char* name;
        std::function<void()> damage;
        std::vector<std::string> players;
        const char* current;
    } cases[] = {
        {"cut short at Bob's record", [&] { WriteText(Path("prefs.dat"), whole.substr(0, bobsRecord)); }, inOrder,
         "Carol"},
        {"cut short at Bob's record, without the file's copy",
         [&] {
             WriteText(Path("prefs.dat"), whole.substr(0, bobsRecord));
             std::filesystem::remove(Path("prefs.dat.backup"));
         },
         {"Ann", "Bob", "Carol"},
         "Ann"},
        {"current player 999",
         [&] { ChangePlayersFile([](TPrefsRecordList& list) { list[0]["curuser"] = MakePrefsValue("999"); }); },
         inOrder, "Ann"},
        {"Bob's saved-game name nine binary bytes",
         [&] {
             ChangePlayersFile([](TPrefsRecordList& list) {
                 list[2]["SaveFileName"] = MakePrefsValue("\x01\x02\x03\x04\x05\x06\x07\x08\x09");
             });
         },
         inOrder, "Carol"},
        {"Bob's name longer than the field",
         [&] {
             ChangePlayersFile([&](TPrefsRecordList& list) {
                 list[2]["name"] = MakePrefsValue(tooLong.c_str());
                 list[2]["SaveFileName"] = MakePrefsValue(PlayerFileName(tooLong.c_str(), 5));
             });
         },
         {"Ann", "Carol", "Bob"},
         "Carol"},
    };
    const std::string copy = FileContents(Path("prefs.dat.backup"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(Path("prefs.dat"), whole);
        WriteText(Path("prefs.dat.backup"), copy);
        std::filesystem::remove(Path("prefs.dat.bad"));
        c.damage();
        const std::string damaged = FileContents(Path("prefs.dat"));

        StartRun();
        ReachMainMenu();
        ReadNotice(Notice("notice_players_damaged", Path("prefs.dat.bad"), NameList(c.players)));
        EXPECT_EQ(PlayerNames(), c.players);
        EXPECT_EQ(ShownText("welcome"), Greeting(c.current));
        EXPECT_EQ(FileContents(Path("prefs.dat.bad")), damaged);
        EXPECT_EQ(SavedGames(), games);
        for (size_t player = 0; player < std::size(kNames); ++player) {
            const auto user = std::find(c.players.begin(), c.players.end(), kNames[player]) - c.players.begin();
            EXPECT_EQ(Profiles().GetPrefs().GetUserString("SaveFileName", "", int32_t(user)), saveFiles[player].c_str())
                << kNames[player];
        }
        // The list is not full: a new player can be made.
        ASSERT_TRUE(ClickWindow("NewPlayer"));
        ASSERT_TRUE(Until("the name field", [this] { return ShownWindow("nameedit") != nullptr; }));
        Type("Dora");
        ASSERT_TRUE(ClickWindow("NewPlayerOK"));
        EXPECT_TRUE(Until(
            "Dora", [&] { return PlayerNames().size() == c.players.size() + 1; }, 2000));
        const std::string doras =
            Profiles().GetPrefs().GetUserString("SaveFileName", "", Profiles().GetCurrentUser()).CStr();
        ASSERT_TRUE(CloseRun());
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
        std::filesystem::remove(Path(doras));
        EXPECT_EQ(SavedGames(), games);
    }
}

// The home of Ada, Bo, Cy and Zed as the program leaves it, each with a game
// of their own that resumes at a scene of their own, its players' file with
// one byte changed (in the file's first chunk, in a player's "USER" chunk,
// in the key of Ada's saved game's name, in the length of Bo's name's chunk
// and in Cy's name), or removed; with the file's copy beside it, and without
// (a home an earlier version left). At the start the player is told who is
// in the list, or where it was found; every player, chosen on the player
// page, resumes their own game, and back in the main menu the next is
// chosen. The first run leaves what
// the test of the real program under a virtual X server plays the same way
// (tests/xvfb/xvfb_players.sh): the home as it was, the changes it makes,
// the points it clicks and frames of each step.
TEST_F(DamagedPlayerFiles, EveryPlayerResumesTheirOwnGameAfterAByteOfTheirFileChanged)
{
    const std::vector<std::string> names = {"Ada", "Bo", "Cy", "Zed"};
    // Games that play leads to, each at a scene of its own whose words were
    // read.
    const TPreparedGame* games[] = {&kTheSafeDone, &kTheBackRoomsDone, &kTheArchiveDone, &kTheChairsWon};
    std::vector<std::string> files;
    StartRun();
    ReachMainMenu();
    for (size_t player = 0; player < names.size(); ++player) {
        Profiles().CreateNewUser(names[player].c_str());
        // Their help off, so that no help box of a first visit covers the
        // scene a resume brings: a setting of their own kept too.
        Profiles().ToggleHelp();
        for (const auto& [key, value] : games[player]->keys)
            TGameState::GetInstance()->SetState(key.c_str(), value.c_str());
        for (const SavedItem& item : games[player]->inventory)
            CGameMain::GetInstance()->AppendInventoryItem(ItemOfSaved(item));
        CGameMain::GetInstance()->SetResumedActualScreenID(games[player]->screen);
        Profiles().SaveCurrentUserGame();
        files.push_back(Profiles().GetPrefs().GetUserString("SaveFileName", "", int32_t(player)).CStr());
    }
    ASSERT_TRUE(CloseRun());
    const TFiles home = HomeFiles();
    const std::vector<uint8_t>& whole = home.at("prefs.dat");
    // Games beside the whole list that lead no player anywhere, written
    // hours before the players' own: a copy Ada kept of an earlier moment
    // of her game (Bo's scene), another home's game of her name (Zed's
    // scene), and a game of a name longer than the list holds, of letters
    // the font lacks.
    auto owned = [&](const std::string& file, const char* name, const TString& mark) {
        SavedGame game;
        TString error;
        const std::vector<uint8_t>& bytes = home.at(file);
        EXPECT_TRUE(DecodeSavedGame(bytes.data(), bytes.size(), game, error));
        game.owner = SavedGameOwner{name, mark};
        return EncodeSavedGame(game);
    };
    SavedGame adas;
    TString error;
    ASSERT_TRUE(DecodeSavedGame(home.at(files[0]).data(), home.at(files[0]).size(), adas, error));
    const char* farName = "\u5c71\u7530\u592a\u90ce\u00c5\u00d8\u0416\u5c71\u7530\u592a\u90ce\u00c5\u00d8\u0416\u5c71"
                          "\u7530\u592a";
    const TFiles otherGames = {{"Ada_1", owned(files[1], "Ada", adas.owner->gameMark)},
                               {"Ada_7", owned(files[3], "Ada", "another home's")},
                               {std::string(farName) + "_3", owned(files[2], farName, "far")}};
    // A byte changed, the file removed, or games beside it.
    const struct {
        const char* name;
        std::optional<size_t> at;
        bool forTheWindow;
        bool besideOtherGames = false;
    } changes[] = {
        {"the first chunk's install key", 12, false},
        {"Bo's \"USER\" chunk", ChunkAt(whole, 2, "") + 8, false},
        {"the key of Ada's saved game's name", ChunkAt(whole, 1, "SaveFileName") + 17, true},
        {"the length of Bo's name's chunk", ChunkAt(whole, 2, "name") + 4, true},
        {"Cy's name", ChunkAt(whole, 3, "name") + 17, false},
        {"the file removed", std::nullopt, true},
        {"the file whole, other games beside it", std::nullopt, true, true},
    };
    const std::string xvfb = outputFolder + "/xvfb";
    for (const auto& [name, bytes] : home)
        WriteBytes(xvfb + "/home/" + name, bytes);
    for (const auto& [name, bytes] : otherGames)
        WriteBytes(xvfb + "/other_games/" + name, bytes);
    std::ofstream windowChanges(xvfb + "/changes.txt");
    std::vector<std::string> steps;
    for (const bool withCopy : {true, false}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.name) + (withCopy ? ", with the copy" : ", without the copy"));
            // Frames of the first run, points of every run: the same, or
            // the real program would not find them.
            mFramesKept = !steps.empty();
            RestoreHome(home);
            std::vector<uint8_t> damaged = whole;
            if (change.besideOtherGames) {
                for (const auto& [name, bytes] : otherGames) {
                    WriteBytes(Path(name), bytes);
                    std::filesystem::last_write_time(Path(name), std::filesystem::file_time_type::clock::now() -
                                                                     std::chrono::hours(5));
                }
            } else if (change.at) {
                damaged[*change.at] ^= 0x9f;
                WriteBytes(Path("prefs.dat"), damaged);
            } else {
                std::filesystem::remove(Path("prefs.dat"));
            }
            if (!withCopy)
                std::filesystem::remove(Path("prefs.dat.backup"));
            // The real program plays the changes of a home without the copy,
            // as an earlier version left it, the file removed beside its
            // copy, and other games beside the whole file and its copy.
            if (change.forTheWindow && change.at && !withCopy)
                windowChanges << *change.at << " 0\n";
            if (change.forTheWindow && !change.at && withCopy)
                windowChanges << (change.besideOtherGames ? "whole 1 other_games\n" : "removed 1\n");

            StartRun();
            ReachMainMenu();
            ASSERT_TRUE(Until(
                "the notice", [this] { return ShownWindow(kTextBox) != nullptr; }, 5000));
            EXPECT_EQ(PlayerNames(), names);
            if (change.besideOtherGames) {
                // Ada goes on with her own game, and is told of her copy by
                // its file name and where it lies; another home's game of her
                // name and the game of the long name, another home's too, are
                // told apart, each letter the font lacks shown by a mark.
                EXPECT_EQ(ShownText("popupbody"),
                          Notice("notice_players_other_games", StringText("notice_goes_on_listed", "Ada", files[0]),
                                 StringText("notice_games_in_folder", "Ada_1", UserFolder())));
                Passes(60);
                Screenshot("notice_other_games" + std::string(withCopy ? "" : "_without_copy"));
                ASSERT_TRUE(ClickWindow("next_close"));
                ASSERT_TRUE(Until("the next notice",
                                  [&] { return ShownText("popupbody").find("Ada_7") != std::string::npos; }));
                EXPECT_EQ(ShownText("popupbody"),
                          Notice("notice_players_other_homes", "Ada_7, " + std::string(farName) + "_3", UserFolder()));
                Passes(60);
                Screenshot("notice_other_homes" + std::string(withCopy ? "" : "_without_copy"));
            }
            const std::string notice =
                change.besideOtherGames ? ShownText("popupbody")
                : change.at             ? Notice("notice_players_damaged", Path("prefs.dat.bad"), NameList(names))
                : withCopy ? Notice("notice_players_from_copy", Path("prefs.dat"), Path("prefs.dat.backup"))
                           : Notice("notice_players_found", NameList(names), UserFolder());
            EXPECT_EQ(ShownText("popupbody"), notice);
            // Without the list and its copy, the players come back by their
            // games, their settings lost: help on, its boxes over the scenes
            // a resume brings. Each is led to their own game.
            if (!change.at && !withCopy) {
                for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user) {
                    const std::string file = Profiles().GetPrefs().GetUserString("SaveFileName", "", user).CStr();
                    EXPECT_EQ(UserFileBytes(file), home.at(file)) << names[size_t(user)];
                    EXPECT_EQ(PlayerNameOfFile(file.c_str()), names[size_t(user)].c_str());
                }
                ASSERT_TRUE(CloseRun());
                continue;
            }
            if (!mFramesKept) {
                Passes(60);
                Screenshot("notice");
            }
            // The real program clicks there from the start: through the
            // opening, and on the menu before the notice, where it hits
            // nothing.
            const TPoint close = Step("close", "next_close");
            ASSERT_TRUE(ClickWindow("next_close"));
            ASSERT_TRUE(Until("the notice closed", [this] { return ShownWindow(kTextBox) == nullptr; }));
            Click(close.x, close.y);
            Passes(30);
            EXPECT_EQ(ShownWindow("ChoosePlayerBack"), nullptr);
            EXPECT_NE(ShownWindow("Resume"), nullptr);
            KeepFrames(xvfb, "after_notice", close);
            for (const std::string& name : names) {
                const size_t plate = size_t(std::find(names.begin(), names.end(), name) - names.begin());
                const TPoint players = Step("players", "CreateNewPlayer");
                Click(players.x, players.y);
                const std::string button = "button" + std::to_string(plate);
                ASSERT_TRUE(Until("the player page", [&] { return ShownWindow(button) != nullptr; }));
                KeepFrames(xvfb, name + "_page", players);
                const TPoint chosen = Step(name + "_plate", button);
                Click(chosen.x, chosen.y);
                Passes(30);
                KeepFrames(xvfb, name + "_chosen", chosen);
                const TPoint back = Step("back", "ChoosePlayerBack");
                Click(back.x, back.y);
                ASSERT_TRUE(Until("the greeting", [&] { return ShownText("welcome") == Greeting(name); }));
                ASSERT_TRUE(Until("the page closed", [&] { return ShownWindow("ChoosePlayerBack") == nullptr; }));
                // The real program clicks the page's back again until the
                // menu shows: there it hits nothing.
                Click(back.x, back.y);
                Passes(30);
                EXPECT_EQ(ShownWindow("ChoosePlayerBack"), nullptr);
                EXPECT_EQ(ShownText("welcome"), Greeting(name));
                KeepFrames(xvfb, name + "_menu", back);
                const TPoint resume = Step("resume", "Resume");
                Click(resume.x, resume.y);
                const int32_t own = games[plate]->screen;
                ASSERT_TRUE(Until("their own scene", [&] {
                    return CGameMain::GetInstance()->GetActualScreen() == own && ScreenModal() != nullptr;
                })) << name;
                EXPECT_FALSE(WaitForDialog(2000)) << name;
                EXPECT_EQ(CGameMain::GetInstance()->GetInventoryCount(), games[plate]->inventory.size()) << name;
                Passes(60);
                KeepFrames(xvfb, name + "_scene", resume);
                const TPoint hud = Step("hud", "MainMenu");
                Click(hud.x, hud.y);
                ASSERT_TRUE(Until("the main menu", [this] { return ShownWindow("CreateNewPlayer") != nullptr; }));
                Passes(30);
                KeepFrames(xvfb, name + "_left", hud);
            }
            ASSERT_TRUE(CloseRun());
            if (change.besideOtherGames) {
                for (const auto& [name, bytes] : otherGames)
                    EXPECT_EQ(UserFileBytes(name), bytes) << name;
            } else if (change.at) {
                EXPECT_EQ(UserFileBytes("prefs.dat.bad"), damaged);
            } else {
                EXPECT_FALSE(UserFileBytes("prefs.dat").empty());
            }
            EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
            if (steps.empty())
                steps = mSteps;
            EXPECT_EQ(mSteps, steps) << "the points clicked moved";
            mSteps.clear();
        }
    }
    std::ofstream points(xvfb + "/points.txt");
    for (const std::string& step : steps)
        points << step << "\n";
}

// A file the game may not read, as another user's is (permission denied),
// is no damaged one: the player reads why in the text box at the start, the
// file stays where it is byte for byte with nothing kept aside, and the close
// writes nothing over it. Without the players' file the game starts with no
// player; without Carol's saved game she plays a new game. Every player's
// game stays as it was.
TEST_F(DamagedPlayerFiles, AFileTheGameMayNotReadIsLeftAsItIsAndTold)
{
    MakePlayers();
    const struct {
        const char* name;
        std::string file;
        const char* notice;
        std::string arg1;
        std::vector<std::string> players;
    } cases[] = {
        {"the players' file", "prefs.dat", "notice_players_refused", Path("prefs.dat"), {}},
        {"Carol's saved game", saveFiles[2], "notice_savedgame_refused", "Carol", {"Ann", "Bob", "Carol"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = FileContents(Path(c.file));
        host.Files().RefuseOpen(Path(c.file), EACCES);
        StartRun();
        ReachMainMenu();
        ReadNotice(Notice(c.notice, c.arg1, "permission denied"));
        EXPECT_EQ(PlayerNames(), c.players);
        EXPECT_EQ(ShownWindow("Resume"), nullptr);
        ASSERT_TRUE(CloseRun());
        host.Files().ClearFaults();
        EXPECT_EQ(FileContents(Path(c.file)), before);
        EXPECT_FALSE(std::filesystem::exists(Path(c.file) + ".bad"));
        EXPECT_EQ(SavedGames(), games);
        EXPECT_NE(GameLog().find("\"" + Path(c.file) + "\" could not be read (permission denied)"), std::string::npos);
    }
}

// A link at the players' file or at Carol's saved game, as a player makes
// one to keep the file on another drive. One that leads to no file (the
// drive not mounted) is told at the start with where it leads, left in
// place, and nothing is saved over it in the run; one that leads to a file
// is read there and told with where it leads, and the close keeps the link
// beside the file it writes in its place, what it leads to byte for byte as
// it was.
TEST_F(DamagedPlayerFiles, ALinkAtAPlayersFileIsToldWithWhereItLeads)
{
    namespace fs = std::filesystem;
    MakePlayers();
    const std::string drive = outputFolder + "/drive";
    const struct {
        const char* name;
        std::string file;
        bool leadsToAFile;
        const char* notice;
        std::string arg1;
        std::vector<std::string> players;
    } cases[] = {
        {"the players' file to nowhere", "prefs.dat", false, "notice_players_refused", Path("prefs.dat"), {}},
        {"the players' file to a file",
         "prefs.dat",
         true,
         "notice_players_link",
         Path("prefs.dat"),
         {"Ann", "Bob", "Carol"}},
        {"Carol's saved game to nowhere",
         saveFiles[2],
         false,
         "notice_savedgame_refused",
         "Carol",
         {"Ann", "Bob", "Carol"}},
        {"Carol's saved game to a file", saveFiles[2], true, "notice_savedgame_link", "Carol", {"Ann", "Bob", "Carol"}},
    };
    const std::string players = FileContents(Path("prefs.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(drive);
        fs::create_directories(drive);
        for (const std::string& name : {std::string("prefs.dat"), saveFiles[2]}) {
            fs::remove(Path(name));
            fs::remove(Path(name + ".link"));
            WriteText(Path(name), name == "prefs.dat" ? players : std::string(games[name].begin(), games[name].end()));
        }
        const std::string target = drive + "/" + c.file;
        const std::string held = FileContents(Path(c.file));
        if (c.leadsToAFile)
            WriteText(target, held);
        fs::remove(Path(c.file));
        fs::create_symlink(target, Path(c.file));

        StartRun();
        ReachMainMenu();
        ASSERT_TRUE(Until(
            "the notice", [this] { return ShownWindow(kTextBox) != nullptr; }, 5000));
        Screenshot(std::string(c.name));
        const std::string where =
            c.leadsToAFile ? target : "it is a link to \"" + target + "\", where there is no file";
        ReadNotice(Notice(c.notice, c.arg1, where));
        EXPECT_EQ(PlayerNames(), c.players);
        EXPECT_EQ(ShownWindow("Resume") != nullptr, c.leadsToAFile);
        ExpectNoNotice();
        ASSERT_TRUE(CloseRun());

        EXPECT_EQ(FileContents(target), c.leadsToAFile ? held : "");
        EXPECT_FALSE(fs::exists(Path(c.file) + ".bad"));
        EXPECT_EQ(fs::read_symlink(Path(c.leadsToAFile ? c.file + ".link" : c.file)), target);
        if (c.leadsToAFile) {
            EXPECT_EQ(FileContents(Path(c.file)), held) << "the game of the close is the one read";
        }
        EXPECT_NE(GameLog().find(target), std::string::npos);
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
    }
}

// A folder the game cannot write to: read-only, or a full disk. The player
// is told at once where and why, once a run, and nothing there changes.
TEST_F(DamagedPlayerFiles, AGameThatCannotBeSavedIsToldOnce)
{
    MakePlayers();
    const std::string players = FileContents(Path("prefs.dat"));
    const std::string log = GameLog();
    const struct {
        const char* name;
        std::function<void()> fault;
        std::string cause;
    } cases[] = {
        {"read-only folder", [this] { host.Files().SetReadOnly(UserFolder(), true); },
         "the copy \"" + Path("prefs.dat.backup") + "\" can be neither written nor removed (permission denied)"},
        {"full disk", [this] { host.Files().SetDiskSpace(0); }, "no space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault();
        StartRun();
        ReachMainMenu();
        ReadNotice(Notice("notice_save_failed", UserFolder(), c.cause));
        // Another player chosen, another failed save: nothing more is said.
        ASSERT_TRUE(ClickWindow("CreateNewPlayer"));
        ASSERT_TRUE(ClickWindow("button0"));
        ASSERT_TRUE(ClickWindow("ChoosePlayerBack"));
        RunScript("SavePlayerData()");
        ExpectNoNotice();
        ASSERT_TRUE(CloseRun());
        host.Files().ClearFaults();
        EXPECT_EQ(FileContents(Path("prefs.dat")), players);
        EXPECT_EQ(SavedGames(), games);
        // The log lives in that folder too: this run's lines cannot be kept
        // there, and the last run's stay whole, turned aside at most.
        EXPECT_TRUE(GameLog() == log || FileContents(Path("logfile.old.txt")) == log) << GameLog();
    }
}

// Links planted at the names the game writes its files under before it
// renames them into place ("prefs.dat.tmp", "<saved game>.tmp"), pointing
// outside the player's folder: a Resume and a close write the players' file
// and the saved game in the folder, and nothing outside.
TEST_F(DamagedPlayerFiles, LinksAtTheReplacementNamesAreNeverWrittenThrough)
{
    MakePlayers();
    const std::string outside = outputFolder + "/outside";
    std::filesystem::create_directories(outside);
    const std::string carols = saveFiles[2];
    for (const std::string& name : {std::string("prefs.dat"), carols}) {
        WriteText(outside + "/" + name, "not the game's");
        std::filesystem::create_symlink(outside + "/" + name, Path(name + ".tmp"));
    }

    StartRun();
    ReachMainMenu();
    EXPECT_EQ(ShownText("welcome"), Greeting("Carol"));
    ResumeAt(10003);
    ASSERT_TRUE(CloseRun());

    for (const std::string& name : {std::string("prefs.dat"), carols}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileContents(outside + "/" + name), "not the game's");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path(name + ".tmp"))));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path(name))));
    }
    SavedGame saved;
    TString error;
    const std::vector<uint8_t> bytes = UserFileBytes(carols);
    ASSERT_TRUE(DecodeSavedGame(bytes.data(), bytes.size(), saved, error)) << error.CStr();
    EXPECT_EQ(saved.screen, 10003);
    StartRun();
    ReachMainMenu();
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ann", "Bob", "Carol"}));
    EXPECT_EQ(ShownText("welcome"), Greeting("Carol"));
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The program moved to another folder (a new build, say) finds its players
// as they were, and a player made there is found from the old folder too.
TEST_F(DamagedPlayerFiles, ThePlayersFollowTheUserToAnotherProgramFolder)
{
    MakePlayers();
    const std::string before = host.Process().GetModuleFileName();
    const std::string moved = outputFolder + "/moved";
    std::filesystem::create_directories(moved);
    std::filesystem::create_directory_symlink(std::string(TW_BINARY_DIR) + "/bin/assets", moved + "/assets");
    host.Process().SetModuleFileName(moved + "/tarnwick");

    StartRun();
    ReachMainMenu();
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ann", "Bob", "Carol"}));
    EXPECT_EQ(ShownText("welcome"), Greeting("Carol"));
    EXPECT_NE(ShownWindow("Resume"), nullptr);
    Profiles().CreateNewUser("Dora");
    ASSERT_TRUE(CloseRun());
    for (const auto& [name, bytes] : games)
        EXPECT_EQ(UserFileBytes(name), bytes) << name;

    host.Process().SetModuleFileName(before);
    StartRun();
    ReachMainMenu();
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ann", "Bob", "Carol", "Dora"}));
    EXPECT_EQ(ShownText("welcome"), Greeting("Dora"));
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
