#pragma once

#include "core/base/Vector.h"
#include "core/windows/ModalWindow.h"

// The root modal window "_screen_", beneath every screen and dialog. It
// clears the viewport whenever it is drawn, which the manager does while no
// opaque screen-sized window covers it, so that nothing of an earlier frame
// shows where no window draws: a screen whose picture could not be read
// shows the clear colour there, not the screen before it.
class TScreen : public TModalWindow {
public:
    TScreen();

    static TClassId ClassId();
    TW_WINDOW_CLASS(TScreen, TModalWindow)

    void Draw() override;
    const TVec4& GetClearColour() const { return mClearColour; }
    // Off: clears only while it is the top modal window.
    void SetClearAlways(bool on) { mClearAlways = on; }

private:
    bool mClearAlways = true;
    bool mNeverClear = false;
    // Opaque black: the fill is blended as any draw is, and must cover what
    // the last frame left.
    TVec4 mClearColour{0, 0, 0, 1};
};
