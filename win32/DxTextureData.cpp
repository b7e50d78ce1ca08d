/*
 * Keeps a texture's pixels in a 32-bit DirectDraw surface in system memory. CreateSurface makes
 * the surface, LoadFromMemory copies pixels into it between Lock and Unlock, and Restore rebuilds
 * it from the image file or, without a file name, as a cleared surface. The object owns one
 * reference to the surface, and a null mSurface means there is nothing to lock.
 */
#include "win32/DxTextureData.h"

#include "core/base/Log.h"
#include "win32/DxError.h"
#include "win32/PlatformData.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kSource[] = "dxtexturedata";

// Doubles from 2, so 0 and 1 give 2, and 100 gives 128. The value must not exceed 0x80000000, the
// largest power of two that side can hold.
uint32_t PowerOfTwoAtLeast(uint32_t value)
{
    uint32_t side = 2;
    while (side < value)
        side *= 2;
    return side;
}

DDPIXELFORMAT Argb8888()
{
    DDPIXELFORMAT format;
    format.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
    format.dwRGBBitCount = 32;
    format.dwRBitMask = 0x00FF0000;
    format.dwGBitMask = 0x0000FF00;
    format.dwBBitMask = 0x000000FF;
    format.dwRGBAlphaBitMask = 0xFF000000;
    return format;
}

}  // namespace

TDxTextureData::~TDxTextureData()
{
    ReleaseSurface();
}

void TDxTextureData::ReleaseSurface()
{
    if (mSurface)
        mSurface->Release();
    // The null keeps a second release, or a Lock after it, away from the freed surface.
    mSurface = nullptr;
}

bool TDxTextureData::CreateSurface(uint32_t requestedWidth, uint32_t requestedHeight, bool clear)
{
    ReleaseSurface();
    offsetX = offsetY = 0;
    TPlatformData* display = TPlatformData::GetInstance();
    IDirectDraw7* directDraw = display ? display->GetDirectDraw() : nullptr;
    if (!directDraw || !display->GetDevice()) {
        // Without a device the sizes are still filled in, rounded up as for a texture: 100x60
        // gives a surface size of 128x64. The result is false because there are no pixels.
        surfaceWidth = PowerOfTwoAtLeast(requestedWidth);
        surfaceHeight = PowerOfTwoAtLeast(requestedHeight);
        width = requestedWidth;
        height = requestedHeight;
        return false;
    }
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    desc.dwWidth = requestedWidth;
    desc.dwHeight = requestedHeight;
    desc.ddpfPixelFormat = Argb8888();
    // Drawn images are textures of the device; simple ones plain stores.
    desc.ddsCaps.dwCaps = ((flags & kSimple) ? DDSCAPS_OFFSCREENPLAIN : DDSCAPS_TEXTURE) | DDSCAPS_SYSTEMMEMORY;
    HRESULT result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        mSurface = nullptr;
        return false;
    }
    surfaceWidth = requestedWidth;
    surfaceHeight = requestedHeight;
    width = requestedWidth;
    height = requestedHeight;
    if (clear) {
        DDBLTFX fill;
        mSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fill);
    }
    return true;
}

bool TDxTextureData::LoadFromMemory(uint32_t strideInPixels, uint32_t rows, const uint32_t* pixels)
{
    uint32_t* target = nullptr;
    uint32_t targetStride = 0;
    if (!Lock(target, targetStride))
        return false;
    // The smallest of the three widths keeps the copy inside both the source rows and the surface.
    const uint32_t columns = std::min({width, strideInPixels, surfaceWidth});
    // Without kAlpha every pixel is made opaque: 0x00123456 is stored as 0xFF123456.
    const uint32_t opaque = (flags & kAlpha) ? 0 : 0xFF000000;
    for (uint32_t y = 0; y < std::min({height, rows, surfaceHeight}); ++y)
        for (uint32_t x = 0; x < columns; ++x)
            target[size_t(y) * targetStride + x] = pixels[size_t(y) * strideInPixels + x] | opaque;
    Unlock();
    return true;
}

bool TDxTextureData::Lock(uint32_t*& pixels, uint32_t& strideInPixels)
{
    if (!mSurface)
        return false;
    DDSURFACEDESC2 desc;
    HRESULT result = mSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return false;
    }
    pixels = static_cast<uint32_t*>(desc.lpSurface);
    // The pitch is in bytes and may be more than the width needs; a pitch of 1024 is 256 pixels.
    strideInPixels = static_cast<uint32_t>(desc.lPitch) / 4;
    return true;
}

void TDxTextureData::Unlock()
{
    if (mSurface)
        mSurface->Unlock(nullptr);
}

void TDxTextureData::Restore()
{
    if (fileName.Length() == 0) {
        if (!CreateSurface(width, height, true))
            TraceLog("TDxTextureData::Restore: Failed to restore %dx%d texture (%d,%d)", static_cast<int>(width),
                     static_cast<int>(height), static_cast<int>(surfaceWidth), static_cast<int>(surfaceHeight));
        return;
    }
    if (!LoadImageFile(fileName, maskName))
        TraceLog("TDxTextureData::Restore: Failed to restore from file %s.", fileName.CStr());
}
