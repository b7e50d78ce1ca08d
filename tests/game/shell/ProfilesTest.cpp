// The players in the preference store of a temporary player folder: making,
// deleting and choosing them, their settings applied (sound groups, the
// developer mode, the display), the window-mode switch and its refusal, the
// player list handed to the menus' script, and the store's file rewritten
// after every change.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/script/LuaTable.h"
#include "core/settings/Config.h"
#include "core/settings/Prefs.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "tests/game/shell/support/ShellFixture.h"
#include "tests/support/FileContents.h"
#include "win32/sound/SoundManager.h"

namespace {

// Runs the player list against a started shell: each test makes, chooses or deletes players
// through the profile manager, then compares the preference store, the files in the player folder
// and the game in play. The same number names a player in the store and in the manager, and
// deleting one moves the later ones down. Much rests on the current player: a new player becomes
// current, DeleteUser removes whoever is current, and a change of player saves one game and brings
// in another. The last tests follow the settings out to sound, display and the menus' script.
class Profiles : public ShellFixture {
protected:
    void SetUp() override { StartShell(); }

    // The default of -99 lets a key that was not stored be told from a stored 0 or -1. User -1
    // reads a value that belongs to no single player, such as "fullscreen".
    int Int(const char* key, int user, int missing = -99) { return Store().GetUserInt(key, missing, user); }
    TString Text(const char* key, int user) { return Store().GetUserString(key, "(missing)", user); }
    // Inside this class the plain name Profiles means the class itself, so the base's accessor of
    // that name has to be qualified.
    TPrefs& Store() { return ShellFixture::Profiles().GetPrefs(); }
    CProfileManager& Players() { return ShellFixture::Profiles(); }

    // Leaves the last player made as the current one. Names start again from P0 at each call, so a
    // second call repeats names already in the list.
    void MakePlayers(int count)
    {
        for (int i = 0; i < count; ++i)
            Players().CreateNewUser(("P" + std::to_string(i)).c_str());
    }
    bool UserFileExists(const std::string& name) { return std::filesystem::exists(UserFile(name)); }
    std::string ReadUserFile(const std::string& name) { return FileContents(UserFile(name)); }
    // A saved game of a new game.
    void WriteUserFile(const std::string& name)
    {
        const std::vector<uint8_t> bytes = EncodeSavedGame({});
        // Binary mode keeps the encoded bytes free of newline translation. The stream is a
        // temporary, so the file is flushed and closed when this statement ends and can be read at
        // once.
        std::ofstream(UserFile(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A toggle button "FullScreenText" on the screen, off.
    TButton* AddFullScreenText()
    {
        auto* button = static_cast<TButton*>(TButton::Create());
        button->SetType(TButton::kToggle);
        button->SetName("FullScreenText");
        Manager().GetRootWindow()->AddChild(button, false);
        return button;
    }
    static bool IsOn(TButton* button)
    {
        bool on = false;
        button->GetToggleState(on);
        return on;
    }
};

TEST_F(Profiles, ANewPlayerIsCurrentWithTheSettingsOfThePlayerBefore)
{
    Players().CreateNewUser("Ann");
    EXPECT_EQ(Players().GetNumUsers(), 1);
    EXPECT_EQ(Players().GetCurrentUser(), 0);
    EXPECT_EQ(Int("soundlevel", 0), 550);
    EXPECT_EQ(Int("musiclevel", 0), 750);
    EXPECT_EQ(Int("soundoff", 0), 0);
    EXPECT_EQ(Int("helpoff", 0), 0);
    EXPECT_EQ(Int("customcursor", 0), 1);
    EXPECT_EQ(Int("currScreen", 0), -1);
    // The file name is the player's name and the platform's timer at creation, so the comparison
    // needs the timer to read the same here as it did then.
    EXPECT_EQ(Text("SaveFileName", 0), TString::Format("Ann_%d", int(platform->GetTimer())));

    // Both values differ from the 550 and 0 checked above; otherwise Bo's copy of Ann's settings
    // could not be told from fresh defaults.
    Store().SetUserInt("soundlevel", 300, 0, true);
    Store().SetUserInt("soundoff", 1, 0, true);
    // Ann is playing: none of her screens becomes Bo's.
    Game().SetActualScreen(20021);
    Game().SetActualScreen(10004);
    Players().CreateNewUser("Bo");
    EXPECT_EQ(Players().GetCurrentUser(), 1);
    EXPECT_EQ(Int("soundlevel", 1), 300);
    EXPECT_EQ(Int("soundoff", 1), 1);
    EXPECT_EQ(Int("currScreen", 1), -1);
    EXPECT_EQ(Game().GetActualScreen(), -1);
    EXPECT_EQ(Game().GetLastScreen(), -1);
    EXPECT_TRUE(Players().IsNameInUse("Bo"));
    EXPECT_FALSE(Players().IsNameInUse("Cy"));
}

TEST_F(Profiles, AnEleventhPlayerIsRefused)
{
    MakePlayers(10);
    Players().CreateNewUser("Eleventh");
    EXPECT_EQ(Players().GetNumUsers(), 10);
    // Players count from 0, so 9 is the tenth. A refused creation leaves the choice where it was.
    EXPECT_EQ(Players().GetCurrentUser(), 9);
    EXPECT_FALSE(Players().IsNameInUse("Eleventh"));
}

// The next start drops a record that is no player of the list: a value
// stored for one past the list's end, or beyond the ten, is refused, and the
// file keeps what it held.
TEST_F(Profiles, AValueForAPlayerTheListCannotHoldIsRefused)
{
    MakePlayers(2);
    Store().SetUserInt("soundlevel", 321, 1, true);
    const std::string before = ReadUserFile("prefs.dat");
    // The list holds players 0 and 1. Number 2 is left out on purpose: a value stored right at the
    // list's end adds a player, while 3 would leave a gap, 10 is the first beyond the ten, and -2
    // lies below the -1 used for values of no player.
    for (int player : {3, 9, 10, 1023, 1024, -2}) {
        SCOPED_TRACE(player);
        EXPECT_FALSE(Store().SetUserInt("top", 1, player, true));
        EXPECT_EQ(Players().GetNumUsers(), 2);
        EXPECT_EQ(ReadUserFile("prefs.dat"), before);
    }
    // Making the manager anew has the store read back from the file, so the checks below see what
    // was written and not what was in memory.
    DestroyProfileManager();
    CreateProfileManager();
    EXPECT_EQ(Players().GetNumUsers(), 2);
    EXPECT_EQ(Int("soundlevel", 1), 321);
    EXPECT_FALSE(UserFileExists("prefs.dat.bad"));
    MakePlayers(1);
    EXPECT_EQ(Players().GetNumUsers(), 3) << "the next new player is stored";
}

TEST_F(Profiles, DeletingTakesTheCurrentPlayerAndTheirSavedGame)
{
    struct Case {
        int players;
        int current;
        // Counted in the list after the deletion. With three players and the first deleted, 1 is
        // the former third player; with the last deleted, 1 is the former second. -1 means nobody
        // is left to be current.
        int currentAfter;
    };
    for (const Case& c : {Case{3, 0, 1}, Case{3, 2, 1}, Case{3, 1, 0}, Case{1, 0, -1}}) {
        // Taking player 0 again and again empties the list, since the later players move down.
        while (Players().GetNumUsers() > 0)
            Store().DeleteUser(0);
        MakePlayers(c.players);
        std::vector<TString> files;
        for (int i = 0; i < c.players; ++i) {
            // File names are gathered before the deletion, because afterwards the same numbers
            // name other players.
            files.push_back(Text("SaveFileName", i));
            WriteUserFile(files.back().CStr());
        }
        Players().SetCurrentUser(c.current);
        // The argument plays no part: 12345 is no player's number, and the current player is the
        // one who goes.
        Players().DeleteUser(12345);
        EXPECT_EQ(Players().GetNumUsers(), c.players - 1) << c.current;
        EXPECT_EQ(Players().GetCurrentUser(), c.currentAfter) << c.current;
        for (int i = 0; i < c.players; ++i)
            EXPECT_EQ(UserFileExists(files[i].CStr()), i != c.current) << c.current << " " << i;
    }
}

// The game goes on as the saved game of the player who becomes current has
// it, or afresh: nothing of the deleted player's game stays in play.
TEST_F(Profiles, NothingOfADeletedPlayersGameStaysInPlay)
{
    struct Case {
        const char* what;
        int players;
        bool otherSaved;
    };
    TGameState& state = *TGameState::GetInstance();
    for (const Case& c : {Case{"the other player saved", 2, true}, Case{"the other player never saved", 2, false},
                          Case{"no player left", 1, false}}) {
        SCOPED_TRACE(c.what);
        // The players of the case before go with their files.
        while (Players().GetNumUsers() > 0) {
            // DeleteUser does nothing without a current player, so one is chosen first; otherwise
            // this loop might not end.
            Players().SetCurrentUser(0);
            Players().DeleteUser(0);
        }
        // A new game is put in play before the players are made, so that no state of the case
        // before passes to them.
        Game().InitPreferences();
        MakePlayers(c.players);
        if (c.otherSaved) {
            Players().SetCurrentUser(0);
            state.SetState("ChapterID", "2");
            Players().SaveCurrentUserGame();
        }
        // The player deleted is deep in their game.
        Players().SetCurrentUser(c.players - 1);
        state.SetState("StartingLetter", "1");
        // Script state, the screen to resume and the inventory are held apart, so each gets
        // something that the deletion must clear.
        Game().SetResumedActualScreenID(10003);
        Game().AddInventoryItem("", "key", "", "", nullptr);
        Players().SaveCurrentUserGame();

        Players().DeleteUser(0);
        EXPECT_EQ(state.GetState("StartingLetter"), TString("0"));
        // The "2" can come only from the other player's saved game; "0" is what a new game starts
        // with.
        EXPECT_EQ(state.GetState("ChapterID"), TString(c.otherSaved ? "2" : "0"));
        EXPECT_EQ(Game().GetResumedActualScreenID(), -1);
        EXPECT_EQ(Game().GetInventoryCount(), 0u);
    }
}

// Whichever way another player becomes current, the player who leaves
// keeps what they played since their last save: their saved game holds it,
// and choosing them again brings it back.
TEST_F(Profiles, ThePlayerWhoLeavesKeepsTheGameInPlay)
{
    TGameState& state = *TGameState::GetInstance();
    MakePlayers(2);
    const std::string file = Text("SaveFileName", 0).CStr();
    // Each way of leaving runs in this order and starts from player 0, who is chosen again first
    // because the way before may have left another player or none current.
    const std::vector<std::pair<const char*, std::function<void()>>> leavings = {
        {"another player chosen", [&] { Players().SetCurrentUser(1); }},
        {"the same player chosen again", [&] { Players().SetCurrentUser(0); }},
        {"a new player", [&] { Players().CreateNewUser("P2"); }},
        {"no player chosen", [&] { Players().SetCurrentUser(-1); }},
    };
    int chapter = 2;
    for (const auto& [what, leave] : leavings) {
        SCOPED_TRACE(what);
        Players().SetCurrentUser(0);
        // A new chapter for each case, 2 for the first up to 5 for the last, so a file left by an
        // earlier case cannot pass for this one's.
        const TString played = TString::Format("%d", chapter++);
        state.SetState("ChapterID", played);
        Game().SetResumedActualScreenID(10003);
        // Nothing saves the game explicitly before this call: leaving has to write it.
        leave();
        // The file is read before player 0 is chosen again, so it shows what the leaving wrote and
        // not something written on the way back.
        const std::string bytes = ReadUserFile(file);
        ::SavedGame saved;
        TString error;
        ASSERT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), saved, error))
            << error.CStr();
        EXPECT_EQ(saved.screen, 10003);
        EXPECT_NE(std::find(saved.keys.begin(), saved.keys.end(), std::pair<TString, TString>("ChapterID", played)),
                  saved.keys.end());
        Players().SetCurrentUser(0);
        EXPECT_EQ(state.GetState("ChapterID"), played);
        EXPECT_EQ(Game().GetResumedActualScreenID(), 10003);
    }
}

// A game that is no current player's is written over nobody's saved game:
// the deleted player's (their number now names the player after them), and
// the new game in play before the first player is chosen at the start.
TEST_F(Profiles, AGameThatIsNoPlayersIsNotWritten)
{
    TGameState& state = *TGameState::GetInstance();
    MakePlayers(2);
    state.SetState("ChapterID", "3");
    // The second player is current here, being the last one made, so chapter 3 goes into their
    // file.
    Players().SaveCurrentUserGame();
    const std::string file = Text("SaveFileName", 1).CStr();
    const std::string kept = ReadUserFile(file);
    Players().SetCurrentUser(0);
    state.SetState("ChapterID", "2");
    // The second player becomes number 0. If the game in play were still saved under that number
    // after the deletion, their file would hold chapter 2 in place of 3.
    Players().DeleteUser(0);
    EXPECT_EQ(Text("SaveFileName", 0), TString(file.c_str()));
    EXPECT_EQ(ReadUserFile(file), kept);
    EXPECT_EQ(state.GetState("ChapterID"), TString("3"));

    // The game's start: the profiles made anew, a new game, then the player.
    CreateProfileManager();
    // This new game belongs to nobody yet. Choosing player 0 must load chapter 3 over it and not
    // first save it into that player's file.
    Game().InitPreferences();
    Players().SetCurrentUser(0);
    EXPECT_EQ(ReadUserFile(file), kept);
    EXPECT_EQ(state.GetState("ChapterID"), TString("3"));
}

TEST_F(Profiles, WithoutACurrentPlayerOrAFileNameNothingElseIsDeleted)
{
    MakePlayers(2);
    Players().SetCurrentUser(-1);
    // With nobody current the number 0 is not taken as a choice, and both players stay.
    Players().DeleteUser(0);
    EXPECT_EQ(Players().GetNumUsers(), 2);

    // A player without a saved-game name: the player folder stays whole.
    Store().SetUserString("SaveFileName", "", 1, true);
    // No player's record names this file, so it stands for everything else in the folder.
    WriteUserFile("other.sav");
    Players().SetCurrentUser(1);
    Players().DeleteUser(0);
    EXPECT_EQ(Players().GetNumUsers(), 1);
    EXPECT_TRUE(UserFileExists("other.sav"));
    EXPECT_TRUE(UserFileExists("prefs.dat"));
}

TEST_F(Profiles, TheAccessStringInAnyCaseTurnsTheDeveloperModeOn)
{
    struct Case {
        const char* name;
        bool developer;
    };
    // The string may stand in the middle of a name, and a name that lacks its last character does
    // not count. Creating a player makes them current, so the third case also shows the mode going
    // off again after two that had it on.
    for (const Case& c :
         {Case{"vexor31_", true}, Case{"Sir VEXOR31_Bob", true}, Case{"Vexor31", false}, Case{"Ann", false}}) {
        Players().CreateNewUser(c.name);
        EXPECT_EQ(Game().IsDeveloperMode(), c.developer) << c.name;
    }
    // Choosing a player without it switches the mode and the outlines off.
    Players().SetCurrentUser(0);
    // The outlines are switched on by hand while the mode is on, so that there is something for
    // the next choice to switch off.
    Game().SetOutlinesShown(true);
    Players().SetCurrentUser(3);
    EXPECT_FALSE(Game().IsDeveloperMode());
    EXPECT_FALSE(Game().AreOutlinesShown());
}

TEST_F(Profiles, TheLevelsSetTheSoundGroups)
{
    Players().CreateNewUser("Ann");
    Store().SetUserInt("soundlevel", 500, 0, true);
    Store().SetUserInt("musiclevel", 250, 0, true);
    // Levels are stored in thousandths: 500 becomes a volume of 0.5 and 250 becomes 0.25. Groups 0
    // and 1000 both follow "soundlevel", while 1001 follows "musiclevel".
    Players().ApplySoundLevels();
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(1000), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(0), 0.5f);
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(1001), 0.25f);
    Players().ToggleSoundMute();
    EXPECT_EQ(Int("soundoff", 0), 1);
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(1001), 0.0f);
    // Muting leaves the stored level as it is, which is how the second toggle finds 0.25 again.
    Players().ToggleSoundMute();
    EXPECT_FLOAT_EQ(sound->GetGroupVolume(1001), 0.25f);
}

TEST_F(Profiles, ARefusedWindowModeSwitchGivesFalseAndShowsTheModeAskedFor)
{
    TButton* text = AddFullScreenText();
    display->refusesModeSwitch = true;
    Run("gResult = ToggleFullScreen()");
    EXPECT_EQ(Global("gResult"), "false");
    EXPECT_TRUE(IsOn(text));
    EXPECT_FALSE(platform->IsFullScreen());
    // Still the missing value: a refused switch stores no mode, though the button already shows
    // the one asked for.
    EXPECT_EQ(Int("fullscreen", -1), -99);

    display->refusesModeSwitch = false;
    Run("gResult = ToggleFullScreen()");
    EXPECT_EQ(Global("gResult"), "true");
    EXPECT_TRUE(platform->IsFullScreen());
    EXPECT_EQ(Int("fullscreen", -1), 1);

    // Back to a window: the scale text with a comma reads as 1.
    Run("gResult = ToggleFullScreen()");
    EXPECT_EQ(Global("gResult"), "true");
    EXPECT_FALSE(platform->IsFullScreen());
    EXPECT_EQ(Int("fullscreen", -1), 0);
    EXPECT_EQ(GetConfig("viewportscale"), TString("1,33"));
    float scale = 0;
    bool scaling = false;
    impl->GetViewportScale(scale, scaling);
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(Profiles, TheFullScreenModeFollowsTheDesktopsAspect)
{
    struct Case {
        float aspect;
        int width, height;
        const char* scale;
        int modeWidth, modeHeight, extraWidth, extraHeight;
    };
    // The game's picture is 1024 by 768. A 4:3 desktop gets exactly that mode with nothing left
    // over; the 1.6 desktop keeps 1280 by 800, which leaves 1280 - 1024 = 256 across and 800 - 768
    // = 32 down.
    for (const Case& c :
         {Case{4.0f / 3.0f, 1280, 960, "1.33", 1024, 768, 0, 0}, Case{1.6f, 1280, 800, "1.6", 1280, 800, 256, 32}}) {
        CGameMain::TDisplayGeometry& geometry = Game().GetDisplay();
        geometry.aspect = c.aspect;
        geometry.width = c.width;
        geometry.height = c.height;
        Players().ApplyDisplaySettings();
        EXPECT_EQ(GetConfig("viewportscale"), TString(c.scale));
        EXPECT_EQ(display->width, c.modeWidth);
        EXPECT_EQ(display->height, c.modeHeight);
        EXPECT_TRUE(display->fullScreen);
        EXPECT_EQ(geometry.extraWidth, c.extraWidth);
        EXPECT_EQ(geometry.extraHeight, c.extraHeight);
        // Half of the spare room goes on each side, so the root window starts at 128, 16 in the
        // wide case and at 0, 0 in the other.
        EXPECT_EQ(Manager().GetRootWindow()->GetRect().left, c.extraWidth / 2);
        EXPECT_EQ(Manager().GetRootWindow()->GetRect().top, c.extraHeight / 2);
    }
}

TEST_F(Profiles, EveryChangeRewritesThePreferenceFile)
{
    Game().SetCursors(std::make_shared<TTexture>(), std::make_shared<TTexture>());
    // The order matters: the first change makes the player the others work on, and the last one
    // removes them. "choose" picks the player who is already current, and even that must write the
    // file.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"create", [&] { Players().CreateNewUser("Ann"); }},
        {"rename", [&] { Players().ChangeCurrentUserName("Anne"); }},
        {"help", [&] { Players().ToggleHelp(); }},
        {"mute", [&] { Players().ToggleSoundMute(); }},
        {"cursor", [&] { Players().ToggleCursor(); }},
        {"screen", [&] { Players().StoreCurrentScreen(); }},
        {"choose", [&] { Players().SetCurrentUser(0); }},
        {"delete", [&] { Players().DeleteUser(0); }},
    };
    for (const auto& [name, change] : changes) {
        // Removing the file first makes its presence afterwards proof that this very change wrote
        // it.
        std::filesystem::remove(UserFile("prefs.dat"));
        change();
        EXPECT_TRUE(UserFileExists("prefs.dat")) << name;
    }
}

TEST_F(Profiles, ThePlayerListReachesTheMenusWhateverTheNames)
{
    // Takes the place of the menus' function and keeps its arguments in globals, where the test
    // can read them.
    Run("function UpdatePlayerChoices(current, count, names) "
        "  gCurrent = current; gCount = count; gNames = names end");
    // The names carry quotes, a backslash, a line break and a piece of script. Were they pasted
    // into script text, the third would close the call and set gRan.
    const std::vector<std::string> names = {"Ann", "O'Brien", "x') gRan = 1 --", "back\\slash \"quoted\"\nline"};
    for (const std::string& name : names)
        Players().CreateNewUser(name.c_str());
    Players().SetCurrentUser(1);
    Players().SetPlayerChoices();
    // The current player is counted from 0 but the names from 1, as Lua tables are: 1 here means
    // O'Brien, who is gNames[2].
    EXPECT_EQ(Global("gCurrent"), "1");
    EXPECT_EQ(Global("gCount"), "4");
    for (size_t i = 0; i < names.size(); ++i) {
        Run("gName = gNames[" + std::to_string(i + 1) + "]");
        EXPECT_EQ(Global("gName"), names[i]);
    }
    EXPECT_EQ(Global("gRan"), "nil");

    // The store takes no player beyond the ten: ten names, ten counted.
    for (int i = 4; i < 12; ++i)
        Store().SetUserString("name", TString::Format("P%d", i), i, true);
    // Numbers 4 to 9 each added a player at the list's end and 10 and 11 were refused, so the four
    // names above and six more make ten.
    Players().SetPlayerChoices();
    EXPECT_EQ(Global("gCount"), "10");
    // The table's own length is checked apart from the count passed beside it, since the two could
    // disagree.
    Run("gName = table.getn(gNames)");
    EXPECT_EQ(Global("gName"), "10");
}

TEST_F(Profiles, LoadingASceneSavesTheGameToResumeThere)
{
    Players().CreateNewUser("Ann");
    const std::string saved = Text("SaveFileName", 0).CStr();
    // Making the player may already have written this file; with it gone, finding it later shows
    // that loading the scene saved the game.
    std::filesystem::remove(UserFile(saved));
    Run("scene = { scenarioID = 10004 }");
    std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(State()));
    // Both table handles are owned here, and the scene's, declared second, is released first.
    std::unique_ptr<TLuaTable> scene(globals->GetTable("scene"));
    CGameScenario scenario;
    scenario.Load(TWindowStyle(scene.get()));
    EXPECT_TRUE(UserFileExists(saved));
    EXPECT_EQ(Game().GetResumedActualScreenID(), 10004);
}

}  // namespace
