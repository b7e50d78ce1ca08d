#pragma once

#include <array>
#include <cstdint>

#include "core/base/Rect.h"
#include "core/runtime/PlatformEvent.h"

class TPlatform;

// The game's event loop: one platform event per pass, until the quit event.
// The loop itself takes the close request (the save-and-quit script, or a
// quit when that script cannot run), the
// activation changes (while inactive no event reaches the windows) and the
// window-mode toggles; every event but quit then goes to the developer keys
// and, while the game is active, to the window manager.
class CEventLoop {
public:
    explicit CEventLoop(TPlatform& platform) : mPlatform(platform) {}

    // Until the quit event.
    void Run();
    // One event; false for the quit event.
    bool Dispatch(const TPlatformEvent& event);

    // The margins of a display of the size around the game picture, with
    // the extra width and height beyond 1024 x 768: left, top, right, bottom.
    static std::array<TRect, 4> BorderRects(int32_t width, int32_t height, int32_t extraWidth, int32_t extraHeight);

private:
    // Blacks out the margins of a wide full-screen display, at most once per
    // drawing period.
    void FillBorders();

    TPlatform& mPlatform;
    uint32_t mLastBorderFill = 0;
};
