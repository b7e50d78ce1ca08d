// The game object's two inventories: the items carried on the inventory bar
// and those carried into a mini-game, each with the item in hand.
#include <algorithm>

#include "core/script/ScriptValues.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/shell/GameMain.h"

namespace {

using TItemList = std::vector<std::unique_ptr<CGameItem>>;

// Where the inventory bar's item flies back to when its slot holds none.
constexpr int32_t kEmptySlotX = 93, kEmptySlotY = 528;
// The bar's slot centres are kept relative to the bar, which the scene
// frame lays at (0, 469); an item flies back to a little right of and below
// its slot's centre.
constexpr float kBarOffsetX = 7.0f, kBarOffsetY = 481.0f;

// The first match in list order wins, so a second item of the same name stays hidden until the
// first is removed. The list keeps ownership of the item returned; null means no match.
CGameItem* FindByName(const TItemList& list, const TString& name)
{
    for (const auto& item : list)
        if (item->name == name)
            return item.get();
    return nullptr;
}

// The index is signed so that the selection value -1 can be passed straight in: it gives null, as
// does any index past the end.
CGameItem* ItemAt(const TItemList& list, int64_t index)
{
    return index >= 0 && index < int64_t(list.size()) ? list[size_t(index)].get() : nullptr;
}

// Compares addresses only and never reads through the pointer searched for; an item that the list
// does not own gives end().
TItemList::iterator Position(TItemList& list, const CGameItem* item)
{
    return std::find_if(list.begin(), list.end(), [item](const auto& owned) { return owned.get() == item; });
}

// "RunningParticle" from the point to the target.
void SendBack(int32_t x, int32_t y, int32_t targetX, int32_t targetY)
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    if (!overlay)
        return;
    overlay->SetFxPoint(x, y);
    overlay->SetFxSource(targetX, targetY, "RunningParticle");
    overlay->ResetFx("RunningParticle", false, false);
}

}  // namespace

// Without an effect name the item gets "inventoryEffect", state 0 and a flight step of 1; with one
// it starts in the inventory effect state and its step is -1.
void CGameMain::AddInventoryItem(const TString& spriteName, const TString& name, const TString& effect,
                                 const TString& inventorySpriteName, CGameScenario* owner)
{
    auto item = std::make_unique<CGameItem>();
    item->name = name;
    item->spriteName = spriteName;
    if (effect.Length() == 0) {
        item->effect = "inventoryEffect";
        item->state = 0;
        item->flightStep = 1.0f;
    } else {
        item->effect = effect;
        item->state = CGameItem::kStateInventoryEffect;
        item->flightStep = -1.0f;
    }
    item->inScene = 0;
    item->inventorySpriteName = inventorySpriteName;
    // LoadSprites takes no arguments and works from what the item holds, so both sprite names must
    // be set before this call.
    item->LoadSprites();
    item->owner = owner;
    item->notListed = true;
    mInventory.push_back(std::move(item));
}

// Adds a copy, so the source item stays where it is and keeps its own effect and flight step.
void CGameMain::AddItemToInventory(const CGameItem& source)
{
    std::unique_ptr<CGameItem> item = source.CopyOfRow();
    item->effect = "inventoryEffect";
    item->flightStep = 1.0f;
    mInventory.push_back(std::move(item));
}

// Takes the item over. A null is dropped here because FindByName reads the name of every entry
// without testing the pointer.
void CGameMain::AppendInventoryItem(std::unique_ptr<CGameItem> item)
{
    if (item)
        mInventory.push_back(std::move(item));
}

void CGameMain::AppendMiniInventoryItem(std::unique_ptr<CGameItem> item)
{
    if (item)
        mMiniInventory.push_back(std::move(item));
}

CGameItem* CGameMain::FindInventoryItem(const TString& name) { return FindByName(mInventory, name); }

CGameItem* CGameMain::FindMiniInventoryItem(const TString& name) { return FindByName(mMiniInventory, name); }

CGameItem* CGameMain::GetInventoryItem(size_t index) { return ItemAt(mInventory, int64_t(index)); }

CGameItem* CGameMain::GetMiniInventoryItem(size_t index) { return ItemAt(mMiniInventory, int64_t(index)); }

// Destroys the item, so the caller's pointer is dead afterwards; an item not in the list changes
// nothing.
void CGameMain::RemoveInventoryItem(CGameItem* item)
{
    const auto found = Position(mInventory, item);
    if (!item || found == mInventory.end())
        return;
    // The selection is an index, and erasing shifts the later items down: with three items and
    // index 2 in hand, removing the first would leave 2 past the end. So the hand is emptied
    // whichever item goes.
    mSelectedItem = -1;
    mInventory.erase(found);
}

// With keep the caller becomes the owner; without it the item is destroyed and the result is null,
// the same as for an item that was not found.
std::unique_ptr<CGameItem> CGameMain::RemoveMiniInventoryItem(CGameItem* item, bool keep)
{
    const auto found = Position(mMiniInventory, item);
    if (!item || found == mMiniInventory.end())
        return nullptr;
    mSelectedMiniItem = -1;
    // Ownership is moved out first, so the erase drops only an empty pointer and not the item.
    std::unique_ptr<CGameItem> removed = std::move(*found);
    mMiniInventory.erase(found);
    if (!keep)
        removed.reset();
    return removed;
}

CGameItem* CGameMain::GetSelectedInventoryItem() { return ItemAt(mInventory, mSelectedItem); }

CGameItem* CGameMain::GetSelectedMiniInventoryItem() { return ItemAt(mMiniInventory, mSelectedMiniItem); }

// The item never leaves the list while in hand, so putting it back means playing the effect and
// clearing the selection. A slot centre of (100, 40) gives the target (107, 521).
void CGameMain::ReturnItemToInventory(int32_t x, int32_t y)
{
    if (mSelectedItem == -1)
        return;
    if (const CGameItem* item = GetSelectedInventoryItem())
        SendBack(x, y, ScriptNumberToInt(item->slotX + kBarOffsetX), ScriptNumberToInt(item->slotY + kBarOffsetY));
    else
        SendBack(x, y, kEmptySlotX, kEmptySlotY);
    // Cleared last, since GetSelectedInventoryItem above still needs the index.
    mSelectedItem = -1;
}

// Here slot positions are used as they are, without the bar's offset, and a selection that matches
// no item is cleared with no effect played.
void CGameMain::ReturnItemToMiniInventory(int32_t x, int32_t y)
{
    if (mSelectedMiniItem == -1)
        return;
    if (const CGameItem* item = GetSelectedMiniInventoryItem())
        SendBack(x, y, ScriptNumberToInt(item->slotX), ScriptNumberToInt(item->slotY));
    mSelectedMiniItem = -1;
}

// Destroys the items, so pointers got earlier from the find and get methods must not be used after
// this.
void CGameMain::ClearInventory() { mInventory.clear(); }

void CGameMain::ClearMiniInventory() { mMiniInventory.clear(); }
