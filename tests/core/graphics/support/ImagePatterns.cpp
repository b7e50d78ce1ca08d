/*
 * Computes test colours from pixel coordinates alone, so a test can recompute with PatternPixel
 * what RgbPattern stored at a place.
 */
#include "tests/core/graphics/support/ImagePatterns.h"

// Smooth enough for a lossy encoder to keep each value close.
uint32_t PatternRed(uint32_t x, uint32_t) { return x * 2 % 256; }
uint32_t PatternGreen(uint32_t, uint32_t y) { return y * 3 % 256; }
uint32_t PatternBlue(uint32_t x, uint32_t y) { return (x + y) % 256; }

uint32_t PatternPixel(uint32_t x, uint32_t y, uint32_t alpha)
{
    return alpha << 24 | PatternRed(x, y) << 16 | PatternGreen(x, y) << 8 | PatternBlue(x, y);
}

std::vector<uint8_t> RgbPattern(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> samples;
    samples.reserve(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            samples.push_back(uint8_t(PatternRed(x, y)));
            samples.push_back(uint8_t(PatternGreen(x, y)));
            samples.push_back(uint8_t(PatternBlue(x, y)));
        }
    return samples;
}

void PutBigEndian(std::string& bytes, size_t offset, uint32_t value, int count)
{
    // Fills from the last byte backwards while value shifts down: 0x1234 with count 2 gives 12 34,
    // and higher bytes that do not fit count are dropped. at() throws if the range runs past the
    // string.
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes.at(offset + i) = char(value & 0xFF);
}
