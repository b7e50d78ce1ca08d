/*
 * Sorts the museum plan one swap at a time. The cells are taken in reading order, and the first
 * one whose own piece lies elsewhere gets that piece moved one step nearer; the choice is made
 * afresh from the grid on each call, so no plan is kept between swaps.
 */
#include "tests/assets/solver/MuseumMapPuzzlePlayer.h"

#include "game/scenes/museum/MuseumMapPuzzle.h"

TMuseumMapPuzzlePlayer::TMuseumMapPuzzlePlayer()
    : TGridPuzzlePlayer(CMuseumMapPuzzle::ClassId(), "museum plan", "MMPuzleIsFinished")
{}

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
            // The column comes first: from row 2, column 3 to home row 0, column 1 the piece
            // passes columns 2 and 1, then rows 1 and 0. Going up first could push it through
            // settled cells.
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
