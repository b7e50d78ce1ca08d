#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/windows/Window.h"
#include "core/windows/widgets/Button.h"

// What every box over a screen (a words box, a help card, the notes, a
// picture shown) shares, laid over it by its script as its last window
// ("BoxGuard"): for the box's first half second nothing reaches it, no
// click wherever it lands and no key, so that what a player was doing at
// what came before (an opening skipped, a search) does not close it
// unread; the pointer is not shown to its buttons meanwhile either. Then
// Enter and Escape press the box's button ("button", by name). A click on
// the plate (the window "plate"; a box without one is all beside) goes on
// to the windows there. A click beside the plate is taken and does
// nothing: a box that opened by itself closes only at its button or its
// keys, never at a click the player meant for the scene behind it. Only a
// box that answers the player's own click ("beside" true) takes a click
// beside as a press of its button. The guard spans the whole screen unless
// its style gives it a place.
//
// The keys are judged as they come, not when the button's command runs: a
// command may wait in the window script's queue past the half second.
class CBoxGuard : public TWindow, public IButton {
public:
    static constexpr uint32_t kSettleMilliseconds = 500;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CBoxGuard, TWindow)

    void Init(TWindowStyle& style) override;

    // The box's first half second is over.
    bool IsSettled() const;

    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // Hovering is the business of the windows behind.
    bool OnMouseHover(const TPoint&) override { return false; }

    // The box's default and cancel button, which its modal window finds for
    // Enter and Escape: once settled, the box's button is pressed; before,
    // the key is taken and nothing happens.
    uint32_t GetOptions() const override { return kDefaultOption | kCancelOption; }
    bool DoCommand() override;
    bool Press() override { return DoCommand(); }

private:
    bool IsOnPlate(const TPoint& point) const;
    void PressButton();

    TString mButtonName;
    TString mPlateName;
    bool mBesidePresses = false;
    uint32_t mOpenedAt = 0;
    // A press came too soon: its release is ignored too.
    bool mPressIgnored = false;
    // A press beside the plate, which its release in turn completes.
    bool mPressedBeside = false;
};
