#pragma once
// What the platform asks of the display: building the display mode, its
// readiness and restore, the mouse image and the cursor. TPlatformData is
// the display; tests stand in displays of their own.

#include <memory>

class TTexture;
class TTextureData;

// The rectangle of a drawn mouse image; left is -1 when nothing was drawn.
struct TMouseImageRect {
    int left = -1, top = -1, right = -1, bottom = -1;
};

class IPlatformDisplay {
public:
    virtual ~IPlatformDisplay() = default;

    // Builds the display (width x height of the game, windowed or full
    // screen); child: the window lives in an external parent window.
    virtual void SetDisplay(int width, int height, bool fullScreen, bool force, bool quiet, bool child) = 0;
    // Switches the mode at the current size; false when windowed is refused.
    virtual bool SetFullScreen(bool fullScreen) = 0;
    virtual bool IsFullScreen() = 0;
    virtual void GetDisplayMode(int& width, int& height, bool& fullScreen) = 0;

    // A display was built and is not broken.
    virtual bool IsReady() = 0;
    // Restores lost surfaces and assets, or rebuilds the display.
    virtual void Restore() = 0;
    // The device exists and is not broken (a missing one marks it broken).
    virtual bool IsDeviceValid() = 0;
    // Switches to the low-video-memory mode (once).
    virtual void OutOfVideoMemory() = 0;
    // Frames begun since the display was built count from 0 again.
    virtual void ClearLoopState() = 0;
    virtual void RecordDesktopMode() = 0;
    virtual void SetVSync(bool on) = 0;
    // A texture's device image for this display.
    virtual TTextureData* CreateTextureData() = 0;
    // The renderer's debug overlay (Alt+F1).
    virtual void ToggleDebugOverlay() = 0;
    // Calibrates 2D drawing on the display just set; nothing by default.
    virtual void ProbeRenderTargets() {}

    // Draws the mouse image at the point (game coordinates); (-1, -1): at the
    // pointer's position, as the cursor thread asks.
    virtual TMouseImageRect UpdateMouseImage(int x, int y) = 0;
    // The mouse in game coordinates.
    virtual void GetMousePosition(int& x, int& y) = 0;
    virtual void OnWindowMoved() = 0;
    // Sets the pointer over the window: the hardware cursor when shown, else
    // none (the mouse image is drawn instead); true when it set one.
    virtual bool ApplyCursor(bool shown) = 0;
    // Forgets the drawn image (the pointer left the window).
    virtual void InvalidateMouseImage() = 0;
    // Cursor slot 0 (the normal image) or 1 (the second, with alpha).
    virtual void SetMouseImage(std::shared_ptr<TTexture> texture, int hotX, int hotY, int slot) = 0;
    // Shows or hides the mouse image (the system cursor of the game).
    virtual void SetHardwareCursor(bool shown) = 0;
    // Forgets where the mouse image was drawn (a movie drew over it).
    virtual void ResetMouseImage() = 0;

    // Makes a window over a full-screen display visible (a movie's).
    virtual void FlipToGdiSurface() = 0;
};
