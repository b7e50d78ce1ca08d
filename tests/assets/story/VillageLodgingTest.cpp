// The professor's lodging in the village (10014) played to its end as the
// game opens it: after the final dialog the window offers the way on, and
// closing that dialog leads to the travel map, so the two never take turns
// while the player stays; while a preload runs it only closes.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/village/VillageProfHouse.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

// A player's pause between two clicks.
constexpr int kTicksBetweenClicks = 70;

class VillageLodging : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        mLogStart = Log().size();
        // No help box in the way.
        Run("ToggleHelp()");
        mScreenModal = Manager().GetTopModal();
        SwitchTo(10014);
        Tick(300);
    }

    TModalWindow* Dialog()
    {
        TModalWindow* top = Manager().GetTopModal();
        return top != mScreenModal ? top : nullptr;
    }

    // Waits for a dialog over the lodging and closes it with its button;
    // the label of its text, or "" when none came.
    std::string CloseNextDialog()
    {
        if (!TickUntil([&] { return Dialog() != nullptr; }, 400))
            return "";
        TModalWindow* dialog = Dialog();
        const std::string label = DialogBody();
        const std::optional<TPoint> close = TSceneSolver::DialogClosePoint(*dialog);
        EXPECT_TRUE(close.has_value()) << label;
        if (!close)
            return label;
        Click(close->x, close->y);
        EXPECT_TRUE(TickUntil([&] { return Dialog() != dialog; }, 10)) << label;
        return label;
    }

    std::string DialogBody()
    {
        Run("gTestDialogBody = gDialogTable.body");
        return Global("gTestDialogBody");
    }

    CVillageProfHouse* Lodging()
    {
        TWindow* window = mScreenModal->FindChild("village_prof_house");
        return window && window->IsKindOf(CVillageProfHouse::ClassId()) ? static_cast<CVillageProfHouse*>(window)
                                                                         : nullptr;
    }

    static std::string Key(const char* key) { return TGameState::GetInstance()->GetState(key).CStr(); }

    TModalWindow* mScreenModal = nullptr;
    size_t mLogStart = 0;
};

TEST_F(VillageLodging, PlayedToTheEndItsWayOnLeadsToTheMapAndNoDialogComesBack)
{
    ASSERT_NE(Lodging(), nullptr);
    EXPECT_EQ(CloseNextDialog(), "village_PH_start_dlg");

    CGameScenario* scene = Game().GetActualScenario();
    ASSERT_NE(scene, nullptr);
    TSceneSolver solver(*scene);
    for (int turn = 0; turn < 4 * solver.FindableCount() && !solver.AllFound() && !HasFatalFailure(); ++turn) {
        const std::optional<TSolverClick> click = solver.NextClick();
        if (!click) {
            TickUntil([&] { return solver.NextClick().has_value(); }, 400);
            continue;
        }
        Click(click->point.x, click->point.y);
        for (int tick = 0; tick < kTicksBetweenClicks; ++tick)
            Tick();
    }
    ASSERT_TRUE(solver.AllFound());

    EXPECT_EQ(CloseNextDialog(), "village_PH_final_dlg_no_more_item");
    // In a new game the storehouse and the merchant still hold the launch's
    // parts: the way on names them.
    EXPECT_EQ(CloseNextDialog(), "village_parts_left_storehouse_merchant");
    Tick();
    EXPECT_EQ(Game().GetActualScreen(), 30002);
    EXPECT_EQ(Lodging(), nullptr);
    EXPECT_NE(mScreenModal->FindChild("museummap"), nullptr);
    // The player may stay on the map as long as he likes.
    for (int tick = 0; tick < 100; ++tick)
        Tick();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Key("VillagePHFinished"), "1");
    EXPECT_EQ(Key("VillagePHFinishDlg"), "0");
    EXPECT_EQ(ScriptErrorsSince(mLogStart), std::vector<std::string>());
}

TEST_F(VillageLodging, WhileAPreloadRunsTheWayOnOnlyCloses)
{
    // The start dialog first.
    EXPECT_EQ(CloseNextDialog(), "village_PH_start_dlg");
    Game().BeginBusy();
    Run("DisplayDialog{ 'scripts/general_text_box.lua', body = 'village_PH_go_map', leadsTo = 30002 }");
    EXPECT_EQ(CloseNextDialog(), "village_PH_go_map");
    Game().EndBusy();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Game().GetActualScreen(), 10014);
    EXPECT_NE(Lodging(), nullptr);
    EXPECT_EQ(ScriptErrorsSince(mLogStart), std::vector<std::string>());
}

}  // namespace
