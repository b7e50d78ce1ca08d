#include "game/scenario/GameScenario.h"

#include <algorithm>

#include "game/scenario/GameRandom.h"
#include "game/scenario/ScenarioHost.h"
#include "game/scenario/SceneDrawing.h"

CItemListEntry* CGameScenario::GetItemFromVisibleItemList()
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (game)
        game->WriteRunLog("\t(CGameScenario) GetItemFromVisibleItemList()", 2);
    ProcessClick();
    const int32_t visible = int32_t(mVisibleEntries.size());
    if (game)
        game->WriteRunLog(TString::Format("\t(CGameScenario) Num Of Not Purged Item: %d", visible), 2);
    if (visible <= 0)
        return nullptr;
    const int32_t candidates = std::min(visible, kListedEntries);
    // n times the draw, so that the last candidate is as likely as the
    // others; a draw that rounds up to 1 stays on the last.
    const int32_t index = std::clamp(int32_t(GameRandomUnit() * float(candidates)), 0, candidates - 1);
    if (game) {
        for (const CItemListEntry& entry : mVisibleEntries)
            game->WriteRunLog(TString::Format("\t\t(CGameScenario) ItemName: %s", entry.name.CStr()), 2);
    }
    return &mVisibleEntries[size_t(index)];
}

bool CGameScenario::FindHintSpot(const CGameItem& item, TSolidSpot& spot)
{
    if (!item.sceneSprite)
        return false;
    TRect bounds;
    item.sceneSprite->GetBoundingRect(bounds, IdentitySpec(), -1);
    const std::vector<uint8_t> own = item.sceneSprite->DrawnAlphas(bounds, IdentitySpec(), -1);
    std::vector<bool> solid(own.size());
    std::transform(own.begin(), own.end(), solid.begin(), [](uint8_t alpha) { return alpha >= kSolidAlpha; });
    const auto uncover = [&](TSprite& over) {
        TRect reach;
        over.GetBoundingRect(reach, IdentitySpec(), -1);
        const TRect common = TRect::Intersect(reach, bounds);
        if (common.right <= common.left || common.bottom <= common.top)
            return;
        const std::vector<uint8_t> alphas = over.DrawnAlphas(bounds, IdentitySpec(), -1);
        for (size_t i = 0; i < alphas.size() && i < solid.size(); ++i)
            if (alphas[i] >= kSolidAlpha)
                solid[i] = false;
    };
    // The sparks lie where the item is both seen and taken. A front picture
    // (a shelf's lip, a case's frame) hides the part of it drawn behind.
    for (const std::unique_ptr<CBgLayer>& layer : mBgLayers)
        if (layer && layer->sprite && layer->layer > item.layer)
            uncover(*layer->sprite);
    const auto self =
        std::find_if(mItems.begin(), mItems.end(), [&item](const auto& owned) { return owned.get() == &item; });
    for (auto other = mItems.begin(); other != mItems.end(); ++other) {
        const CGameItem& over = **other;
        if (other == self || over.picked || !over.sceneSprite)
            continue;
        const bool after = self != mItems.end() && other > self;
        // Items are drawn layer by layer, each layer in the list's order; a
        // click finds the items after it in the list first, whatever their
        // layer.
        const bool drawnOver = over.inScene != 0 && (over.layer > item.layer || (over.layer == item.layer && after));
        const bool clickedFirst = after && IsOnItemList(over.name);
        if (drawnOver || clickedFirst)
            uncover(*over.sceneSprite);
    }
    if (!TSolidSpot::Find(solid, bounds.right - bounds.left, bounds.bottom - bounds.top, spot))
        return false;
    spot.middle = TPoint(bounds.left + spot.middle.x, bounds.top + spot.middle.y);
    return true;
}
