// A click on the solid pixels of an item a player sees picks that item,
// though the soft shadow or faint edge of a listed item drawn over it lies
// there: the landing stage's crank, whose knob peeps out under the bottle's
// shadow (the study's scroll lies so under the basket's).

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr int32_t kSolid = 128, kFaint = 20;

class ItemsUnderShadows : public GameScreenFixture {};

// A point of the item's solid pixels under a faint pixel of the other one.
std::optional<TPoint> ShadowedPoint(CGameItem& item, CGameItem& over)
{
    for (int32_t y = int32_t(item.y); y < int32_t(item.y + item.height); ++y)
        for (int32_t x = int32_t(item.x); x < int32_t(item.x + item.width); ++x)
            if (item.HitTest(x, y, kSolid) && over.HitTest(x, y, kFaint) && !over.HitTest(x, y, kSolid))
                return TPoint(x, y);
    return std::nullopt;
}

TEST_F(ItemsUnderShadows, TheCranksKnobUnderTheBottlesShadowPicksTheCrank)
{
    Run("ToggleHelp()");
    SwitchTo(10011);
    Tick();
    CGameScenario* scene = Game().GetActualScenario();
    ASSERT_NE(scene, nullptr);
    scene->ProcessClick();
    CGameItem* crank = scene->FindItem("crank", -1);
    CGameItem* bottle = scene->FindItem("bottle", -1);
    ASSERT_TRUE(crank && bottle);
    ASSERT_TRUE(scene->IsOnItemList("crank") && scene->IsOnItemList("bottle"));
    const std::optional<TPoint> point = ShadowedPoint(*crank, *bottle);
    ASSERT_TRUE(point.has_value()) << "the bottle casts no shadow on the crank";
    const CGameItem* picked = scene->PickItemAt(point->x, point->y, nullptr);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(std::string(picked->name.CStr()), "crank") << "at " << point->x << ", " << point->y;
}

}  // namespace
