// The scene solver's choice of a point on two of the study's pictures laid
// one over the other: the point it answers lies on the item's solid pixels
// and outside the listed item drawn over it, which the game would pick
// instead; and its point on a show case, which the game takes as that box
// while it is open.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/LuaTable.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

// The game's pick threshold.
constexpr int32_t kPickAlpha = 20;

class SceneSolverPoints : public GameScreenFixture {
protected:
    // The globe, and the teapot over its middle (the later item is on top);
    // the Ixtlacoya room's two show cases, box items side by side.
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        const std::string table =
            "return { scenarioID = 19996, scenario_Name = 'zzsolver', ItemList = {"
            " 'globe', '', 300, 300, 'profhause/globe', 0, 5, 1, '', '', '', '',"
            " 'teapot', '', 314, 314, 'profhause/teapot', 0, 5, 1, '', '', '', '',"
            " 'gold_mask', '', 600, 100, 'ixtlacoya/gold_mask_case', 0, 10, 0, '', '', '', '',"
            " 'feather_fan', '', 680, 100, 'ixtlacoya/feather_fan_case', 0, 10, 0, '', '', '', '' } }";
        lua_State* L = Manager().GetScript()->GetState();
        ASSERT_EQ(luaL_loadbuffer(L, table.c_str(), table.size(), "table"), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
        TLuaTable handle(L);
        Game().BeginBusy();
        mScenario.Load(TWindowStyle(&handle));
        Game().EndBusy();
        // Hit tests find a picture where it was last drawn.
        ASSERT_TRUE(DrawFrame([&] { mScenario.DrawItems(0); }));
    }

    CGameScenario mScenario;
};

TEST_F(SceneSolverPoints, APointOnTheItemThatNothingListedCovers)
{
    CGameItem* globe = mScenario.FindItem("globe", -1);
    CGameItem* teapot = mScenario.FindItem("teapot", -1);
    ASSERT_NE(globe, nullptr);
    ASSERT_NE(teapot, nullptr);
    // The globe's middle lies under the teapot.
    ASSERT_TRUE(teapot->HitTest(int32_t(globe->centerX), int32_t(globe->centerY), kPickAlpha));

    TSceneSolver solver(mScenario);
    EXPECT_EQ(solver.ListedNames(), (std::vector<TString>{"teapot", "globe"}));
    EXPECT_EQ(solver.FindableCount(), 2);
    const std::optional<TPoint> point = solver.PointOn(*globe);
    ASSERT_TRUE(point.has_value());
    EXPECT_TRUE(globe->HitTest(point->x, point->y, TSceneSolver::kSolidAlpha));
    EXPECT_FALSE(teapot->HitTest(point->x, point->y, kPickAlpha));
    // The first listed entry is clicked first, on itself.
    const std::optional<TSolverClick> click = solver.NextClick();
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->name, TString("teapot"));
    EXPECT_TRUE(teapot->HitTest(click->point.x, click->point.y, TSceneSolver::kSolidAlpha));

    // Once the teapot is picked, the globe's middle is free.
    EXPECT_NE(mScenario.PickItemAt(click->point.x, click->point.y, nullptr), nullptr);
    mScenario.ProcessClick();
    EXPECT_EQ(solver.FoundCount(), 1);
    const std::optional<TPoint> free = solver.PointOn(*globe);
    ASSERT_TRUE(free.has_value());
    EXPECT_LE(std::abs(free->x - int32_t(globe->centerX)), 2);
    EXPECT_LE(std::abs(free->y - int32_t(globe->centerY)), 2);
}

TEST_F(SceneSolverPoints, ABoxPointIsWhereTheGameFindsThatOpenBox)
{
    TSceneSolver solver(mScenario);
    for (const char* name : {"gold_mask", "feather_fan"}) {
        SCOPED_TRACE(name);
        const std::optional<TPoint> point = solver.BoxPoint(name);
        ASSERT_TRUE(point.has_value());
        const CGameItem* box = mScenario.UpdateItemHover(point->x, point->y);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->name, TString(name));
    }
    // A filled box takes nothing any more.
    mScenario.ResetItem(mScenario.FindItem("gold_mask", -1));
    EXPECT_FALSE(solver.BoxPoint("gold_mask").has_value());
    EXPECT_FALSE(solver.BoxPoint("globe").has_value());
}

}  // namespace
