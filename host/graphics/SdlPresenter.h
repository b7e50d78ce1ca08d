#pragma once
// The presenter of real runs: what the window shows (the picture the memory
// presenter keeps) is copied into the SDL window of the window system.
// Windowed, the window shows its client area's part of the primary surface;
// full screen, the window covers the desktop and the primary is scaled onto
// it in its own shape, the pointer taken back to the picture's pixels.

#include "host/graphics/MemoryPresenter.h"
#include "host/graphics/SoftAdapter.h"
#include "host/window/SdlWindowSystem.h"

class TSdlPresenter final : public TMemoryPresenter {
public:
    explicit TSdlPresenter(TSdlWindowSystem& windows);

    void SetFullScreen(HWND window, bool fullScreen, int width, int height) override;

protected:
    void Show(HWND window, bool fullScreen, const RECT& changed) override;

private:
    TSdlWindowSystem& mWindows;
    bool mReported = false;
};

// Makes the configured desktop SDL's (when SDL's video runs) and lists its
// size among every adapter's display modes.
void UseSdlDesktop(TSoftDeviceConfig& config);
