#pragma once
// The display state the platform drives: readiness and restore, the mouse
// image, the cursor, the full-screen state and the display mode. Until the
// display is built this stand-in keeps a plain window of the requested size,
// always ready, and draws no mouse image; its operations are virtual so that
// tests can stand in a display that fails.

#include "host/window/WindowSystem.h"

#include <memory>

class TTexture;

// The rectangle of a drawn mouse image; left is -1 when nothing was drawn.
struct TMouseImageRect {
    int left = -1, top = -1, right = -1, bottom = -1;
};

class TPlatformData {
public:
    explicit TPlatformData(IWindowSystem& windows) : mWindows(windows) {}
    virtual ~TPlatformData() = default;

    virtual bool IsReady() { return true; }
    virtual bool Restore() { return true; }
    // Usable: a device exists and is not lost.
    virtual bool IsUsable() { return IsReady(); }
    // Switches to the low-video-memory mode (once).
    virtual void OutOfVideoMemory() {}
    virtual void ClearLoopState() {}
    virtual TMouseImageRect UpdateMouseImage(int x, int y);
    virtual void OnWindowMoved() {}
    // True when the display set the cursor itself (the window's own is hidden).
    virtual bool ApplyCursor() { return false; }
    virtual void RecordDesktopMode() {}
    virtual void ForgetMouseImage() {}
    virtual void SetMouseImage(std::shared_ptr<TTexture> texture, int hotX, int hotY);
    virtual void ShowSystemCursor(bool shown);
    virtual void ToggleDebugOverlay() {}
    // Whether presenting waits for the vertical blank (the "vsync" setting).
    virtual void SetVSync(bool on) { mVSync = on; }

    // The mouse in game coordinates, from the last point the window reported.
    virtual void OnMouseMove(int clientX, int clientY, float scaleX, float scaleY);
    virtual void GetMousePosition(int& x, int& y);

    // Builds the display for the mode; the stand-in sizes and shows the window.
    virtual bool SetDisplay(HWND window, int width, int height, bool fullScreen, bool hasParent);
    virtual bool IsFullScreen() { return mFullScreen; }
    virtual bool SetFullScreen(bool fullScreen);
    virtual void GetScreenSize(int& width, int& height);

protected:
    IWindowSystem& mWindows;
    HWND mWindow = 0;
    int mWidth = 0, mHeight = 0;
    bool mFullScreen = false;
    bool mVSync = false;
    int mMouseX = 0, mMouseY = 0;
};
