#pragma once
// The mouse image as runs of pixels ready to blend onto the screen, and the
// blend. A run is a row segment of pixels that belong to the image; pixels
// that do not (fully transparent ones) cost nothing. Each pixel entry holds
// its colour already weighted by its alpha and placed in the screen's
// format, and 255 minus the alpha.

#include "host/graphics/api/DirectDrawTypes.h"

#include <cstdint>
#include <vector>

struct TMousePixel {
    uint16_t red = 0, green = 0, blue = 0;
    uint16_t inverseAlpha = 0;
};

struct TMouseRun {
    uint16_t x = 0, y = 0;
    std::vector<TMousePixel> pixels;
};

using TMouseRuns = std::vector<TMouseRun>;

// The image's pixels (alpha in the top byte, then red, green, blue; rows
// stride pixels apart) whose alpha is not 0: the second cursor slot.
TMouseRuns BuildAlphaRuns(const uint32_t* pixels, uint32_t stride, int width, int height, const DDPIXELFORMAT& screen);
// Every pixel but the key colour (red and blue at least 240, green 0), each
// made opaque: the first cursor slot.
TMouseRuns BuildKeyedRuns(const uint32_t* pixels, uint32_t stride, int width, int height, const DDPIXELFORMAT& screen);

// Blends the runs into screen memory of width x height pixels, rows pitch
// bytes apart, in 15, 16, 24 or 32 bits; other depths draw nothing.
void BlendMouseRuns(const TMouseRuns& runs, uint8_t* bits, int32_t pitch, int width, int height,
                    const DDPIXELFORMAT& screen);
