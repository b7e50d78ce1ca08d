/*
 * Creates, fills, reads, copies and rebuilds the DirectDraw surface behind a texture.
 * CreateSurface takes one of two routes, plain DirectDraw or D3DX, and mMadeByD3dx records which
 * one made the surface, because LoadFromMemory chooses its way of filling by it. Once a surface
 * exists, width and height hold the asked size, while surfaceWidth and surfaceHeight hold what the
 * device made. A successful Lock must be followed by Unlock, which tells from mLockBuffer whether
 * the caller had the surface itself or a converted copy. Failures blamed on the device end in
 * MarkBroken on the display.
 */
#include "win32/display/DxTextureData.h"

#include "core/base/Log.h"
#include "core/graphics/Texture.h"
#include "win32/display/DxError.h"
#include "win32/display/PlatformData.h"
#include "win32/display/DisplayPlatform.h"
#include "win32/display/RenderTargetCopy.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr char kSource[] = "dxtexturedata";

// The alpha format chosen from the device's texture formats; a size of 0
// means none is chosen.
DDPIXELFORMAT gAlphaFormat = [] {
    // The size doubles as the "chosen" mark, so it is cleared here whatever the structure starts
    // with; CreateAlphaSurface enumerates the formats while it is 0.
    DDPIXELFORMAT none;
    none.dwSize = 0;
    return none;
}();
// A failing fast copy is logged once per run for each kind of copy.
bool gScaledCopyLogged = false;
bool gCopyLogged = false;

// A surface side the device takes: a power of two, and never under two.
uint32_t DeviceSideAtLeast(uint32_t value)
{
    // Doubling from 2 gives 2 for 0 and 1, and 128 for 100. The upper bound stops the loop at the
    // highest 32-bit power of two; one more doubling would wrap to 0 and never reach the value.
    uint32_t side = 2;
    while (side < value && side < 0x80000000u)
        side *= 2;
    return side;
}

// Tests a result and reports it in one step, which also passes an out-of-video-memory code on to
// the platform. Where the return value is ignored, the call is there for the report alone.
bool Failed(HRESULT result)
{
    if (FAILED(result))
        ReportDxError(result, kSource);
    return FAILED(result);
}

// Travels through the enumeration as its untyped context. The bit count must be set before the
// enumeration starts, since a format of any other depth is passed over.
struct TFormatChoice {
    uint32_t bitCount = 0;
    DDPIXELFORMAT format;
    bool found = false;
};

// The first qualifying format, replaced only by one with more alpha bits and
// a blue channel of at least 3 bits.
HRESULT ChooseAlphaFormat(DDPIXELFORMAT* format, void* context)
{
    auto& choice = *static_cast<TFormatChoice*>(context);
    const bool qualifies = (format->dwFlags & DDPF_ALPHAPIXELS) && (format->dwFlags & DDPF_RGB) &&
                           !(format->dwFlags & DDPF_LUMINANCE) && format->dwRGBBitCount == choice.bitCount;
    // With 16 bits asked, a 1555 format seen first is taken, and a 4444 format after it wins with
    // 4 alpha bits against 1 and 4 blue bits. An 8332 format has still more alpha, but its 2 blue
    // bits keep it out unless it comes first.
    if (qualifies &&
        (!choice.found || (std::popcount(format->dwRGBAlphaBitMask) > std::popcount(choice.format.dwRGBAlphaBitMask) &&
                           std::popcount(format->dwBBitMask) >= 3))) {
        choice.format = *format;
        choice.found = true;
    }
    // This value keeps the enumeration going, so that later formats can still replace the choice.
    return D3DENUMRET_OK;
}

// One channel of a surface format: where its mask lies and how wide it is.
struct TChannel {
    // The mask is taken to be one unbroken run of bits, as low + bits is used as its top end. A
    // zero mask gives low 0 and bits 0, and such a channel places and reads as 0.
    uint32_t mask, low, bits;

    explicit TChannel(uint32_t channelMask)
        : mask(channelMask), low(channelMask ? std::countr_zero(channelMask) : 0), bits(std::popcount(channelMask))
    {}
    // An 8-bit value placed at the mask; narrow masks keep its high bits.
    uint32_t Place(uint32_t value, bool narrow) const
    {
        // For a red mask of 0xF800 (5 bits from bit 11), 200 becomes 200 >> 3 = 25 and lands as
        // 0xC800. Without the shift the high bits would fall outside the mask and be cut off.
        if (narrow && bits < 8)
            value >>= 8 - bits;
        return (value << low) & mask;
    }
    // The channel of a pixel as 8 bits, its low bits zero for narrow masks
    // (a 5-bit 31 reads as 248).
    uint32_t Read(uint32_t pixel) const
    {
        // The distance from the top of the mask to bit 8, negative when the channel ends below it.
        // Green 0x07E0 gives 5 + 6 - 8 = 3, so a full channel reads 0x7E0 >> 3 = 252; blue 0x001F
        // gives -3 and is shifted left instead.
        const int shift = int(low + bits) - 8;
        const uint32_t value = pixel & mask;
        return (shift >= 0 ? value >> shift : value << -shift) & 0xFF;
    }
};

// Tests for the exact layout that callers of Lock expect, so that surface memory can be handed out
// as it is. A 32-bit format without an alpha mask does not match and goes through the converted
// copy, where its alpha reads as 255.
bool IsArgb8888(const DDPIXELFORMAT& format)
{
    return format.dwRGBBitCount == 32 && format.dwRBitMask == 0xFF0000 && format.dwGBitMask == 0xFF00 &&
           format.dwBBitMask == 0xFF && format.dwRGBAlphaBitMask == 0xFF000000;
}

RECT ToRect(const TRect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

// One creation: the size to make (squared when the device asks), the image's
// size, and the back buffer whose format new surfaces take.
struct TDxTextureData::TAttempt {
    // The back buffer description is held by reference and belongs to CreateSurface, so an attempt
    // must not outlive that call. The size to make and the image size differ only after squaring.
    uint32_t width, height;
    uint32_t imageWidth, imageHeight;
    const DDSURFACEDESC2& back;
};

TDxTextureData::~TDxTextureData() { ReleaseSurface(); }

// A size of 0 makes the next CreateAlphaSurface enumerate the device's formats again.
void TDxTextureData::ForgetAlphaFormat() { gAlphaFormat.dwSize = 0; }

// Gives up the surface together with the depth buffer AttachDepthBuffer may have hung on it. It
// can be called at any time, and does nothing without a surface.
void TDxTextureData::ReleaseSurface()
{
    if (!mSurface)
        return;
    DDSCAPS2 caps;
    caps.dwCaps = DDSCAPS_ZBUFFER;
    IDirectDrawSurface7* depth = nullptr;
    // GetAttachedSurface adds a reference of its own, so the depth surface is both detached and
    // released here; leaving out either step would keep it alive after the texture's surface is
    // gone.
    if (SUCCEEDED(mSurface->GetAttachedSurface(&caps, &depth)) && depth) {
        mSurface->DeleteAttachedSurface(0, depth);
        depth->Release();
    }
    mSurface->Release();
    mSurface = nullptr;
    // Pixels handed out by Lock through the copy are invalid from here on.
    mLockBuffer.reset();
}

// Replaces any earlier surface. A true result does not promise a surface: with no device, an
// invalid one or an unsupported mode the call may succeed with mSurface still null, so users of
// the surface test it for themselves.
bool TDxTextureData::CreateSurface(uint32_t w, uint32_t h, bool clear)
{
    ReleaseSurface();
    const uint32_t askedWidth = w, askedHeight = h;
    offsetX = offsetY = 0;
    TPlatformData* display = TPlatformData::GetInstance();
    if (!(flags & kSimple) && display && display->IsSquareTextureOnly() && w != h) {
        // A 100 by 30 image on such a device gets a side of max(128, 32) = 128, and is centred
        // with offsets (128 - 100) / 2 = 14 and (128 - 30) / 2 = 49.
        const uint32_t side = std::max(DeviceSideAtLeast(w), DeviceSideAtLeast(h));
        offsetX = (side - w) / 2;
        offsetY = (side - h) / 2;
        w = h = side;
    }
    // Without a device there is nothing to create, but the sizes are still filled in, rounded up
    // to what a device would take. Only textures made in memory count this as success.
    if (!display || !display->GetDirectDraw() || !display->GetDevice()) {
        width = surfaceWidth = DeviceSideAtLeast(w);
        height = surfaceHeight = DeviceSideAtLeast(h);
        return (flags & kMadeInMemory) != 0;
    }

    DDSURFACEDESC2 back;
    IDirectDrawSurface7* backBuffer = display->GetContext().GetBackBuffer();
    // The display mode stands in when the back buffer is absent or cannot be described, so the
    // code below always has a pixel format to start from.
    if (!backBuffer || Failed(backBuffer->GetSurfaceDesc(&back)))
        back = display->GetContext().GetDisplayMode();
    TAttempt attempt{w, h, askedWidth, askedHeight, back};
    HRESULT result = DD_OK;
    if (flags & (kDrawable | kSimple)) {
        result = CreatePlainSurface(*display, attempt);
        if (result == DDERR_UNSUPPORTEDMODE) {
            width = surfaceWidth = DeviceSideAtLeast(w);
            height = surfaceHeight = DeviceSideAtLeast(h);
            return (flags & kMadeInMemory) != 0;
        }
        // The flag is cleared before the nested call, so that call cannot come back to this
        // branch. It gets the asked size, not w and h, which may already have been squared, and
        // would otherwise be taken for the image's size when the offsets are worked out.
        if (!mSurface && (flags & kDrawable) && (flags & kAlpha)) {
            // Drawable alpha surfaces the device refuses are made as
            // ordinary ones, for the image's own size.
            flags &= ~kDrawable;
            return CreateSurface(askedWidth, askedHeight, true);
        }
        if (mSurface) {
            if (clear)
                Clear();
            // The depth buffer is made to the size of the finished surface, so it has to come
            // after the creation.
            if (flags & kDrawable)
                AttachDepthBuffer(*display);
        }
    }
    // Reached by ordinary textures, and also by drawable and simple ones whose plain creation
    // failed.
    if (!mSurface)
        result = CreateThroughD3dx(*display, attempt);
    // The asked size is kept even when the device made a larger surface, so that copies and
    // conversions cover the image alone and Restore asks for the same size again.
    width = askedWidth;
    height = askedHeight;
    if (mSurface) {
        if ((flags & kDrawable) && (flags & kAlpha))
            ProbeAsRenderTarget(*display);
        return true;
    }
    // Made again by Restore once the device is back.
    if (!display->IsDeviceValid() || result == DDERR_UNSUPPORTEDMODE)
        return true;
    ReleaseSurface();
    return false;
}

// Makes the surface in the back buffer's format or, for alpha, in one found by CreateAlphaSurface,
// and reads back the size the device gave it. An unsupported mode is returned without a second
// try, as CreateSurface handles that code separately.
HRESULT TDxTextureData::CreatePlainSurface(TPlatformData& display, TAttempt& attempt)
{
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    if (display.HasSeparateTextureMemories())
        desc.dwFlags |= DDSD_TEXTURESTAGE;
    desc.dwWidth = attempt.width;
    desc.dwHeight = attempt.height;
    desc.ddpfPixelFormat = attempt.back.ddpfPixelFormat;
    const bool simple = (flags & kSimple) != 0;
    desc.ddsCaps.dwCaps = simple ? DDSCAPS_OFFSCREENPLAIN : DDSCAPS_TEXTURE;
    if (flags & kDrawable)
        desc.ddsCaps.dwCaps |= DDSCAPS_3DDEVICE;
    // Software devices work from system memory. On a hardware device, only simple surfaces marked
    // slow are put there.
    const bool systemMemory = !display.GetContext().IsHardwareDevice() || (simple && (flags & kSlow));
    desc.ddsCaps.dwCaps |= systemMemory ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY;
    // Makes LoadFromMemory write the pixels itself through WriteSurface.
    mMadeByD3dx = false;

    IDirectDraw7* directDraw = display.GetDirectDraw();
    HRESULT result;
    if (!(flags & kAlpha)) {
        result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
        if (result == DDERR_UNSUPPORTEDMODE)
            return result;
        if (Failed(result)) {
            // Just one of the two memory flags is set at this point, so flipping both swaps them:
            // a request refused in video memory is repeated in system memory, and the other way
            // round.
            desc.ddsCaps.dwCaps ^= DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY;
            result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
            Failed(result);
        }
    } else {
        result = CreateAlphaSurface(display, desc, attempt.back);
        // A simple surface settles for a texture in the back buffer's own format. A drawable one
        // is left to fail here, because CreateSurface then drops the drawable flag and starts
        // over.
        if (FAILED(result) && !(flags & kDrawable)) {
            desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
            // CreateAlphaSurface works on this same description and has left its own format in it.
            desc.ddpfPixelFormat = attempt.back.ddpfPixelFormat;
            result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
            Failed(result);
        }
    }
    if (FAILED(result)) {
        // CreateSurface decides by the pointer whether to go on to D3DX, so it must be null after
        // a failure.
        mSurface = nullptr;
        return result;
    }
    DDSURFACEDESC2 made;
    if (!Failed(mSurface->GetSurfaceDesc(&made))) {
        surfaceWidth = made.dwWidth;
        surfaceHeight = made.dwHeight;
        // The fallback above can succeed in a format without alpha bits; the surface is kept and
        // the loss is only logged.
        if ((flags & kAlpha) && !(made.ddpfPixelFormat.dwFlags & DDPF_ALPHAPIXELS))
            TraceLog("SURFACE request FAILED to get DDPF_ALPHAPIXELS.");
    }
    return result;
}

// Tries the enumerated alpha format first, then one built by hand from the back buffer's format.
// The description is changed in place, so after a failure the caller finds the last format tried
// in it.
HRESULT TDxTextureData::CreateAlphaSurface(TPlatformData& display, DDSURFACEDESC2& desc, const DDSURFACEDESC2& back)
{
    IDirectDraw7* directDraw = display.GetDirectDraw();
    uint32_t bitCount = back.ddpfPixelFormat.dwRGBBitCount;
    // A drawable surface is drawn into: once the device refused a 16-bit
    // target, it asks for 32 bits.
    if ((flags & kDrawable) && display.GetContext().DoSixteenBitTargetsFail())
        bitCount = 32;
    // The choice is shared by all textures and holds for one bit depth. Asking for another depth,
    // as a drawable surface may once 16-bit targets fail, enumerates again and replaces it.
    if (gAlphaFormat.dwSize == 0 || gAlphaFormat.dwRGBBitCount != bitCount) {
        TFormatChoice choice;
        choice.bitCount = bitCount;
        display.GetDevice()->EnumTextureFormats(ChooseAlphaFormat, &choice);
        gAlphaFormat = choice.format;
        // Marks an unsuccessful search, so that the format is not used below and the next call
        // searches again.
        if (!choice.found)
            gAlphaFormat.dwSize = 0;
    }
    HRESULT result = DDERR_INVALIDPIXELFORMAT;
    if (gAlphaFormat.dwSize != 0) {
        desc.ddpfPixelFormat = gAlphaFormat;
        result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
        if (!Failed(result))
            return result;
    }
    DDPIXELFORMAT& format = desc.ddpfPixelFormat;
    format = back.ddpfPixelFormat;
    format.dwFlags |= DDPF_ALPHAPIXELS;
    // A 16-bit format is laid out afresh as 4444 to make room for alpha. In the other case the
    // colour masks stay those of the back buffer, and alpha takes the top byte.
    if (format.dwRGBBitCount == 16) {
        format.dwRGBAlphaBitMask = 0xF000;
        format.dwRBitMask = 0x0F00;
        format.dwGBitMask = 0x00F0;
        format.dwBBitMask = 0x000F;
    } else {
        format.dwRGBBitCount = 32;
        format.dwRGBAlphaBitMask = 0xFF000000;
    }
    result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
    if (!Failed(result))
        return result;
    desc.ddsCaps.dwCaps |= DDSCAPS_VIDEOMEMORY;
    result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
    Failed(result);
    return result;
}

// Gives a drawable surface a depth buffer like the one on the device's current target, with the
// same format and memory. If that target has none, or a step fails, the surface simply stays
// without one.
void TDxTextureData::AttachDepthBuffer(TPlatformData& display)
{
    IDirectDrawSurface7* target = nullptr;
    if (FAILED(display.GetDevice()->GetRenderTarget(&target)) || !target)
        return;
    DDSCAPS2 caps;
    caps.dwCaps = DDSCAPS_ZBUFFER;
    IDirectDrawSurface7* screenDepth = nullptr;
    if (SUCCEEDED(target->GetAttachedSurface(&caps, &screenDepth)) && screenDepth) {
        DDSURFACEDESC2 depthDesc;
        screenDepth->GetSurfaceDesc(&depthDesc);
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
        // The size the device really made is used, not the asked one, so that the depth buffer
        // matches its surface.
        desc.dwWidth = surfaceWidth;
        desc.dwHeight = surfaceHeight;
        desc.ddpfPixelFormat = depthDesc.ddpfPixelFormat;
        desc.ddsCaps = depthDesc.ddsCaps;
        IDirectDrawSurface7* depth = nullptr;
        if (Failed(display.GetDirectDraw()->CreateSurface(&desc, &depth, nullptr))) {
            TraceLog("FAILED to create z-buffer for render surface!");
        } else {
            if (Failed(mSurface->AddAttachedSurface(depth)))
                TraceLog("FAILED to attach z-buffer for render surface!");
            // Attaching takes a reference of its own, so the local one is dropped; if attaching
            // failed, this frees the depth buffer.
            depth->Release();
        }
        screenDepth->Release();
    }
    target->Release();
}

// Made the device's target once and back, so that a device refusing such
// targets (16-bit ones) is known before anything is drawn into one; what
// the display had as its rectangle and viewport is put back.
void TDxTextureData::ProbeAsRenderTarget(TPlatformData& display)
{
    IDirectDrawSurface7* current = nullptr;
    if (FAILED(display.GetDevice()->GetRenderTarget(&current)) || !current)
        return;
    // Both are read before the switch, since changing the target can change them.
    const TRect displayRect = display.GetDisplayRect();
    TRenderStates& states = display.GetRenderStates();
    const TRect viewport = states.GetViewport();
    if (SetRenderTargetSurface(display, current, mSurface)) {
        SetRenderTargetSurface(display, mSurface, current);
        display.SetDisplayRect(displayRect);
        states.SetViewportRect(viewport);
        states.ApplyViewport();
    }
    current->Release();
}

// Asks D3DX for a texture of the back buffer's depth, with or without alpha. Size and format are
// passed by address and come back as what was made, so everything derived from them is worked out
// after the call.
HRESULT TDxTextureData::CreateThroughD3dx(TPlatformData& display, const TAttempt& attempt)
{
    const DDSURFACEDESC2& back = attempt.back;
    const bool mipmap = (flags & kMipmap) != 0, alpha = (flags & kAlpha) != 0;
    uint32_t creationFlags = mipmap ? 0 : D3DX_TEXTURE_NOMIPMAP;
    // Kept for LoadFromMemory, which must fill the same levels that were created here and picks
    // its filter by this value.
    mLoadLevel = mipmap ? D3DX_DEFAULT : 0;
    const bool sixteenBits = back.ddpfPixelFormat.dwRGBBitCount == 16;
    const D3DX_SURFACEFORMAT asked =
        sixteenBits ? (alpha ? D3DX_SF_A4R4G4B4 : D3DX_SF_R5G6B5) : (alpha ? D3DX_SF_A8R8G8B8 : D3DX_SF_X8R8G8B8);
    D3DX_SURFACEFORMAT format = asked;
    uint32_t madeWidth = attempt.width, madeHeight = attempt.height;
    HRESULT result = D3DXCreateTexture(display.GetDevice(), &creationFlags, &madeWidth, &madeHeight, &format, nullptr,
                                       &mSurface, nullptr);
    if (Failed(result)) {
        mSurface = nullptr;
        return result;
    }
    // Replaces the offsets set by CreateSurface, since D3DX may have enlarged the texture further.
    // A 100 by 60 image in a 128 by 64 texture gets 14 and 2.
    offsetX = (madeWidth - attempt.imageWidth) / 2;
    offsetY = (madeHeight - attempt.imageHeight) / 2;
    // With a 32-bit back buffer, any format other than the asked one is taken as a sign that video
    // memory is short, and the display is told so. The texture itself is kept.
    if (format != asked && back.ddpfPixelFormat.dwRGBBitCount == 32) {
        TraceLog("D3DXCreateTexture::CreateSurface: Created a 16 bit texture when requesting 32 bits. Switching to "
                 "16 bit mode");
        display.OutOfVideoMemory();
    }
    surfaceWidth = madeWidth;
    surfaceHeight = madeHeight;
    mMadeByD3dx = true;
    return result;
}

// Fills the surface with 32-bit ARGB pixels whose rows are strideInPixels apart. On the direct
// route the number of lines comes from the texture's height, so the buffer must hold at least that
// many rows.
bool TDxTextureData::LoadFromMemory(uint32_t strideInPixels, uint32_t rows, const uint32_t* pixels)
{
    if (!mSurface)
        return false;
    if (!mMadeByD3dx)
        return WriteSurface(strideInPixels, pixels);
    TPlatformData* display = TPlatformData::GetInstance();
    RECT destination{0, 0, int32_t(strideInPixels), int32_t(rows)};
    // Smoothing matters where smaller mipmap levels are derived from the image; a single level is
    // copied point by point.
    const uint32_t filter = mLoadLevel == D3DX_DEFAULT ? D3DX_FT_LINEAR : D3DX_FT_POINT;
    // A failed load keeps the texture: the next restore loads it again.
    Failed(D3DXLoadTextureFromMemory(display ? display->GetDevice() : nullptr, mSurface, mLoadLevel, pixels, nullptr,
                                     D3DX_SF_A8R8G8B8, 0, &destination, filter));
    return true;
}

// Converts ARGB pixels to the surface's own format by its channel masks. The caller has made sure
// that a surface exists.
bool TDxTextureData::WriteSurface(uint32_t strideInPixels, const uint32_t* pixels)
{
    DDSURFACEDESC2 desc;
    if (Failed(mSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)))
        return false;
    const DDPIXELFORMAT& format = desc.ddpfPixelFormat;
    const uint32_t bits = format.dwRGBBitCount;
    const TChannel red(format.dwRBitMask), green(format.dwGBitMask), blue(format.dwBBitMask),
        alpha(format.dwRGBAlphaBitMask);
    const bool keepAlpha = (flags & kAlpha) != 0, narrow = bits == 15 || bits == 16;
    // The smallest of the three widths keeps the loop inside the image, the source row and the
    // locked memory alike.
    const uint32_t columns = std::min({width, strideInPixels, desc.dwWidth});
    const uint32_t lines = std::min(height, desc.dwHeight);
    auto* memory = static_cast<uint8_t*>(desc.lpSurface);
    // With any other bit depth the loop does not run, and the surface is unlocked unchanged.
    for (uint32_t y = 0; y < lines && (bits == 15 || bits == 16 || bits == 24 || bits == 32); ++y) {
        uint8_t* row = memory + size_t(y) * desc.lPitch;
        const uint32_t* source = pixels + size_t(y) * strideInPixels;
        for (uint32_t x = 0; x < columns; ++x) {
            const uint32_t p = source[x];
            // Into a 565 surface, 0xFF8040C0 becomes 0x80 >> 3 = 16 at bit 11, 0x40 >> 2 = 16 at
            // bit 5 and 0xC0 >> 3 = 24 at bit 0, together 0x8218.
            uint32_t value = red.Place((p >> 16) & 0xFF, narrow) | green.Place((p >> 8) & 0xFF, narrow) |
                             blue.Place(p & 0xFF, narrow);
            // A texture without alpha gets all its alpha bits set, so that it stays opaque if its
            // surface format has an alpha channel after all.
            if (bits != 24)
                value |= keepAlpha ? alpha.Place(p >> 24, narrow) : alpha.mask;
            if (bits == 32) {
                std::memcpy(row + x * 4, &value, 4);
            } else if (bits == 24) {
                std::memcpy(row + x * 3, &value, 3);
            } else {
                const uint16_t half = uint16_t(value);
                std::memcpy(row + x * 2, &half, 2);
            }
        }
    }
    return !Failed(mSurface->Unlock(nullptr));
}

// The reverse of WriteSurface: converts the surface to ARGB in a buffer whose rows are stride
// pixels apart. Pixels outside the copied area are not touched.
bool TDxTextureData::ReadSurface(uint32_t* buffer, uint32_t stride)
{
    DDSURFACEDESC2 desc;
    if (Failed(mSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)))
        return false;
    const DDPIXELFORMAT& format = desc.ddpfPixelFormat;
    const uint32_t bits = format.dwRGBBitCount;
    if (bits != 15 && bits != 16 && bits != 24 && bits != 32) {
        // The surface is already locked, so it has to be unlocked before giving up.
        mSurface->Unlock(nullptr);
        return false;
    }
    const TChannel red(format.dwRBitMask), green(format.dwGBitMask), blue(format.dwBBitMask),
        alpha(format.dwRGBAlphaBitMask);
    // Without usable alpha bits every pixel reads as opaque, 255.
    const bool surfaceAlpha = (flags & kAlpha) && bits != 24 && alpha.mask != 0;
    const uint32_t columns = std::min({width, stride, desc.dwWidth});
    const uint32_t lines = std::min({height, surfaceHeight, desc.dwHeight});
    const auto* memory = static_cast<const uint8_t*>(desc.lpSurface);
    for (uint32_t y = 0; y < lines; ++y) {
        const uint8_t* row = memory + size_t(y) * desc.lPitch;
        for (uint32_t x = 0; x < columns; ++x) {
            uint32_t p = 0;
            // The bytes per pixel are the bits rounded up, so 15 gives 22 / 8 = 2 and 24 gives 31
            // / 8 = 3. Since p starts at 0, the bytes that are not copied stay clear.
            std::memcpy(&p, row + x * ((bits + 7) / 8), (bits + 7) / 8);
            const uint32_t a = surfaceAlpha ? alpha.Read(p) : 255;
            buffer[size_t(y) * stride + x] = a << 24 | red.Read(p) << 16 | green.Read(p) << 8 | blue.Read(p);
        }
    }
    Failed(mSurface->Unlock(nullptr));
    // The pixels have been copied by now, so a failing unlock is logged but does not spoil the
    // result.
    return true;
}

// Hands out the surface memory itself when its layout is already ARGB, and otherwise a converted
// copy. The pointer is good until Unlock or ReleaseSurface; the stride is counted in pixels and
// may exceed the width.
bool TDxTextureData::Lock(uint32_t*& pixels, uint32_t& strideInPixels)
{
    if (!mSurface)
        return false;
    DDSURFACEDESC2 desc;
    if (Failed(mSurface->GetSurfaceDesc(&desc)))
        return false;
    // If the direct lock is refused, the code goes on to the copy.
    if (IsArgb8888(desc.ddpfPixelFormat) && SUCCEEDED(mSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
        pixels = static_cast<uint32_t*>(desc.lpSurface);
        // The pitch is in bytes, and a pixel takes four.
        strideInPixels = uint32_t(desc.lPitch) / 4;
        return true;
    }
    // The array starts zeroed, so the part of the surface beyond the image reads as transparent
    // black.
    mLockBuffer = std::make_unique<uint32_t[]>(size_t(surfaceWidth) * surfaceHeight);
    if (!ReadSurface(mLockBuffer.get(), surfaceWidth)) {
        mLockBuffer.reset();
        return false;
    }
    pixels = mLockBuffer.get();
    strideInPixels = surfaceWidth;
    return true;
}

// Ends either kind of Lock. Without a copy the surface is just unlocked; with one, the pixels are
// converted back first, and a failure to write them marks the display as broken.
void TDxTextureData::Unlock()
{
    if (!mLockBuffer) {
        if (mSurface)
            mSurface->Unlock(nullptr);
        return;
    }
    // The copy goes back through the converting path, never through D3DX.
    const bool madeByD3dx = mMadeByD3dx;
    mMadeByD3dx = false;
    const bool written = LoadFromMemory(surfaceWidth, surfaceHeight, mLockBuffer.get());
    // Put back so that later loads use D3DX again.
    mMadeByD3dx = madeByD3dx;
    mLockBuffer.reset();
    if (!written)
        if (TPlatformData* display = TPlatformData::GetInstance())
            display->MarkBroken();
}

// Fills the whole surface with zero bits. A lost surface is restored and filled once more, which
// is needed because restoring brings back the memory but not its content.
void TDxTextureData::Clear()
{
    if (!mSurface)
        return;
    DDBLTFX fill;
    fill.dwFillColor = 0;
    HRESULT result = mSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fill);
    if (result == DDERR_SURFACELOST) {
        Failed(mSurface->Restore());
        result = mSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fill);
    }
    Failed(result);
}

// Draws a part of the texture, or all of it without a rectangle, into another texture or, for a
// null target, the screen. The fast blit is tried first, and GDI does the copy when that fails for
// a reason other than a lost surface.
void TDxTextureData::CopyTo(int32_t x, int32_t y, const TRect* sourceRect, TTexturePtr target)
{
    TPlatformData* display = TPlatformData::GetInstance();
    if (!mSurface || !display)
        return;
    IDirectDrawSurface7* destination = nullptr;
    if (target) {
        auto* data = dynamic_cast<TDxTextureData*>(target->GetData());
        // Texture data of another class has no DirectDraw surface, and ends in the null
        // destination case below.
        destination = data ? data->mSurface : nullptr;
    } else {
        destination = display->GetScreenTarget();
    }
    const RECT source = sourceRect ? ToRect(*sourceRect) : RECT{0, 0, int32_t(width), int32_t(height)};
    float scale = 1;
    bool scaling = false;
    display->GetContext().Platform().GetViewportScale(scale, scaling);
    const bool scaled = !target && scaling;
    if (!destination) {
        display->MarkBroken();
        return;
    }
    RECT scaledRect = source;
    HRESULT result;
    if (scaled) {
        // Each edge is scaled and rounded to the nearest pixel: at scale 1.5 an edge at 15 goes to
        // int(22.5 + 0.5) = 23. Scaling edges rather than sizes lets neighbouring rectangles meet
        // without a gap.
        for (int32_t* c : {&scaledRect.left, &scaledRect.top, &scaledRect.right, &scaledRect.bottom})
            *c = int32_t(float(*c) * scale + 0.5f);
        result = destination->Blt(&scaledRect, mSurface, &source, DDBLT_WAIT, nullptr);
    } else {
        result = destination->BltFast(uint32_t(x), uint32_t(y), mSurface, &source, DDBLTFAST_WAIT);
    }
    // A lost surface has no content to copy, so the slower way is not tried either.
    if (result == DDERR_SURFACELOST) {
        display->MarkBroken();
        return;
    }
    if (SUCCEEDED(result))
        return;
    // Only the report is limited to once per run; the copy through GDI below is made after every
    // failure.
    bool& logged = scaled ? gScaledCopyLogged : gCopyLogged;
    if (!logged) {
        ReportDxError(result, kSource);
        logged = true;
    }
    HDC sourceContext = nullptr, destinationContext = nullptr;
    if (Failed(mSurface->GetDC(&sourceContext)) || !sourceContext)
        return;
    // Each device context is released only if it was obtained, the destination's before the
    // source's.
    if (!Failed(destination->GetDC(&destinationContext)) && destinationContext) {
        const int sourceWidth = source.right - source.left, sourceHeight = source.bottom - source.top;
        if (scaled)
            StretchBlt(destinationContext, scaledRect.left, scaledRect.top, scaledRect.right - scaledRect.left,
                       scaledRect.bottom - scaledRect.top, sourceContext, source.left, source.top, sourceWidth,
                       sourceHeight, SRCCOPY);
        else
            BitBlt(destinationContext, x, y, sourceWidth, sourceHeight, sourceContext, source.left, source.top,
                   SRCCOPY);
        Failed(destination->ReleaseDC(destinationContext));
    }
    Failed(mSurface->ReleaseDC(sourceContext));
}

// Rebuilds the surface after a display reset. A texture without a file name was made by size and
// comes back cleared; one from files is loaded again.
void TDxTextureData::Restore()
{
    TPlatformData* display = TPlatformData::GetInstance();
    if (fileName.Length() == 0) {
        if (!CreateSurface(width, height, true)) {
            TraceLog("TDxTextureData::Restore: Failed to restore %dx%d texture (%d,%d)", int(width), int(height),
                     int(surfaceWidth), int(surfaceHeight));
            if (display)
                display->MarkBroken();
        }
        return;
    }
    if (LoadImageFile(fileName, maskName))
        return;
    // The files are there, so the device is at fault.
    bool filesExist = ImageFileExists(fileName);
    if (maskName.Length() == 0) {
        TraceLog("TDxTextureData::Restore: Failed to restore from file %s.", fileName.CStr());
    } else {
        TraceLog("TDxTextureData::Restore: Failed to restore from file %s and %s.", fileName.CStr(), maskName.CStr());
        // Both files must be there before the device is blamed. A missing file is something a new
        // device could not mend, so the display is not marked as broken for it.
        filesExist = filesExist && ImageFileExists(maskName);
    }
    if (filesExist && display)
        display->MarkBroken();
}
