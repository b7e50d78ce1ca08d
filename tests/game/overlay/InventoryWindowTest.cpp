// The inventory bar in a window tree made by script: the click grid, the
// arrows that scroll a full bar, the
// item map of state-20 items, the arrival sparkle and pop-in, and where the
// tooltip goes.

#include <memory>
#include <string>

#include "core/graphics/TextBlock.h"
#include "core/windows/WindowManager.h"
#include "game/overlay/InventoryWindow.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/scenario/GameItem.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/StringSheet.h"
#include "tests/game/common/RecordingOverlay.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

class InventoryBar : public ShellFixture {
protected:
    void SetUp() override
    {
        WriteAsset("strings.xml", StringSheet({{"compass", "compass"}, {"lantern", "lantern"}}));
        StartShell();
        RegisterWindowTypes(Manager(), OverlayWindowTypes());
    }

    CInventoryWindow* MakeBar(const char* place = "x = 0, y = 0, w = 180, h = 120")
    {
        Run(std::string("InventoryWindow{ name = 'InventoryWindow', ") + place + " }()");
        TWindow* window = Manager().GetRootWindow()->FindChild("InventoryWindow");
        return window && window->IsKindOf(CInventoryWindow::ClassId()) ? static_cast<CInventoryWindow*>(window)
                                                                       : nullptr;
    }

    // A carried item at rest, or arriving with the effect and appearance.
    CGameItem& AddItem(const char* name, int32_t state = 0, const char* effect = "", float appearance = 0)
    {
        auto item = std::make_unique<CGameItem>();
        item->name = name;
        item->state = state;
        item->effect = effect;
        item->flightStep = appearance;
        item->inventorySprite = TSprite::Create(0);
        CGameItem& added = *item;
        Game().AppendInventoryItem(std::move(item));
        return added;
    }
};

TEST_F(InventoryBar, AClickFindsTheItemDrawnUnderIt)
{
    CInventoryWindow* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Game().SetSelectedInventoryIndex(3);
    // An empty bar: nothing hit, the hand emptied, the click passes on.
    EXPECT_FALSE(bar->OnMouseUp(TPoint(40, 50)));
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);

    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        AddItem(name);
    Game().SetInventoryUsed(true);
    const struct {
        TPoint point;
        int32_t selected;
    } clicks[] = {
        // The first slot's box, 23 to 72 across and 43 to 92 down, to its
        // edges: no neighbour's click lands in it.
        {{23, 43}, 0},
        {{22, 50}, -1},
        {{72, 92}, 0},
        {{30, 93}, -1},
        {{80, 43}, 1},
        {{23, 100}, 3},
        {{186, 149}, 5},
        // The seventh lies out of view: no click below the bar reaches it.
        {{20, 149}, -1},
    };
    for (const auto& click : clicks) {
        EXPECT_EQ(bar->OnMouseUp(click.point), click.selected >= 0) << click.point.x << "," << click.point.y;
        EXPECT_EQ(Game().GetSelectedInventoryIndex(), click.selected) << click.point.x << "," << click.point.y;
    }

    // The item in hand has no place to click: its slot deselects.
    Game().SetSelectedInventoryIndex(1);
    EXPECT_FALSE(bar->OnMouseUp(TPoint(80, 43)));
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
    // Without the scene's inventory use a hit passes the click on too.
    Game().SetInventoryUsed(false);
    EXPECT_FALSE(bar->OnMouseUp(TPoint(30, 50)));
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), 0);
}

TEST_F(InventoryBar, AFullBarScrollsByARowOnItsArrowsAndKeepsTheItemInHand)
{
    TRecordingOverlay overlay;
    CInventoryWindow* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Game().SetInventoryUsed(true);
    const TPoint up(CInventoryWindow::kArrowUpX, CInventoryWindow::kArrowY);
    const TPoint down(CInventoryWindow::kArrowDownX, CInventoryWindow::kArrowY);
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        AddItem(name);
    // Six fit: no arrow takes a click.
    EXPECT_FALSE(bar->OnMouseUp(down));
    EXPECT_EQ(bar->FirstShownIndex(), 0u);

    // The seventh arrives out of view: it sparkles at the arrow down.
    CGameItem& seventh = AddItem("g", 0, "inventoryEffect", 1.0f);
    bar->Draw();
    ASSERT_EQ(overlay.calls.size(), 3u);
    EXPECT_EQ(overlay.calls[1], "point 179,17");
    EXPECT_EQ(seventh.effect, "");
    EXPECT_EQ(seventh.flightStep, 1.0f) << "its pop-in waits until it is seen";

    Game().SetSelectedInventoryIndex(1);
    EXPECT_TRUE(bar->OnMouseUp(down));
    EXPECT_EQ(bar->FirstShownIndex(), 3u);
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), 1) << "the scroll dropped the item in hand";
    // At the end it goes no further.
    EXPECT_TRUE(bar->OnMouseUp(down));
    EXPECT_EQ(bar->FirstShownIndex(), 3u);
    // The slots in view hold the fourth to the seventh.
    EXPECT_TRUE(bar->OnMouseUp(TPoint(30, 50)));
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), 3);
    EXPECT_TRUE(bar->OnMouseUp(TPoint(30, 110)));
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), 6);
    EXPECT_TRUE(bar->OnMouseUp(up));
    EXPECT_EQ(bar->FirstShownIndex(), 0u);

    // A bar with fewer items again shows them from the first.
    EXPECT_TRUE(bar->OnMouseUp(down));
    Game().RemoveInventoryItem(Game().GetInventoryItem(0));
    bar->Draw();
    EXPECT_EQ(bar->FirstShownIndex(), 0u);
}

TEST_F(InventoryBar, AMapItemOpensTheItemMapWithItsTypeQuoted)
{
    CInventoryWindow* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Run("function DisplayDialog(t) gMap = t[1] .. '|' .. t.type end");
    AddItem("map", 20, "it's \\ 'map'");
    EXPECT_FALSE(bar->OnMouseUp(TPoint(30, 50)));
    EXPECT_EQ(Global("gMap"), "scripts/item_map.lua|it's \\ 'map'");
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
}

TEST_F(InventoryBar, ANewItemSparklesOnceAndComesInOverFiftyFrames)
{
    TRecordingOverlay overlay;
    CInventoryWindow* bar = MakeBar("x = 6, y = 469, w = 180, h = 180");
    ASSERT_NE(bar, nullptr);
    CGameItem& picked = AddItem("key", 0, "inventoryEffect", 1.0f);
    CGameItem& map = AddItem("map", 20, "HintParticle2", -1.0f);
    bar->Draw();
    EXPECT_EQ(overlay.calls,
              (std::vector<std::string>{"target HintParticle2 37.5,37.5", "point 54,537", "reset HintParticle2 0 0",
                                        "target HintParticle2 37.5,37.5", "point 111,537", "reset HintParticle2 0 0"}));
    EXPECT_EQ(picked.effect, "");
    EXPECT_EQ(map.effect, "HintParticle2");
    EXPECT_EQ(picked.slotX, 47.0f);
    EXPECT_EQ(picked.slotY, 67.0f);
    int frames = 1;
    while (picked.flightStep > 0 && frames < 100) {
        bar->Draw();
        ++frames;
    }
    // Fifty steps of 0.02 leave a float remainder that the next takes.
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(map.flightStep, 0.0f);
    EXPECT_EQ(overlay.calls.size(), 6u);
}

TEST_F(InventoryBar, TheTooltipKeepsInsideTheBar)
{
    CInventoryWindow* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    AddItem("compass#2");
    AddItem("b");
    AddItem("lantern");
    AddItem("d");
    Game().SetPointerPosition(TPoint(20, 20));
    bar->DrawOverlay();
    const auto width = [&] {
        const TRect bounds = bar->GetTooltip()->GetTextBounds(1.0f);
        return bounds.right - bounds.left;
    };
    const auto height = [&] {
        const TRect bounds = bar->GetTooltip()->GetTextBounds(1.0f);
        return bounds.bottom - bounds.top;
    };

    // Under the pointer, the label cut at "#".
    bar->OnMouseMove(TPoint(40, 60));
    bar->Draw();
    EXPECT_STREQ(bar->GetTooltip()->GetText().CStr(), "compass");
    ASSERT_GT(width(), 0);
    EXPECT_EQ(bar->GetTooltipPoint(), TPoint(std::max(10, int32_t(56 - width() * 0.5f)), 90));
    // Near the right edge it is pushed left to the limit (180 - 10).
    bar->OnMouseMove(TPoint(170, 60));
    bar->Draw();
    EXPECT_STREQ(bar->GetTooltip()->GetText().CStr(), "lantern");
    EXPECT_EQ(bar->GetTooltipPoint().x + width(), 170);
    // Near the bottom it flips above the pointer.
    bar->OnMouseMove(TPoint(40, 110));
    bar->Draw();
    EXPECT_EQ(bar->GetTooltipPoint().y, 110 - height());
    // Off the items the text goes.
    bar->OnMouseMove(TPoint(5, 5));
    bar->Draw();
    EXPECT_STREQ(bar->GetTooltip()->GetText().CStr(), "");
}

}  // namespace
