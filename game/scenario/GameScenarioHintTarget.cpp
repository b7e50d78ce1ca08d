#include "game/scenario/GameScenario.h"

#include <algorithm>

#include "game/scenario/GameRandom.h"
#include "game/scenario/ScenarioHost.h"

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
