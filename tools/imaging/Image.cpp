/*
 * Measures the box around a picture's visible pixels and copies a box out of a picture, which
 * together can trim transparent margins.
 */
#include "tools/imaging/Image.h"

#include <algorithm>

TPixelBox FindOpaqueBox(const TImage& image)
{
    // Anti-aliasing dust below 1/255 is not part of the drawing.
    constexpr float kVisible = 1.0f / 255.0f;
    // Limits start inside out, so the first visible pixel sets all four and right stays -1 without
    // one.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[3] >= kVisible) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    // Both limits are inclusive: left 3 and right 5 make a width of 3.
    return {left, top, right - left + 1, bottom - top + 1};
}

TImage Crop(const TImage& image, const TPixelBox& box)
{
    TImage result(box.w, box.h);
    for (int y = 0; y < box.h; ++y)
        std::copy_n(image.At(box.x, box.y + y), size_t(box.w) * 4, result.At(0, y));
    return result;
}
