// Every screen of the screen table, the main menu among them, left by a
// player who does nothing: its boxes closed, the help off, the mouse still
// (a screen that moves on by itself in a new game, as the museum's back
// hall does, is left where it settles). Over seconds of the game's time
// after it settled, what it draws and what that changes. Nothing is drawn
// at the loop's rate while the player waits: the frames come at most at
// the rate of what moves by itself, and the menus and the maps, where
// nothing does, draw none. With TW_WAITING_SCREENS set each screen prints
// its figures ("waiting: SCREEN F frames, C changing, R rectangles").

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr uint32_t kTickMs = 16;
// Openings, fades and boxes have ended by then.
constexpr uint32_t kSettleMs = 3000;
constexpr uint32_t kWaitMs = 3000;
// The frames a wait may draw: one for each period of the animations, and
// one for a frame asked for just before the wait began.
constexpr uint32_t kMostFrames = kWaitMs / TWindowManager::kAnimationDrawPeriod + 1;

std::vector<int32_t> WaitingScreenIds()
{
    std::vector<int32_t> ids;
    for (const TScreenRow& screen : ScreenRows())
        if (screen.script)
            ids.push_back(screen.id);
    return ids;
}

class WaitingScreens : public GameScreenFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        // Every present is counted as it comes.
        Control().SetPresentOnDemand(false);
    }

    void Wait(uint32_t ms)
    {
        for (uint32_t waited = 0; waited < ms; waited += kTickMs)
            Tick(kTickMs);
    }
};

TEST_P(WaitingScreens, DrawNoFasterThanWhatMovesOnThem)
{
    const int32_t id = GetParam();
    Game().SetHelpOff(true);
    // The study as one finds it back from the torn letter, not the words
    // that lead there.
    if (id == ScreenId(EScreen::ProfHause))
        MarkStudyEntered();
    SwitchTo(id);
    CloseTheBoxes();
    Wait(kSettleMs);
    const TScreenRow* settled = FindScreenRow(Game().GetActualScreen());
    ASSERT_NE(settled, nullptr);
    const TPresentTally before = Control().PresentTally();
    Wait(kWaitMs);
    const TPresentTally after = Control().PresentTally();
    const uint32_t frames = after.presents - before.presents;
    const uint32_t changing = after.changing - before.changing;
    const uint32_t rectangles = after.rectangles - before.rectangles;
    if (std::getenv("TW_WAITING_SCREENS"))
        std::printf("waiting: %s (%d) %u frames, %u changing, %u rectangles in %u ms\n", settled->Name().c_str(),
                    settled->id, frames, changing, rectangles, kWaitMs);
    EXPECT_LE(frames, kMostFrames) << changing << " of them changing, at " << settled->id;
    if (settled->kind == TScreenKind::Menu || settled->kind == TScreenKind::Map) {
        EXPECT_EQ(frames, 0u) << changing << " of them changing, at " << settled->id;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WaitingScreens, ::testing::ValuesIn(WaitingScreenIds()),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return FindScreenRow(info.param)->Name();
                         });

}  // namespace
