/*
 * Copies a scenario's live counters and its items' states into a plain record, item by item in the
 * scenario's own order.
 */
#include "game/shell/ScenarioRecord.h"

#include <memory>

#include "game/scenario/GameScenario.h"

ScenarioRecord RecordOf(const CGameScenario& scenario)
{
    ScenarioRecord record;
    record.id = scenario.mId;
    record.foundCount = scenario.mFoundCount;
    record.savedCounter = scenario.mSavedCounter;
    record.huntTotal = scenario.mHuntTotal;
    // False too for a scenario that has no help box.
    record.helpShown = scenario.mHelp && scenario.mHelp->read;
    for (const std::unique_ptr<CGameItem>& item : scenario.mItems)
        record.items.push_back(
            ItemStateRecord{item->state, item->inScene, item->notListed, item->picked, item->flying});
    return record;
}
