#pragma once

#include <cstddef>
#include <vector>

// A picture being worked on: premultiplied red, green, blue and alpha as
// floats from 0 to 1, rows top to bottom, so that scaling, blurring and
// laying one picture over another need no special case for transparency.
struct TImage {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;

    TImage() = default;
    TImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0.0f) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    float* At(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const float* At(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// The smallest rectangle holding every pixel more than barely visible;
// empty (w = 0) for a picture with none.
struct TPixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
TPixelBox FindOpaqueBox(const TImage& image);
TImage Crop(const TImage& image, const TPixelBox& box);
