#pragma once

#include "core/base/Vector.h"
#include "core/windows/ModalWindow.h"

// The root modal window "_screen_", beneath every screen and dialog. While
// it is the top modal window it clears the viewport, so that nothing of an
// earlier frame shows where no window draws.
class TScreen : public TModalWindow {
public:
    TScreen();

    static TClassId ClassId();
    TW_WINDOW_CLASS(TScreen, TModalWindow)

    void Draw() override;
    const TVec4& GetClearColour() const { return mClearColour; }
    // Clears whether or not it is the top modal window (a full-screen
    // display wider than the game keeps its margins clear so).
    void SetClearAlways(bool on) { mClearAlways = on; }

private:
    bool mClearAlways = false;
    bool mNeverClear = false;
    TVec4 mClearColour{0, 0, 0, 0};
};
