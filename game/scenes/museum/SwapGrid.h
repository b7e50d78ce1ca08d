#pragma once

#include "game/scenes/museum/SlideGrid.h"

// The dark room's picture puzzle grid: any two pieces change cells (no
// neighbour rule), four cells around the picture's middle keep their pieces
// from the start, the shuffle gives each slot ten draws, and a piece glides
// a tenth of the way left each tick, at least a pixel on each axis, so that
// it eases into its cell.
class SwapGrid : public SlideGrid {
public:
    // The cells whose pieces never move: (2, 3), (3, 2), (3, 4), (4, 3).
    static const std::vector<TCell>& FixedCells();
    // A tenth of the distance left (at least 1 px) along the line to the
    // cell; an axis whose share cuts to 0 still moves a pixel, towards the
    // cell or, when level with it, right or down.
    static TStep TenthStep(float dx, float dy);

    SwapGrid();
};
