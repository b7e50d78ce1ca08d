#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds ".mvec" font images for tests. Metrics are in the file's 1/128
// units; the outline defaults to the end command alone.
struct TGlyph {
    uint32_t code;
    int16_t top = 0;
    int16_t bottom = 0;
    int16_t advance = 0;
    int16_t minX = 0;
    int16_t maxX = 0;
    std::string outline = "\x08";
};

// Header, records in the given order, then the outlines in record order.
std::vector<uint8_t> FontImage(const std::vector<TGlyph>& glyphs);

// Points the outline offset of the record at `index` elsewhere.
void SetOutlineOffset(std::vector<uint8_t>& image, int index, uint32_t offset);
