/*
 * Answers the DirectDraw calls of one adapter, running the bodies inside TSoftShared::Call, which
 * holds the shared mutex, lets the gate answer first and logs the result. The cooperative level
 * comes first: surfaces are refused until it is set, and display modes and flipping primaries need
 * full screen. The mode set is kept in the TSoftDisplay, and CurrentMode turns it into the size of
 * primaries and the default pixel layout of other surfaces. DoCreateSurface checks a request, then
 * either hands it to CreatePrimary or makes the surface and lets Place charge its memory to the
 * adapter.
 */
#include "host/graphics/device/SoftDirectDraw.h"

#include "host/graphics/device/SoftClipper.h"
#include "host/graphics/device/SoftDirect3D.h"
#include "host/graphics/device/SoftSurface.h"

#include <cstring>

namespace {

// Zero is not a power of two here. Clearing the lowest set bit leaves nothing for 64 (64 & 63 =
// 0), but 64 for 96 (96 & 95).
bool PowerOfTwo(uint32_t v) { return v && !(v & (v - 1)); }

// Both sizes must be above zero, since the shorter side is a divisor below; DoCreateSurface has
// turned zero sizes away before it calls this.
bool TextureSizeAllowed(const TTextureLimits& limits, uint32_t width, uint32_t height)
{
    if (width > limits.maxWidth || height > limits.maxHeight)
        return false;
    if (limits.powerOfTwo && (!PowerOfTwo(width) || !PowerOfTwo(height)))
        return false;
    if (limits.squareOnly && width != height)
        return false;
    uint32_t longSide = width > height ? width : height, shortSide = width > height ? height : width;
    // The division drops the remainder, so a limit of 8 passes 256 by 32 (exactly 8) and also 1000
    // by 120 (8.33 becomes 8), while 512 by 32 gives 16 and fails.
    return longSide / shortSide <= limits.maxAspectRatio;
}

// Fills only the fields named in dwFlags and leaves the rest of the caller's structure as it was,
// so dwSize must already be valid.
void DescribeMode(const TDisplayMode& mode, DDSURFACEDESC2& desc)
{
    TPixelLayout layout = LayoutOfMode(mode.bitsPerPixel);
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    desc.dwWidth = uint32_t(mode.width);
    desc.dwHeight = uint32_t(mode.height);
    // The pitch comes from the bytes of the layout and not from the mode's bit count: a 15-bit
    // mode has no whole number of bytes per pixel, but its Xrgb1555 layout does.
    desc.lPitch = mode.width * BytesPerPixel(layout);
    desc.dwRefreshRate = uint32_t(mode.refreshRate);
    desc.ddpfPixelFormat = FormatOf(layout);
    // Set after FormatOf, so that the mode's own bit count is reported even where the layout's
    // format would give another; a 15-bit mode then reads as 15.
    desc.ddpfPixelFormat.dwRGBBitCount = uint32_t(mode.bitsPerPixel);
}

}  // namespace

// The display state is allocated apart from the object because surfaces share it. It starts with
// no cooperative level and no mode set, so CurrentMode gives the desktop until SetDisplayMode
// succeeds.
TSoftDirectDraw::TSoftDirectDraw(std::shared_ptr<TSoftShared> shared, int adapter)
    : mShared(std::move(shared)), mDisplay(std::make_shared<TSoftDisplay>())
{
    mDisplay->adapter = adapter;
}

uint32_t TSoftDirectDraw::Release()
{
    uint32_t left = --mRefs;
    if (left == 0) {
        std::lock_guard lock(mShared->mutex);
        // An object dropped while still full screen takes the presenter out of full screen itself,
        // as nobody is left to call SetCooperativeLevel. The sizes are passed as zero on this
        // path.
        if (mDisplay->FullScreen() && mShared->presenter)
            mShared->presenter->SetFullScreen(mDisplay->window, false, 0, 0);
        delete this;
    }
    // Returns the local copy, because the members are gone once the count has reached zero.
    return left;
}

// The stored mode counts only while modeSet is true. Clearing that flag is therefore enough to go
// back to the desktop mode, and the stale value in mDisplay->mode does no harm.
TDisplayMode TSoftDirectDraw::CurrentMode() const
{
    return mDisplay->modeSet ? mDisplay->mode : mShared->config.desktop;
}

HRESULT TSoftDirectDraw::QueryInterface(REFIID iid, void** out)
{
    return mShared->Call(
        "IDirectDraw7::QueryInterface",
        [&] {
            if (!out)
                return DDERR_INVALIDPARAMS;
            *out = nullptr;
            if (iid == IID_IDirectDraw7) {
                // The caller gets a second reference to this same object and must release it
                // separately.
                AddRef();
                *out = static_cast<IDirectDraw7*>(this);
                return DD_OK;
            }
            // Each query makes a new Direct3D object, which starts with one reference for the
            // caller and holds its own on this object. No AddRef is needed here, and two queries
            // give two different pointers.
            if (iid == IID_IDirect3D7) {
                *out = static_cast<IDirect3D7*>(new TSoftDirect3D(this));
                return DD_OK;
            }
            return E_NOINTERFACE;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirectDraw::SetCooperativeLevel(HWND window, uint32_t flags)
{
    return mShared->Call(
        "IDirectDraw7::SetCooperativeLevel",
        [&] {
            bool fullScreen = (flags & DDSCL_FULLSCREEN) != 0, exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
            bool normal = (flags & DDSCL_NORMAL) != 0;
            // Exactly one of two forms passes: normal alone, or full screen together with
            // exclusive and a window. Neither form (normal and fullScreen both false) and both at
            // once (both true) fail the middle test. A level that was accepted is thus never zero,
            // which DoCreateSurface relies on.
            if (fullScreen != exclusive || normal == fullScreen || (fullScreen && !window))
                return DDERR_INVALIDPARAMS;
            // Read before the flags are replaced, since FullScreen() is worked out from them.
            bool wasFullScreen = mDisplay->FullScreen();
            mDisplay->window = window;
            mDisplay->cooperativeFlags = flags;
            // Must come before CurrentMode below, so that leaving full screen hands the presenter
            // the desktop size and not that of the mode just given up.
            if (!fullScreen)
                mDisplay->modeSet = false;
            // The presenter hears only of a change between windowed and full screen; repeating the
            // same level updates the stored window and flags alone.
            if (mShared->presenter && fullScreen != wasFullScreen) {
                TDisplayMode mode = CurrentMode();
                mShared->presenter->SetFullScreen(window, fullScreen, mode.width, mode.height);
            }
            return DD_OK;
        },
        [&] {
            return ArgText({static_cast<long long>(window), flags});
        });
}

HRESULT TSoftDirectDraw::TestCooperativeLevel()
{
    // The answer belongs to the whole device, not to this object: it is DD_OK until changed in the
    // shared state, and RestoreAllSurfaces obeys the same value.
    return mShared->Call(
        "IDirectDraw7::TestCooperativeLevel", [&] { return mShared->cooperativeAnswer; }, [] { return std::string(); });
}

HRESULT TSoftDirectDraw::GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps)
{
    return mShared->Call(
        "IDirectDraw7::GetCaps",
        [&] {
            // Either structure may be left out, but not both. Both sizes are checked before
            // anything is written, so a bad second structure leaves the first untouched.
            if ((!driverCaps && !emulationCaps) || (driverCaps && driverCaps->dwSize != DDCAPS_SIZE) ||
                (emulationCaps && emulationCaps->dwSize != DDCAPS_SIZE))
                return DDERR_INVALIDPARAMS;
            // The driver and the emulation are given the same capabilities.
            for (DDCAPS* caps : {driverCaps, emulationCaps}) {
                if (!caps)
                    continue;
                *caps = DDCAPS();
                caps->dwCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_BLTCOLORFILL;
                caps->dwCKeyCaps = Adapter().colourKeyBlits ? DDCKEYCAPS_SRCBLT : 0;
                caps->dwVidMemTotal = Adapter().videoMemory;
                // The free figure follows the charges made by Place and CreatePrimary, so it
                // shrinks as surfaces are created.
                caps->dwVidMemFree = uint32_t(mShared->VideoFree(mDisplay->adapter));
                caps->ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP |
                                       DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE | DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY |
                                       DDSCAPS_SYSTEMMEMORY;
            }
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirectDraw::EnumDisplayModes(uint32_t flags, DDSURFACEDESC2* filter, void* context,
                                          LPDDENUMMODESCALLBACK2 callback)
{
    return mShared->Call(
        "IDirectDraw7::EnumDisplayModes",
        [&] {
            if (!callback || (filter && filter->dwSize != DDSURFACEDESC2_SIZE))
                return DDERR_INVALIDPARAMS;
            // A copy: the callback may call the device, which may change the list.
            std::vector<TDisplayMode> modes = Adapter().modes;
            for (const TDisplayMode& mode : modes) {
                // The filter compares width and height only, and each only when its flag is set;
                // other fields of the filter are ignored.
                if (filter && (filter->dwFlags & DDSD_WIDTH) && filter->dwWidth != uint32_t(mode.width))
                    continue;
                if (filter && (filter->dwFlags & DDSD_HEIGHT) && filter->dwHeight != uint32_t(mode.height))
                    continue;
                // Made afresh for each mode, so whatever the callback writes into it does not
                // reach the next one. The callback runs with the shared mutex held, which is
                // recursive and so lets it call the device from the same thread.
                DDSURFACEDESC2 desc;
                DescribeMode(mode, desc);
                if (callback(&desc, context) == DDENUMRET_CANCEL)
                    break;
            }
            return DD_OK;
        },
        [&] { return ArgText({flags}); });
}

HRESULT TSoftDirectDraw::SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t refreshRate,
                                        uint32_t flags)
{
    return mShared->Call(
        "IDirectDraw7::SetDisplayMode",
        [&] {
            // A mode can be set only after SetCooperativeLevel has accepted full screen.
            if (!mDisplay->FullScreen())
                return DDERR_NOEXCLUSIVEMODE;
            for (const TDisplayMode& mode : Adapter().modes) {
                // A refresh rate of zero matches any rate, so the first listed mode of that size
                // and depth wins. With 640x480x16 listed at 60 and then 75, asking for 0 gives 60
                // and asking for 75 gives the second.
                if (uint32_t(mode.width) != width || uint32_t(mode.height) != height ||
                    uint32_t(mode.bitsPerPixel) != bitsPerPixel ||
                    (refreshRate && uint32_t(mode.refreshRate) != refreshRate))
                    continue;
                // Nothing is stored until a listed mode matches, so a refused request leaves the
                // current mode in force.
                mDisplay->mode = mode;
                mDisplay->modeSet = true;
                if (mShared->presenter)
                    mShared->presenter->SetFullScreen(mDisplay->window, true, mode.width, mode.height);
                return DD_OK;
            }
            return DDERR_INVALIDMODE;
        },
        [&] {
            return ArgText({width, height, bitsPerPixel, refreshRate, flags});
        });
}

HRESULT TSoftDirectDraw::RestoreDisplayMode()
{
    return mShared->Call(
        "IDirectDraw7::RestoreDisplayMode",
        [&] {
            mDisplay->modeSet = false;
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirectDraw::GetDisplayMode(DDSURFACEDESC2* desc)
{
    return mShared->Call(
        "IDirectDraw7::GetDisplayMode",
        [&] {
            if (!desc || desc->dwSize != DDSURFACEDESC2_SIZE)
                return DDERR_INVALIDPARAMS;
            // Reports the desktop mode when none has been set, so this works in windowed use too.
            DescribeMode(CurrentMode(), *desc);
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirectDraw::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown*)
{
    return mShared->Call(
        "IDirectDraw7::CreateSurface", [&] { return DoCreateSurface(desc, out); },
        [&] {
            // This text is built after the body has run, and also when the body refused a null
            // description, so null has to be handled again here.
            if (!desc)
                return std::string("null");
            const DDPIXELFORMAT& f = desc->ddpfPixelFormat;
            return ArgText({desc->dwFlags, desc->dwWidth, desc->dwHeight, desc->ddsCaps.dwCaps, desc->ddsCaps.dwCaps2,
                            f.dwFlags, f.dwRGBBitCount, desc->dwBackBufferCount});
        });
}

HRESULT TSoftDirectDraw::DoCreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out)
{
    if (!desc || !out || desc->dwSize != DDSURFACEDESC2_SIZE)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // Zero flags mean that no cooperative level has been accepted yet.
    if (!mDisplay->cooperativeFlags)
        return DDERR_NOCOOPERATIVELEVELSET;
    // Without DDSD_CAPS the ddsCaps field is not read, and the surface counts as a plain
    // off-screen one.
    DDSCAPS2 caps = desc->dwFlags & DDSD_CAPS ? desc->ddsCaps : DDSCAPS2{DDSCAPS_OFFSCREENPLAIN};
    if ((caps.dwCaps & DDSCAPS_SYSTEMMEMORY) && (caps.dwCaps & DDSCAPS_VIDEOMEMORY))
        return DDERR_INVALIDCAPS;
    if ((caps.dwCaps2 & DDSCAPS2_HINTANTIALIASING) && Adapter().refusesAntialiasHint)
        return DDERR_INVALIDCAPS;
    // Primaries leave before the size checks, because they take size and layout from the current
    // mode and must not name their own.
    if (caps.dwCaps & DDSCAPS_PRIMARYSURFACE)
        return CreatePrimary(*desc, caps, out);

    // Both sizes have to be given and lie between 1 and 16384. This also keeps zero away from the
    // division in TextureSizeAllowed.
    if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT) || desc->dwWidth == 0 || desc->dwHeight == 0 ||
        desc->dwWidth > 16384 || desc->dwHeight > 16384)
        return DDERR_INVALIDPARAMS;
    TPixelLayout layout =
        desc->dwFlags & DDSD_PIXELFORMAT ? LayoutOf(desc->ddpfPixelFormat) : LayoutOfMode(CurrentMode().bitsPerPixel);
    // The depth test works both ways: a z-buffer needs a depth layout, and a depth layout is
    // accepted only for a z-buffer. Textures and 3D render targets must have a colour layout
    // besides.
    bool depth = (caps.dwCaps & DDSCAPS_ZBUFFER) != 0;
    if (layout == TPixelLayout::Unknown || depth != IsDepthLayout(layout) ||
        ((caps.dwCaps & (DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE)) && !IsColourLayout(layout)))
        return DDERR_INVALIDPIXELFORMAT;
    if ((caps.dwCaps & DDSCAPS_TEXTURE) && !TextureSizeAllowed(Adapter().textures, desc->dwWidth, desc->dwHeight))
        return DDERR_UNSUPPORTEDMODE;
    TSoftSurface* surface =
        TSoftSurface::Make(mShared, mDisplay, layout, int(desc->dwWidth), int(desc->dwHeight), caps);
    if (!surface)
        return DDERR_OUTOFMEMORY;
    // A surface that could not be placed has no charge recorded on it, so releasing it is all the
    // clean-up needed.
    if (HRESULT placed = Place(surface); FAILED(placed)) {
        surface->Release();
        return placed;
    }
    *out = surface;
    return DD_OK;
}

// Surfaces asked for in system memory cost no video memory. The others are charged first and fall
// back to system memory when the budget is short, unless video memory was demanded. With 1 MB
// free, a 2 MB surface without a memory cap succeeds and is marked as system memory, while the
// same one with DDSCAPS_VIDEOMEMORY fails.
HRESULT TSoftDirectDraw::Place(TSoftSurface* surface)
{
    uint32_t asked = surface->Caps().dwCaps;
    uint64_t bytes = surface->Pixels().Bytes();
    int adapter = mDisplay->adapter;
    if (asked & DDSCAPS_SYSTEMMEMORY)
        return DD_OK;
    bool managed = (surface->Caps().dwCaps2 & DDSCAPS2_TEXTUREMANAGE) != 0;
    if (mShared->ChargeVideo(adapter, bytes)) {
        // The surface carries the adapter and amount with it, so that exactly what was charged can
        // be given back later.
        surface->SetCharge(adapter, bytes);
        // Managed textures keep the caps they were asked for, wherever they end up; only other
        // surfaces are marked with the memory they got.
        if (!managed)
            surface->AddCaps(DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM);
        return DD_OK;
    }
    if (asked & DDSCAPS_VIDEOMEMORY)
        return DDERR_OUTOFVIDEOMEMORY;
    if (!managed)
        surface->AddCaps(DDSCAPS_SYSTEMMEMORY);
    return DD_OK;
}

HRESULT TSoftDirectDraw::CreatePrimary(const DDSURFACEDESC2& desc, const DDSCAPS2& caps, IDirectDrawSurface7** out)
{
    // One primary per DirectDraw object, as the pointer lives in its own TSoftDisplay.
    if (mDisplay->primary)
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
    if (desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT))
        return DDERR_INVALIDPARAMS;
    bool flip = (caps.dwCaps & DDSCAPS_FLIP) != 0;
    if (flip) {
        // A flipping primary is a complex surface with exactly one back buffer; counts of zero,
        // two or more are refused.
        if (!(caps.dwCaps & DDSCAPS_COMPLEX) || !(desc.dwFlags & DDSD_BACKBUFFERCOUNT) || desc.dwBackBufferCount != 1)
            return DDERR_INVALIDPARAMS;
        if (!mDisplay->FullScreen())
            return DDERR_NOEXCLUSIVEMODE;
    }
    TDisplayMode mode = CurrentMode();
    TPixelLayout layout = LayoutOfMode(mode.bitsPerPixel);
    if (layout == TPixelLayout::Unknown)
        return DDERR_UNSUPPORTEDMODE;
    uint32_t inVideo = DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    DDSCAPS2 frontCaps = caps;
    // A primary is marked as video memory in advance, since unlike in Place there is no fallback:
    // a failed charge below ends the creation.
    frontCaps.dwCaps |= inVideo | (flip ? DDSCAPS_FRONTBUFFER : 0);
    TSoftSurface* front = TSoftSurface::Make(mShared, mDisplay, layout, mode.width, mode.height, frontCaps);
    if (!front)
        return DDERR_OUTOFMEMORY;
    uint64_t bytes = front->Pixels().Bytes();
    if (!mShared->ChargeVideo(mDisplay->adapter, bytes)) {
        front->Release();
        return DDERR_OUTOFVIDEOMEMORY;
    }
    front->SetCharge(mDisplay->adapter, bytes);
    if (flip) {
        DDSCAPS2 backCaps;
        backCaps.dwCaps =
            DDSCAPS_BACKBUFFER | (caps.dwCaps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE)) | inVideo;
        backCaps.dwCaps2 = caps.dwCaps2;
        TSoftSurface* back = TSoftSurface::Make(mShared, mDisplay, layout, mode.width, mode.height, backCaps);
        // The back buffer has the size and layout of the front, so the same byte count is charged
        // again. A 640x480 pair at 16 bits takes 614400 bytes twice.
        if (!back || !mShared->ChargeVideo(mDisplay->adapter, bytes)) {
            if (back)
                back->Release();
            front->Release();
            // After the release the pointer is only compared with null, to tell a failed charge
            // from a failed allocation.
            return back ? DDERR_OUTOFVIDEOMEMORY : DDERR_OUTOFMEMORY;
        }
        back->SetCharge(mDisplay->adapter, bytes);
        front->AttachBackBuffer(back);
    }
    // Recorded last, so that a failure above does not leave a primary behind that would block the
    // next attempt. This is a plain pointer and adds no reference; the caller holds the one
    // returned.
    mDisplay->primary = front;
    *out = front;
    return DD_OK;
}

HRESULT TSoftDirectDraw::CreateClipper(uint32_t flags, IDirectDrawClipper** out, IUnknown*)
{
    return mShared->Call(
        "IDirectDraw7::CreateClipper",
        [&] {
            if (!out)
                return DDERR_INVALIDPARAMS;
            *out = new TSoftClipper(mShared);
            return DD_OK;
        },
        [&] { return ArgText({flags}); });
}

HRESULT TSoftDirectDraw::GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, uint32_t flags)
{
    return mShared->Call(
        "IDirectDraw7::GetDeviceIdentifier", [&] { return Give(identifier, Adapter().identifier); },
        [&] { return ArgText({flags}); });
}

// Accepts only DDWAITVB_BLOCKBEGIN; the event argument is not used.
HRESULT TSoftDirectDraw::WaitForVerticalBlank(uint32_t flags, void*)
{
    // Nothing waits: frames go out as fast as they are drawn.
    return mShared->Call(
        "IDirectDraw7::WaitForVerticalBlank",
        [&] { return flags == DDWAITVB_BLOCKBEGIN ? DD_OK : DDERR_INVALIDPARAMS; }, [&] { return ArgText({flags}); });
}

// The caps must be present but do not change the figures, which cover the adapter's whole budget.
// Either result pointer may be null.
HRESULT TSoftDirectDraw::GetAvailableVidMem(DDSCAPS2* caps, uint32_t* total, uint32_t* free)
{
    return mShared->Call(
        "IDirectDraw7::GetAvailableVidMem",
        [&] {
            if (!caps)
                return DDERR_INVALIDPARAMS;
            if (total)
                *total = Adapter().videoMemory;
            if (free)
                *free = uint32_t(mShared->VideoFree(mDisplay->adapter));
            return DD_OK;
        },
        [&] { return ArgText({caps ? caps->dwCaps : 0}); });
}

HRESULT TSoftDirectDraw::RestoreAllSurfaces()
{
    return mShared->Call(
        "IDirectDraw7::RestoreAllSurfaces",
        [&] {
            // While the device reports a lost cooperative level, surfaces stay lost and the caller
            // gets the same error as from TestCooperativeLevel.
            if (FAILED(mShared->cooperativeAnswer))
                return mShared->cooperativeAnswer;
            // Recorded drawing is finished before the pixels of any surface are restored.
            mShared->FinishFrames();
            for (TSoftSurface* surface : mShared->surfaces)
                if (surface->Display() == mDisplay && surface->Lost())
                    surface->RestoreNow();
            return DD_OK;
        },
        [] { return std::string(); });
}

// Changes nothing, but still passes the gate, so the call is logged and can be given another
// answer.
HRESULT TSoftDirectDraw::FlipToGDISurface()
{
    return mShared->Call(
        "IDirectDraw7::FlipToGDISurface", [] { return DD_OK; }, [] { return std::string(); });
}

HRESULT TSoftDirectDraw::GetMonitorFrequency(uint32_t* frequency)
{
    return mShared->Call(
        "IDirectDraw7::GetMonitorFrequency", [&] { return Give(frequency, Adapter().monitorFrequency); },
        [] { return std::string(); });
}
