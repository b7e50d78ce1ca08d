/*
 * Plays the torn letter with two clicks a scrap, one to lift it and one to let it go. The board is
 * only read, to aim each click and to check its effect at once, so the first scrap that misbehaves
 * ends the run.
 */
#include "tests/assets/solver/TornLetterPlayer.h"

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenes/house/ProfPuzzleWindow.h"

bool TTornLetterPlayer::Solve(WalkthroughDriver& driver)
{
    auto* puzzle = static_cast<CProfPuzzleWindow*>(driver.ShownWindowOfKind(CProfPuzzleWindow::ClassId()));
    if (!puzzle) {
        ADD_FAILURE() << "no torn letter on screen";
        return false;
    }
    const TRect window = puzzle->GetScreenRect();
    const TTornLetterBoard& board = puzzle->Board();
    for (int32_t i = 0; i < TTornLetterBoard::kScraps; ++i) {
        const TTornLetterBoard::TScrap& scrap = board.Scrap(i);
        if (!scrap.present) {
            ADD_FAILURE() << "scrap " << i + 1 << " of the torn letter has no tray or letter picture";
            return false;
        }
        // Laid on an earlier visit.
        if (scrap.placed)
            continue;
        // The centres count from the puzzle window's corner and the clicks from the screen's: a
        // window at left 100 and a centre at x 40 give 140.
        driver.Click(window.left + scrap.trayCentre.x, window.top + scrap.trayCentre.y);
        if (board.Carried() != i) {
            ADD_FAILURE() << "a click on the middle of scrap " << i + 1 << "'s tray spot takes scrap "
                          << board.Carried() + 1 << ": the spots overlap";
            return false;
        }
        driver.Click(window.left + scrap.placeCentre.x, window.top + scrap.placeCentre.y);
        // The scrap is a reference into the board, so this reads the flag after the click.
        if (!scrap.placed) {
            ADD_FAILURE() << "scrap " << i + 1 << " let go on its place's centre is not placed";
            return false;
        }
    }
    return driver.Until("the torn letter finished",
                        [] { return TGameState::GetInstance()->GetState("ProfPuzzleFinished") == "1"; });
}
