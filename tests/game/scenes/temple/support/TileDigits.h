#pragma once
// The fire altar's tiles as the tests compare them.

#include <string>

#include "game/scenes/temple/TileGrid.h"

// The tiles row by row, as nine digits.
inline std::string Tiles(const TileGrid& grid)
{
    std::string tiles;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            tiles += char('0' + grid.Cell(row, column).tile);
    return tiles;
}
