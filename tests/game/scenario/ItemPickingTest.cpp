// A click in a scene on the soft device: the topmost listed item under the
// point is picked by its picture's pixels, its action runs, and the item list
// is rebuilt with the marks of the entries that left the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "core/script/LuaTable.h"
#include "core/windows/WindowScriptHost.h"
#include "tests/game/scenario/support/SoftSceneFixture.h"

namespace {

// An opaque disc on a clear ground.
uint32_t Disc(int x, int y, int w, int h, uint32_t colour)
{
    const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
    return dx * dx + dy * dy <= 1 ? colour : 0;
}

class ItemPicking : public SoftSceneFixture {
protected:
    void SetUp() override
    {
        SoftSceneFixture::SetUp();
        CreateGameMain();
        // The window script records the dialogs it is asked for.
        windowScript = TWindowManager::GetInstance()->GetScript();
        windowScript->DoLuaString("function DisplayDialog(t) gDialogs = (gDialogs or '') .. t[1] .. "
                                  "(t.label and (' ' .. t.label .. ' ' .. t.img) or '') .. ';' end");
        AddPicture("images/sprites/disc.png", 40, 40, Disc, 0xFFC08040u);
    }
    void TearDown() override
    {
        DestroyGameMain();
        SoftSceneFixture::TearDown();
    }

    CGameMain& Game() { return *CGameMain::GetInstance(); }

    // An item row with the disc picture at (x, y).
    static std::string Row(const std::string& name, int x, int y, int state = 5, const std::string& action = "",
                           const std::string& body = "")
    {
        return "'" + name + "', '', " + std::to_string(x) + ", " + std::to_string(y) + ", 'disc', 0, " +
               std::to_string(state) + ", 1, \"" + action + "\", 'big', '" + body + "', '',";
    }

    // Loads the scene and draws it once: the items' pictures take their
    // places, which the hit tests use.
    CGameScenario& Scene(const std::string& rows, const std::string& more = "")
    {
        CGameScenario& scenario = LoadScene("scene = { ItemList = {" + rows + "}" + more + " }");
        EXPECT_TRUE(DrawFrame([&] { scenario.DrawItems(0); }));
        Dialogs();
        return scenario;
    }

    // The dialogs opened since the last call.
    std::string Dialogs()
    {
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(windowScript->GetState()));
        const std::string dialogs = globals->GetString("gDialogs", "").CStr();
        windowScript->DoLuaString("gDialogs = ''");
        return dialogs;
    }

    IWindowScriptHost* windowScript = nullptr;
};

TEST_F(ItemPicking, TheLaterOfTwoOverlappingItemsIsPicked)
{
    CGameScenario& scenario = Scene(Row("below", 10, 10) + Row("above", 30, 10));
    CGameItem& below = *scenario.mItems[0];
    CGameItem& above = *scenario.mItems[1];
    EXPECT_EQ(scenario.PickItemAt(45, 30, nullptr), &above);
    EXPECT_TRUE(above.picked);
    EXPECT_TRUE(above.flying);
    EXPECT_EQ(above.inScene, 0);
    EXPECT_FALSE(below.picked);
    EXPECT_EQ(scenario.mPickedCount, 1);
    // The transparent corner of a picture hits nothing.
    EXPECT_EQ(scenario.PickItemAt(11, 11, nullptr), nullptr);
    // Picked once, the item above lets the one below be hit.
    EXPECT_EQ(scenario.PickItemAt(45, 30, nullptr), &below);
}

TEST_F(ItemPicking, OnlyTheFirstTenEntriesStillOnThePageArePicked)
{
    // The list runs from the topmost item down: the first row is the
    // eleventh entry.
    std::string rows = Row("eleventh", 200, 150);
    for (int i = 9; i >= 0; --i)
        rows += Row("item" + std::to_string(i), 4 * i, 0);
    CGameScenario& scenario = Scene(rows);
    CGameItem& eleventh = *scenario.mItems[0];
    ASSERT_EQ(scenario.mListEntries.size(), 11u);
    EXPECT_EQ(scenario.mListEntries[10].name, "eleventh");
    EXPECT_FALSE(scenario.IsOnItemList("eleventh"));
    EXPECT_TRUE(scenario.IsOnItemList("item9"));
    EXPECT_EQ(scenario.PickItemAt(220, 170, nullptr), nullptr);
    EXPECT_FALSE(eleventh.picked);
    EXPECT_EQ(scenario.mPickedCount, 0);

    // Run points: the page's slots, the eleventh none.
    EXPECT_EQ(TPoint(scenario.mItems[10]->runX, scenario.mItems[10]->runY), TPoint(75, 43));
    EXPECT_EQ(TPoint(scenario.mItems[6]->runX, scenario.mItems[6]->runY), TPoint(75, 323));
    EXPECT_EQ(TPoint(scenario.mItems[5]->runX, scenario.mItems[5]->runY), TPoint(147, 43));
    EXPECT_EQ(TPoint(scenario.mItems[4]->runX, scenario.mItems[4]->runY), TPoint(147, 118));
    EXPECT_EQ(TPoint(eleventh.runX, eleventh.runY), TPoint(0, 0));

    // Once an entry is found it leaves the count, and the eleventh comes on.
    ASSERT_NE(scenario.PickItemAt(18, 20, nullptr), nullptr);
    scenario.ProcessClick();
    EXPECT_TRUE(scenario.IsOnItemList("eleventh"));
    EXPECT_EQ(scenario.PickItemAt(220, 170, nullptr), &eleventh);
}

TEST_F(ItemPicking, EachActionOfAPickedItem)
{
    const std::string comics = ", scenario_variables = { 'comicswindowmap', 'str', \"'scripts/comics.lua'\" }";
    const struct {
        const char* action;
        int state;
        const char* body;
        const char* dialog;  // the dialogs opened
        size_t inventory, mini;
        int miniSlot;
    } cases[] = {
        {"show", 5, "", "scripts/show_item.lua thing big;", 0, 0, -1},
        {"showComix('map')", 5, "", "scripts/comics.lua;", 0, 0, -1},
        {"showComix('map')", 6, "", "scripts/comics.lua;", 1, 0, -1},
        {"showComix()", 6, "", "", 1, 0, -1},
        {"showComix", 5, "", "", 0, 0, -1},
        {"moveInventory", 5, "", "", 1, 0, -1},
        {"moveMiniInventory", 5, "20004", "", 0, 1, 20004},
        {"moveMiniInventory", 5, "box", "", 0, 1, 0},
        {"shows", 5, "", "", 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " state " + std::to_string(c.state));
        Game().ClearInventory();
        Game().ClearMiniInventory();
        CGameScenario& scenario = Scene(Row("thing", 0, 0, c.state, c.action, c.body), comics);
        Game().SetRapidClickCount(4);
        CGameItem* picked = scenario.PickItemAt(20, 20, nullptr);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(Dialogs(), c.dialog);
        EXPECT_EQ(Game().GetInventoryCount(), c.inventory);
        EXPECT_EQ(Game().GetMiniInventoryCount(), c.mini);
        EXPECT_EQ(Game().GetRapidClickCount(), 0);
        if (c.inventory) {
            const CGameItem& carried = *Game().GetInventoryItem(0);
            EXPECT_EQ(carried.effect, c.action);
            EXPECT_EQ(carried.fade, 1.0f);
            EXPECT_EQ(carried.owner, &scenario);
        }
        if (c.mini) {
            EXPECT_EQ(Game().GetMiniInventoryItem(0)->miniSlot, c.miniSlot);
        }
    }
}

TEST_F(ItemPicking, AnotherScenesListDecidesButThisSceneCountsThePick)
{
    CGameScenario& scenario = Scene(Row("cup", 0, 0) + Row("cup_shd", 0, 0, 99));
    CGameScenario other;
    EXPECT_EQ(scenario.PickItemAt(20, 20, &other), nullptr);
    other.mListEntries.push_back(CItemListEntry{"cup"});
    EXPECT_EQ(scenario.PickItemAt(20, 20, &other), scenario.mItems[0].get());
    EXPECT_EQ(scenario.mPickedCount, 1);
    EXPECT_EQ(other.mPickedCount, 0);
    EXPECT_EQ(Game().GetLastPickPosition().x, 20.0f);
    EXPECT_EQ(Game().GetLastPickPosition().y, 20.0f);
    EXPECT_EQ(Game().GetPickTarget().x, 70.0f);
    EXPECT_EQ(Game().GetPickTarget().y, 200.0f);
    // The shadow leaves with its item.
    EXPECT_EQ(scenario.mItems[1]->inScene, 0);
    EXPECT_TRUE(scenario.mItems[1]->flying);
}

TEST_F(ItemPicking, TheRebuildCarriesTheEntriesThatLeftThePage)
{
    CGameScenario& scenario = Scene(Row("cup", 0, 0) + Row("vase", 100, 0) + Row("vase", 150, 50));
    ASSERT_EQ(scenario.mListEntries.size(), 2u);
    EXPECT_EQ(scenario.mListEntries[0].name, "vase");
    EXPECT_EQ(scenario.mListEntries[0].count, 2);
    EXPECT_EQ(scenario.mVisibleEntries.size(), 2u);

    ASSERT_NE(scenario.PickItemAt(20, 20, nullptr), nullptr);
    scenario.ProcessClick();
    // The found entry is made and marked to leave in the same rebuild.
    ASSERT_EQ(scenario.mListEntries.size(), 2u);
    const CItemListEntry& cup = scenario.mListEntries[1];
    EXPECT_TRUE(cup.found);
    EXPECT_TRUE(cup.purged);
    EXPECT_EQ(cup.alpha, 1.0f);
    EXPECT_EQ(scenario.mPickedCount, 1);
    EXPECT_EQ(scenario.mItemCount, 3);
    ASSERT_EQ(scenario.mVisibleEntries.size(), 1u);
    EXPECT_EQ(scenario.mVisibleEntries[0].name, "vase");

    // The page fades the entry; the next rebuild keeps how far.
    scenario.mListEntries[1].alpha = 0.25f;
    scenario.ProcessClick();
    EXPECT_EQ(scenario.mListEntries[1].alpha, 0.25f);
    EXPECT_TRUE(scenario.mListEntries[1].purged);

    // One vase picked: its entry stays, counting the other.
    ASSERT_NE(scenario.PickItemAt(170, 70, nullptr), nullptr);
    scenario.ProcessClick();
    EXPECT_EQ(scenario.mListEntries[0].name, "vase");
    EXPECT_FALSE(scenario.mListEntries[0].found);
    EXPECT_EQ(scenario.mListEntries[0].count, 1);
}

TEST_F(ItemPicking, AnItemFoundBeforeTheListWasBuiltAfreshIsGoneFromThePage)
{
    CGameScenario& scenario = Scene(Row("cup", 0, 0) + Row("vase", 100, 0));
    // As a scene entered again restores it: picked, its flight long over.
    CGameItem& cup = *scenario.mItems[0];
    cup.picked = true;
    cup.inScene = 0;
    cup.flying = false;
    scenario.ProcessClick();
    ASSERT_EQ(scenario.mListEntries.size(), 2u);
    const CItemListEntry& found = scenario.mListEntries[1];
    EXPECT_EQ(found.name, "cup");
    EXPECT_TRUE(found.found);
    EXPECT_TRUE(found.purged);
    EXPECT_EQ(found.alpha, 0.0f);
}

}  // namespace
