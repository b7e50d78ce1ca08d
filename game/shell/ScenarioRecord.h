#pragma once

#include <cstdint>
#include <vector>

class CGameScenario;

// What the saved game keeps of one item of a scenario.
struct ItemStateRecord {
    int32_t state = 0;
    int32_t inScene = 0;
    bool notListed = false;
    bool picked = false;
    bool flying = false;
};

// What the saved game keeps of one visited scenario: its counters, its
// items' states in the order of its items, and whether its help box has
// been opened (it opens once a game, not once a run).
struct ScenarioRecord {
    int32_t id = 0;
    int32_t foundCount = 0;
    int32_t savedCounter = 0;
    int32_t huntTotal = 0;
    std::vector<ItemStateRecord> items;
    bool helpShown = false;
};

// What a save keeps of the scenario as it stands now.
ScenarioRecord RecordOf(const CGameScenario& scenario);
