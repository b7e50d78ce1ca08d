/*
 * Makes the DirectDraw object, sets how it shares the screen, creates the front and back surfaces
 * and shows finished frames by flip or blit. Both creations first destroy the previous display and
 * end in Finish, which records the window and the mode that UpdateBounds and Present branch on. A
 * creation that fails midway leaves what it made in the members, to be released by the next
 * DestroyObjects. The screen rectangle is cached, so windowed it must be refreshed with
 * UpdateBounds after the window moves, before the next Present.
 */
#include "win32/display/Display.h"

#include "core/base/Log.h"
#include "core/settings/Config.h"
#include "win32/display/DxError.h"

#include <algorithm>

namespace {

constexpr char kSource[] = "ddutil";
constexpr char kIncompatible[] =
    "Sorry, but this product isn't compatible with your display. Try using a different display (for instance, the "
    "main display in your laptop), if you have the option.";
// Below this much free video memory a full-screen display runs at 16 bits.
constexpr uint32_t kDeepModeVideoMemory = 16u << 20;

// Device n of the list (counting from 0, the primary first); only devices
// listed with a GUID can be taken.
struct TDeviceSearch {
    int counter = 0;
    GUID guid;
    bool found = false;
};

int TakeDevice(GUID* guid, char*, char*, void* context, void*)
{
    auto& search = *static_cast<TDeviceSearch*>(context);
    // With counter 1 the first entry brings it to 0 and is passed over, the second brings it to -1
    // and is taken. An entry without a GUID at that place is skipped, and the next one that has a
    // GUID is taken instead.
    if (--search.counter >= 0 || !guid)
        return DDENUMRET_OK;
    search.guid = *guid;
    search.found = true;
    return DDENUMRET_CANCEL;
}

// The depth of the mode of this size: the asked one when listed, else a
// 16-bit one, else the first listed (of at least 15 bits).
struct TDepthSearch {
    uint32_t width = 0, height = 0;
    int asked = 0;
    int chosen = 0;
};

HRESULT ChooseMode(DDSURFACEDESC2* mode, void* context)
{
    auto& search = *static_cast<TDepthSearch*>(context);
    int bits = static_cast<int>(mode->ddpfPixelFormat.dwRGBBitCount);
    if (bits < 15 || mode->dwWidth != search.width || mode->dwHeight != search.height)
        return DDENUMRET_OK;
    if (bits == search.asked) {
        search.chosen = bits;
        return DDENUMRET_CANCEL;
    }
    // Asked for 32 with 24 and 16 listed, 24 is taken first and 16 then replaces it; a 24 listed
    // after the 16 changes nothing. An exact match ends the search at once.
    if (!search.chosen || bits == 16)
        search.chosen = bits;
    return DDENUMRET_OK;
}

}  // namespace

uint32_t CDisplay::CooperativeFlags(uint32_t level) const
{
    // The flag makes Direct3D keep the calling thread's floating-point precision instead of
    // lowering it to single.
    return level | (IsEnabled("fpuprecision") ? DDSCL_FPUPRESERVE : 0);
}

HRESULT CDisplay::CreateFullScreenDisplay(HWND window, int width, int height, int bitsPerPixel, uint32_t attempt)
{
    const uint32_t flags = attempt & 0xFFFF;
    // An attempt of 0x00020004 starts at device 2 with kAntialiasHint set. The loop ends with the
    // first device that works, or when the index runs past the list.
    for (int index = static_cast<int>(attempt >> 16);; ++index) {
        // Needed on each round, not just the first: a device that failed halfway leaves its
        // objects in the members, and the next one would overwrite the pointers and leak them.
        DestroyObjects();
        TDeviceSearch search;
        if (index > 0) {
            search.counter = index;
            mDevice.DirectDrawEnumerateEx(&TakeDevice, &search,
                                          DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES);
            if (!search.found) {
                TraceLog("Failed to create a DirectDraw device after trying all GUIDs");
                // The user is told only if this object has never had a display; a later failure is
                // left to the caller to handle.
                if (!mCreatedOnce)
                    mWindows.MessageBox(0, kIncompatible, "Error", MB_ICONHAND);
                return E_FAIL;
            }
        }
        if (SUCCEEDED(
                CreateOnDevice(search.found ? &search.guid : nullptr, window, width, height, bitsPerPixel, flags)))
            return S_OK;
    }
}

HRESULT CDisplay::CreateOnDevice(const GUID* guid, HWND window, int width, int height, int bitsPerPixel, uint32_t flags)
{
    HRESULT result = mDevice.DirectDrawCreateEx(guid, &mDirectDraw);
    // Exclusive mode comes first because DirectDraw demands it for a flipping primary surface.
    if (SUCCEEDED(result))
        result = mDirectDraw->SetCooperativeLevel(window, CooperativeFlags(DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE));
    DDCAPS caps;
    if (SUCCEEDED(result))
        result = mDirectDraw->GetCaps(&caps, nullptr);
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return result;
    }
    // With 12 MB free, a request for 32 bits becomes one for 16. This changes only the wish:
    // ChooseDepth still answers another depth if the size isn't listed at 16.
    if (caps.dwVidMemFree < kDeepModeVideoMemory && bitsPerPixel > 16)
        bitsPerPixel = 16;
    int depth = ChooseDepth(width, height, bitsPerPixel);
    result = mDirectDraw->SetDisplayMode(width, height, depth, 0, 0);
    if (FAILED(result)) {
        TraceLog("Failed to create screen at %d bpp.", depth);
        ReportDxError(result, kSource);
        return result;
    }
    TraceLog("Created screen at %d bpp.", depth);
    result = CreatePrimaryWithBackBuffer((flags & kAntialiasHint) ? DDSCAPS2_HINTANTIALIASING : 0);
    DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER};
    // The back buffer was made along with the front one; fetching it adds a reference, which
    // DestroyObjects gives back separately.
    if (SUCCEEDED(result))
        result = mFront->GetAttachedSurface(&backCaps, &mBack);
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return result;
    }
    Finish(window, false);
    return S_OK;
}

HRESULT CDisplay::CreatePrimaryWithBackBuffer(uint32_t caps2)
{
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    desc.ddsCaps.dwCaps2 = caps2;
    desc.dwBackBufferCount = 1;
    HRESULT result = mDirectDraw->CreateSurface(&desc, &mFront, nullptr);
    if (SUCCEEDED(result))
        return result;
    // A refusal may be due to the extra capability bits, so the second try goes without them; its
    // result is final.
    TraceLog("FAILED to create front buffer with DDSCAPS2_ENABLEALPHACHANNEL");
    desc.ddsCaps.dwCaps2 = 0;
    return mDirectDraw->CreateSurface(&desc, &mFront, nullptr);
}

int CDisplay::ChooseDepth(int width, int height, int bitsPerPixel)
{
    TDepthSearch search{static_cast<uint32_t>(width), static_cast<uint32_t>(height), bitsPerPixel};
    mDirectDraw->EnumDisplayModes(0, nullptr, &search, &ChooseMode);
    // If no usable mode of this size was listed, the asked depth goes to SetDisplayMode, which
    // then accepts or refuses it.
    return search.chosen ? search.chosen : bitsPerPixel;
}

// The default device is used here whatever index the attempt carries. No depth is asked for: the
// back buffer names no pixel format and so takes the desktop's.
HRESULT CDisplay::CreateWindowedDisplay(HWND window, HWND clipWindow, int width, int height,
                                        bool backBufferInVideoMemory, uint32_t attempt)
{
    DestroyObjects();
    HRESULT result = mDevice.DirectDrawCreateEx(nullptr, &mDirectDraw);
    if (FAILED(result))
        return result;
    if (FAILED(mDirectDraw->SetCooperativeLevel(window, CooperativeFlags(DDSCL_NORMAL))))
        return E_FAIL;
    if (!(attempt & kKeepWindow))
        FitWindow(window, width, height);

    DDSURFACEDESC2 primary;
    primary.dwFlags = DDSD_CAPS;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    result = mDirectDraw->CreateSurface(&primary, &mFront, nullptr);
    if (SUCCEEDED(result)) {
        DDSURFACEDESC2 back;
        back.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        back.dwWidth = static_cast<uint32_t>(width);
        back.dwHeight = static_cast<uint32_t>(height);
        // Without the video memory bit DirectDraw chooses where the back buffer lives.
        back.ddsCaps.dwCaps =
            DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | (backBufferInVideoMemory ? DDSCAPS_VIDEOMEMORY : 0);
        back.ddsCaps.dwCaps2 = (attempt & kAntialiasHint) ? DDSCAPS2_HINTANTIALIASING : 0;
        result = mDirectDraw->CreateSurface(&back, &mBack, nullptr);
    }
    // The clipper keeps blits off windows that overlap this one. Each step runs only if the one
    // before succeeded, so every failure reaches the shared release and report below.
    IDirectDrawClipper* clipper = nullptr;
    if (SUCCEEDED(result))
        result = mDirectDraw->CreateClipper(0, &clipper, nullptr);
    if (SUCCEEDED(result))
        result = clipper->SetHWnd(0, clipWindow ? clipWindow : window);
    if (SUCCEEDED(result))
        result = mFront->SetClipper(clipper);
    if (clipper)
        clipper->Release();  // the primary surface keeps it
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return result;
    }
    Finish(window, true);
    return S_OK;
}

void CDisplay::FitWindow(HWND window, int width, int height)
{
    uint32_t style = (mWindows.GetStyle(window) & ~WS_POPUP) | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX;
    mWindows.SetStyle(window, style);
    // The client area is asked for, so the frame is added around it: if 800 by 600 grows to (-4,
    // -23, 804, 604), the window becomes 808 by 627. Left and top turn negative, hence the
    // subtraction.
    RECT outer{0, 0, width, height};
    mWindows.AdjustWindowRect(outer, style, mWindows.GetExStyle(window));
    mWindows.SetWindowPos(window, 0, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                          SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Leaving the topmost group takes a call of its own, since SWP_NOZORDER above makes the system
    // ignore the insertion position.
    mWindows.SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    RECT work = mWindows.GetWorkArea(), placed;
    // Moves the window only if its left or top edge lies outside the work area: from (-20, 50)
    // with the area starting at (0, 0) it goes to (0, 50).
    if (mWindows.GetWindowRect(window, placed) && (placed.left < work.left || placed.top < work.top))
        mWindows.SetWindowPos(window, 0, std::max(placed.left, work.left), std::max(placed.top, work.top), 0, 0,
                              SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CDisplay::Finish(HWND window, bool windowed)
{
    // Both fields must be set before UpdateBounds, which reads them.
    mWindow = window;
    mWindowed = windowed;
    UpdateBounds();
    FillBlack(mBack);
    // The window's primary surface is the desktop's: only full screen is ours.
    if (!windowed)
        FillBlack(mFront);
    mFrontHoldsLeftovers = false;
    mCreatedOnce = true;
}

void CDisplay::FillBlack(IDirectDrawSurface7* surface)
{
    DDBLTFX fill;
    fill.dwFillColor = 0;
    surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fill);
}

void CDisplay::ClearLeftovers()
{
    if (!mFront || !mBack)
        return;
    FillBlack(mBack);
    mFrontHoldsLeftovers = !mWindowed;
}

HRESULT CDisplay::CreateSurface(std::unique_ptr<CSurface>& out, int width, int height, const DDPIXELFORMAT* format,
                                const DDSCAPS2* caps)
{
    out.reset();
    if (!mDirectDraw)
        return E_POINTER;
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | (format ? DDSD_PIXELFORMAT : 0);
    desc.dwWidth = static_cast<uint32_t>(width);
    desc.dwHeight = static_cast<uint32_t>(height);
    if (format)
        desc.ddpfPixelFormat = *format;
    desc.ddsCaps = caps ? *caps : DDSCAPS2{DDSCAPS_OFFSCREENPLAIN};
    // Built in a local and handed over only on success, so that the caller never receives a
    // half-made surface.
    auto surface = std::make_unique<CSurface>();
    HRESULT result = surface->Create(mDirectDraw, desc);
    if (SUCCEEDED(result))
        out = std::move(surface);
    return result;
}

HRESULT CDisplay::Present()
{
    if (!mFront || !mBack)
        return E_POINTER;
    HRESULT result;
    // The flip is asked for without waiting and may answer that the hardware is still busy; the
    // loop repeats it until it is accepted or fails otherwise.
    do {
        if (mWindowed) {
            DDBLTFX effects;
            effects.dwDDFX = DDBLTFX_NOTEARING;
            result = mFront->Blt(&mWindowRect, mBack, nullptr, DDBLT_WAIT | DDBLT_DDFX, &effects);
        } else {
            result = mFront->Flip(nullptr, 0);
        }
    } while (result == DDERR_WASSTILLDRAWING);
    // After a flip mBack stands for the memory that was on screen until now, so this clears the
    // old front buffer while it is hidden.
    if (SUCCEEDED(result) && mFrontHoldsLeftovers) {
        mFrontHoldsLeftovers = false;
        FillBlack(mBack);
    }
    // Restoring brings back the memory but not the picture, so the loss is still returned and the
    // caller must draw again.
    if (result == DDERR_SURFACELOST) {
        mFront->Restore();
        mBack->Restore();
    }
    return result;
}

HRESULT CDisplay::UpdateBounds()
{
    if (mWindowed) {
        // The client origin (0, 0) is mapped to the screen: at (104, 130) with 800 by 600 the
        // rectangle is (104, 130, 904, 730).
        int left = 0, top = 0, width = 0, height = 0;
        mWindows.GetClientSize(mWindow, width, height);
        mWindows.ClientToScreen(mWindow, left, top);
        mWindowRect = RECT{left, top, left + width, top + height};
        return S_OK;
    }
    // Full screen, the screen is the display mode: the front buffer's size.
    DDSURFACEDESC2 desc;
    if (mFront && SUCCEEDED(mFront->GetSurfaceDesc(&desc)))
        mWindowRect = RECT{0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight)};
    else
        mWindowRect = RECT{0, 0, mWindows.GetSystemMetrics(SM_CXSCREEN), mWindows.GetSystemMetrics(SM_CYSCREEN)};
    return S_OK;
}

HRESULT CDisplay::RestoreDisplayMode() { return mDirectDraw ? mDirectDraw->RestoreDisplayMode() : S_OK; }

HRESULT CDisplay::DestroyObjects()
{
    // The surfaces go before the object that made them. The pointers are nulled, so a repeated
    // call does nothing, while mWindow and mWindowed keep their last values.
    if (mBack)
        mBack->Release();
    if (mFront)
        mFront->Release();
    mBack = mFront = nullptr;
    if (mDirectDraw) {
        // Gives up exclusive mode for the window that Finish last recorded.
        mDirectDraw->SetCooperativeLevel(mWindow, DDSCL_NORMAL);
        mDirectDraw->Release();
    }
    mDirectDraw = nullptr;
    return S_OK;
}
