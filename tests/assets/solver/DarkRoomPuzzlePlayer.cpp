/*
 * Picks each swap for the dark room: the first listed piece away from home trades with the piece
 * in its home cell.
 */
#include "tests/assets/solver/DarkRoomPuzzlePlayer.h"

#include "game/scenes/museum/DarkRoomPuzzle.h"

TDarkRoomPuzzlePlayer::TDarkRoomPuzzlePlayer()
    : TGridPuzzlePlayer(CDarkRoomPuzzle::ClassId(), "dark room's picture", "DRPuzleIsFinished")
{}

std::optional<TDarkRoomPuzzlePlayer::TSwap> TDarkRoomPuzzlePlayer::NextSwap(const SlideGrid& grid)
{
    for (const auto& belonging : grid.Pieces()) {
        if (belonging->IsAtHome())
            continue;
        CGridPiece* standing = grid.PieceAt(belonging->homeRow, belonging->homeColumn);
        // The swaps end here too; Solve's check for a solved grid then fails.
        if (!standing)
            return std::nullopt;
        return TSwap{belonging.get(), standing};
    }
    return std::nullopt;
}
