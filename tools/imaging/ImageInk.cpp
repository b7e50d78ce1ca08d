#include "tools/imaging/ImageInk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A pixel belongs to the shape from half opacity on.
constexpr float kSolidAlpha = 0.5f;
// Two neighbours whose colours differ by this much (in brightness, or in
// any one channel) meet at an edge between parts; shading changes less
// from one pixel to the next.
constexpr float kEdgeStep = 0.16f;

float Channel(const float* pixel, int c) { return pixel[3] > 0 ? pixel[c] / pixel[3] : 0; }

float Brightness(const float* pixel)
{
    return 0.3f * Channel(pixel, 0) + 0.59f * Channel(pixel, 1) + 0.11f * Channel(pixel, 2);
}

bool Differ(const float* a, const float* b)
{
    if (std::abs(Brightness(a) - Brightness(b)) > kEdgeStep)
        return true;
    for (int c = 0; c < 3; ++c)
        if (std::abs(Channel(a, c) - Channel(b, c)) > 2 * kEdgeStep)
            return true;
    return false;
}

class TLines {
public:
    explicit TLines(const TImage& image) : mImage(image), mLine(size_t(image.width) * size_t(image.height), false)
    {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Solid(x, y))
                    mLine[Index(x, y)] = OnOutline(x, y) || OnPartEdge(x, y);
        DropSpecks();
    }

    bool At(int x, int y) const { return mLine[Index(x, y)]; }

private:
    size_t Index(int x, int y) const { return size_t(y) * size_t(mImage.width) + size_t(x); }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < mImage.width && y < mImage.height; }

    bool Solid(int x, int y) const { return Inside(x, y) && mImage.At(x, y)[3] >= kSolidAlpha; }

    bool OnOutline(int x, int y) const
    {
        return !Solid(x - 1, y) || !Solid(x + 1, y) || !Solid(x, y - 1) || !Solid(x, y + 1);
    }

    // One pixel of the two that meet marks the edge, so that it is drawn
    // one pixel wide.
    bool OnPartEdge(int x, int y) const
    {
        const float* here = mImage.At(x, y);
        return (Solid(x + 1, y) && Differ(here, mImage.At(x + 1, y))) ||
               (Solid(x, y + 1) && Differ(here, mImage.At(x, y + 1)));
    }

    // A lone dot of line is the texture of a surface, not an edge.
    void DropSpecks()
    {
        std::vector<bool> kept = mLine;
        for (int y = 0; y < mImage.height; ++y)
            for (int x = 0; x < mImage.width; ++x) {
                if (!mLine[Index(x, y)])
                    continue;
                bool joined = false;
                for (int dy = -1; dy <= 1 && !joined; ++dy)
                    for (int dx = -1; dx <= 1 && !joined; ++dx)
                        joined = (dx != 0 || dy != 0) && Inside(x + dx, y + dy) && mLine[Index(x + dx, y + dy)];
                kept[Index(x, y)] = joined;
            }
        mLine = kept;
    }

    const TImage& mImage;
    std::vector<bool> mLine;
};

}  // namespace

TImage InkDrawing(const TImage& image, const float (&colour)[3], float bodyOpacity)
{
    const TLines lines(image);
    TImage result(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float source = image.At(x, y)[3];
            // The soft rim outside the shape stays at full ink, so that the
            // outline keeps its rounding.
            const bool full = source < kSolidAlpha || lines.At(x, y);
            const float alpha = source * (full ? 1.0f : bodyOpacity);
            float* out = result.At(x, y);
            for (int c = 0; c < 3; ++c)
                out[c] = colour[c] * alpha;
            out[3] = alpha;
        }
    return result;
}
