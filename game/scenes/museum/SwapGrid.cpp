/*
 * Sets up SlideGrid with the fixed cells, the number of shuffle draws and the glide step of this
 * puzzle.
 */
#include "game/scenes/museum/SwapGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kShuffleDraws = 10;
constexpr float kGlideDivisor = 10.0f;

int32_t AtLeastOnePixel(float share, float direction)
{
    const int32_t pixels = int32_t(share);
    if (pixels != 0)
        return pixels;
    return direction >= 0 ? 1 : -1;
}

}  // namespace

const std::vector<SlideGrid::TCell>& SwapGrid::FixedCells()
{
    static const std::vector<TCell> cells = {{2, 3}, {3, 2}, {3, 4}, {4, 3}};
    return cells;
}

SlideGrid::TStep SwapGrid::TenthStep(float dx, float dy)
{
    const float length = std::sqrt(dx * dx + dy * dy);
    // A piece already on its cell has length 0; the test avoids dividing by it.
    const float ux = length > 0 ? dx / length : 0.0f;
    const float uy = length > 0 ? dy / length : 0.0f;
    const float step = std::max(1.0f, length / kGlideDivisor);
    // With 50 px left to the right and none down, the step is 5 and the result {5, 1}.
    return {AtLeastOnePixel(ux * step, ux), AtLeastOnePixel(uy * step, uy)};
}

SwapGrid::SwapGrid() : SlideGrid(TRules{FixedCells(), kShuffleDraws, &TenthStep}) {}
