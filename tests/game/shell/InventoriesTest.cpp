// The game object's inventories: new and copied items, look-ups, removal
// with the hand emptied, and the item in hand sent back to its slot.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/GameItem.h"
#include "game/shell/GameMain.h"
#include "tests/game/common/RecordingOverlay.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// Fills the two item lists of the game, the inventory and the mini-game one, and checks what
// happens to the item in hand. The hand is an index into its list, with -1 for empty, so removing
// an item or sending it back must also reset that index. Flights back to a slot are seen as the
// calls a recording overlay receives.
class Inventories : public ShellFixture {
protected:
    void SetUp() override { StartShell(); }

    // The caller owns the new item until it is moved into one of the lists.
    std::unique_ptr<CGameItem> Item(const char* name)
    {
        auto item = std::make_unique<CGameItem>();
        item->name = name;
        return item;
    }
};

TEST_F(Inventories, ANewItemArrivesPlainOrWithItsEffect)
{
    // Without an effect the item gets the standard one, state 0 and flight step 1. With an effect
    // of its own it keeps that name and starts with state 20 and step -1.
    const struct {
        const char* effect;
        const char* effectAfter;
        int32_t state;
        float flightStep;
    } cases[] = {
        {"", "inventoryEffect", 0, 1.0f},
        {"HintParticle2", "HintParticle2", 20, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        // The cases share one game, and without this the second would still find the first one's
        // item at index 0.
        Game().ClearInventory();
        Game().AddInventoryItem("key_70", "key", c.effect, "key_inv", nullptr);
        ASSERT_EQ(Game().GetInventoryCount(), 1u);
        const CGameItem& item = *Game().GetInventoryItem(0);
        EXPECT_EQ(item.name, "key");
        EXPECT_EQ(item.spriteName, "key_70");
        EXPECT_EQ(item.inventorySpriteName, "key_inv");
        EXPECT_EQ(item.effect, c.effectAfter);
        EXPECT_EQ(item.state, c.state);
        EXPECT_EQ(item.flightStep, c.flightStep);
        EXPECT_EQ(item.inScene, 0);
        EXPECT_TRUE(item.notListed);
    }
}

TEST_F(Inventories, ACopyOfASceneItemTakesTheInventoryEffect)
{
    CGameItem source;
    source.name = "lamp";
    source.text = "LAMP";
    source.x = 12.5f;
    source.y = 7.0f;
    source.layer = 2;
    source.state = 6;
    source.inScene = 1;
    source.effect = "moveInventory";
    source.dialogText = "body";
    source.notListed = true;
    Game().AddItemToInventory(source);
    const CGameItem& copy = *Game().GetInventoryItem(0);
    EXPECT_EQ(copy.name, "lamp");
    EXPECT_EQ(copy.text, "LAMP");
    EXPECT_EQ(copy.x, 12.5f);
    EXPECT_EQ(copy.layer, 2);
    EXPECT_EQ(copy.state, 6);
    EXPECT_EQ(copy.dialogText, "body");
    EXPECT_TRUE(copy.notListed);
    EXPECT_EQ(copy.effect, "inventoryEffect");
    EXPECT_EQ(copy.flightStep, 1.0f);
    // The new effect goes to the copy alone; the scene item keeps the one it had.
    EXPECT_EQ(source.effect, "moveInventory");
}

TEST_F(Inventories, RemovingAnItemEmptiesTheHand)
{
    Game().AppendInventoryItem(Item("a"));
    Game().AppendInventoryItem(Item("b"));
    Game().AppendInventoryItem(Item("c"));
    Game().SetSelectedInventoryIndex(2);
    CGameItem stranger;
    // An item that is not in the list, like a null one, changes nothing, not even the hand.
    Game().RemoveInventoryItem(&stranger);
    Game().RemoveInventoryItem(nullptr);
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), 2);
    EXPECT_EQ(Game().GetSelectedInventoryItem()->name, "c");

    // The hand holds c at index 2. With b gone, c moves to index 1 and the old index would point
    // past the end, so the hand is emptied although its own item was not removed.
    Game().RemoveInventoryItem(Game().FindInventoryItem("b"));
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
    EXPECT_EQ(Game().GetSelectedInventoryItem(), nullptr);
    ASSERT_EQ(Game().GetInventoryCount(), 2u);
    EXPECT_EQ(Game().GetInventoryItem(0)->name, "a");
    EXPECT_EQ(Game().GetInventoryItem(1)->name, "c");
    // An index past the end gives null.
    EXPECT_EQ(Game().GetInventoryItem(2), nullptr);
}

TEST_F(Inventories, AKeptMiniGameItemLeavesTheListAlive)
{
    Game().AppendMiniInventoryItem(Item("gear"));
    Game().AppendMiniInventoryItem(Item("cog"));
    Game().SetSelectedMiniInventoryIndex(0);
    CGameItem* gear = Game().FindMiniInventoryItem("gear");
    // With true the item leaves the list but is handed to the caller, at the same address as
    // before. With false, as for the cog below, the caller gets null and the item is gone.
    std::unique_ptr<CGameItem> kept = Game().RemoveMiniInventoryItem(gear, true);
    EXPECT_EQ(kept.get(), gear);
    EXPECT_EQ(kept->name, "gear");
    EXPECT_EQ(Game().GetSelectedMiniInventoryIndex(), -1);
    EXPECT_EQ(Game().FindMiniInventoryItem("gear"), nullptr);

    EXPECT_EQ(Game().RemoveMiniInventoryItem(Game().FindMiniInventoryItem("cog"), false), nullptr);
    EXPECT_EQ(Game().GetMiniInventoryCount(), 0u);
    // A null item gives null even when asked to keep it.
    EXPECT_EQ(Game().RemoveMiniInventoryItem(nullptr, true), nullptr);
}

TEST_F(Inventories, TheItemInHandFliesBackToItsSlot)
{
    // Stands in as the overlay for the whole test and lists each call as text, in order.
    TRecordingOverlay overlay;
    // Nothing in hand: nothing starts.
    Game().ReturnItemToInventory(300, 200);
    Game().ReturnItemToMiniInventory(300, 200);
    EXPECT_TRUE(overlay.calls.empty());

    auto item = Item("key");
    item->slotX = 100;
    item->slotY = 40;
    Game().AppendInventoryItem(std::move(item));
    Game().SetSelectedInventoryIndex(0);
    Game().ReturnItemToInventory(300, 200);
    // The slot of this bar is an offset: 100,40 becomes 107,521, which is 7 and 481 further on.
    // The point is the place passed in, where the item was let go.
    EXPECT_EQ(overlay.calls, (std::vector<std::string>{"point 300,200", "source 107,521 RunningParticle",
                                                       "reset RunningParticle 0 0"}));
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);

    // A hand past the end flies to the bar's first place.
    overlay.calls.clear();
    // The list has one item, and the index is taken as given, without being limited to it.
    Game().SetSelectedInventoryIndex(5);
    Game().ReturnItemToInventory(1, 2);
    // The second call recorded is the one with the target of the flight; the first is the starting
    // point.
    EXPECT_EQ(overlay.calls[1], "source 93,528 RunningParticle");

    // The mini-game bar's slots are absolute; a slot past the end starts
    // nothing but still empties the hand.
    overlay.calls.clear();
    auto gear = Item("gear");
    // The fraction is cut off, not rounded: 70.7 must arrive as 70.
    gear->slotX = 70.7f;
    gear->slotY = 650;
    Game().AppendMiniInventoryItem(std::move(gear));
    Game().SetSelectedMiniInventoryIndex(0);
    Game().ReturnItemToMiniInventory(5, 6);
    EXPECT_EQ(overlay.calls,
              (std::vector<std::string>{"point 5,6", "source 70,650 RunningParticle", "reset RunningParticle 0 0"}));
    overlay.calls.clear();
    // Only index 0 is filled. Unlike the inventory bar above, this one has no first place to fall
    // back on.
    Game().SetSelectedMiniInventoryIndex(3);
    Game().ReturnItemToMiniInventory(5, 6);
    EXPECT_TRUE(overlay.calls.empty());
    EXPECT_EQ(Game().GetSelectedMiniInventoryIndex(), -1);
}

}  // namespace
