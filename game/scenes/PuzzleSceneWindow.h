#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/base/String.h"
#include "core/base/Vector.h"
#include "game/scenes/ImageLayer.h"
#include "game/scenes/ItemStates.h"
#include "game/scenes/SceneSkip.h"
#include "game/scenes/SceneWindow.h"
#include "game/scenes/SkipButton.h"

// The shape every puzzle window shares. Its skip action is a global script
// function (the window made last owns the name; a call once the window is
// gone does nothing) and the skip hook of its scenario, which the mini-game
// bar and the developer key call. Its skip button, the child "Skip" + word,
// shows 192 ticks after the window arms it, with one button flash, in place
// of the child of the same name + "Disabled". Its pictures come from image
// layers of the style; its lists of two-flag records are saved in the game
// state under their keys, restored at Init when the save key holds "1".
// Leaving the screen deletes its scenario unless the puzzle keeps it.
class CPuzzleSceneWindow : public CSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CPuzzleSceneWindow, CSceneWindow)

    // What the puzzle is named by: its screen, its skip function and word,
    // its image layers in drawing order, its step's period, and whether it
    // loops its scene's background sound "bgeff" from Init on.
    struct TSetup {
        int32_t screenId;
        const char* skipFunction;
        const char* skipWord;
        std::vector<TImageLayerKeys> layers;
        uint32_t tickMs = kTickPeriodMs;
        bool loopsBackground = false;
    };

    // Binds the skip function and stops the scenario sounds of the previous
    // screen.
    explicit CPuzzleSceneWindow(const TSetup& setup);
    ~CPuzzleSceneWindow() override;

    void Init(TWindowStyle& style) override;
    // The children made, the skip button waits hidden from the first frame.
    void PostCreate(TWindowStyle& style) override;
    // The skip button, then (with a scenario) the puzzle's own step and the
    // scene's.
    bool OnTimer() override;
    // Keeps the point as the last mouse point.
    bool OnMouseMove(const TPoint& point) override;

    // Brings the puzzle to its solved state, so that its own end runs.
    virtual void SkipGame() = 0;

    bool IsSkipArmed() const { return mSkipButton.IsArmed(); }
    int32_t GetSkipCountdown() const { return mSkipButton.Countdown(); }

protected:
    // Init's step for the window's own data, once the scenario is there.
    virtual void InitPuzzle(TWindowStyle&) {}
    // A tick's own work, with a scenario.
    virtual EStep StepPuzzle() { return EStep::kStay; }
    // The root sprite, then the image layers.
    void DrawContent() override;

    // The player's first move: the skip button's countdown starts.
    void ArmSkip() { mSkipButton.Arm(); }
    // Lists saved under the keys, and the save key that says they were.
    void KeepItemStates(const char* saveKey, std::initializer_list<const char*> keys);
    // The records of the list, in the order of KeepItemStates; InitPuzzle
    // sizes them before they are restored.
    std::vector<TItemState>& ItemStates(size_t list) { return mItemStates[list].records; }
    // Each tick and once the children are made: the skip button's countdown
    // and which of the button and its "Disabled" twin shows. A puzzle whose
    // skip shows otherwise keeps its own.
    virtual void UpdateSkipButton();
    // The countdown for the button of the name below the holder and its
    // "Disabled" twin: the twin until the skip is armed and 192 ticks more,
    // the button after, with one flash of the overlay at the button's
    // bottom-right corner moved by the offset as it comes.
    void UpdateSkipButtonIn(TWindow& holder, const TString& buttonName, const TVec2& flashFromCorner)
    {
        mSkipButton.Update(holder, buttonName, flashFromCorner);
    }
    // Where most puzzles flash their skip button, from its bottom-right
    // corner.
    static inline const TVec2 kSkipFlashFromCorner = TSkipButton::kFlashFromCorner;

    // The countdown for a mini-game's "SkipBtn": the mini-game bar's while
    // the game object holds one, else the window's own, with the flash
    // where most puzzles have it.
    void UpdateBarSkipButton();
    // Shows or hides the window; nothing for null.
    static void SetShown(TWindow* window, bool shown) { TSkipButton::SetShown(window, shown); }

    // Whether the window was made during a preload: it never owned the
    // scene it found.
    bool BuiltInPreload() const { return mBuiltInPreload; }
    // The scenario stays loaded when the window goes until the key is "1",
    // and always for a window a preload built.
    void KeepScenarioUntil(const char* finishedKey) { mKeepsScenario = mBuiltInPreload || ReadKey(finishedKey) != "1"; }

    // A window whose scenario stays loaded when it goes.
    bool mKeepsScenario = false;
    TPoint mLastMousePoint;
    std::vector<TSpritePtr> mLayerSprites;

private:
    bool mBuiltInPreload = false;

    struct TItemStateList {
        TString key;
        std::vector<TItemState> records;
    };

    const int32_t mScreenId;
    const uint32_t mTickMs;
    const bool mLoopsBackground;
    const TString mSkipButtonName;
    const std::vector<TImageLayerKeys> mLayerKeys;
    TString mSaveKey;
    std::vector<TItemStateList> mItemStates;
    TSkipButton mSkipButton;
    int32_t mScenarioId = 0;
    TSceneSkip mSkip;
};
