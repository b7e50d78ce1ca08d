/*
 * Finds where a mark fits best on a shape given as solid and empty pixels. A local helper prepares
 * two views of the shape: a summed table of its holes, which tells with four lookups whether a
 * rectangle is solid, and a depth for each pixel, worked out in two sweeps. The search takes the
 * deepest pixel, settles ties by distance to the centre of mass, and then widens a rectangle about
 * it until neither side can grow. The caller's spot is written only once the shape is known to
 * have a solid pixel.
 */
#include "game/scenario/SolidSpot.h"

#include <algorithm>
#include <cstddef>

namespace {

class TShape {
public:
    TShape(const std::vector<bool>& solid, int32_t width, int32_t height)
        : mSolid(solid), mWidth(width), mHeight(height), mHoles(size_t(width + 1) * size_t(height + 1), 0)
    {
        // Each corner sums the holes of the rectangle from the origin to it: the left and upper
        // sums, less the part both contain, plus this pixel. Row 0 and column 0 stay 0, so the
        // sums need no edge case.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                mHoles[Index(x + 1, y + 1)] =
                    mHoles[Index(x, y + 1)] + mHoles[Index(x + 1, y)] - mHoles[Index(x, y)] + (IsSolid(x, y) ? 0 : 1);
    }

    bool IsSolid(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < mWidth && y < mHeight && mSolid[size_t(y) * size_t(mWidth) + size_t(x)];
    }

    // Whether every pixel within the reaches of the middle is solid.
    bool Holds(const TPoint& middle, int32_t reachX, int32_t reachY) const
    {
        // Left and top are inside the rectangle, right and bottom just past it: a middle of 5 with
        // a reach of 2 gives 3 and 8, five pixels.
        const int32_t left = middle.x - reachX, top = middle.y - reachY;
        const int32_t right = middle.x + reachX + 1, bottom = middle.y + reachY + 1;
        // Must come before the lookups, which would otherwise index outside the table.
        if (left < 0 || top < 0 || right > mWidth || bottom > mHeight)
            return false;
        return mHoles[Index(right, bottom)] - mHoles[Index(left, bottom)] - mHoles[Index(right, top)] +
                   mHoles[Index(left, top)] ==
               0;
    }

    // For each pixel, its distance to the nearest pixel that is not solid,
    // counted in steps that may go aslant (outside the shape nothing is).
    std::vector<int32_t> Depths() const
    {
        std::vector<int32_t> depth(mSolid.size(), 0);
        const auto at = [&](int32_t x, int32_t y) {
            return x >= 0 && y >= 0 && x < mWidth && y < mHeight ? depth[size_t(y) * size_t(mWidth) + size_t(x)] : 0;
        };
        // The first sweep sees only neighbours already visited, above and to the left; the second,
        // run backwards, brings in the other four. In a picture of 3 x 3 solid pixels the first
        // leaves 2 at the centre and at the middle of the bottom row, and the second lowers the
        // latter to 1.
        for (int32_t y = 0; y < mHeight; ++y)
            for (int32_t x = 0; x < mWidth; ++x)
                if (IsSolid(x, y))
                    depth[size_t(y) * size_t(mWidth) + size_t(x)] =
                        1 + std::min({at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1), at(x - 1, y)});
        for (int32_t y = mHeight - 1; y >= 0; --y)
            for (int32_t x = mWidth - 1; x >= 0; --x)
                if (IsSolid(x, y)) {
                    int32_t& own = depth[size_t(y) * size_t(mWidth) + size_t(x)];
                    own = std::min(own, 1 + std::min({at(x + 1, y + 1), at(x, y + 1), at(x - 1, y + 1), at(x + 1, y)}));
                }
        return depth;
    }

private:
    size_t Index(int32_t x, int32_t y) const { return size_t(y) * size_t(mWidth + 1) + size_t(x); }

    // Held by reference, so the caller's pixels must outlive the shape.
    const std::vector<bool>& mSolid;
    int32_t mWidth, mHeight;
    // Pixels not solid above and left of each corner.
    std::vector<int32_t> mHoles;
};

}  // namespace

bool TSolidSpot::Find(const std::vector<bool>& solid, int32_t width, int32_t height, TSolidSpot& spot)
{
    if (width <= 0 || height <= 0 || solid.size() != size_t(width) * size_t(height))
        return false;
    const TShape shape(solid, width, height);
    int64_t count = 0, sumX = 0, sumY = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (shape.IsSolid(x, y)) {
                ++count;
                sumX += x;
                sumY += y;
            }
    if (count == 0)
        return false;
    const std::vector<int32_t> depths = shape.Depths();
    const double massX = double(sumX) / double(count), massY = double(sumY) / double(count);
    int32_t deepest = 0;
    double nearest = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t depth = depths[size_t(y) * size_t(width) + size_t(x)];
            const double distance = (x - massX) * (x - massX) + (y - massY) * (y - massY);
            // At equal depth and equal distance the earlier pixel in row order stays.
            if (depth > deepest || (depth == deepest && depth > 0 && distance < nearest)) {
                deepest = depth;
                nearest = distance;
                spot.middle = TPoint(x, y);
            }
        }
    // A depth of d means the square of reach d - 1 is solid: depth 2 gives 3 x 3 pixels. The
    // growth below thus starts from a rectangle that already holds.
    spot.reachX = spot.reachY = deepest - 1;
    // Each test covers the whole rectangle, including what the other side has just gained. The
    // loop ends at the latest at the picture's edge, where the test fails.
    for (bool grown = true; grown;) {
        grown = false;
        if (shape.Holds(spot.middle, spot.reachX + 1, spot.reachY)) {
            ++spot.reachX;
            grown = true;
        }
        if (shape.Holds(spot.middle, spot.reachX, spot.reachY + 1)) {
            ++spot.reachY;
            grown = true;
        }
    }
    return true;
}
