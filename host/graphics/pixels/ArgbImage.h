#pragma once
// A plain picture: rows of 32-bit ARGB words without padding. Screenshots of
// the presenter and the images of the rendering tests.

#include <cstdint>
#include <string>
#include <vector>

struct TArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    TArgbImage() = default;
    TArgbImage(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Writes the picture as an 8-bit RGBA PNG (libpng); false on failure.
bool WritePng(const std::string& path, const TArgbImage& image);
