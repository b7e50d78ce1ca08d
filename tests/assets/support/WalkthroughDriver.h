#pragma once
// The game played through its screens as a player plays them, on the
// headless playthrough: steps by name (pick an item, use an item on a
// place, close a dialog, travel by the map, solve a puzzle), each sent as
// input through the window system at points found from the loaded scene
// data. At every change to a scene's screen the driver closes the run as
// the window's close box does (which saves the player's game), starts a new
// one on the same player folder, resumes from the main menu and checks that
// the game's state (see GameStateSnapshot) came back unchanged, then goes
// on (a map is no place the game resumes at). No step skips,
// uses a developer key or sets the game's state by script.
//
// A leg starts from a prepared game (StartFrom): a player made through the
// main menu and a saved game written for them that resumes at a screen.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Rect.h"
#include "game/shell/SavedGameFile.h"
#include "tests/assets/support/PlaythroughFixture.h"
#include "tests/assets/support/PreparedGame.h"

class CGameScenario;
class CProfileManager;
class TModalWindow;
class WalkthroughDriver;

// The way through one puzzle screen, which the puzzle's own issue writes:
// it solves the puzzle on screen through the driver's input, as a player
// would. True once it is solved.
class IPuzzlePlayer {
public:
    virtual ~IPuzzlePlayer() = default;
    virtual bool Solve(WalkthroughDriver& driver) = 0;
};

// A table row's way to make its puzzle's player when its test runs.
template <class TPlayer> std::unique_ptr<IPuzzlePlayer> NewPlayer() { return std::make_unique<TPlayer>(); }

// Whether the running game's inventory holds the item: a resume runs a new
// game object.
bool Carries(const char* name);

class WalkthroughDriver : public PlaythroughFixture {
public:
    // The moments of play where a player may walk away: a screen just
    // arrived on and settled, words open over it (before their close), an
    // item or a puzzle's prize in flight, a puzzle half solved.
    enum class EMoment { Arrival, WordsOpen, Flight, PuzzleHalfSolved };
    // What a puzzle player needs of the driver.
    // A click as the fixture sends it; while a puzzle is being solved, its
    // third click is the moment a puzzle stands half solved. A player that
    // takes over a click of a step (to stop a change at one of its frames)
    // overrides it.
    virtual void Click(int x, int y);
    // A click on the point after the pointer went there, as a player
    // clicks, each with the passes the game takes to see it.
    void ClickAt(const TPoint& point);
    using PlaythroughFixture::MoveMouse;
    using PlaythroughFixture::Passes;
    using PlaythroughFixture::ShownWindowOfKind;
    using PlaythroughFixture::Until;
    CGameScenario* Scenario();
    // Closes the dialog on top (turning its pages) with the clicks its
    // script offers.
    void CloseDialog();
    // Closes every dialog over the screen, one after the other.
    void CloseDialogs();
    // Waits for a dialog over the screen; false when none came.
    bool WaitForDialog(uint32_t budgetMs = 5000);
    // Takes the carried thing in hand with a click on its slot of the
    // inventory bar, the bar scrolled to it a row at a time as a player does
    // with its arrows; false when it is not in hand after the click.
    bool TakeFromTheBar(const std::string& name);
    // The point of the inventory bar's slot of the carried thing at the
    // index, the bar scrolled to it a row at a time with its arrows; none
    // without a bar or when no scrolling brings it into view.
    std::optional<TPoint> BarSlotInView(size_t index);
    // Closes the dialog on top as a player reads it, the screen's change
    // left to the caller.
    void CloseTopDialog();
    // The progress key's value in the saved game; "(none)" when it holds
    // no such key.
    static std::string SavedKey(const SavedGame& saved, const std::string& key);

protected:
    // Called at each moment on the screen it happens on, with what it is
    // about (the words' text; empty otherwise); a test that interrupts play
    // there does it here.
    virtual void AtMoment(EMoment /*moment*/, const std::string& /*what*/) {}
    // Called once the words on top closed at the player's click, before
    // anything else is played: what their close set is set.
    virtual void WordsRead() {}

    // Makes the player through the main menu's new-player page, writes
    // their saved game, and resumes it.
    void StartFrom(const TPreparedGame& game);
    // As StartFrom, up to the main menu of a new run: nothing clicked there.
    void PrepareGame(const TPreparedGame& game);
    // The same player's game prepared anew over their first save, a run
    // running closed first, and resumed as StartFrom resumes it.
    void StartAgainFrom(const TPreparedGame& game);
    // The game closed as the window's close box closes it (which saves it),
    // its saved game then changed to resume at another screen, as a game
    // left there would, those keys set over the saved ones, and resumed
    // from the main menu of a new run: the rest of what was played is kept,
    // scenes and all. What is given is done on the main menu before the
    // Resume.
    void ResumeElsewhere(int32_t screen, const TKeys& keys = {}, const std::function<void()>& onTheMenu = {});
    // Makes the player as StartFrom does and plays a new game from the main
    // menu: the story's pictures clicked through to the chapter map, whose
    // letter text is read.
    void StartNewGame(const std::string& player);
    // As StartNewGame, up to the main menu of a new run: nothing clicked
    // there.
    void PrepareNewGame(const std::string& player);

    // Steps. Each waits for what it started, closes the dialogs that come
    // up, and follows a change of screen.
    //
    // The solver's next click on the item list page, then a player's pause;
    // false when no listed item can be clicked now.
    bool Pick();
    // Picks until every item the scene asks for is found (or, given a
    // count, that many); a failure naming the item and the scene when one
    // cannot be clicked.
    void PlayHunt(int32_t found = -1);
    // The whole hunt, then the change of screen its last words lead to.
    void PlayHuntToItsWayOn();
    // Takes the inventory item in hand with a click on its slot of the bar.
    void TakeInHand(const std::string& item);
    // Takes the inventory item in hand and clicks the scene's place of the
    // name with it, or the open box item of the name.
    void UseItemOn(const std::string& item, const std::string& place);
    // As UseItemOn up to the click: the item in hand, the point its click
    // would use it at; none, with a failure, without either.
    std::optional<TPoint> AimItemAt(const std::string& item, const std::string& place);
    // Opens the travel map from the HUD's "OpenMap" (unless the screen is
    // the map) and clicks the place of the screen; a place of the chapter
    // map is clicked on the chapter map shown. A place may lead on by
    // itself to another screen (a room whose search is done to its puzzle):
    // arriving there ends the travel too.
    void Travel(int32_t screen, int32_t orLeadsOnTo = 0);
    // Clicks the scene's place (a way to another screen) and follows the
    // change of screen.
    void EnterPlace(const std::string& place);
    // Plays the puzzle on screen to its end and follows where it leads;
    // whether it was solved.
    bool SolvePuzzle(IPuzzlePlayer& puzzle);
    // What the driver does at a change of screen, here: the game closed as
    // the window's close box closes it (which saves it), a new run on the
    // same player folder resumed from the main menu, its state compared with
    // the one left: the progress keys as the close saved them (the screen's
    // windows store their own as they go), the mini-game bar as saved and
    // read back (a window's own offers there are made anew on each visit),
    // the rest as the game held it.
    void SaveAndResume();
    // Off, a change of screen is followed without the save and the resume,
    // so that a test plays on in one run as a player does.
    void ResumeAtScreenChanges(bool on) { mResumeAtScreenChanges = on; }
    // The player's saved game as the file holds it now.
    SavedGame SavedGameOnDisk();

    CProfileManager& Profiles();
    // The players' names, in the order of the players' list.
    std::vector<std::string> PlayerNames();
    // The player folder's own files (a link is none) but the store (and
    // what is kept of it), the players' memory and the logs, by name: the
    // players' saved games.
    std::map<std::string, std::vector<uint8_t>> SavedGames();

    // Waits until the screen changes by itself (a door that swings open and
    // leads on, a puzzle's closing story), closing the dialogs that come up
    // on the way, then follows it; a failure naming the screen when it does
    // not.
    void AwaitScreenChange(uint32_t budgetMs = 5000);
    // A move that led back to the screen, which then changes by itself (a
    // small altar solved, back at its temple): the first screen the driver
    // came to is that one, and its change has come, as the driver settled
    // on it or after.
    void AwaitChangeOfScreenComeBackTo(int32_t screen);
    // The texts of the dialogs closed so far, in order (a text box's whole
    // text; the window's name for another dialog).
    const std::vector<std::string>& ClosedDialogs() const { return mClosedDialogs; }
    // The text of a string table label, as a text box shows it (with its
    // arguments, when given).
    static std::string StringText(const std::string& label, const std::string& arg1 = "", const std::string& arg2 = "");
    // How many dialogs showing the label's text were closed so far.
    int Shown(const std::string& label);
    // The label's words over the screen, with their arguments, left open;
    // false when they did not come.
    bool WordsOpen(const std::string& label, const std::string& arg1 = "", const std::string& arg2 = "",
                   uint32_t budgetMs = 5000);
    // No script failure nor content the game could not load in the log.
    void ExpectNoProblems();
    // The screen the driver last settled on.
    int32_t Screen() const { return mScreen; }
    // How many times the game was resumed after a change of screen.
    int ResumeCount() const { return mResumes; }

    // The game closed as the window's close box closes it (which saves it)
    // and started again on the same player folder, up to its main menu: what
    // a player finds who comes back to the game.
    void CloseAndStartAgain();
    // The opening's pictures clicked through to the main menu, faded in.
    void ReachMainMenu();
    // Clicks on through the opening's pictures until the main menu shows;
    // false when it never did.
    bool ClickOnToTheMainMenu();
    void ClickMenuButton(const std::string& name);
    // "Resume" on the main menu, until the screen's scene is on top.
    void ResumeAt(int32_t screen);
    // The modal window the screen's scene or map lives in; null elsewhere
    // (the main menu).
    TModalWindow* ScreenModal();
    // The top modal window over the screen's: a dialog, or the travel map
    // opened over a scene.
    TModalWindow* Dialog();
    // The modal windows over the top one that shows a scene or a map: the
    // boxes of words over the screen, the top first.
    std::vector<TModalWindow*> BoxesOverTheScreen();
    // After a step: a new screen is settled on and, for a scene, saved,
    // resumed and compared (unless ResumeAtScreenChanges is off).
    void FollowScreenChange();
    // Waits until the screen's scene stays on top with nothing in flight,
    // closing the dialogs that come up.
    void Settle();
    // Forgets the screen settled on, so that the next FollowScreenChange
    // settles on whatever screen the game shows.
    void ForgetScreen() { mScreen = -1; }
    // The new game's progress keys, as its first run saved them.
    const std::vector<std::pair<TString, TString>>& NewGameKeys() const { return mNewGameKeys; }

    // The window's centre on screen.
    static TPoint CentreOf(const TRect& rect);

    // How the running game differs from the prepared one that a later leg
    // starts from: its screen, each progress key against the prepared value
    // or a new game's, its inventory's names, pictures and actions; one line each,
    // empty when it is that game.
    std::string DifferenceFrom(const TPreparedGame& game) const;

private:
    // Until the scene of the screen (or of the other one named) shows.
    void WaitForScreen(int32_t screen, int32_t orScreen = 0);
    // The new player made through the main menu in a run of its own; the
    // name of its saved game's file.
    std::string MakeNewPlayer(const std::string& player);
    // The saved game of the file, its keys kept as a new game's.
    void ReadSavedGame(const std::string& file, SavedGame& saved);
    void WritePreparedSavedGame(const std::string& file, const TPreparedGame& game);
    void WriteSavedGame(const std::string& file, const SavedGame& saved);
    // The keys set over those of the saved game, each one it holds.
    static void SetKeys(SavedGame& saved, const TKeys& keys);

    int32_t mScreen = -1;
    std::vector<int32_t> mFollowed;
    int mResumes = 0;
    bool mResumeAtScreenChanges = true;
    // The file of the player's saved game, in the player folder.
    std::string mSaveFile;
    // The clicks sent while a puzzle is being solved; -1 outside one.
    int mPuzzleClicks = -1;
    // A new game's progress keys, as the prepared game's first run saved them.
    std::vector<std::pair<TString, TString>> mNewGameKeys;
    // That first save whole, which each prepared game is written over.
    SavedGame mNewGameSave;
    std::vector<std::string> mClosedDialogs;
};
