/*
 * One constant table answers the questions about formats: LayoutOf searches it to name a
 * DirectDraw format, while FormatOf and the size queries index it through InfoOf. Colour
 * conversion takes two steps with a raw value between them: ReadRaw and WriteRaw move a pixel's
 * bytes, UnpackArgb and PackArgb translate the raw value to and from ARGB. The row functions join
 * both steps and take shortcuts for two 32-bit layouts. ReadDepth and WriteDepth use the same byte
 * moves but keep depth apart from stencil. Nothing here changes shared state, so calls may come in
 * any order.
 */
#include "host/graphics/pixels/PixelFormat.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// The two sizes differ for Z24, which reports 24 bits but occupies 32. Stepping through memory
// must use 'bits'; what a pixel format reports is 'depthOrBitCount'.
struct TLayoutInfo {
    TPixelLayout layout;
    int bits;  // bits of storage per pixel
    uint32_t flags;
    uint32_t depthOrBitCount;
    uint32_t r, g, b, a;  // masks, or for depth: stencil depth, z mask, stencil mask, 0
};

// Depth rows can reuse the colour columns because DirectDraw overlays the depth fields of
// DDPIXELFORMAT on the RGB ones: the stencil depth shares the red mask's place, the z mask the
// green one's and the stencil mask the blue one's.
constexpr TLayoutInfo kLayouts[] = {
    {TPixelLayout::Argb8888, 32, DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {TPixelLayout::Xrgb8888, 32, DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {TPixelLayout::Rgb888, 24, DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF, 0},
    {TPixelLayout::Rgb565, 16, DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0},
    {TPixelLayout::Argb1555, 16, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {TPixelLayout::Xrgb1555, 16, DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F, 0},
    {TPixelLayout::Argb4444, 16, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {TPixelLayout::Xrgb4444, 16, DDPF_RGB, 16, 0x0F00, 0x00F0, 0x000F, 0},
    {TPixelLayout::Palette8, 8, DDPF_PALETTEINDEXED8 | DDPF_RGB, 8, 0, 0, 0, 0},
    {TPixelLayout::Z16, 16, DDPF_ZBUFFER, 16, 0, 0xFFFF, 0, 0},
    {TPixelLayout::Z24, 32, DDPF_ZBUFFER, 24, 0, 0xFFFFFF, 0, 0},
    {TPixelLayout::Z24S8, 32, DDPF_ZBUFFER | DDPF_STENCILBUFFER, 32, 8, 0xFFFFFF00, 0xFF, 0},
    {TPixelLayout::Z32, 32, DDPF_ZBUFFER, 32, 0, 0xFFFFFFFF, 0, 0},
};

// The table lists the layouts in the order of their values, from 1 on.
constexpr bool InValueOrder()
{
    for (size_t i = 0; i < std::size(kLayouts); ++i)
        if (size_t(kLayouts[i].layout) != i + 1)
            return false;
    return true;
}
// InfoOf indexes by value, so a row inserted or moved without the same change in the enum would
// give a layout its neighbour's data; this stops the build instead.
static_assert(InValueOrder());

const TLayoutInfo* InfoOf(TPixelLayout layout)
{
    // Unknown is 0, so the subtraction wraps to the largest size_t and the one comparison below
    // rejects it together with values past the table. Argb8888 is 1 and finds row 0.
    size_t index = size_t(layout) - 1;
    return index < std::size(kLayouts) ? &kLayouts[index] : nullptr;
}

// The high bits fill the gap the shift leaves, so both ends of the range are reached: 31 gives 248
// | 7 = 255, and 16 gives 128 | 4 = 132.
uint32_t Widen5(uint32_t c) { return (c << 3) | (c >> 2); }
uint32_t Widen6(uint32_t c) { return (c << 2) | (c >> 4); }
// Multiplying by 17 is the same as c << 4 | c: 8 becomes 136 and 15 becomes 255.
uint32_t Widen4(uint32_t c) { return c * 17; }

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

}  // namespace

// The order of the tests matters: depth formats go first because their fields overlay the colour
// ones, and palettes go before RGB because a palette format may carry both flags. Whatever matches
// no layout exactly is Unknown, never the nearest one.
TPixelLayout LayoutOf(const DDPIXELFORMAT& format)
{
    if (format.dwFlags & DDPF_ZBUFFER) {
        bool stencil = (format.dwFlags & DDPF_STENCILBUFFER) != 0;
        switch (format.dwZBufferBitDepth) {
        case 16:
            return stencil ? TPixelLayout::Unknown : TPixelLayout::Z16;
        // The bit depth counts the stencil bits too, so Z24S8 is named by 32 with the stencil
        // flag, and 24 with stencil names nothing.
        case 24:
            return stencil ? TPixelLayout::Unknown : TPixelLayout::Z24;
        case 32:
            return stencil ? TPixelLayout::Z24S8 : TPixelLayout::Z32;
        default:
            return TPixelLayout::Unknown;
        }
    }
    if (format.dwFlags & DDPF_PALETTEINDEXED8)
        return TPixelLayout::Palette8;
    if (!(format.dwFlags & DDPF_RGB) || (format.dwFlags & DDPF_LUMINANCE))
        return TPixelLayout::Unknown;
    bool alpha = (format.dwFlags & DDPF_ALPHAPIXELS) != 0;
    for (const TLayoutInfo& info : kLayouts) {
        // The palette row carries DDPF_RGB as well, so it needs its own test to stay out of the
        // mask comparison.
        if (!(info.flags & DDPF_RGB) || (info.flags & DDPF_PALETTEINDEXED8))
            continue;
        bool infoAlpha = (info.flags & DDPF_ALPHAPIXELS) != 0;
        // Alpha has to agree as a flag, since Argb1555 and Xrgb1555 share their bit count and
        // colour masks. The alpha mask counts only when the flag is set; without it the field may
        // hold anything.
        if (info.depthOrBitCount == format.dwRGBBitCount && infoAlpha == alpha && info.r == format.dwRBitMask &&
            info.g == format.dwGBitMask && info.b == format.dwBBitMask &&
            (!alpha || info.a == format.dwRGBAlphaBitMask))
            return info.layout;
    }
    return TPixelLayout::Unknown;
}

// For each layout in the table the result leads LayoutOf back to the same layout, so changes to
// one of the two functions must be matched in the other.
DDPIXELFORMAT FormatOf(TPixelLayout layout)
{
    DDPIXELFORMAT format;
    const TLayoutInfo* info = InfoOf(layout);
    if (!info)
        return format;
    format.dwFlags = info->flags;
    format.dwRGBBitCount = info->depthOrBitCount;
    format.dwRBitMask = info->r;
    format.dwGBitMask = info->g;
    format.dwBBitMask = info->b;
    format.dwRGBAlphaBitMask = info->a;
    return format;
}

int BytesPerPixel(TPixelLayout layout)
{
    // An unknown layout gives 0, which sends ReadRaw and WriteRaw to their default cases, where no
    // memory is touched.
    const TLayoutInfo* info = InfoOf(layout);
    return info ? info->bits / 8 : 0;
}

// This is the size a format reports, not the step between pixels: Z24 gives 24 here but 4 bytes in
// BytesPerPixel.
int BitsPerPixel(TPixelLayout layout)
{
    const TLayoutInfo* info = InfoOf(layout);
    return info ? int(info->depthOrBitCount) : 0;
}

bool IsDepthLayout(TPixelLayout layout)
{
    return layout == TPixelLayout::Z16 || layout == TPixelLayout::Z24 || layout == TPixelLayout::Z24S8 ||
           layout == TPixelLayout::Z32;
}

bool HasAlpha(TPixelLayout layout)
{
    return layout == TPixelLayout::Argb8888 || layout == TPixelLayout::Argb1555 || layout == TPixelLayout::Argb4444;
}

bool IsColourLayout(TPixelLayout layout)
{
    return layout != TPixelLayout::Unknown && layout != TPixelLayout::Palette8 && !IsDepthLayout(layout);
}

uint32_t PackArgb(TPixelLayout layout, uint32_t argb)
{
    uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (layout) {
    case TPixelLayout::Argb8888:
        return argb;
    case TPixelLayout::Xrgb8888:
        return argb | 0xFF000000;
    case TPixelLayout::Rgb888:
        return argb & 0xFFFFFF;
    case TPixelLayout::Rgb565:
        // For 0xFFFF8040 the channels become 31, 32 and 8, packed as 0xF800 | 0x0400 | 0x0008 =
        // 0xFC08. UnpackArgb turns that into 0xFFFF8242, so a round trip through a narrow layout
        // is not exact.
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case TPixelLayout::Argb1555:
        // One bit of alpha remains, so 128 and above become opaque and 127 and below transparent.
        return (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case TPixelLayout::Xrgb1555:
        return 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case TPixelLayout::Argb4444:
        return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    case TPixelLayout::Xrgb4444:
        return 0xF000 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    default:
        return 0;
    }
}

uint32_t UnpackArgb(TPixelLayout layout, uint32_t raw)
{
    switch (layout) {
    case TPixelLayout::Argb8888:
        return raw;
    case TPixelLayout::Xrgb8888:
    case TPixelLayout::Rgb888:
        // The top byte is either unused storage or, for Rgb888, absent from the raw value; setting
        // it makes the pixel opaque whatever was there.
        return raw | 0xFF000000;
    case TPixelLayout::Rgb565:
        return Argb(255, Widen5(raw >> 11 & 31), Widen6(raw >> 5 & 63), Widen5(raw & 31));
    case TPixelLayout::Argb1555:
        return Argb(raw & 0x8000 ? 255 : 0, Widen5(raw >> 10 & 31), Widen5(raw >> 5 & 31), Widen5(raw & 31));
    case TPixelLayout::Xrgb1555:
        return Argb(255, Widen5(raw >> 10 & 31), Widen5(raw >> 5 & 31), Widen5(raw & 31));
    case TPixelLayout::Argb4444:
        return Argb(Widen4(raw >> 12 & 15), Widen4(raw >> 8 & 15), Widen4(raw >> 4 & 15), Widen4(raw & 15));
    case TPixelLayout::Xrgb4444:
        return Argb(255, Widen4(raw >> 8 & 15), Widen4(raw >> 4 & 15), Widen4(raw & 15));
    default:
        return 0xFF000000;
    }
}

uint32_t ReadRaw(TPixelLayout layout, const uint8_t* pixel)
{
    switch (BytesPerPixel(layout)) {
    case 1:
        return pixel[0];
    case 2:
        // Bytes are joined low byte first, so the address needs no alignment. The three-byte case
        // must not read a fourth byte: it belongs to the next pixel or lies past the row.
        return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8;
    case 3:
        return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16;
    case 4: {
        uint32_t v;
        // The copy allows any alignment and keeps the host's byte order, as WriteRaw does.
        std::memcpy(&v, pixel, 4);
        return v;
    }
    default:
        return 0;
    }
}

void WriteRaw(TPixelLayout layout, uint8_t* pixel, uint32_t raw)
{
    switch (BytesPerPixel(layout)) {
    case 1:
        pixel[0] = uint8_t(raw);
        break;
    case 2:
        pixel[0] = uint8_t(raw);
        pixel[1] = uint8_t(raw >> 8);
        break;
    case 3:
        pixel[0] = uint8_t(raw);
        pixel[1] = uint8_t(raw >> 8);
        pixel[2] = uint8_t(raw >> 16);
        break;
    case 4:
        std::memcpy(pixel, &raw, 4);
        break;
    default:
        break;
    }
}

void RowToArgb(TPixelLayout layout, const uint8_t* source, uint32_t* argb, int count)
{
    switch (layout) {
    case TPixelLayout::Argb8888:
        // ARGB words already have this layout's form, so the row is moved whole; the two buffers
        // must not overlap.
        std::memcpy(argb, source, size_t(count) * 4);
        return;
    case TPixelLayout::Xrgb8888:
        for (int i = 0; i < count; ++i) {
            uint32_t v;
            std::memcpy(&v, source + 4 * i, 4);
            argb[i] = v | 0xFF000000;
        }
        return;
    default: {
        int step = BytesPerPixel(layout);
        for (int i = 0; i < count; ++i)
            argb[i] = UnpackArgb(layout, ReadRaw(layout, source + i * step));
    }
    }
}

void RowFromArgb(TPixelLayout layout, const uint32_t* argb, uint8_t* destination, int count)
{
    switch (layout) {
    case TPixelLayout::Argb8888:
        std::memcpy(destination, argb, size_t(count) * 4);
        return;
    case TPixelLayout::Xrgb8888:
        for (int i = 0; i < count; ++i) {
            uint32_t v = argb[i] | 0xFF000000;
            std::memcpy(destination + 4 * i, &v, 4);
        }
        return;
    default: {
        int step = BytesPerPixel(layout);
        for (int i = 0; i < count; ++i)
            WriteRaw(layout, destination + i * step, PackArgb(layout, argb[i]));
    }
    }
}

uint32_t DepthMax(TPixelLayout layout)
{
    switch (layout) {
    case TPixelLayout::Z16:
        return 0xFFFF;
    case TPixelLayout::Z24:
    case TPixelLayout::Z24S8:
        return 0xFFFFFF;
    case TPixelLayout::Z32:
        return 0xFFFFFFFF;
    default:
        return 0;
    }
}

uint32_t QuantiseDepth(TPixelLayout layout, double depth)
{
    // Written as a negation so that NaN, which fails every comparison, also ends as 0 and never
    // reaches the conversion to an integer.
    if (!(depth > 0))
        return 0;
    if (depth >= 1)
        return DepthMax(layout);
    // A double holds even the 32-bit maximum exactly, so the product keeps its precision. Half the
    // range in Z16 is 32767.5, which rounds to 32768.
    return uint32_t(std::floor(depth * double(DepthMax(layout)) + 0.5));
}

uint32_t ReadDepth(TPixelLayout layout, const uint8_t* pixel)
{
    uint32_t raw = ReadRaw(layout, pixel);
    switch (layout) {
    case TPixelLayout::Z24:
        return raw & 0xFFFFFF;
    case TPixelLayout::Z24S8:
        return raw >> 8;
    default:
        return raw;
    }
}

void WriteDepth(TPixelLayout layout, uint8_t* pixel, uint32_t depth)
{
    switch (layout) {
    case TPixelLayout::Z24:
        WriteRaw(layout, pixel, depth & 0xFFFFFF);
        break;
    case TPixelLayout::Z24S8:
        // The stencil shares the word, so it is read back and kept: depth 0x123456 over 0xFFFFFF07
        // stores 0x12345607. The shift drops depth bits above the 24th.
        WriteRaw(layout, pixel, depth << 8 | (ReadRaw(layout, pixel) & 0xFF));
        break;
    default:
        WriteRaw(layout, pixel, depth);
        break;
    }
}
