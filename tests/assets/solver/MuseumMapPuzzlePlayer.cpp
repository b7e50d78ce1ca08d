#include "tests/assets/solver/MuseumMapPuzzlePlayer.h"

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenes/museum/MuseumMapPuzzle.h"

namespace {

// Far more swaps than any shuffle of the plan needs.
constexpr int kSwapBudget = 200;

}  // namespace

std::optional<TMuseumMapPuzzlePlayer::TSwap> TMuseumMapPuzzlePlayer::NextSwap(const SlideGrid& grid)
{
    for (int32_t row = 0; row < grid.RowCount(); ++row) {
        for (int32_t column = 0; column < int32_t(grid.Rows()[size_t(row)].size()); ++column) {
            CGridPiece* piece = nullptr;
            for (const auto& candidate : grid.Pieces())
                if (candidate->homeRow == row && candidate->homeColumn == column)
                    piece = candidate.get();
            if (!piece || piece->IsAtHome())
                continue;
            // Cells before this one are settled: a piece that is not home
            // lies in a later row, or later in this one.
            int32_t nextRow = piece->row;
            int32_t nextColumn = piece->column;
            if (piece->column != column)
                nextColumn += piece->column < column ? 1 : -1;
            else
                nextRow -= 1;
            CGridPiece* other = grid.PieceAt(nextRow, nextColumn);
            if (!other)
                return std::nullopt;
            return TSwap{piece, other};
        }
    }
    return std::nullopt;
}

TPoint TMuseumMapPuzzlePlayer::ClickPoint(const CMuseumMapPuzzle& puzzle, const CGridPiece& piece)
{
    const TRect window = puzzle.GetScreenRect();
    const TSpritePtr sprite = puzzle.PieceSprite(&piece);
    const int32_t width = sprite ? sprite->GetTexture()->GetWidth() : 0;
    const int32_t height = sprite ? sprite->GetTexture()->GetHeight() : 0;
    return TPoint(window.left + piece.drawnX + width / 2, window.top + piece.drawnY + height / 2);
}

bool TMuseumMapPuzzlePlayer::Solve(WalkthroughDriver& driver)
{
    auto* puzzle = static_cast<CMuseumMapPuzzle*>(driver.ShownWindowOfKind(CMuseumMapPuzzle::ClassId()));
    if (!puzzle) {
        ADD_FAILURE() << "no museum plan on screen";
        return false;
    }
    const SlideGrid& grid = puzzle->Grid();
    for (int swaps = 0; swaps < kSwapBudget; ++swaps) {
        const std::optional<TSwap> swap = NextSwap(grid);
        if (!swap)
            break;
        const TPoint from = ClickPoint(*puzzle, *swap->first);
        const TPoint to = ClickPoint(*puzzle, *swap->second);
        const int32_t toRow = swap->second->row;
        const int32_t toColumn = swap->second->column;
        driver.Click(from.x, from.y);
        driver.Click(to.x, to.y);
        if (swap->first->row != toRow || swap->first->column != toColumn) {
            ADD_FAILURE() << "the clicks at (" << from.x << ", " << from.y << ") and (" << to.x << ", " << to.y
                          << ") swap no pieces of the plan";
            return false;
        }
        if (!driver.Until("the plan's pieces at rest", [&] { return !grid.IsSliding(); }))
            return false;
    }
    if (!grid.IsSolved()) {
        ADD_FAILURE() << "the plan is not whole after its swaps";
        return false;
    }
    return driver.Until("the museum plan finished",
                        [] { return TGameState::GetInstance()->GetState("MMPuzleIsFinished") == "1"; });
}
