#pragma once

#include <cstdint>

#include "core/base/Color.h"

// A horizontal run of one colour: pixels [x0, x1) of row y.
struct TPixelRun {
    int32_t x0;
    int32_t x1;
    int32_t y;
    TColor32 color;
};

// Locked pixels (alpha in the top byte, then red, green, blue) that runs
// are written into.
struct TPixelTarget {
    uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t strideInPixels = 0;
};

// How a run's colour meets the pixels under it.
enum class EPixelWrite {
    // Colour blended by its alpha; the pixel keeps its alpha.
    kBlend,
    // All four bytes replaced.
    kCopy,
    // Colour and alpha added as two layers of paint: the colours mixed by
    // their alphas, the alphas summed up to 255.
    kAccumulate,
};

// Writes the run into the target; rows outside it are skipped and the run is
// cut to its width.
void WritePixelRun(const TPixelTarget& target, const TPixelRun& run, EPixelWrite mode);
