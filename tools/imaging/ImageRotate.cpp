/*
 * Rotates a picture by visiting each target pixel and turning its centre back into the source,
 * where Sample blends the four pixels around that position. Working backwards leaves no holes in
 * the result, and neighbours outside the source add nothing, so the turned edges fade out.
 */
#include "tools/imaging/ImageRotate.h"

#include <cmath>
#include <numbers>

namespace {

// The source pixel at a fractional position, transparent outside.
void Sample(const TImage& image, double x, double y, float* out)
{
    // Floor, not a plain cast, so that -0.3 gives cell -1 and pixel 0 still counts with weight
    // 0.7.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = float(x - x0), fy = float(y - y0);
    for (int c = 0; c < 4; ++c)
        out[c] = 0;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int sx = x0 + dx, sy = y0 + dy;
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height)
                continue;
            const float weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            const float* in = image.At(sx, sy);
            for (int c = 0; c < 4; ++c)
                out[c] += in[c] * weight;
        }
}

}  // namespace

TImage Rotate(const TImage& image, double degrees)
{
    if (degrees == 0 || image.Empty())
        return image;
    const double angle = degrees * std::numbers::pi / 180.0;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    // The bounding box of the turned rectangle, rounded up: 100 x 50 at 30 degrees needs 112 x 94.
    const int width = int(std::ceil(std::abs(image.width * cosA) + std::abs(image.height * sinA)));
    const int height = int(std::ceil(std::abs(image.width * sinA) + std::abs(image.height * cosA)));
    TImage result(width, height);
    const double cx = width / 2.0, cy = height / 2.0, sx = image.width / 2.0, sy = image.height / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The target pixel's centre turned back into the source.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            Sample(image, dx * cosA + dy * sinA + sx - 0.5, -dx * sinA + dy * cosA + sy - 0.5, result.At(x, y));
        }
    return result;
}
