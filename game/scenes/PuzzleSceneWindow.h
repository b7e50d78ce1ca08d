#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/base/String.h"
#include "core/base/Vector.h"
#include "game/scenes/BoardKeeper.h"
#include "game/scenes/ImageLayer.h"
#include "game/scenes/ItemStates.h"
#include "game/scenes/SceneSkip.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/ScreenTable.h"
#include "game/scenes/SkipButton.h"

// The shape every puzzle window shares. Its skip action is a global script
// function (the window made last owns the name; a call once the window is
// gone does nothing) and the skip hook of its scenario, which the mini-game
// bar and the developer key call. Its skip button, the child "Skip" + word,
// shows 192 ticks after the window arms it, with the button's flash, in
// place of its inactive twin (the same name + "Disabled" unless the puzzle
// names another), and gives way to the twin for good the moment its task
// is done, by the skip or by the player (opened solved, from the start).
// Its charge is kept with the board as both change, across visits and a
// close (the window of the screen opened last keeps both, TBoardKeeper). A
// puzzle whose pieces are found elsewhere offers its skip only once none is
// left to find: a skip never passes over another place's search.
// A puzzle may name the label of its line of what to do, the window "task"
// of its screen (its own child, or one laid over the mini-game bar): from
// its first frame on, and after every step, the line says so once the
// puzzle is solved, in the label + "_done" (a board opened solved, its last
// words over it, says it is done), or goes then, for a puzzle never shown
// solved.
// Its pictures come from image layers of the style; its lists of two-flag
// records are saved in the game state under their keys, restored at Init
// when the save key holds "1".
// A puzzle whose board is no such list keeps it as a text of its own under
// its board keys. Whatever the board, it is written as it changes: each
// tick writes what the events and the step before changed, and the window's
// end what came after.
// Leaving the screen deletes its scenario unless the puzzle keeps it, and
// puts what the player held back on its bar.
class CPuzzleSceneWindow : public CSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CPuzzleSceneWindow, CSceneWindow)

    // What the puzzle is named by: its screen, its skip function and word,
    // its image layers in drawing order, its step's period, how its skip
    // button comes, and whether it loops its scene's background sound "bgeff"
    // from Init on.
    struct TSetup {
        int32_t screenId;
        const char* skipFunction;
        const char* skipWord;
        std::vector<TImageLayerKeys> layers;
        uint32_t tickMs = kTickPeriodMs;
        // The skip button's inactive twin, when it is not the button's name
        // + "Disabled".
        const char* skipTwin = nullptr;
        TVec2 skipFlashFromCorner = TSkipButton::kFlashFromCorner;
        int32_t skipWaitTicks = TSkipButton::kDelayTicks;
        TSkipButton::EEnd skipEnd = TSkipButton::EEnd::kOneFlash;
        // Whether a tick runs the puzzle's own step before the skip button
        // rather than after it.
        bool stepBeforeSkipButton = false;
        bool loopsBackground = false;
        // The progress key that says the puzzle is solved: its skip button
        // goes grey with it, or sooner (IsTaskDone). Null for a puzzle that
        // hides its skip itself.
        const char* solvedKey = nullptr;
        // The label of the line "task"; null for a puzzle without one.
        const char* taskLine = nullptr;
        // Whether the line has its done words (the label + "_done"), or
        // goes once the puzzle is solved: a puzzle that leaves its screen the
        // moment it is solved, or whose end covers the board.
        bool taskLineSaysDone = true;
    };

    // A board the puzzle keeps across visits and a close of the game: the
    // text of its own codec under the text key, and "1" under the save key
    // once the text key holds one.
    struct TBoardKeys {
        const char* saveKey;
        const char* textKey;
    };

    // Binds the skip function and stops the scenario sounds of the previous
    // screen.
    explicit CPuzzleSceneWindow(const TSetup& setup);
    ~CPuzzleSceneWindow() override;

    void Init(TWindowStyle& style) override;
    // The children made, the skip button waits hidden from the first frame.
    void PostCreate(TWindowStyle& style) override;
    // The skip button and (with a scenario) the puzzle's own step, in the
    // puzzle's order, then the scene's. A step that left the screen or ended
    // the tick ends it there.
    bool OnTimer() override;
    // Keeps the point as the last mouse point.
    bool OnMouseMove(const TPoint& point) override;

    // Brings the puzzle to its solved state, so that its own end runs.
    virtual void SkipGame() = 0;

    bool IsSkipArmed() const { return mSkipButton.IsArmed(); }
    // Nothing is left for the skip to do: the puzzle's task is done.
    bool IsSkipRetired() const { return mSkipButton.IsRetired(); }
    int32_t GetSkipCountdown() const { return mSkipButton.Countdown(); }
    // How much of the skip's wait has run, of how much.
    int32_t SkipCharge() const { return mSkipButton.Charge(); }
    int32_t SkipWaitTicks() const { return mSkipButton.WaitTicks(); }
    // The keys the board (and the lists) are kept under, as it stands: what
    // the puzzle writes as its own.
    std::set<std::string> BoardKeys() const;

protected:
    // Init's step for the window's own data, once the scenario is there.
    virtual void InitPuzzle(TWindowStyle&) {}
    // A tick's own work, with a scenario; kLeft or kEnded end the tick.
    virtual EStep StepPuzzle() { return EStep::kStay; }
    // Leaves the screen as every scene does, its skip retired first when its
    // task is done: a puzzle solved and left in one step keeps no charge,
    // neither in the game the next screen saves as it opens nor as this
    // window goes.
    EStep LeaveScreen(const TString& text);
    // The root sprite, then the image layers.
    void DrawContent() override;

    // Opened already solved (the game was left while the puzzle's last words
    // showed), the puzzle says them again on its first tick with a scenario:
    // their close is its one way back. InitPuzzle tells whether it is.
    void SayLastWordsAgainIf(bool solved) { mLastWordsDue = solved && !mBuiltInPreload; }
    // The words a solved puzzle ends with, and whatever goes with them.
    virtual void SayLastWords() {}

    // The player's first move: the skip button's countdown starts, if the
    // skip is offered.
    void ArmSkip();
    // Lists saved under the keys, and the save key that says they were.
    void KeepItemStates(const char* saveKey, std::initializer_list<const char*> keys);
    // The board as it stands, under the keys it is kept by; nothing while
    // the window has laid none (a window never initialised holds no
    // progress to write over the saved).
    virtual TBoardTexts BoardTexts() const { return {}; }
    // Writes what changed of the board (and of the lists, and the skip's
    // charge, none once the task is done) since the window last wrote it,
    // while the window keeps its screen: the kit calls it each tick, and the
    // puzzle's destructor for what came after the last tick (this window's
    // own destructor runs once the puzzle's board is gone).
    void KeepBoard();
    // A newer window of the screen opened while this one stood: what this
    // one laid out beside its board (a bar's offers) is the newer one's.
    bool HandedOver() const { return mKeeper.HandedOver(); }
    // Hands the text kept to the puzzle, which takes it when it fits its
    // board. A text it refuses is told in the log, and the puzzle deals
    // afresh. False when nothing was kept: a new game, a puzzle finished, or
    // a game saved before the puzzle kept its board (an empty text, the
    // key's start).
    static bool RestoreBoard(const TBoardKeys& keys, const std::function<bool(const TString&)>& take);
    // A board kept under its keys: its text, and "1" under the save key.
    static TBoardTexts BoardKept(const TBoardKeys& keys, const TString& text);
    // A finished puzzle is never laid out again: what was kept of it midway
    // would only linger in the saved game.
    static TBoardTexts BoardForgotten(const TBoardKeys& keys);
    // The board kept while the puzzle is unfinished, forgotten once it is
    // finished.
    static TBoardTexts BoardKeptUntilFinished(const TBoardKeys& keys, bool finished, const TString& text);
    // The records of the list, in the order of KeepItemStates; InitPuzzle
    // sizes them before they are restored.
    std::vector<TItemState>& ItemStates(size_t list) { return mItemStates[list].records; }
    // Each tick and once the children are made: the skip button's countdown
    // and which of the button and its twin shows. A puzzle whose skip shows
    // otherwise keeps its own.
    virtual void UpdateSkipButton();
    // The countdown for the button and twin of the look below the holder,
    // and its charge kept as it runs.
    void UpdateSkipButtonIn(TWindow& holder, const TSkipButton::TLook& look);
    // The look of the skip button the setup named.
    const TSkipButton::TLook& SkipLook() const { return mSkipLook; }

    // The countdown for a mini-game's "SkipBtn": the mini-game bar's while
    // the game object holds one, else the window's own, with the flash
    // where most puzzles have it.
    void UpdateBarSkipButton();
    // Shows or hides the window; nothing for null.
    static void SetShown(TWindow* window, bool shown) { TSkipButton::SetShown(window, shown); }
    // Whether the setup's solved key says so; false without one.
    bool IsPuzzleSolved() const;
    // Whether nothing is left for the skip to do: the puzzle solved, or a
    // puzzle that knows before its solved key (an end still playing out)
    // says so.
    virtual bool IsTaskDone() const { return IsPuzzleSolved(); }
    // Whether the skip may run: a puzzle whose pieces the player brings
    // from elsewhere offers it only while none is still to be found there.
    virtual bool IsSkipOffered() const { return true; }

    // The scene the scenario names as the one before it lends the game its
    // settings (hints, the inventory's use); nothing when none is loaded,
    // or for a window a preload built.
    void SelectPreviousScenario() const;

    // Whether the window was made during a preload: it never owned the
    // scene it found.
    bool BuiltInPreload() const { return mBuiltInPreload; }
    // The scenario stays loaded when the window goes until the key is "1",
    // and always for a window a preload built.
    void KeepScenarioUntil(const char* finishedKey) { mKeepsScenario = mBuiltInPreload || !ReadFlag(finishedKey); }

    // A window whose scenario stays loaded when it goes.
    bool mKeepsScenario = false;
    TPoint mLastMousePoint;
    std::vector<TSpritePtr> mLayerSprites;

private:
    // Retires the skip once its task is done, and shows it so.
    void RetireSkipIfDone();
    // The line "task" as the puzzle stands: its label, or once the puzzle is
    // solved its label + "_done", or none.
    void ShowTaskLine();
    // The board's texts with the lists'.
    TBoardTexts KeptTexts() const;

    bool mBuiltInPreload = false;
    bool mLastWordsDue = false;

    struct TItemStateList {
        TString key;
        std::vector<TItemState> records;
    };

    const int32_t mScreenId;
    const uint32_t mTickMs;
    const TSkipButton::TLook mSkipLook;
    const char* const mSolvedKey;
    const char* const mTaskLine;
    const bool mTaskLineSaysDone;
    const bool mStepBeforeSkipButton;
    const bool mLoopsBackground;
    const std::vector<TImageLayerKeys> mLayerKeys;
    TString mSaveKey;
    std::vector<TItemStateList> mItemStates;
    TSkipButton mSkipButton;
    // Opened as a screen, not by a preload, the window keeps its screen's
    // board and skip's charge until a newer window of the screen opens.
    TBoardKeeper mKeeper;
    int32_t mScenarioId = 0;
    TSceneSkip mSkip;
};
