/*
 * Provides the D3DX texture and matrix helpers on top of the Direct3D 7 and DirectDraw 7
 * interfaces. Creating a texture fits the asked format and size to what the device reports, then
 * writes the values really used back to the caller, who needs them to fill it. Loading converts
 * 32-bit source pixels into the layout of the locked surface, scaling them if the rectangle runs
 * past its edge. No state is kept between calls.
 */
#include "host/graphics/api/D3DX.h"

#include "host/graphics/pixels/PixelFormat.h"
#include "host/graphics/raster/ColourMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct TFormatPair {
    D3DX_SURFACEFORMAT format;
    TPixelLayout layout;
};

// Searched in both directions, so a format or a layout may stand here only once.
const TFormatPair kFormats[] = {
    {D3DX_SF_A8R8G8B8, TPixelLayout::Argb8888}, {D3DX_SF_X8R8G8B8, TPixelLayout::Xrgb8888},
    {D3DX_SF_R8G8B8, TPixelLayout::Rgb888},     {D3DX_SF_R5G6B5, TPixelLayout::Rgb565},
    {D3DX_SF_R5G5B5, TPixelLayout::Xrgb1555},   {D3DX_SF_A1R5G5B5, TPixelLayout::Argb1555},
    {D3DX_SF_X4R4G4B4, TPixelLayout::Xrgb4444}, {D3DX_SF_A4R4G4B4, TPixelLayout::Argb4444},
};

TPixelLayout LayoutOfFormat(D3DX_SURFACEFORMAT format)
{
    for (const TFormatPair& pair : kFormats)
        if (pair.format == format)
            return pair.layout;
    // A caller with no preference gets 32-bit colour with alpha; a format outside the table
    // becomes Unknown, which D3DXCreateTexture refuses.
    return format == D3DX_SF_UNKNOWN ? TPixelLayout::Argb8888 : TPixelLayout::Unknown;
}

D3DX_SURFACEFORMAT FormatOfLayout(TPixelLayout layout)
{
    for (const TFormatPair& pair : kFormats)
        if (pair.layout == layout)
            return pair.format;
    return D3DX_SF_UNKNOWN;
}

HRESULT CollectFormat(DDPIXELFORMAT* format, void* context)
{
    // The context is the vector D3DXCreateTexture passes to EnumTextureFormats; the answer keeps
    // the enumeration going.
    static_cast<std::vector<TPixelLayout>*>(context)->push_back(LayoutOf(*format));
    return D3DENUMRET_OK;
}

// The asked layout when the device lists it, else the nearest it lists:
// alpha formats fall back to other alpha formats, opaque ones to opaque.
TPixelLayout NearestLayout(TPixelLayout asked, const std::vector<TPixelLayout>& listed)
{
    auto has = [&](TPixelLayout layout) { return std::find(listed.begin(), listed.end(), layout) != listed.end(); };
    if (has(asked))
        return asked;
    // Both lists are in order of preference. Argb1555 asked of a device listing only Rgb565 and
    // Argb4444 gives Argb4444, keeping the alpha. Argb8888 ends the opaque list as its last
    // choice.
    static const TPixelLayout alpha[] = {TPixelLayout::Argb8888, TPixelLayout::Argb4444, TPixelLayout::Argb1555};
    static const TPixelLayout opaque[] = {TPixelLayout::Xrgb8888, TPixelLayout::Rgb565,   TPixelLayout::Xrgb1555,
                                          TPixelLayout::Rgb888,   TPixelLayout::Xrgb4444, TPixelLayout::Argb8888};
    if (HasAlpha(asked)) {
        for (TPixelLayout layout : alpha)
            if (has(layout))
                return layout;
    } else {
        for (TPixelLayout layout : opaque)
            if (has(layout))
                return layout;
    }
    // Nothing of the same kind is listed, so any colour layout will do, provided it has a D3DX
    // format to report back to the caller.
    for (TPixelLayout layout : listed)
        if (IsColourLayout(layout) && FormatOfLayout(layout) != D3DX_SF_UNKNOWN)
            return layout;
    return TPixelLayout::Unknown;
}

// 100 gives 128, and 0 gives 1. Stopping at the top bit keeps the shift from reaching zero, which
// would loop forever.
uint32_t RoundUpToPowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v && p < 0x80000000u)
        p <<= 1;
    return p;
}

uint32_t RoundDownToPowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    // 300 gives 256. At the top bit p * 2 wraps to 0 and passes the first test, so the second one
    // must end the loop.
    while (p * 2 <= v && p < 0x80000000u)
        p <<= 1;
    return p;
}

// The DirectDraw object behind a device, with one reference.
IDirectDraw7* DirectDrawOf(IDirect3DDevice7* device)
{
    // Both calls hand out a reference: the one on the Direct3D object is given back here, the one
    // on the DirectDraw object is the caller's to release.
    IDirect3D7* direct3D = nullptr;
    if (FAILED(device->GetDirect3D(&direct3D)) || !direct3D)
        return nullptr;
    void* directDraw = nullptr;
    HRESULT result = direct3D->QueryInterface(IID_IDirectDraw7, &directDraw);
    direct3D->Release();
    return SUCCEEDED(result) ? static_cast<IDirectDraw7*>(directDraw) : nullptr;
}

}  // namespace

HRESULT D3DXInitialize() { return S_OK; }

HRESULT D3DXUninitialize() { return S_OK; }

HRESULT D3DXCreateTexture(IDirect3DDevice7* device, uint32_t*, uint32_t* width, uint32_t* height,
                          D3DX_SURFACEFORMAT* format, void*, IDirectDrawSurface7** out, uint32_t* mipCount)
{
    // The mip count may be null; every other pointer checked here is read or written below.
    if (!device || !width || !height || !format || !out)
        return E_INVALIDARG;
    *out = nullptr;
    TPixelLayout asked = LayoutOfFormat(*format);
    if (asked == TPixelLayout::Unknown)
        return E_INVALIDARG;
    D3DDEVICEDESC7 caps;
    if (HRESULT result = device->GetCaps(&caps); FAILED(result))
        return result;
    std::vector<TPixelLayout> listed;
    if (HRESULT result = device->EnumTextureFormats(&CollectFormat, &listed); FAILED(result))
        return result;
    TPixelLayout layout = NearestLayout(asked, listed);
    if (layout == TPixelLayout::Unknown)
        return E_FAIL;

    uint32_t textureCaps = caps.dpcTriCaps.dwTextureCaps;
    bool powerOfTwo = (textureCaps & D3DPTEXTURECAPS_POW2) != 0,
         square = (textureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
    uint32_t maxW = std::max(1u, caps.dwMaxTextureWidth), maxH = std::max(1u, caps.dwMaxTextureHeight);
    if (powerOfTwo) {
        // The limits are rounded down before the size is cut to them, so the cut keeps a power of
        // two: a limit of 1000 becomes 512, and a width of 600 goes up to 1024, then down to 512.
        maxW = RoundDownToPowerOfTwo(maxW);
        maxH = RoundDownToPowerOfTwo(maxH);
    }
    uint32_t w = std::max(1u, *width), h = std::max(1u, *height);
    if (powerOfTwo) {
        w = RoundUpToPowerOfTwo(w);
        h = RoundUpToPowerOfTwo(h);
    }
    // Squared up before the cut and down after it, as the two limits may differ: 512x128 becomes
    // 512x512, a height limit of 256 makes it 512x256, and the second step gives 256x256.
    if (square)
        w = h = std::max(w, h);
    w = std::min(w, maxW);
    h = std::min(h, maxH);
    if (square)
        w = h = std::min(w, h);

    IDirectDraw7* directDraw = DirectDrawOf(device);
    if (!directDraw)
        return E_FAIL;
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = w;
    desc.dwHeight = h;
    desc.ddpfPixelFormat = FormatOf(layout);
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    desc.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
    HRESULT result = directDraw->CreateSurface(&desc, out, nullptr);
    // Released before the result is looked at, so failure and success both give the reference
    // back.
    directDraw->Release();
    if (FAILED(result))
        return result;
    *width = w;
    *height = h;
    *format = FormatOfLayout(layout);
    // The surface is made with a single level, whatever count was asked for.
    if (mipCount)
        *mipCount = 1;
    return S_OK;
}

HRESULT D3DXLoadTextureFromMemory(IDirect3DDevice7*, IDirectDrawSurface7* texture, uint32_t mipLevel,
                                  const void* source, void*, D3DX_SURFACEFORMAT sourceFormat, uint32_t sourcePitch,
                                  const RECT* destRect, uint32_t filter)
{
    // Only the top level can be loaded, and only from 32-bit sources; D3DX_DEFAULT counts as the
    // top level.
    if (!texture || !source || (mipLevel != 0 && mipLevel != D3DX_DEFAULT) ||
        (sourceFormat != D3DX_SF_A8R8G8B8 && sourceFormat != D3DX_SF_X8R8G8B8))
        return E_INVALIDARG;
    DDSURFACEDESC2 desc;
    if (HRESULT result = texture->GetSurfaceDesc(&desc); FAILED(result))
        return result;
    int64_t surfaceW = desc.dwWidth, surfaceH = desc.dwHeight;
    RECT dest = destRect ? *destRect : RECT{0, 0, int32_t(surfaceW), int32_t(surfaceH)};
    if (dest.left < 0 || dest.top < 0 || dest.right <= dest.left || dest.bottom <= dest.top)
        return E_INVALIDARG;
    // The source's size is not passed: it is that of the destination rectangle as given, so it
    // must be taken before the rectangle is fitted to the surface.
    int64_t sourceW = dest.right - dest.left, sourceH = dest.bottom - dest.top;
    // A pitch of 0 means rows packed without padding.
    int64_t pitch = sourcePitch ? sourcePitch : sourceW * 4;
    if (pitch < sourceW * 4)
        return E_INVALIDARG;

    // A rectangle past the surface is scaled down to end at its edge.
    double scaleX = dest.right > surfaceW ? double(surfaceW) / dest.right : 1.0;
    double scaleY = dest.bottom > surfaceH ? double(surfaceH) / dest.bottom : 1.0;
    // Columns 100 to 512 on a surface 256 wide are halved to 50 to 256, so 412 source columns land
    // in 206.
    RECT area{int32_t(std::floor(dest.left * scaleX)), int32_t(std::floor(dest.top * scaleY)),
              int32_t(std::floor(dest.right * scaleX)), int32_t(std::floor(dest.bottom * scaleY))};
    // An area with no pixels left counts as loaded, and the surface is not locked for it.
    if (area.right <= area.left || area.bottom <= area.top || area.left >= surfaceW || area.top >= surfaceH)
        return S_OK;
    area.right = int32_t(std::min<int64_t>(area.right, surfaceW));
    area.bottom = int32_t(std::min<int64_t>(area.bottom, surfaceH));
    int64_t areaW = area.right - area.left, areaH = area.bottom - area.top;

    DDSURFACEDESC2 locked;
    if (HRESULT result = texture->Lock(&area, &locked, DDLOCK_WAIT, nullptr); FAILED(result))
        return result;
    // The lock's pointer is at the area's corner, so rows below are written from its start without
    // adding left or top.
    TPixelLayout layout = LayoutOf(locked.ddpfPixelFormat);
    const auto* bytes = static_cast<const uint8_t*>(source);
    // The top byte of an X8 source means nothing; setting it keeps the picture opaque in a layout
    // with alpha.
    uint32_t alphaOr = sourceFormat == D3DX_SF_X8R8G8B8 ? 0xFF000000 : 0;
    auto texel = [&](int64_t x, int64_t y) {
        // Bilinear filtering asks for texels one step outside the source; clamping repeats the
        // border there instead of reading past the buffer.
        x = std::clamp<int64_t>(x, 0, sourceW - 1);
        y = std::clamp<int64_t>(y, 0, sourceH - 1);
        uint32_t v;
        std::memcpy(&v, bytes + y * pitch + x * 4, 4);
        return v | alphaOr;
    };
    // Every filter but point sampling is treated as bilinear.
    bool linear = filter != D3DX_FT_POINT;
    std::vector<uint32_t> row(size_t(areaW), 0);
    if (areaW == sourceW && areaH == sourceH) {
        // Unscaled, as every picture loaded whole is: row by row.
        for (int64_t y = 0; y < areaH; ++y) {
            std::memcpy(row.data(), bytes + y * pitch, size_t(areaW) * 4);
            if (alphaOr)
                for (uint32_t& value : row)
                    value |= alphaOr;
            RowFromArgb(layout, row.data(), static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch, int(areaW));
        }
        return texture->Unlock(&area);
    }
    for (int64_t y = 0; y < areaH; ++y) {
        for (int64_t x = 0; x < areaW; ++x) {
            // The source position under the centre of this pixel, in 1/256.
            int64_t sx = ((2 * x + 1) * sourceW * 256) / (2 * areaW), sy = ((2 * y + 1) * sourceH * 256) / (2 * areaH);
            // Four source columns into two give sx 256 and 768, so point sampling takes texels 1
            // and 3.
            if (!linear) {
                row[size_t(x)] = texel(sx >> 8, sy >> 8);
                continue;
            }
            // Texel centres lie half a texel in, so 128 comes off to make a fraction of 0 fall on
            // a centre. Two columns stretched to four give sx 64 - 128 = -64 for the first pixel:
            // texel -1 with fraction 192, where both neighbours clamp to column 0.
            sx -= 128;
            sy -= 128;
            int64_t ix = sx >> 8, iy = sy >> 8;
            row[size_t(x)] = BilerpArgb(texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1),
                                        uint32_t(sx & 0xFF), uint32_t(sy & 0xFF));
        }
        RowFromArgb(layout, row.data(), static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch, int(areaW));
    }
    return texture->Unlock(&area);
}

// Built for row vectors, with the translation in the fourth row; x and y map to -1..1 and depth to
// 0..1. Left 0 and right 640 give _11 = 0.003125 and _41 = -1, so x = 320 lands on 0. Each pair of
// bounds must differ, as their difference is a divisor.
D3DXMATRIX* D3DXMatrixOrthoOffCenter(D3DXMATRIX* out, float left, float right, float bottom, float top, float zNear,
                                     float zFar)
{
    if (!out)
        return nullptr;
    *out = D3DXMATRIX();
    out->_11 = 2.0f / (right - left);
    out->_22 = 2.0f / (top - bottom);
    out->_33 = 1.0f / (zFar - zNear);
    out->_41 = (left + right) / (left - right);
    out->_42 = (top + bottom) / (bottom - top);
    out->_43 = zNear / (zNear - zFar);
    out->_44 = 1.0f;
    return out;
}
