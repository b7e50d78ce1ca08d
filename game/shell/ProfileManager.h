#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "game/shell/ScenarioRecord.h"
#include "game/shell/PlayerFolderGames.h"
#include "game/shell/PlayersMemory.h"

class TPrefs;
struct SavedGame;
struct lua_State;

// The players: up to ten named profiles in the encrypted preference store
// ("user:prefs.dat"), each with its sound, help, cursor and screen settings,
// and the common record's current player and window mode. It selects the
// current player and applies their settings, applies the display mode, makes,
// renames and deletes players, and keeps the progress keys that the saved
// game holds. Every change rewrites the store's file. What cannot be used of
// the players' files (a record that is not whole, a damaged saved game) is
// kept aside, and the player is told of it, and of a save that failed, in a
// text box. Main thread only; reached through GetInstance.
class CProfileManager {
public:
    static constexpr int kMaxPlayers = 10;
    // A player's name holding this, in any case, turns the developer mode on.
    static constexpr const char* kDeveloperAccess = "vexor31_";
    // The characters the new-player page's name field takes (its "length"):
    // no player can have a longer name.
    static constexpr int kMaxNameLength = 16;

    // Opens the store (the "encryptionkey" setting must be set) and holds
    // its players against the saved games in the player folder, at every
    // start: a saved game names its player, so a game no list leads to is
    // taken back as its player (while the list has room), a player whose
    // game the list does not lead to is led to it, and a record damaged in
    // itself is mended by its game (a lost name read from the game, a lost
    // or wrong file name found again by the player's name), or else keeps
    // its player with a new game; one that names nobody, or beyond the ten,
    // is dropped, and one whose game a delete marked, or whose mark the
    // players' memory holds deleted, is gone with it; a twin is kept once.
    // File names match letter for letter; a player's game carries their name
    // and the mark the list keeps for them, and another home's game (a mark
    // this home never made) is never given. Of several games that could be
    // one player's, the one the memory knows is theirs; where nothing tells,
    // none is. No game is removed or written over but a copy a rename left
    // of a game the whole list leads to. A
    // current player who is none becomes the first. A list found damaged is
    // kept aside as it was, and the player is told who is in the list, who
    // came back by their game, who could not be brought back, who starts a
    // new game, and which games are kept as they are and where, each thing
    // that stands told once. A name without a
    // saved-game name in a whole file (a new player cut short) is completed
    // as a new player.
    CProfileManager();
    ~CProfileManager();
    CProfileManager(const CProfileManager&) = delete;
    CProfileManager& operator=(const CProfileManager&) = delete;

    // Null before CreateProfileManager and after DestroyProfileManager.
    static CProfileManager* GetInstance();

    // The eleven script functions of the profiles, in the global table.
    void BindScriptFunctions(lua_State* L);

    // The current player's number (-1: none). Also turns the game object's
    // developer mode on or off by the player's name.
    int32_t GetCurrentUser();
    TString GetCurrentUserName();
    TString GetUserName(int32_t user);
    int32_t GetNumUsers();
    // Whether a player's name compares equal to the name.
    bool IsNameInUse(const TString& name);
    bool IsFullScreen();

    // A new player, made current: sound settings copied from the current
    // player (550, 750 and sound on without one), help on, the game's own
    // cursor, no screen, and a saved-game file name of the name (with the
    // characters that would leave the player folder replaced) and the
    // timer (their game's mark, kept in the list beside it, comes with its
    // first save); the record is written in one go. A game of the folder that
    // names them and no list leads to (one the full list had no room for)
    // is theirs instead, and they are told. Nothing at ten players.
    void CreateNewUser(const TString& name);
    // Deletes the current player and their saved game (the argument is not
    // used), and starts the game afresh; the player before becomes current
    // (their saved game read), or the last one when the first went. Nothing
    // of the deleted player's game is written. The delete is remembered
    // first (their mark, in the players' memory), so that no list put back
    // and no copy of their game left in the folder brings them back; the
    // game is then marked deleted before the list lets go of the player, and
    // removed after it: a program stopped at any step leaves the player whole
    // or wholly gone. Nothing without a current player, or when the delete
    // cannot be remembered or the game cannot be marked.
    void DeleteUser(int32_t unused);
    // The saved game moves to a file of the new name, which the player's
    // record then names: it is copied, the record written, and only then is
    // the old file removed, so that a program stopped at any step leaves the
    // record naming a file that holds the game.
    void ChangeCurrentUserName(const TString& name);
    // Records the player as current and, for a player, applies their sound
    // levels and settings and reads their saved game. The game in play is
    // first written for the player it belongs to, as the close writes it
    // (SaveCurrentUserGame). Nothing for a number at or beyond the player
    // count.
    void SetCurrentUser(int32_t user);

    void ApplySoundLevels();
    // The window mode of the common record, with the mode and margins it
    // implies, then the sound levels.
    void ApplyDisplaySettings();
    // Shows the current player's cursor: the game's own, or the plain one.
    void ApplyCursor();
    // Makes the player's screen actual, and sets their help and cursor.
    void LoadUserSettings(int32_t user);
    // Writes the game object's last screen as the current player's screen.
    void StoreCurrentScreen();
    // Runs "UpdatePlayerChoices(current, count, {names})" in the window
    // script: the first ten names, each a script string literal, and the
    // full count.
    void SetPlayerChoices();
    // Switches between full screen and a window. False when the display
    // refused the switch; the "FullScreenText" toggle of the top modal
    // window is then set to the mode asked for.
    bool ToggleFullScreen();
    void ToggleSoundMute();
    void ToggleHelp();
    void ToggleCursor();
    // The game object's actual screen (not the stored key).
    int32_t GetPlayerCurrScreen();

    // The progress keys that the saved game holds, in order.
    void AddSavedKey(const TString& key) { mSavedKeys.push_back(key); }
    void ClearSavedKeys() { mSavedKeys.clear(); }
    const std::vector<TString>& GetSavedKeys() const { return mSavedKeys; }

    // The saved game of the current player, or of a player: the progress
    // keys with their values, the scenario records, both inventories and
    // the screen to resume at. The file is replaced whole or not at all; a
    // player without a file name is skipped, and so is one whose file name
    // the players' file on the disk does not hold (no list would lead to the
    // game), which is told as a game that cannot be saved.
    void SaveCurrentUserGame();
    void WriteSavedGame(int32_t user);
    // The game object starts the player's game afresh (no scenario loaded,
    // no actual or last screen), then takes what the file holds. Without a
    // file that can be read the player starts a new game of their own: a
    // damaged file is kept aside (and the player told), or, when it cannot be
    // moved, never written over in this run; a file the system refused, or a
    // link at its name that leads to no file, is left as it is, never
    // written over in this run, and the player told why. A game read through
    // a link is told too: the next save keeps the link beside the file it
    // writes in its place.
    void ReadSavedGame(int32_t user);
    // The records of the scenarios' item states between saves, which the
    // saved game fills; the game object gathers them before it drops a
    // scenario, restores a loaded one from them, and forgets them when the
    // game ends. Gathering keeps the records' order and those of scenarios
    // no longer loaded.
    void GatherScenarioStates();
    void RestoreScenarioState(int32_t id);
    void ClearScenarioRecords() { mScenarioRecords.clear(); }
    // The index of the first record of the id, or -1.
    int32_t FindScenarioRecord(int32_t id);
    const std::vector<ScenarioRecord>& GetScenarioRecords() const { return mScenarioRecords; }

    TPrefs& GetPrefs() { return *mPrefs; }

    // A text of the string table the player is to be told: its label and
    // its arguments, quoted for the text markup.
    struct TNotice {
        TString label;
        TString arg1;
        TString arg2;
    };
    // Shows the first notice that waits, in the game's text box, once the
    // game is at rest on a screen (no opening, movie, preload or other text
    // box); each is shown once. True while notices wait.
    bool ShowNextNotice();
    const std::vector<TNotice>& GetNotices() const { return mNotices; }

private:
    // What the start's check of the players finds and does.
    struct TPlayersCheck;
    // Mends the records and the current player's number; the file as it
    // was is kept aside by the save that follows.
    void CheckPlayers();
    // The saved games of the folder that a player may be led to or made of:
    // not those of deleted players (nor their copies), and, once this home
    // knows its marks, not another home's; those are set aside in the check.
    void ReadFolder(TPlayersCheck& check);
    // Whether the player was deleted: their game marked by a delete that
    // was stopped, or their mark (or file) remembered deleted.
    bool IsDeletedRecord(int32_t user, const TPlayersCheck& check);
    // The game the deleted player's record leads to, which their delete was
    // stopped before it reached, is removed once the list lets go of them.
    void FinishDelete(int32_t user, TPlayersCheck& check);
    // Each record of a name (letter for letter) after the first of it: of
    // twins, the one whose game is theirs stays.
    std::vector<bool> TwinRecords(const TPlayersCheck& check);
    // Gives each player without a mark in the list whose game is there its
    // mark, or a new one for a game of an earlier layout, and remembers this
    // home's marks with their players and files; true when the list changed.
    bool RememberMarks(const TPlayersCheck& check);
    // A typeable name without a saved game's name: a new player an earlier
    // version was stopped while making.
    bool IsCutShortNewPlayer(int32_t user);
    enum class ERecordCheck { Whole, Led, Completed, Mended, Dropped };
    // Checks the player's record and mends what a saved game can tell of
    // it.
    ERecordCheck CheckRecord(int32_t user, TPlayersCheck& check);
    // Where the games are that records hold as their players': a game a
    // record names that names another player is not held. Every game
    // another list names is.
    std::set<std::string> HeldLocations(const TPlayersCheck& check);
    // The marks of the games held there or given by the check: a game that
    // carries one is a copy or an older state of that game.
    std::set<std::string> HeldMarks(const TPlayersCheck& check, const std::set<std::string>& held);
    // The games no record holds that could be the named player's (whole
    // ones, or damaged ones while no whole one is), copies of a held game
    // and games written at one moment with another left out; a game of an
    // earlier version that another name gives too is noted as unsure.
    std::vector<const TFolderGame*> GamesOf(const TString& name, const TString& mark, TPlayersCheck& check);
    // Points the player's record at the game that is theirs of those that
    // could be (of their mark, where the list keeps one): the only one, or
    // the one the memory knows; false when there is none, or nothing tells
    // which.
    bool LeadToUnlistedGame(int32_t user, TPlayersCheck& check);
    // Leads the player off the game their record names (another's) to a
    // new game under a name of its own.
    ERecordCheck LeadToNewGame(int32_t user, TPlayersCheck& check);
    // The first player of the list the game names (for one of an earlier
    // version: whose name gives its file name), or -1.
    int32_t ListedPlayerOf(const TFolderGame& game);
    // Each game no list leads to made a player of the list, while there is
    // room, unless its player is in the list already or it is a copy of a
    // game that is; of several that could be one player's, the one saved
    // last.
    void TakeBackUnlistedGames(TPlayersCheck& check);
    // Removes a copy a rename left of a game a whole list leads to: one
    // that holds the same game but for the player's name.
    void RemoveRenamesLeftovers(TPlayersCheck& check);
    // Tells what the check found; saved: whether the list it mended was
    // written.
    // Each standing thing told goes into told.
    void TellCheckedPlayers(const TPlayersCheck& check, bool saved, std::set<std::string>& told);
    // Tells the games of the folder no player is led to, each kept as it
    // is: other games of a listed player, games whose player's name the list
    // cannot hold, and those nothing places.
    void TellGamesKept(const TPlayersCheck& check, std::set<std::string>& told);
    // The game waiting in the folder that a new player of the name takes:
    // of the games no record holds that name them, the only one or the one
    // the memory knows; none when nothing tells which (those games are then
    // in tiedGames).
    std::optional<TFolderGame> WaitingGameOf(const TString& name, std::vector<TString>& tiedGames);
    // Gives the player each value of a new player that their record lacks:
    // the sound settings of the player soundsOf (550, 750 and sound on
    // without them), help on, the game's own cursor, no screen, and a
    // saved-game file name of the name and the timer.
    void CompleteNewPlayer(int32_t user, int32_t soundsOf);
    TString SaveFileNameOf(int32_t user);
    // The mark of the player's game, kept in the list beside its file's name;
    // "" in a list of an earlier layout.
    TString GameMarkOf(int32_t user);
    // Whether the game carries the player's name and, where both have one,
    // their mark.
    bool IsPlayersOwnGame(int32_t user, const TFolderGame& game);
    // A new saved game's file name for the player's name: of the timer, or
    // the first number after it that neither a file of the folder nor a
    // record of the list holds, so that no game is ever written over
    // another's.
    TString FreeSaveFileName(const TString& name);
    // The saved game of the file; false (the file kept aside when it is
    // there) unless it was read.
    bool ReadPlayerGame(int32_t user, SavedGame& saved);
    void KeepSavedGameAside(int32_t user, const TString& path, const TString& error);
    void LeaveRefusedSavedGame(int32_t user, const TString& path, const TString& cause);
    void TellSavedGameLink(int32_t user, const TString& path, const TString& target);
    // A new game for the player just selected, nothing of another's kept.
    void StartNewGame();
    // Rewrites the store's file; a failure is told. False when it was not
    // written.
    bool SaveStore();
    // Writes the memory when it changed, unless nothing may be written in
    // this run (the list refused, the folder another copy's); false when
    // the write failed.
    bool SaveMemory();
    // Whether the player folder is this copy's to read and write: not once
    // another copy of the game holds it.
    bool MayUseFolder();
    // The notice that the game cannot save, and why, once a run.
    void TellSaveFailed(const TString& cause);
    // The saved game's bytes with the player's new name in them; the bytes
    // as they are when they do not read as a saved game.
    std::vector<uint8_t> GameRenamed(const std::vector<uint8_t>& bytes, const TString& name);
    // A mark for a new game, which it keeps across renames.
    static TString NewGameMark();
    // A text of the string table with its arguments; the arguments alone
    // without the text.
    static TString Words(const char* label, const TString& arg1, const TString& arg2 = TString());
    // The names, each quoted for the text markup, joined by commas; beyond
    // the names told, the rest are counted, so that a box holds the words
    // after them.
    static TString NameList(const std::vector<TString>& names);
    // Queues a text of the string table (its label and arguments, already
    // quoted for the text markup), unless it was told in this run.
    void TellPlayer(const char* label, const TString& arg1, const TString& arg2 = TString());
    // Tells what the folder is at the start (games kept, players without
    // one): the items of the list the last start did not tell, each
    // remembered for the next start.
    void TellStanding(std::set<std::string>& told, const char* label, const std::vector<TString>& items,
                      const TString& arg2 = TString(), const std::vector<TString>& keys = {});
    // The items the last start did not tell under the label; all of them go
    // into told. Each item is known by its key where keys are given (a
    // player without a game by their name and file: one made again of the
    // same name is another thing to tell), else by itself.
    std::vector<TString> NotToldBefore(std::set<std::string>& told, const std::string& label,
                                       const std::vector<TString>& items, const std::vector<TString>& keys = {});

    int32_t GetInt(const char* key, int32_t defaultValue, int32_t user);
    // Stored at once, the file rewritten.
    void SetInt(const char* key, int32_t value, int32_t user);
    void SetString(const char* key, const TString& value, int32_t user);
    // The full-screen steps: viewport scale, mode, margins, the screen
    // placed in the middle.
    void ApplyFullScreen();
    // A windowed 1024 x 768 display at the window's place.
    void ApplyWindowed();
    // Sets the custom (1) or plain (0) cursor when its picture exists, and
    // stores the choice; false when the picture is missing.
    bool ShowCursor(int32_t custom);

    std::unique_ptr<TPrefs> mPrefs;
    std::vector<TString> mSavedKeys;
    std::vector<ScenarioRecord> mScenarioRecords;
    TOwnedScriptFunctions mScriptFunctions;
    // Saved games neither read nor written for the rest of the run: refused
    // by the system, or damaged and not movable aside.
    std::set<std::string> mUnwritableFiles;
    // Saved games not written because the players' file does not name them.
    std::set<std::string> mUnnamedGames;
    std::vector<TNotice> mNotices;
    std::set<std::string> mTold;
    bool mSaveFailureTold = false;
    // Held by the task that shows the notices, which ends with the manager.
    std::shared_ptr<CProfileManager*> mLifeToken;
    bool mNoticeTaskStarted = false;
    // Whether the game object holds the current player's game: from the
    // reading of their saved game until another player's is read or they
    // are deleted. Before it (the game's start) the game in play is nobody's,
    // and is never written over a player's saved game.
    bool mCurrentPlayersGameInPlay = false;
    // The mark of the game in play, written with it: the list's for the
    // player, or their file's, or a new one.
    TString mGameMark;
    // What the start remembers beside the list: this home's marks, the
    // deleted ones, what the last start told.
    TPlayersMemory mMemory;
};

// Makes the manager (an earlier one goes first).
void CreateProfileManager();
void DestroyProfileManager();
