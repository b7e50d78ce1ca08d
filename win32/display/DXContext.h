#pragma once
// The DirectX device context of the display: the DirectDraw display
// (CDisplay), and on it the Direct3D object, the rendering device and its
// z-buffer. Creation picks the device, checks that it can do what the
// renderer needs, records what it learned of the adapter, turns adapter
// peculiarities into settings and remembers, across attempts, which modes
// failed. It also carries the mouse image (TMouseOverlay) and the mouse
// mutex that keeps the cursor thread away while the display changes.

#include "core/base/String.h"
#include "host/graphics/api/Direct3D.h"
#include "win32/display/Display.h"
#include "win32/display/MouseOverlay.h"
#include "win32/display/MutexLock.h"

class IDisplayPlatform;

class TDXContext {
public:
    TDXContext(IDisplayPlatform& platform, IGraphicsDevice& device);
    virtual ~TDXContext();
    TDXContext(const TDXContext&) = delete;
    TDXContext& operator=(const TDXContext&) = delete;

    // Brings up the display and the device for the window (the client size
    // in game pixels, 32 or 16 bits per pixel, the attempt word of CDisplay).
    bool Create(HWND window, bool fullScreen, int width, int height, int bitsPerPixel, uint32_t attempt);
    // Back to no display; the flags that steer the next attempt stay.
    void Release();
    // Clears the whole viewport (colour 0, depth 1, stencil 0).
    void Clear(uint32_t flags);
    void SetDesktopInfo(int colours, int width, int height);
    // Reads the desktop's size and colour count from the screen.
    void RecordDesktop();

    IDirectDraw7* GetDirectDraw() const { return mDisplay.GetDirectDraw(); }
    IDirect3D7* GetDirect3D() const { return mDirect3D; }
    IDirect3DDevice7* GetDevice() const { return mDevice; }
    IDirectDrawSurface7* GetFrontBuffer() const { return mDisplay.GetFrontBuffer(); }
    IDirectDrawSurface7* GetBackBuffer() const { return mDisplay.GetBackBuffer(); }
    CDisplay& GetDisplay() { return mDisplay; }
    // The display mode as read at the last creation.
    const DDSURFACEDESC2& GetDisplayMode() const { return mDisplayMode; }
    TMouseOverlay& Mouse() { return mMouse; }
    TMouseMutex& MouseMutex() { return mMouseMutex; }
    IDisplayPlatform& Platform() { return mPlatform; }

    // In windowed mode the clipper follows this window when set, else the
    // display window.
    void SetClipperWindow(HWND window) { mClipperWindow = window; }
    int GetDesktopWidth() const { return mDesktopWidth; }
    int GetDesktopHeight() const { return mDesktopHeight; }
    // A desktop of 256 colours or fewer, or one the device found to need a
    // palette: no window can be drawn into.
    bool IsPaletteDesktop() const { return mDesktopColours != -1 || mWindowedNeedsPalette; }
    // Creation failed because the desktop has 16 colours or fewer.
    bool IsPaletteTooSmall() const { return mPaletteTooSmall; }
    // A windowed creation ran out of video memory: windowed is refused.
    bool IsWindowedImpossible() const { return mWindowedImpossible; }
    bool IsHardwareDevice() const { return mHardware; }
    bool HasColourKeyBlits() const { return mColourKeyBlits; }
    // Set for the one adapter whose indexed drawing must be expanded.
    bool ExpandsIndexedDrawing() const { return mExpandIndexedDrawing; }
    // The display was restarted at 16 bits to spare video memory.
    bool IsSixteenBitMode() const { return mSixteenBitMode; }
    // The device refused a 16-bit render target: drawable surfaces are made
    // at 32 bits from then on.
    bool DoSixteenBitTargetsFail() const { return mSixteenBitTargetsFail; }
    void SetSixteenBitTargetsFail() { mSixteenBitTargetsFail = true; }
    const TString& GetDeviceReport() const { return mDeviceReport; }
    // The chosen 3D device as it was listed.
    const D3DDEVICEDESC7& GetDeviceDesc() const { return mDeviceDesc; }

private:
    struct TDeviceChoice;
    static HRESULT ChooseDevice(char* description, char* name, D3DDEVICEDESC7* desc, void* context);
    static HRESULT ChooseZBuffer(DDPIXELFORMAT* format, void* context);
    bool CreateDevice(HWND window, bool fullScreen, int width, int height, int bitsPerPixel, uint32_t attempt);
    void ReportDevice(const DDDEVICEIDENTIFIER2& identifier);

    IDisplayPlatform& mPlatform;
    IGraphicsDevice& mGraphics;
    TMouseMutex mMouseMutex;
    TString mDeviceReport;
    HWND mClipperWindow = 0;
    CDisplay mDisplay;
    IDirect3D7* mDirect3D = nullptr;
    IDirect3DDevice7* mDevice = nullptr;
    D3DDEVICEDESC7 mDeviceDesc;
    DDSURFACEDESC2 mDisplayMode;
    DDPIXELFORMAT mZBufferFormat;
    bool mHardware = false;
    bool mPaletteTooSmall = false;
    bool mWindowedImpossible = false;
    bool mBackBufferInVideoMemory = false;
    bool mColourKeyBlits = true;
    bool mWindowedNeedsPalette = false;
    bool mExpandIndexedDrawing = false;
    bool mSixteenBitMode = false;
    bool mSixteenBitTargetsFail = false;
    int mDesktopColours = -1;
    int mDesktopWidth = 0, mDesktopHeight = 0;
    TMouseOverlay mMouse;
};
