#pragma once

#include <cstddef>

#include "game/scenes/museum/SlideGrid.h"

// The piece at the cell of the row and column.
inline CGridPiece* At(const SlideGrid& grid, int row, int column) { return grid.Rows()[size_t(row)][size_t(column)]; }
