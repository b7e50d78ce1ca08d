/*
 * Turns an X window dump into an opaque ARGB picture, or refuses it with a reason. The checks run
 * from the header to the format, the sizes, the byte count and the colour masks, each relying on
 * those before it, and the pixels are read only when all have passed. The picture is built aside
 * and handed over at the end, so a refusal leaves the caller's image unchanged.
 */
#include "tests/xvfb/support/XwdImage.h"

#include <vector>

namespace {

constexpr size_t kHeaderFields = 25;
constexpr uint32_t kVersion = 7;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColor = 4;
constexpr uint32_t kDirectColor = 5;
constexpr size_t kColourEntryBytes = 12;
// Larger than any screen the tests use; keeps a forged size from asking
// for gigabytes.
constexpr uint32_t kMaxSide = 16384;

// Each value is the field's index in the header, so the order must not change. BitsPerPixel, for
// one, is 11 and starts at byte 44.
enum Field {
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColourMapEntries,
    ColourCount,
};

uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The shift of a channel's mask; false unless it is 8 bits in a row.
bool MaskShift(uint32_t mask, int& shift)
{
    // Without this the loop below would search a zero mask for a set bit that is not there.
    if (mask == 0)
        return false;
    shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // 0xFF00 shifts by 8 to 0xFF and passes; 0xF800 shifts by 11 to 0x1F and is refused.
    return mask >> shift == 0xFF;
}

}  // namespace

bool DecodeXwd(const uint8_t* data, size_t size, TArgbImage& image, std::string& error)
{
    if (!data || size < kHeaderFields * 4) {
        error = "shorter than the header";
        return false;
    }
    uint32_t h[kHeaderFields];
    for (size_t i = 0; i < kHeaderFields; ++i)
        h[i] = BigEndian(data + 4 * i);
    if (h[FileVersion] != kVersion || h[HeaderSize] < kHeaderFields * 4 || h[HeaderSize] > size) {
        error = "not a dump of version 7";
        return false;
    }
    if (h[PixmapFormat] != kZPixmap || (h[VisualClass] != kTrueColor && h[VisualClass] != kDirectColor) ||
        (h[BitsPerPixel] != 24 && h[BitsPerPixel] != 32) || h[ByteOrder] > 1) {
        error = "not a true- or direct-colour pixmap of 24 or 32 bits";
        return false;
    }
    const uint32_t width = h[PixmapWidth], height = h[PixmapHeight];
    const uint32_t pixelBytes = h[BitsPerPixel] / 8;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        uint64_t(h[BytesPerLine]) < uint64_t(width) * pixelBytes) {
        error = "a size out of bounds";
        return false;
    }
    // Taken in 64 bits: 0x20000000 colours need 0x180000000 bytes, which would wrap in 32.
    const uint64_t pixelsAt = uint64_t(h[HeaderSize]) + uint64_t(h[ColourCount]) * kColourEntryBytes;
    // The first test keeps the subtraction in the second from wrapping below zero. The last row
    // counts in full, padding included.
    if (pixelsAt > size || uint64_t(h[BytesPerLine]) * height > size - pixelsAt) {
        error = "fewer bytes than its pixels";
        return false;
    }
    int red = 0, green = 0, blue = 0;
    if (!MaskShift(h[RedMask], red) || !MaskShift(h[GreenMask], green) || !MaskShift(h[BlueMask], blue)) {
        error = "colour masks of other than 8 bits";
        return false;
    }
    TArgbImage read{int(width), int(height)};
    const bool mostFirst = h[ByteOrder] == 1;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = data + pixelsAt + uint64_t(h[BytesPerLine]) * y;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + uint64_t(x) * pixelBytes;
            uint32_t pixel = 0;
            // Three bytes 30 20 10, least significant first, give 0x102030; a fourth byte lands
            // above the colours in the tests' masks.
            for (uint32_t b = 0; b < pixelBytes; ++b)
                pixel |= uint32_t(p[b]) << (8 * (mostFirst ? pixelBytes - 1 - b : b));
            read.At(int(x), int(y)) = 0xFF000000u | ((pixel >> red) & 0xFF) << 16 | ((pixel >> green) & 0xFF) << 8 |
                                      ((pixel >> blue) & 0xFF);
        }
    }
    image = std::move(read);
    return true;
}
