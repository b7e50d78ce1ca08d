/*
 * Plays a grid puzzle by asking the derived player for one swap at a time and clicking both
 * pieces, until it names no more. The grid is read live from the window, so each choice sees the
 * result of the last swap. The end is then checked in three steps: the grid solved, the finished
 * key set, and another modal on top.
 */
#include "tests/assets/solver/GridPuzzlePlayer.h"

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/scenes/museum/GridPuzzleWindow.h"

namespace {

// Far more swaps than any shuffle of a grid needs.
constexpr int kSwapBudget = 200;

}  // namespace

TGridPuzzlePlayer::TGridPuzzlePlayer(TClassId kind, std::string what, const char* finishedKey)
    : mKind(kind), mWhat(std::move(what)), mFinishedKey(finishedKey)
{}

TPoint TGridPuzzlePlayer::ClickPoint(const CGridPuzzleWindow& puzzle, const CGridPiece& piece)
{
    // The drawn position counts from the window's corner: a window at 100 with a piece drawn at 40
    // and 60 wide gives 100 + 40 + 30 = 170. Without a sprite the point is the piece's corner.
    const TRect window = puzzle.GetScreenRect();
    const TSpritePtr sprite = puzzle.PieceSprite(&piece);
    const int32_t width = sprite ? sprite->GetTexture()->GetWidth() : 0;
    const int32_t height = sprite ? sprite->GetTexture()->GetHeight() : 0;
    return TPoint(window.left + piece.drawnX + width / 2, window.top + piece.drawnY + height / 2);
}

bool TGridPuzzlePlayer::Solve(WalkthroughDriver& driver)
{
    auto* puzzle = static_cast<CGridPuzzleWindow*>(driver.ShownWindowOfKind(mKind));
    if (!puzzle) {
        ADD_FAILURE() << "no " << mWhat << " on screen";
        return false;
    }
    const SlideGrid& grid = puzzle->Grid();
    // A chooser that never ends stops at the budget, and the solved check below then judges the
    // grid.
    for (int swaps = 0; swaps < kSwapBudget; ++swaps) {
        const std::optional<TSwap> swap = Next(grid);
        if (!swap)
            break;
        const TPoint from = ClickPoint(*puzzle, *swap->first);
        const TPoint to = ClickPoint(*puzzle, *swap->second);
        // Taken before the clicks, since the swap changes the second piece's own row and column.
        const int32_t toRow = swap->second->row;
        const int32_t toColumn = swap->second->column;
        driver.Click(from.x, from.y);
        driver.Click(to.x, to.y);
        // The cells must change with the second click itself; only the drawing glides afterwards.
        if (swap->first->row != toRow || swap->first->column != toColumn) {
            ADD_FAILURE() << "the clicks at (" << from.x << ", " << from.y << ") and (" << to.x << ", " << to.y
                          << ") swap no pieces of the " << mWhat;
            return false;
        }
        // The next click points come from the drawn positions, which are final only at rest.
        if (!driver.Until("the " + mWhat + "'s pieces at rest", [&] { return !grid.IsSliding(); }))
            return false;
    }
    if (!grid.IsSolved()) {
        ADD_FAILURE() << "the " << mWhat << " is not whole after its swaps";
        return false;
    }
    if (!driver.Until("the " + mWhat + " finished",
                      [this] { return TGameState::GetInstance()->GetState(mFinishedKey) == "1"; }))
        return false;
    // The whole picture shows by itself a while; then its words come over it,
    // or the screen leads on.
    const TModalWindow* modal = puzzle->GetParentModal();
    TWindowManager* manager = TWindowManager::GetInstance();
    return driver.Until("the " + mWhat + "'s words", [&] { return manager->GetTopModal() != modal; });
}
