// The torn letter opened as a resume opens it, at each of its states (every
// set of scraps laid before, the skip lit as a close left it), takes each
// right move through the mouse: the pointer over a scrap on the tray lights
// it, a click takes it up, and a click on its place's centre, the scrap
// carried there, lays it, leaving the other scraps as they were.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/WindowManager.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr int32_t kAllLaid = (1 << TTornLetterBoard::kScraps) - 1;

class TornLetterResumed : public GameScreenFixture {
protected:
    // The letter as the saved game keeps it, with the scraps of the set
    // laid, opened.
    CProfPuzzleWindow* OpenWithLaid(int32_t laid)
    {
        // The letter of the last case gone first, with what it keeps.
        if (TWindow* last = FindInTopModal("profpuzle")) {
            Manager().DestroyWindow(last);
            Manager().DeleteDeadWindows();
        }
        std::string kept;
        for (int32_t scrap = 0; scrap < TTornLetterBoard::kScraps; ++scrap)
            if (laid & (1 << scrap))
                kept += std::to_string(scrap) + ";";
        TGameState* state = TGameState::GetInstance();
        state->SetState(ProgressKey::Prof_puzzle_save, kept.empty() ? "0" : "1");
        state->SetState(ProgressKey::Prof_puzzle_scraps, kept.c_str());
        state->SetState(ProgressKey::ProfPuzzleFinished, "0");
        state->SetState(ProgressKey::Skip_charges, (std::to_string(ScreenId(EScreen::ProfPuzzle)) + ",192;").c_str());
        SwitchTo(ScreenId(EScreen::ProfPuzzle));
        Tick();
        return static_cast<CProfPuzzleWindow*>(FindInTopModal("profpuzle"));
    }

    static int32_t LaidOf(const TTornLetterBoard& board)
    {
        int32_t laid = 0;
        for (int32_t scrap = 0; scrap < TTornLetterBoard::kScraps; ++scrap)
            if (board.Scrap(scrap).placed)
                laid |= 1 << scrap;
        return laid;
    }
};

TEST_F(TornLetterResumed, EachStateTakesEachRightMove)
{
    for (int32_t laid = 0; laid < kAllLaid; ++laid) {
        for (int32_t scrap = 0; scrap < TTornLetterBoard::kScraps; ++scrap) {
            if (laid & (1 << scrap))
                continue;
            SCOPED_TRACE("laid " + std::to_string(laid) + ", scrap " + std::to_string(scrap));
            CProfPuzzleWindow* letter = OpenWithLaid(laid);
            ASSERT_NE(letter, nullptr);
            ASSERT_EQ(LaidOf(letter->Board()), laid) << "the state resumed";
            ASSERT_TRUE(FindInTopModal("SkipProfPuzzle") &&
                        TWindow::ResolveInheritedFlag(FindInTopModal("SkipProfPuzzle")))
                << "the skip lit as the close left it";
            const TPoint tray = letter->Board().Scrap(scrap).trayCentre;
            const TPoint place = letter->Board().Scrap(scrap).placeCentre;
            MoveMouse(tray.x, tray.y);
            EXPECT_EQ(letter->Board().Hovered(), scrap) << "the scrap under the pointer is not lit";
            Click(tray.x, tray.y);
            ASSERT_EQ(letter->Board().Carried(), scrap) << "the scrap was not taken up";
            MoveMouse((tray.x + place.x) / 2, (tray.y + place.y) / 2);
            Click(place.x, place.y);
            EXPECT_EQ(LaidOf(letter->Board()), laid | (1 << scrap)) << "the scrap let go on its place";
        }
    }
}

}  // namespace
