/*
 * Searches the turns of the tile grid breadth first on copies, then replays the plan found on the
 * altar's live grid. Each arrangement is packed into one 64-bit key, which serves the search as
 * its record of visited states and the replay as its check. Before each click a copy of the live
 * grid is turned the same way, and once the slide is over the two must agree.
 */
#include "tests/assets/solver/FireAltarPlayer.h"

#include <deque>
#include <unordered_map>
#include <utility>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenes/temple/FireTempleOltarMini.h"

namespace {

using EMove = TileGrid::EMove;

constexpr EMove kMoves[] = {EMove::kLeft, EMove::kRight, EMove::kUp, EMove::kDown};

// The tiles cell by cell, four bits each.
uint64_t Arrangement(const TileGrid& grid)
{
    // The first cell ends up in the highest bits: tiles 3 and 5 in a row give 3 * 16 + 5 = 53. Two
    // arrangements get different keys only while tiles stay within 0 to 15 and there are at most
    // 16 cells.
    uint64_t key = 0;
    for (int32_t row = 0; row < TileGrid::kSide; ++row)
        for (int32_t column = 0; column < TileGrid::kSide; ++column)
            key = key << 4 | uint64_t(grid.Cell(row, column).tile);
    return key;
}

bool AllHome(const TileGrid& grid)
{
    for (int32_t row = 0; row < TileGrid::kSide; ++row)
        for (int32_t column = 0; column < TileGrid::kSide; ++column)
            if (!grid.IsHome(row, column))
                return false;
    return true;
}

}  // namespace

std::vector<TFireAltarPlayer::TMove> TFireAltarPlayer::Plan(const TileGrid& start)
{
    // Each arrangement reached, with the one it was reached from and the
    // move that did it.
    std::unordered_map<uint64_t, std::pair<uint64_t, TMove>> reached{{Arrangement(start), {0, {EMove::kNone, 0}}}};
    std::deque<TileGrid> open{start};
    while (!open.empty()) {
        const TileGrid grid = open.front();
        open.pop_front();
        // The queue hands out grids in order of their distance from the start, so the first one at
        // home took the fewest moves. The way back follows the keys until the start, marked by
        // kNone, and puts each move in front. A start already at home gives an empty plan.
        if (AllHome(grid)) {
            std::vector<TMove> moves;
            for (uint64_t key = Arrangement(grid); reached.at(key).second.move != EMove::kNone;
                 key = reached.at(key).first)
                moves.insert(moves.begin(), reached.at(key).second);
            return moves;
        }
        for (const EMove move : kMoves) {
            for (int32_t line = 0; line < TileGrid::kSide; ++line) {
                TileGrid next = grid;
                next.Rotate(move, line);
                // emplace leaves an existing entry alone, so the first and shortest way to an
                // arrangement is kept and none is queued twice.
                if (reached.emplace(Arrangement(next), std::make_pair(Arrangement(grid), TMove{move, line})).second)
                    open.push_back(next);
            }
        }
    }
    return {};
}

std::string TFireAltarPlayer::ArrowName(const TMove& move)
{
    const std::string line = std::to_string(move.line);
    switch (move.move) {
    case EMove::kLeft:
        return "RowLeft" + line;
    case EMove::kRight:
        return "RowRight" + line;
    case EMove::kUp:
        return "ColumnUp" + line;
    case EMove::kDown:
        return "ColumnDown" + line;
    case EMove::kNone:
        break;
    }
    return std::string();
}

bool TFireAltarPlayer::Solve(WalkthroughDriver& driver)
{
    auto* altar = static_cast<CFireTempleOltarMini*>(driver.ShownWindowOfKind(CFireTempleOltarMini::ClassId()));
    if (!altar) {
        ADD_FAILURE() << "no fire temple small altar on screen";
        return false;
    }
    // The first visit's help comes up over the altar.
    driver.Passes(2);
    driver.CloseDialogs();
    // A reference to the altar's own grid, which changes with each click. The plan is worked out
    // once, before the first of them.
    const TileGrid& grid = altar->Grid();
    for (const TMove& move : Plan(grid)) {
        const std::string name = ArrowName(move);
        TWindow* arrow = altar->FindChild(name.c_str());
        if (!arrow) {
            ADD_FAILURE() << "no arrow " << name << " on the altar";
            return false;
        }
        // Copied before the click, while the live grid still shows the tiles as they were.
        TileGrid expected = grid;
        expected.Rotate(move.move, move.line);
        const TRect rect = arrow->GetScreenRect();
        const int32_t x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
        driver.MoveMouse(x, y);
        driver.Click(x, y);
        // The last move's end swaps the altar away.
        const auto gone = [&] { return driver.ShownWindowOfKind(CFireTempleOltarMini::ClassId()) != altar; };
        // gone is asked first because the grid belongs to the altar and must not be read once that
        // has left the screen.
        if (!driver.Until("the tiles at rest after " + name, [&] { return gone() || !grid.IsBusy(); }))
            return false;
        // No grid is left to compare, so the finished key alone decides.
        if (gone())
            break;
        if (Arrangement(grid) != Arrangement(expected)) {
            ADD_FAILURE() << "the click on " << name << " at (" << x << ", " << y << ") did not turn its line";
            return false;
        }
    }
    return driver.Until("the fire temple's small altar finished", [] {
        return TGameState::GetInstance()->GetState("FireTempleMiniFinished") == "1";
    });
}
