#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/base/Vector.h"

class TWindow;

// A scene's skip button: the child of its name below a holder window and
// the child of that name + "Disabled". The twin shows until the skip is
// armed and 192 ticks more; then the button, with one flash of the overlay
// at the button's bottom-right corner moved by an offset as it comes.
class TSkipButton {
public:
    static constexpr int32_t kDelayTicks = 192;
    // Where most scenes flash their skip button, from its bottom-right
    // corner.
    static inline const TVec2 kFlashFromCorner{-35.0f, -23.0f};

    // Back to a new visit: not armed, no countdown.
    void Reset();
    // The countdown starts with the next update.
    void Arm() { mArmed = true; }
    bool IsArmed() const { return mArmed; }
    int32_t Countdown() const { return mCountdown; }

    // One tick: the countdown and which of the two children shows.
    void Update(TWindow& holder, const TString& buttonName, const TVec2& flashFromCorner);

    // Shows or hides the window; nothing for null.
    static void SetShown(TWindow* window, bool shown);

private:
    int32_t mCountdown = 0;
    bool mArmed = false;
};
