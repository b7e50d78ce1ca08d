/*
 * Prepares a cursor image as row segments of weighted pixels, so that drawing only has to scale
 * the screen's pixel and add. Both builders use one scan and differ in which pixels they keep and
 * what alpha they give them. The entries depend on the screen format, so BlendMouseRuns must get
 * the format the runs were built for. Nothing is kept between calls.
 */
#include "win32/display/MouseRuns.h"

#include <bit>
#include <cstddef>

namespace {

int BitCount(const DDPIXELFORMAT& format) { return static_cast<int>(format.dwRGBBitCount); }

bool IsHighColour(const DDPIXELFORMAT& format) { return BitCount(format) == 15 || BitCount(format) == 16; }

// A channel of 0..255 times the alpha, for a field of the mask: in 15 and 16
// bits cut to the field's width and put in its place, else as it is.
uint16_t Weighted(uint32_t channel, uint32_t alpha, uint32_t mask, bool highColour)
{
    // At most 255 * 255 = 65025, so the product fits an entry's 16 bits.
    uint32_t value = channel * alpha;
    if (!highColour)
        return static_cast<uint16_t>(value);
    // Counting the mask's bits serves 5-5-5 and 5-6-5 alike. Channel 200 at alpha 128 gives 25600;
    // under mask 0xF800 that is 25600 >> 11 = 12, stored as 12 << 11 = 0x6000.
    int width = std::popcount(mask);
    return static_cast<uint16_t>(((value >> (16 - width)) << std::countr_zero(mask)) & mask);
}

TMousePixel Entry(uint32_t argb, uint32_t alpha, const DDPIXELFORMAT& screen)
{
    bool high = IsHighColour(screen);
    TMousePixel entry;
    entry.red = Weighted((argb >> 16) & 0xFF, alpha, screen.dwRBitMask, high);
    entry.green = Weighted((argb >> 8) & 0xFF, alpha, screen.dwGBitMask, high);
    entry.blue = Weighted(argb & 0xFF, alpha, screen.dwBBitMask, high);
    entry.inverseAlpha = static_cast<uint16_t>(255 - alpha);
    return entry;
}

template <typename Belongs, typename AlphaOf>
TMouseRuns BuildRuns(const uint32_t* pixels, uint32_t stride, int width, int height, const DDPIXELFORMAT& screen,
                     Belongs belongs, AlphaOf alphaOf)
{
    TMouseRuns runs;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        // Null on each new row and after a gap, so a run stays within one row: pixels 0, 1 and 3
        // give a run of two at x 0 and a run of one at x 3.
        TMouseRun* run = nullptr;
        for (int x = 0; x < width; ++x) {
            if (!belongs(row[x])) {
                run = nullptr;
                continue;
            }
            if (!run) {
                runs.push_back(TMouseRun{static_cast<uint16_t>(x), static_cast<uint16_t>(y), {}});
                // Taken anew after each push_back, which may move the runs.
                run = &runs.back();
            }
            run->pixels.push_back(Entry(row[x], alphaOf(row[x]), screen));
        }
    }
    return runs;
}

uint32_t Blend16(uint32_t pixel, const TMousePixel& entry, const DDPIXELFORMAT& screen)
{
    // The field is scaled in place, and the final mask drops the bits that spill below it. Both
    // shares together stay under the field's maximum plus one step, so nothing carries into the
    // next field.
    auto field = [&](uint32_t mask, uint16_t value) {
        return ((((pixel & mask) * entry.inverseAlpha) >> 8) + value) & mask;
    };
    return field(screen.dwRBitMask, entry.red) | field(screen.dwGBitMask, entry.green) |
           field(screen.dwBBitMask, entry.blue) |
           (pixel & ~(screen.dwRBitMask | screen.dwGBitMask | screen.dwBBitMask));
}

void BlendByte(uint8_t& byte, uint16_t value, uint16_t inverseAlpha)
{
    // Screen 100 under channel 200 at alpha 128 gives (100 * 127 + 25600) >> 8 = 149.
    byte = static_cast<uint8_t>((byte * inverseAlpha + value) >> 8);
}

}  // namespace

TMouseRuns BuildAlphaRuns(const uint32_t* pixels, uint32_t stride, int width, int height, const DDPIXELFORMAT& screen)
{
    return BuildRuns(
        pixels, stride, width, height, screen, [](uint32_t argb) { return (argb >> 24) != 0; },
        [](uint32_t argb) { return argb >> 24; });
}

TMouseRuns BuildKeyedRuns(const uint32_t* pixels, uint32_t stride, int width, int height, const DDPIXELFORMAT& screen)
{
    auto isKey = [](uint32_t argb) {
        uint32_t red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
        return red >= 0xF0 && blue >= 0xF0 && green == 0;
    };
    // Alpha 255 makes inverseAlpha 0, so no screen colour shows through and the image's own alpha
    // byte has no effect.
    return BuildRuns(
        pixels, stride, width, height, screen, [&](uint32_t argb) { return !isKey(argb); },
        [](uint32_t) { return 255u; });
}

void BlendMouseRuns(const TMouseRuns& runs, uint8_t* bits, int32_t pitch, int width, int height,
                    const DDPIXELFORMAT& screen)
{
    const int depth = BitCount(screen);
    const int bytes = IsHighColour(screen) ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 0;
    if (!bytes)
        return;
    // Byte places within a 24 or 32 bit pixel: mask 0x00FF0000 has 16 zero bits below it, hence
    // byte 2.
    const int red = std::countr_zero(screen.dwRBitMask) / 8, green = std::countr_zero(screen.dwGBitMask) / 8,
              blue = std::countr_zero(screen.dwBBitMask) / 8;
    for (const TMouseRun& run : runs) {
        if (run.y >= height)
            continue;
        uint8_t* row = bits + static_cast<std::ptrdiff_t>(run.y) * pitch;
        for (size_t i = 0; i < run.pixels.size() && run.x + static_cast<int>(i) < width; ++i) {
            const TMousePixel& entry = run.pixels[i];
            uint8_t* at = row + (run.x + i) * bytes;
            if (bytes == 2) {
                uint16_t pixel = static_cast<uint16_t>(at[0] | at[1] << 8);
                pixel = static_cast<uint16_t>(Blend16(pixel, entry, screen));
                at[0] = static_cast<uint8_t>(pixel);
                at[1] = static_cast<uint8_t>(pixel >> 8);
            } else {
                BlendByte(at[red], entry.red, entry.inverseAlpha);
                BlendByte(at[green], entry.green, entry.inverseAlpha);
                BlendByte(at[blue], entry.blue, entry.inverseAlpha);
            }
        }
    }
}
