// A click in a scene: the pick of the topmost listed item under the point,
// the item's action, its copies into the inventories, and the rebuild of the
// item list that follows every pick.
#include "core/script/ScriptValues.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ScenarioHost.h"

namespace {

// Items are hit where their picture's alpha passes this.
constexpr int32_t kPickThreshold = 20;

// Where the item list page shows slot k: the run point of the particles of
// the item picked for it.
TPoint ListSlotPosition(int32_t slot)
{
    // The first five slots form a column with a step of 70: slot 2 lies at 43 + 140 = 183.
    if (slot < 5)
        return TPoint(75, 43 + 70 * slot);
    // The second column counts from slot 5 with a step of 75, so slot 6 lies at y 118. Slots past
    // the page get the origin.
    if (slot < CGameScenario::kListedEntries)
        return TPoint(147, 43 + 75 * (slot - 5));
    return TPoint(0, 0);
}

// The format has to hold exactly one %s, for the name.
void WriteRunLog(const char* format, const TString& name)
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (game && game->IsDebugLog())
        game->WriteRunLog(TString::Format(format, name.CStr()), 0);
}

}  // namespace

// Each pass walks mItems backwards, so the later of two overlapping items wins. The stricter alpha
// threshold is tried on all items before the weaker one, so a solid item beats a faint one lying
// over it.
CGameItem* CGameScenario::ItemToPickAt(int32_t x, int32_t y, CGameScenario* listScenario)
{
    // A soft shadow or a faint edge drawn over an item does not take its click.
    for (const int32_t threshold : {kSolidAlpha, kPickThreshold}) {
        for (auto item = mItems.rbegin(); item != mItems.rend(); ++item) {
            if (IsPickableAt(x, y, **item, listScenario, threshold))
                return item->get();
        }
    }
    // Where no item's own pixels were hit, a click inside a loop an item
    // closes round itself (the shackle of a padlock) finds that item.
    for (auto item = mItems.rbegin(); item != mItems.rend(); ++item) {
        // Both pixel passes have missed by now, so -1 replaces the alpha threshold; IsPickableAt
        // still checks that the item is unpicked and listed.
        if ((*item)->Encloses(x, y, kPickThreshold) && IsPickableAt(x, y, **item, listScenario, -1))
            return item->get();
    }
    return nullptr;
}

bool CGameScenario::IsPickableAt(int32_t x, int32_t y, CGameItem& item, CGameScenario* listScenario, int32_t threshold)
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    // During an auto-pick the caller's threshold is overridden, so the first pass of ItemToPickAt
    // already uses -1.
    if (game && game->IsAutoPickRunning())
        threshold = -1;
    if (item.picked || !item.HitTest(x, y, threshold))
        return false;
    // With a listScenario, that scene's list decides whether this scene's item may be taken.
    return (listScenario ? listScenario : this)->IsOnItemList(item.name);
}

CGameItem* CGameScenario::PickItemAt(int32_t x, int32_t y, CGameScenario* listScenario)
{
    CGameItem* item = ItemToPickAt(x, y, listScenario);
    if (!item)
        return nullptr;
    IScenarioHost* game = IScenarioHost::GetInstance();
    // Provisional: ProcessClick later replaces it with the number of found names. Picking one of
    // two listed items of the same name raises it here but adds no found name there.
    ++mPickedCount;
    item->picked = true;
    item->inScene = 0;
    // StartFadingFoundEntries reads this flag to start the entry's fade at 1 instead of 0.
    item->flying = true;
    if (CGameItem* shadow = FindShadowItem(item->name + "_shd")) {
        shadow->inScene = 0;
        shadow->flying = true;
    }
    if (!listScenario) {
        WriteRunLog("\t(CGameScenario) Picked Item Name: %s", item->name);
    } else if (game) {
        game->SetLastPickPosition(TVec2(item->centerX, item->centerY));
        game->SetPickTarget(TVec2(70, 200));
    }

    const TString& action = item->effect;
    if (action == "show") {
        ShowCloseUp(*item);
    } else if (CGameItem::IsComicsAction(action)) {
        ShowCloseUp(*item);
        // A comics item shows its close-up in any state, but only state 6 also puts a copy in the
        // inventory.
        if (item->state == 6)
            CopyToInventory(*item);
    } else if (action == "moveInventory") {
        CopyToInventory(*item);
    } else if (action == "moveMiniInventory") {
        // For this action the dialog text holds the slot number. It has to be stored first, as
        // CopyToMiniInventory reads it from the item.
        item->miniSlot = item->dialogText.ToInt();
        CopyToMiniInventory(*item);
    }
    if (game)
        game->SetRapidClickCount(0);
    return item;
}

void CGameScenario::CopyToInventory(const CGameItem& item)
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (!game)
        return;
    // The host receives a copy of its own; the picked item stays in mItems.
    std::unique_ptr<CGameItem> copy = item.CopyOfRow();
    copy->fade = 1.0f;
    game->AppendInventoryItem(std::move(copy));
}

void CGameScenario::CopyToMiniInventory(const CGameItem& item)
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (!game)
        return;
    std::unique_ptr<CGameItem> copy = item.CopyOfRow();
    copy->miniSlot = item.miniSlot;
    game->AppendMiniInventoryItem(std::move(copy));
}

// Rebuilds the list from the items, one entry per name, and carries over by name which entries had
// already left it.
void CGameScenario::ProcessClick()
{
    std::vector<CItemListEntry> previous = mListEntries;
    mListEntries.clear();
    mVisibleEntries.clear();
    int32_t listed = 0, found = 0;
    for (auto owned = mItems.rbegin(); owned != mItems.rend(); ++owned) {
        CGameItem* item = owned->get();
        if (item->notListed || HasListEntry(item->name))
            continue;
        CItemListEntry entry;
        entry.name = item->name;
        entry.x = ScriptNumberToInt(item->centerX);
        entry.y = ScriptNumberToInt(item->centerY);
        entry.item = item;
        if (!item->picked) {
            // Without linking, the call only counts the listed, unpicked items of this name, this
            // one included: three apples with one picked give 2.
            entry.count = LinkSameNameItems(item->name, false);
            mListEntries.push_back(entry);
            item->listFade = 1.0f;
            // Only entries still sought advance the slot, so found names leave no gap in the
            // positions.
            const TPoint slot = ListSlotPosition(listed);
            SetItemRunPoint(item->name, slot.x, slot.y);
            ++listed;
        } else if (LinkSameNameItems(item->name, false) == 0) {
            entry.found = true;
            mListEntries.push_back(entry);
            ++found;
        }
    }
    mPickedCount = found;
    mItemCount = int32_t(mItems.size());
    // Does more than log: it restores the purged marks and turns previous into the visible
    // entries. It runs before StartFadingFoundEntries, which skips purged entries, so that old
    // fades are not started again.
    LogItemLists(previous);
    mVisibleEntries = std::move(previous);
    StartFadingFoundEntries();
}

bool CGameScenario::LogItemLists(std::vector<CItemListEntry>& previous)
{
    for (CItemListEntry& entry : mListEntries) {
        for (const CItemListEntry& before : previous) {
            if (before.name == entry.name && before.purged) {
                entry.alpha = before.alpha;
                entry.purged = true;
                WriteRunLog("\t\t(CGameScenario) Purged Items Name: %s", entry.name);
                break;
            }
        }
    }
    // Cleared only now, because the loop above still needed the old entries. From here on it
    // collects the unpurged entries whose item is in the scene.
    previous.clear();
    for (const CItemListEntry& entry : mListEntries) {
        if (!entry.purged && entry.item && entry.item->inScene > 0) {
            previous.push_back(entry);
            WriteRunLog("\t\t(CGameScenario) Not Purged Items Name: %s", entry.name);
        }
    }
    return true;
}
