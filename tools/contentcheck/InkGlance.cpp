/*
 * Reduces a picture to a small grid of ink and compares two such grids. InkGlanceOf first turns
 * the solid pixels to find their box, then samples a square around that box by turning each sample
 * point back into the picture. InkGlanceDifference needs only the grids.
 */
#include "tools/contentcheck/InkGlance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kSolidAlpha = 0.5f;
// Each cell's ink is the mean of this many samples a side.
constexpr int kSamples = 4;
// A cell with less ink than this is empty paper.
constexpr float kInkedCell = 0.05f;

}  // namespace

TInkGlance InkGlanceOf(const TImage& image, double turnDegrees, bool mirror)
{
    TInkGlance glance;
    const double turn = turnDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(turn), s = std::sin(turn);
    const double centreX = image.width / 2.0, centreY = image.height / 2.0;
    // The solid pixels' centres, turned: the box the shape is fitted by.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] < kSolidAlpha)
                continue;
            const double dx = (mirror ? -1 : 1) * (x + 0.5 - centreX), dy = y + 0.5 - centreY;
            const double tx = dx * c - dy * s, ty = dx * s + dy * c;
            left = std::min(left, tx);
            right = std::max(right, tx);
            top = std::min(top, ty);
            bottom = std::max(bottom, ty);
        }
    // With no solid pixel the box keeps its inverted start values, and the glance stays empty.
    if (right < left)
        return glance;
    constexpr int kSide = TInkGlance::kCells * kSamples;
    // The longer side fills the 64 samples: a box 32 by 128 has scale 2 and covers 16 samples, or
    // 4 cells, across the middle. The least extent of 1 keeps a single pixel from giving scale 0.
    const double scale = std::max({right - left, bottom - top, 1.0}) / kSide;
    const double originX = (left + right) / 2 - scale * kSide / 2, originY = (top + bottom) / 2 - scale * kSide / 2;
    glance.cells.assign(size_t(TInkGlance::kCells) * TInkGlance::kCells, 0.0f);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            // Back from the turned square to the picture.
            const double tx = originX + (i + 0.5) * scale, ty = originY + (j + 0.5) * scale;
            double x = tx * c + ty * s + centreX;
            const double y = -tx * s + ty * c + centreY;
            // The mirror came before the turn above, so it is undone after it.
            if (mirror)
                x = image.width - x;
            const int px = int(std::floor(x)), py = int(std::floor(y));
            if (px < 0 || py < 0 || px >= image.width || py >= image.height)
                continue;
            // Faint pixels count here too, though they did not shape the box.
            glance.cells[size_t(j / kSamples) * TInkGlance::kCells + size_t(i / kSamples)] +=
                image.At(px, py)[3] / (kSamples * kSamples);
        }
    return glance;
}

double InkGlanceDifference(const TInkGlance& a, const TInkGlance& b)
{
    if (a.cells.empty() || b.cells.empty() || a.cells.size() != b.cells.size())
        return 1;
    double sum = 0;
    int inked = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        // Cells blank in both would water the mean down: 64 inked cells differing by 0.5 give 0.5,
        // but over all 256 only 0.125.
        if (a.cells[i] <= kInkedCell && b.cells[i] <= kInkedCell)
            continue;
        sum += std::fabs(a.cells[i] - b.cells[i]);
        ++inked;
    }
    return inked > 0 ? sum / inked : 1;
}
