#pragma once

#include <cstdint>

// One piece of a picture puzzle's grid (the museum plan, the dark room's
// picture): the cell it belongs in (home), the cell it stands in now, the
// top-left corner of that cell in window pixels (where it glides to while
// it moves) and where it is drawn. The window says whether the piece can be
// drawn; a piece that cannot is never swapped. A piece in place is locked
// at home.
struct CGridPiece {
    int32_t homeRow = 0;
    int32_t homeColumn = 0;
    int32_t row = 0;
    int32_t column = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t drawnX = 0;
    int32_t drawnY = 0;
    bool moving = false;
    bool inPlace = true;
    bool drawable = false;

    bool IsAtHome() const { return row == homeRow && column == homeColumn; }
};
