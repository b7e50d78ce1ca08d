#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/base/Vector.h"

class TWindow;

// A scene's skip button: a child of a holder window and its inactive twin.
// The twin shows until the skip is armed and the countdown has run; then
// the button, with the overlay's flash at the button's bottom-right corner
// moved by an offset as it comes; and the twin again once the skip is
// retired, as nothing is left to skip. How much of its wait has run is its
// charge, which the saved game keeps for its screen as it keeps the
// screen's board, as it changes: left, or the game closed (whichever save
// the close finds), a skip comes back as charged as it was.
class TSkipButton {
public:
    static constexpr int32_t kDelayTicks = 192;
    // Where most scenes flash their skip button, from its bottom-right
    // corner.
    static inline const TVec2 kFlashFromCorner{-35.0f, -23.0f};
    // Where the temples' puzzles and the Ixtlacoya game flash theirs.
    static inline const TVec2 kTempleFlashFromCorner{-45.0f, -20.0f};

    // How the countdown ends. One flash: the flash and the button on the
    // tick that brings it to 0. Two flashes: the countdown runs on to -1,
    // flashing on the ticks that reach 0 and -1, and the button shows on
    // the tick after; such a pair is left alone unless both children exist.
    enum class EEnd { kOneFlash, kTwoFlashes };

    struct TLook {
        TString button;
        TString disabled;
        TVec2 flashFromCorner = kFlashFromCorner;
        EEnd end = EEnd::kOneFlash;
    };

    // A countdown of that many ticks.
    explicit TSkipButton(int32_t waitTicks = kDelayTicks) : mWait(waitTicks), mCountdown(waitTicks) {}

    // Back to a new visit: not armed, the full countdown waiting, not
    // retired.
    void Reset();
    // The countdown starts with the next update.
    void Arm() { mArmed = true; }
    // Armed with a countdown of its own: a skip that shows its button at
    // once (0), a puzzle finished before that offers it early.
    void ArmWithCountdown(int32_t ticks);
    bool IsArmed() const { return mArmed; }
    // The puzzle is solved: from now on its twin shows, greyed, whatever
    // the countdown, and the charge kept for the screen goes at once, so
    // that no save made while the window stands finds one; a window that
    // does not keep its screen (TBoardKeeper) passes -1 and writes nothing.
    void Retire(int32_t screen);
    bool IsRetired() const { return mRetired; }
    int32_t Countdown() const { return mCountdown; }
    int32_t WaitTicks() const { return mWait; }
    // The ticks of the wait run since the skip was armed (one more than the
    // wait once two flashes have both played); 0 unarmed or retired.
    int32_t Charge() const;

    // On each tick of the window that keeps the screen (TBoardKeeper), at
    // its end and as a newer window of its screen opens over it: an armed
    // skip not retired keeps its charge for the screen, any other keeps
    // none; the others' charges stay (all are lost with a kept text that
    // cannot be read). The game state is written only when that changes
    // it. Nothing without a game state, for a screen of -1, or for a
    // button its window never opened.
    void KeepCharge(int32_t screen) const;
    // At the window's opening, after Reset: a charge kept for the screen
    // arms the skip with that much of its wait run. A kept text that cannot
    // be read is told in the log and keeps no charge.
    void TakeKeptCharge(int32_t screen);

    // One tick: the countdown and which of the two children shows.
    void Update(TWindow& holder, const TLook& look);
    // The button hidden behind its twin, the countdown untouched.
    static void ShowTwin(TWindow& holder, const TLook& look);

    // Shows or hides the window; nothing for null.
    static void SetShown(TWindow* window, bool shown);

private:
    // The button or its twin, the other hidden.
    static void ShowOneOfTwo(TWindow* button, TWindow* disabled, bool buttonShown);
    // One tick of an armed skip's countdown, with its flashes: whether the
    // wait has run.
    bool CountDown(TWindow* button, const TLook& look);
    void Flash(TWindow* button, const TVec2& fromCorner) const;

    const int32_t mWait;
    int32_t mCountdown;
    bool mArmed = false;
    bool mRetired = false;
    bool mOpened = false;
};
