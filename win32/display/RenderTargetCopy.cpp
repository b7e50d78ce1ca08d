/*
 * Moves pictures from DirectDraw render targets into textures and switches the device between
 * target surfaces. The colour copy tries GDI first and falls back to locking both surfaces and
 * converting pixel by pixel. The alpha copy then replaces only the top byte of each texel, so it
 * belongs after the colour copy, whose pixel path writes alpha 255. Switching a target changes the
 * display rectangle, the stored viewport and the device's viewport together.
 */
#include "win32/display/RenderTargetCopy.h"

#include "core/base/Log.h"
#include "host/graphics/api/Gdi.h"
#include "win32/display/DxError.h"
#include "win32/display/DxTextureData.h"
#include "win32/display/PlatformData.h"
#include "win32/display/DisplayPlatform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// One channel of a pixel as 8 bits: narrow channels move up to the top of
// the byte, wide ones down.
uint8_t Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    // Distance from the channel's top bit to bit 7; the mask must be one unbroken run. Red 0xF800
    // gives 11 + 5 - 8 = 8, a shift down. Blue 0x001F gives 0 + 5 - 8 = -3, so 31 becomes 248: the
    // low bits are filled with zeros.
    const int shift = std::countr_zero(mask) + std::popcount(mask) - 8;
    const uint32_t bits = pixel & mask;
    return uint8_t(shift >= 0 ? bits >> shift : bits << -shift);
}

// The target locked for reading; empty (pixels null) when it cannot be.
class TLockedTarget {
public:
    explicit TLockedTarget(IDirectDrawSurface7* surface) : mSurface(surface)
    {
        const HRESULT result = surface->Lock(nullptr, &mDesc, DDLOCK_WAIT, nullptr);
        if (FAILED(result)) {
            ReportDxError(result, kDisplayHandlerSource);
            return;
        }
        // Set only after a successful lock, so the destructor knows whether there is anything to
        // unlock.
        mBytes = static_cast<const uint8_t*>(mDesc.lpSurface);
    }
    ~TLockedTarget()
    {
        if (mBytes)
            mSurface->Unlock(nullptr);
    }
    // A copy would unlock the same surface a second time.
    TLockedTarget(const TLockedTarget&) = delete;
    TLockedTarget& operator=(const TLockedTarget&) = delete;

    bool IsLocked() const { return mBytes != nullptr; }
    int32_t Width() const { return int32_t(mDesc.dwWidth); }
    int32_t Height() const { return int32_t(mDesc.dwHeight); }
    const DDPIXELFORMAT& Format() const { return mDesc.ddpfPixelFormat; }
    // Depths other than 15, 16, 24 and 32 bits are not read.
    bool IsReadable() const
    {
        const uint32_t bits = Format().dwRGBBitCount;
        return bits == 15 || bits == 16 || bits == 24 || bits == 32;
    }
    uint32_t Pixel(int32_t x, int32_t y) const
    {
        // The pitch is in bytes and can be larger than the width times the pixel size.
        const uint8_t* at = mBytes + size_t(y) * size_t(mDesc.lPitch);
        // Starts at zero because the shorter reads fill only the low bytes. The 24-bit case copies
        // exactly three, so the last pixel of a row does not read beyond itself.
        uint32_t pixel = 0;
        switch (Format().dwRGBBitCount) {
        case 15:
        case 16:
            std::memcpy(&pixel, at + size_t(x) * 2, 2);
            break;
        case 24:
            std::memcpy(&pixel, at + size_t(x) * 3, 3);
            break;
        default:
            std::memcpy(&pixel, at + size_t(x) * 4, 4);
            break;
        }
        return pixel;
    }

private:
    IDirectDrawSurface7* mSurface;
    DDSURFACEDESC2 mDesc;
    const uint8_t* mBytes = nullptr;
};

// The texture's pixels for the length of a scope.
class TLockedTexture {
public:
    explicit TLockedTexture(const TTexturePtr& texture) : mTexture(texture)
    {
        mLocked = mTexture->Lock(mPixels, mStride);
    }
    ~TLockedTexture()
    {
        if (mLocked)
            mTexture->Unlock();
    }
    TLockedTexture(const TLockedTexture&) = delete;
    TLockedTexture& operator=(const TLockedTexture&) = delete;

    bool IsLocked() const { return mLocked; }
    // The stride counts texels, not bytes as the target's pitch does.
    uint32_t& At(int32_t x, int32_t y) { return mPixels[size_t(y) * mStride + size_t(x)]; }

private:
    // Shares ownership, so the texture cannot go away while it is locked.
    TTexturePtr mTexture;
    uint32_t* mPixels = nullptr;
    uint32_t mStride = 0;
    bool mLocked = false;
};

// Each pixel of the target's rectangle, cut to both pictures, into the
// texel at the same place.
template <class TConvert>
void CopyPixels(IDirectDrawSurface7* target, const TRect& rect, const TTexturePtr& texture, TConvert convert)
{
    // Both locks end with the function, the texture's first; an early return leaves neither
    // behind.
    TLockedTarget source(target);
    if (!source.IsLocked() || !source.IsReadable())
        return;
    TLockedTexture pixels(texture);
    if (!pixels.IsLocked())
        return;
    // A target 800 wide, a texture 256 wide and a rectangle from -10 to 300 copy columns 0 to 255.
    // If nothing overlaps, the loops do not run.
    const int32_t left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int32_t right = std::min({rect.right, texture->GetWidth(), source.Width()});
    const int32_t bottom = std::min({rect.bottom, texture->GetHeight(), source.Height()});
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            convert(source.Pixel(x, y), source.Format(), pixels.At(x, y));
}

// False when either context cannot be had, which sends CopyTargetToTexture on to the pixel copy.
bool CopyThroughDeviceContexts(IDirectDrawSurface7* target, const TRect& rect, IDirectDrawSurface7* surface)
{
    HDC targetContext = nullptr;
    HRESULT result = target->GetDC(&targetContext);
    if (FAILED(result)) {
        ReportDxError(result, kDisplayHandlerSource);
        return false;
    }
    HDC textureContext = nullptr;
    // A null surface becomes an error code, so it takes the same path as a failed GetDC: reported,
    // with the target's context still released.
    result = surface ? surface->GetDC(&textureContext) : DDERR_INVALIDOBJECT;
    bool copied = false;
    if (SUCCEEDED(result)) {
        const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
        // Source and destination have the same corner and size, so nothing is stretched.
        StretchBlt(textureContext, rect.left, rect.top, width, height, targetContext, rect.left, rect.top, width,
                   height, SRCCOPY);
        copied = true;
        result = surface->ReleaseDC(textureContext);
        if (FAILED(result))
            ReportDxError(result, kDisplayHandlerSource);
    } else {
        ReportDxError(result, kDisplayHandlerSource);
    }
    result = target->ReleaseDC(targetContext);
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
    return copied;
}

}  // namespace

// Returns null for a missing data object, a size that is not positive or a surface that cannot be
// created. The size is checked before the casts, as -1 would turn into a huge unsigned width.
TTexturePtr MakeRenderTargetTexture(int32_t width, int32_t height)
{
    auto texture = std::make_shared<TTexture>();
    TTextureData* data = texture->GetData();
    if (!data || width <= 0 || height <= 0)
        return nullptr;
    data->flags = TTextureData::kAlpha;
    if (!data->CreateSurface(uint32_t(width), uint32_t(height), true))
        return nullptr;
    // The texture gets its own flag and size only once the surface exists.
    texture->SetFlags(TTexture::kAlpha);
    texture->SetSize(width, height);
    return texture;
}

// Null for a null texture and also for texture data of another kind, which the cast rejects.
IDirectDrawSurface7* GetTextureSurface(const TTexturePtr& texture)
{
    auto* data = texture ? dynamic_cast<TDxTextureData*>(texture->GetData()) : nullptr;
    return data ? data->GetSurface() : nullptr;
}

void MakeTextureOpaque(const TTexturePtr& texture)
{
    if (!texture || !texture->HasAlpha())
        return;
    TLockedTexture pixels(texture);
    if (!pixels.IsLocked())
        return;
    // Only the alpha byte changes: 0x40123456 becomes 0xFF123456.
    for (int32_t y = 0; y < texture->GetHeight(); ++y)
        for (int32_t x = 0; x < texture->GetWidth(); ++x)
            pixels.At(x, y) |= 0xFF000000u;
}

void CopyTargetToTexture(IDirectDrawSurface7* target, const TRect& rect, const TTexturePtr& texture)
{
    if (!target || !texture)
        return;
    if (CopyThroughDeviceContexts(target, rect, GetTextureSurface(texture)))
        return;
    // Both copies take the rectangle's corner in both pictures.
    CopyPixels(target, rect, texture, [](uint32_t pixel, const DDPIXELFORMAT& format, uint32_t& texel) {
        // Packs alpha, red, green and blue from the top byte down: a 16-bit 0xF800 becomes
        // 0xFFF80000.
        texel = 0xFF000000u | uint32_t(Channel(pixel, format.dwRBitMask)) << 16 |
                uint32_t(Channel(pixel, format.dwGBitMask)) << 8 | Channel(pixel, format.dwBBitMask);
    });
}

void CopyTargetAlphaToTexture(IDirectDrawSurface7* target, const TTexturePtr& texture)
{
    if (!target || !texture || !texture->HasAlpha())
        return;
    // An oversized rectangle, which CopyPixels cuts to whichever picture is smaller.
    const TRect everything(0, 0, INT32_MAX, INT32_MAX);
    CopyPixels(target, everything, texture, [](uint32_t pixel, const DDPIXELFORMAT& format, uint32_t& texel) {
        // A mask target holds the alpha in its colour channels, so one of them is enough: the low
        // byte at 32 bits, red at other depths. A pixel 0x00808080 turns texel 0xFF123456 into
        // 0x80123456.
        const uint8_t alpha = format.dwRGBBitCount == 32 ? uint8_t(pixel) : Channel(pixel, format.dwRBitMask);
        texel = (texel & 0x00FFFFFFu) | uint32_t(alpha) << 24;
    });
}

// Returns whether the surface is now the target. If it already was, the viewport and display
// rectangle are left as they are.
bool SetRenderTargetSurface(TPlatformData& display, IDirectDrawSurface7* current, IDirectDrawSurface7* surface)
{
    if (current == surface)
        return true;
    IDirect3DDevice7* device = display.GetDevice();
    if (!device || !surface)
        return false;
    HRESULT result = device->SetRenderTarget(surface, 0);
    if (FAILED(result)) {
        ReportDxError(result, kDisplayHandlerSource);
        if (result == DDERR_CURRENTLYNOTAVAIL) {
            DDSURFACEDESC2 desc;
            surface->GetSurfaceDesc(&desc);
            const int bits = int(desc.ddpfPixelFormat.dwRGBBitCount);
            // At 16 bits the failure is recorded in the context and the display is marked broken;
            // at other depths it is only logged, once per run.
            if (bits == 16) {
                TraceLog("Failed to SetRenderTarget with bit depth 16");
                display.GetContext().SetSixteenBitTargetsFail();
                display.MarkBroken();
            } else {
                static bool reported = false;
                if (!reported)
                    TraceLog("Failed to SetRenderTarget with alpha bit depth %d", bits);
                reported = true;
            }
        }
        return false;
    }
    const TRect kept = display.GetDisplayRect();
    DDSURFACEDESC2 desc;
    surface->GetSurfaceDesc(&desc);
    float scale = 1.0f;
    bool scaling = false;
    display.GetPlatform().GetViewportScale(scale, scaling);
    // Written as a negation so that NaN is replaced as well as zero and negative factors; the
    // scale is a divisor below.
    if (!(scale > 0.0f))
        scale = 1.0f;
    // The surface's size in unscaled units, rounded: 1200 pixels at scale 1.5 give 800.
    const TRect fitted(0, 0, int32_t(float(desc.dwWidth) / scale + 0.5f), int32_t(float(desc.dwHeight) / scale + 0.5f));
    TRenderStates& states = display.GetRenderStates();
    display.SetDisplayRect(fitted);
    // Also marks the projection as dirty, as the visible rectangle has changed with the target.
    states.SetViewportRect(fitted);
    result = states.ApplyDeviceViewport(fitted, fitted);
    if (FAILED(result)) {
        // Only the rectangles go back to the former display size; the device keeps the new target,
        // hence the true below.
        display.SetDisplayRect(kept);
        ReportDxError(result, kDisplayHandlerSource);
        TraceLog("Bad viewport in switching render target!");
        states.SetViewportRect(kept);
        result = states.ApplyDeviceViewport(kept, kept);
        if (FAILED(result))
            ReportDxError(result, kDisplayHandlerSource);
    }
    return true;
}
