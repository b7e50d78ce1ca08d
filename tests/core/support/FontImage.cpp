/*
 * Lays out a font file in memory, low byte first: a 12-byte header, 18 bytes for each glyph, then
 * the outlines end to end. The offsets are computed while the records are written, before any
 * outline is in place, so both loops must go through the glyphs in the same order.
 */
#include "tests/core/support/FontImage.h"

#include <algorithm>

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, uint16_t(value));
    Put16(out, uint16_t(value >> 16));
}

}  // namespace

std::vector<uint8_t> FontImage(const std::vector<TGlyph>& glyphs)
{
    std::vector<uint8_t> image = {'M', 'V', 'C', '4'};
    Put16(image, uint16_t(glyphs.size()));
    image.insert(image.end(), {1, 2, 3, 4, 5, 6});  // never read
    // The first outline follows the last record: with two glyphs at 12 + 36 = 48, and the second
    // at 49 if the first is one byte long.
    uint32_t outlineAt = uint32_t(12 + 18 * glyphs.size());
    for (const TGlyph& glyph : glyphs) {
        Put32(image, glyph.code);
        for (int16_t field : {glyph.minX, glyph.maxX, glyph.top, glyph.bottom, glyph.advance})
            Put16(image, uint16_t(field));
        Put32(image, outlineAt);
        outlineAt += uint32_t(glyph.outline.size());
    }
    for (const TGlyph& glyph : glyphs)
        image.insert(image.end(), glyph.outline.begin(), glyph.outline.end());
    return image;
}

void SetOutlineOffset(std::vector<uint8_t>& image, int index, uint32_t offset)
{
    std::vector<uint8_t> bytes;
    Put32(bytes, offset);
    // The offset follows the 4-byte code and five 2-byte metrics, 14 bytes into the record; for
    // index 1 that is byte 44. The record must exist, as nothing checks the range.
    std::copy(bytes.begin(), bytes.end(), image.begin() + 12 + 18 * index + 14);
}
