#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One glyph as the ".mvec" format keeps it: metrics and the outline's byte
// code, all in 1/128 pixel, y growing downwards.
struct TBuiltGlyph {
    uint32_t code = 0;
    int16_t minX = 0;
    int16_t maxX = 0;
    int16_t top = 0;     // negative above the baseline
    int16_t bottom = 0;  // positive below it
    int16_t advance = 0;
    std::string outline;
};

// Reads the glyphs of the codes that a TrueType font has, through FreeType,
// scaled so that the em is `emPixels` pixels. Outlines are taken unhinted, as
// moves, lines and quadratic curves. Codes the font lacks are left out; the
// result is in ascending code order. False (with a message on stderr) when
// the font cannot be read or a value does not fit the format.
bool ReadFontGlyphs(const std::string& fontPath, int emPixels, const std::set<uint32_t>& codes,
                    std::vector<TBuiltGlyph>& glyphs);
