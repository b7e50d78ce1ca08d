#pragma once
// The DirectDraw object of the display and the two surfaces frames are drawn
// into and shown from: full screen, a flipping primary surface with one back
// buffer; windowed, a primary surface clipped to the window and an
// off-screen back buffer blitted onto the window's client area. It sets the
// cooperative level and the display mode, fits the window in windowed mode,
// makes further surfaces, presents frames and keeps the window's rectangle
// in screen coordinates.

#include "host/graphics/api/GraphicsDevice.h"
#include "host/window/WindowSystem.h"
#include "win32/display/Surface.h"

#include <memory>

class CDisplay {
public:
    // Bits of the attempt word of the two creations; its high 16 bits are
    // the index of the display device (0: the default one).
    static constexpr uint32_t kKeepWindow = 0x2;     // leave the window's style, size and place alone
    static constexpr uint32_t kAntialiasHint = 0x4;  // the surface Direct3D draws into asks for antialiasing

    CDisplay(IGraphicsDevice& device, IWindowSystem& windows) : mDevice(device), mWindows(windows) {}
    ~CDisplay() { DestroyObjects(); }
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // Tries the display devices in turn, from the attempt's index on.
    HRESULT CreateFullScreenDisplay(HWND window, int width, int height, int bitsPerPixel, uint32_t attempt);
    // clipWindow 0 clips to the window itself.
    HRESULT CreateWindowedDisplay(HWND window, HWND clipWindow, int width, int height, bool backBufferInVideoMemory,
                                  uint32_t attempt);
    // A further surface of the size (the display mode's format and an
    // off-screen surface unless given); out is empty after a failure.
    HRESULT CreateSurface(std::unique_ptr<CSurface>& out, int width, int height, const DDPIXELFORMAT* format,
                          const DDSCAPS2* caps);
    // Shows the back buffer; a lost surface is restored and its loss answered.
    HRESULT Present();
    HRESULT UpdateBounds();
    // A restore leaves leftovers in the buffers, which a frame drawn over
    // what the back buffer holds (a fade) would show: the back buffer is
    // cleared at once and, full screen, the front one after the flip that
    // makes it the back one, so that the screen never shows black meanwhile.
    void ClearLeftovers();
    HRESULT RestoreDisplayMode();
    HRESULT DestroyObjects();

    IDirectDraw7* GetDirectDraw() const { return mDirectDraw; }
    IDirectDrawSurface7* GetFrontBuffer() const { return mFront; }
    IDirectDrawSurface7* GetBackBuffer() const { return mBack; }
    bool IsWindowed() const { return mWindowed; }
    // The client area in screen coordinates (windowed), the screen (full screen).
    const RECT& GetWindowRect() const { return mWindowRect; }
    HWND GetWindow() const { return mWindow; }

private:
    HRESULT CreateOnDevice(const GUID* guid, HWND window, int width, int height, int bitsPerPixel, uint32_t flags);
    HRESULT CreatePrimaryWithBackBuffer(uint32_t caps2);
    int ChooseDepth(int width, int height, int bitsPerPixel);
    void FitWindow(HWND window, int width, int height);
    uint32_t CooperativeFlags(uint32_t level) const;
    static void FillBlack(IDirectDrawSurface7* surface);
    // Records the display made and clears its buffers to black.
    void Finish(HWND window, bool windowed);

    IGraphicsDevice& mDevice;
    IWindowSystem& mWindows;
    IDirectDraw7* mDirectDraw = nullptr;
    IDirectDrawSurface7* mFront = nullptr;
    IDirectDrawSurface7* mBack = nullptr;
    HWND mWindow = 0;
    RECT mWindowRect;
    bool mWindowed = false;
    bool mCreatedOnce = false;
    // Full screen after a restore, until the next flip.
    bool mFrontHoldsLeftovers = false;
};
