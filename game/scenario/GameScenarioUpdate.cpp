// The scenario's per-frame step, and the choice of what the item list asks
// for: hunt items drawn from the reserve pools, items of one name tied to
// one entry.
#include <algorithm>

#include "game/scenario/AskedBox.h"
#include "game/scenario/GameRandom.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ScenarioHost.h"

namespace {

// One draw of a position of the pool, as the scene model draws: r * (c - 1)
// held inside the pool and truncated.
size_t DrawPoolPosition(const std::vector<int32_t>& pool)
{
    const int64_t count = int64_t(pool.size());
    float p = GameRandomUnit() * float(count - 1);
    if (p >= float(count))
        p = float(count - 1);
    if (p < 0)
        p = 0;
    return size_t(p);
}

}  // namespace

bool CGameScenario::Update()
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (game && (game->IsInactive() || game->IsBusy()))
        return true;
    if (game && !mCloseUpChecked) {
        mCloseUpChecked = true;
        const TString unread = game->UnreadCloseUp(mId);
        if (const CGameItem* item = unread.Length() > 0 ? FindItem(unread, -1) : nullptr)
            ShowCloseUp(*item);
    }
    if (game && !mHelpAsked && game->IsHelpOff() && mHelp && !mHelp->shown) {
        // A visit with help off passes the first visit's help for good: its
        // words tell the scene as the player first finds it, and help
        // turned on again later would open them over a scene that has
        // moved on.
        mHelp->shown = mHelp->read = true;
    }
    if (game && mHelp && !mHelp->shown && game->GetOpenTextBoxCount() <= 0) {
        mHelp->shown = true;
        // The help the player asked for by the Hint answers his click; a
        // first visit's opens by itself.
        const bool asked = mHelpAsked;
        mHelpAsked = false;
        RunInWindowScript(TString("DisplayDialog{'scripts/help_box.lua'") + (asked ? kAskedBoxField : "") + "};");
    }
    StepSpecialAnims();
    for (const std::unique_ptr<CGameItem>& item : mItems)
        item->UpdatePickFlight();
    return true;
}

void CGameScenario::AskForHelp()
{
    if (!mHelp)
        return;
    mHelp->shown = false;
    mHelpAsked = true;
}

void CGameScenario::RefreshItemListPage()
{
    const int64_t huntCount = int64_t(mHuntItems.size());
    const int64_t itemCount = int64_t(mItems.size());
    // The first pool fills up to 7 - 2k hunt items, after k listed ones.
    const struct {
        std::vector<int32_t>* pool;
        int64_t quota;
    } phases[] = {
        {&mState0Items, 6 - 2 * huntCount >= 0 ? 7 - 2 * huntCount : 0},
        {&mState1Items, 4},
        {&mState2Items, 2},
    };
    constexpr int32_t kMissesAllowed = 3;
    for (const auto& phase : phases) {
        std::vector<int32_t>& pool = *phase.pool;
        int64_t added = 0;
        int32_t misses = 0;
        while (!pool.empty() && misses < kMissesAllowed && added < phase.quota) {
            size_t position = DrawPoolPosition(pool);
            if (pool[position] >= itemCount) {
                position = DrawPoolPosition(pool);
                if (pool[position] >= itemCount) {
                    ++misses;
                    continue;
                }
            }
            if (pool[position] >= 0) {
                if (CGameItem* item = mItems[size_t(pool[position])].get()) {
                    item->notListed = false;
                    if (item->duplicateCount == 0)
                        LinkSameNameItems(item->name, true, item);
                    ++added;
                }
            }
            pool.erase(pool.begin() + int64_t(position));
        }
    }
}

int32_t CGameScenario::LinkSameNameItems(const TString& name, bool link, CGameItem* master)
{
    int32_t count = 0;
    for (const std::unique_ptr<CGameItem>& item : mItems) {
        if (item->name != name || item->picked || item->state == CGameItem::kStateBox ||
            item->state == CGameItem::kStateUnlisted)
            continue;
        if (!link) {
            count += item->notListed ? 0 : 1;
            continue;
        }
        item->notListed = false;
        if (item.get() != master) {
            item->listMaster = master;
            ++item->duplicateCount;
            ++count;
        }
    }
    return count;
}

bool CGameScenario::HasListEntry(const TString& name)
{
    return std::any_of(mListEntries.begin(), mListEntries.end(),
                       [&name](const CItemListEntry& entry) { return entry.name == name; });
}

bool CGameScenario::IsOnItemList(const TString& name)
{
    int32_t active = 0;
    for (const CItemListEntry& entry : mListEntries) {
        if (entry.purged)
            continue;
        if (active++ >= kListedEntries)
            return false;
        if (entry.name == name)
            return true;
    }
    return false;
}

void CGameScenario::StartFadingFoundEntries()
{
    for (CItemListEntry& entry : mListEntries) {
        if (entry.found && !entry.purged && !entry.spare) {
            // An item seen leaving the page is one still in its flight from
            // the click; one found before the list was built afresh (a
            // scene entered again, a saved game) has long left it.
            const bool justFound = std::any_of(mItems.begin(), mItems.end(), [&entry](const auto& item) {
                return item->name == entry.name && item->flying;
            });
            entry.alpha = justFound ? 1.0f : 0.0f;
            entry.purged = true;
        }
    }
}
