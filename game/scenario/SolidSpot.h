#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Rect.h"

// The spot of a shape where a mark sits wholly on it: the middle of the
// largest square the shape holds (of those, the one nearest the shape's
// centre of mass), and the rectangle about that middle grown as far as the
// shape holds it, a step along each side in turn. A thin or bent shape (a
// mallet's handle) thus gives its mark to its broadest part.
struct TSolidSpot {
    // In the shape's own pixels.
    TPoint middle;
    // Every pixel within these of the middle, each way, is of the shape.
    int32_t reachX = 0, reachY = 0;

    // The shape is width x height pixels, row by row, true where solid;
    // false when no pixel is.
    static bool Find(const std::vector<bool>& solid, int32_t width, int32_t height, TSolidSpot& spot);
};
