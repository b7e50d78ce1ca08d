/*
 * Writes one-colour runs into locked 32-bit pixels: WritePixelRun cuts the run to the target, then
 * combines each pixel by the chosen mode.
 */
#include "core/graphics/PixelRuns.h"

#include <algorithm>

namespace {

uint32_t Channel(uint32_t word, int shift) { return (word >> shift) & 0xFF; }

uint32_t Blend(uint32_t destination, uint32_t color)
{
    // Alpha 128 over a channel of 0 turns a colour channel of 200 into 200 * 128 / 255 = 100.
    const uint32_t a = Channel(color, 24);
    uint32_t result = destination & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((Channel(destination, shift) * (255 - a) + Channel(color, shift) * a) / 255) << shift;
    return result;
}

uint32_t Accumulate(uint32_t destination, uint32_t color)
{
    const uint32_t a = Channel(color, 24);
    // With both alphas 0 the division below would be by zero. Alphas 100 and 50 mix channels 30
    // and 90 to 7500 / 150 = 50, with alpha 150.
    if (a == 0)
        return destination;
    const uint32_t d = Channel(destination, 24);
    uint32_t result = std::min<uint32_t>(255, d + a) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((Channel(destination, shift) * d + Channel(color, shift) * a) / (d + a)) << shift;
    return result;
}

}  // namespace

void WritePixelRun(const TPixelTarget& target, const TPixelRun& run, EPixelWrite mode)
{
    if (!target.pixels || run.y < 0 || run.y >= target.height)
        return;
    const int32_t x0 = std::max(run.x0, 0);
    const int32_t x1 = std::min(run.x1, target.width);
    uint32_t* row = target.pixels + size_t(run.y) * target.strideInPixels;
    // A run wholly beside the target has x0 >= x1 and writes nothing.
    for (int32_t x = x0; x < x1; ++x) {
        switch (mode) {
        case EPixelWrite::kBlend:
            row[x] = Blend(row[x], run.color.argb);
            break;
        case EPixelWrite::kCopy:
            row[x] = run.color.argb;
            break;
        case EPixelWrite::kAccumulate:
            row[x] = Accumulate(row[x], run.color.argb);
            break;
        }
    }
}
