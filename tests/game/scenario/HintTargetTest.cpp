// The hint's target among the first ten visible entries of the item list,
// drawn with the fixture's random numbers.

#include <memory>
#include <set>
#include <string>

#include "game/scenario/GameScenario.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

class HintTarget : public ScenarioFixture {
protected:
    // A scene of n findable items, all in view and listed as the list's
    // rebuild lists them.
    std::unique_ptr<CGameScenario> Scene(int n)
    {
        auto scenario = std::make_unique<CGameScenario>();
        for (int i = 0; i < n; ++i) {
            auto item = std::make_unique<CGameItem>();
            item->name = TString::Format("item%02d", i);
            item->inScene = 1;
            item->state = 3;
            CItemListEntry entry;
            entry.name = item->name;
            entry.count = 1;
            entry.item = item.get();
            scenario->mListEntries.insert(scenario->mListEntries.begin(), entry);
            scenario->mVisibleEntries.insert(scenario->mVisibleEntries.begin(), entry);
            scenario->mItems.push_back(std::move(item));
        }
        return scenario;
    }

    // The name drawn with the 32-bit value.
    std::string Draw(CGameScenario& scenario, uint32_t value)
    {
        nextRandom = value;
        const CItemListEntry* entry = scenario.GetItemFromVisibleItemList();
        return entry ? entry->name.CStr() : "none";
    }
};

TEST_F(HintTarget, EveryOneOfTheFirstTenCanBeChosen)
{
    auto none = Scene(0);
    EXPECT_EQ(Draw(*none, 0), "none");

    auto one = Scene(1);
    for (uint32_t value : {0u, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_EQ(Draw(*one, value), "item00");

    // Ten candidates: each tenth of the range names its own.
    auto ten = Scene(10);
    std::set<std::string> chosen;
    for (uint32_t k = 0; k < 10; ++k)
        chosen.insert(Draw(*ten, uint32_t(k * 429496729.6 + 1000)));
    EXPECT_EQ(chosen.size(), 10u);
    EXPECT_EQ(Draw(*ten, 0xFFFFFFFFu), ten->mVisibleEntries[9].name.CStr());

    // Of fifteen, the last five in the list are never drawn.
    auto fifteen = Scene(15);
    std::set<std::string> lastFive;
    for (size_t i = 10; i < 15; ++i)
        lastFive.insert(fifteen->mVisibleEntries[i].name.CStr());
    for (uint32_t step = 0; step <= 16; ++step) {
        const uint32_t value = step == 16 ? 0xFFFFFFFFu : step << 28;
        EXPECT_EQ(lastFive.count(Draw(*fifteen, value)), 0u) << value;
    }
}

}  // namespace
