// The fire altar's saved tiles as the game state hands them back: whatever
// the text, the grid is read whole or left as it was. A grid read holds each
// tile once, at rest, writes back a text that reads back to itself, and a
// move on it ends.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/scenes/temple/TileGrid.h"

namespace {

using EMove = TileGrid::EMove;

// Twice the farthest coordinate a text may hold, in 5 px steps.
constexpr int kMostTicks = 2 * 100000 / 5 + 1;

void CheckAtRest(const TileGrid& grid)
{
    bool seen[TileGrid::kCells] = {};
    for (int32_t row = 0; row < TileGrid::kSide; ++row) {
        for (int32_t column = 0; column < TileGrid::kSide; ++column) {
            const TileGrid::TCell& cell = grid.Cell(row, column);
            if (cell.tile < 0 || cell.tile >= TileGrid::kCells || seen[cell.tile])
                std::abort();
            seen[cell.tile] = true;
            if (cell.position.x != cell.home.x || cell.position.y != cell.home.y || cell.sliding)
                std::abort();
        }
    }
    if (grid.IsBusy())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TString text;
    text.Assign(reinterpret_cast<const char*>(data), static_cast<int>(size));

    TileGrid grid;
    grid.Rotate(EMove::kUp, 1);
    const TString before = grid.Save();
    if (!grid.Load(text)) {
        if (std::strcmp(grid.Save().CStr(), before.CStr()) != 0)
            std::abort();
        return 0;
    }
    CheckAtRest(grid);

    const TString saved = grid.Save();
    TileGrid again;
    if (!again.Load(saved) || std::strcmp(again.Save().CStr(), saved.CStr()) != 0)
        std::abort();

    const EMove moves[] = {EMove::kLeft, EMove::kRight, EMove::kUp, EMove::kDown};
    if (!grid.Request(moves[size % 4], int32_t(size % 3)))
        std::abort();
    int ticks = 0;
    while (!grid.Tick().cameToRest)
        if (++ticks > kMostTicks)
            std::abort();
    CheckAtRest(grid);
    return 0;
}
