// The scenario's per-frame step (held while the game is busy or in the
// background, the first visit's help box) and the choice of hunt items from
// the reserve pools.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/WindowFixture.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

class ItemListChoice : public ScenarioFixture {
protected:
    ItemListChoice() { CreateGameMain(); }
    ~ItemListChoice() override { DestroyGameMain(); }

    CGameMain& Game() { return *CGameMain::GetInstance(); }

    // An "ItemList" row of the name and state, lying in the scene.
    static std::string Row(const std::string& name, int state)
    {
        return "'" + name + "', '', 0, 0, '', 0, " + std::to_string(state) + ", 1, '', '', '', '',";
    }
};

TEST_F(ItemListChoice, TheFirstPoolFillsTheListUpToSevenLessTwoPerListedItem)
{
    const struct {
        int hunt;
        int drawn;
    } cases[] = {{0, 7}, {1, 5}, {3, 1}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hunt);
        std::string rows;
        for (int i = 0; i < c.hunt; ++i)
            rows += Row("hunt" + std::to_string(i), 5);
        for (int i = 0; i < 10; ++i)
            rows += Row("spare" + std::to_string(i), 0);
        auto scenario = LoadScene("scene = { ItemList = {" + rows + "} }");
        int drawn = 0;
        for (const auto& item : scenario->mItems)
            drawn += item->state == 0 && !item->notListed;
        EXPECT_EQ(drawn, c.drawn);
        // Draws of 0 take the pool's front each time.
        if (c.drawn > 0) {
            EXPECT_FALSE(scenario->mItems[size_t(c.hunt)]->notListed);
        }
        EXPECT_EQ(scenario->mState0Items.size(), size_t(10 - c.drawn));
        EXPECT_EQ(scenario->mHuntTotal, c.hunt + c.drawn);
    }
}

TEST_F(ItemListChoice, TheLaterPoolsAddFourAndTwo)
{
    std::string rows;
    for (int i = 0; i < 6; ++i)
        rows += Row("one" + std::to_string(i), 1) + Row("two" + std::to_string(i), 2);
    // A pool entry past the items counts as a miss; three end the phase.
    auto scenario = LoadScene("scene = { ItemList = {" + rows + "} }");
    int drawn[3] = {0, 0, 0};
    for (const auto& item : scenario->mItems)
        drawn[item->state] += !item->notListed;
    EXPECT_EQ(drawn[1], 4);
    EXPECT_EQ(drawn[2], 2);

    // "one4" is left in the pool behind positions past the items.
    ASSERT_EQ(scenario->mItems[8]->name, "one4");
    scenario->mState1Items = {99, 98, 97, 8};
    scenario->RefreshItemListPage();
    EXPECT_EQ(scenario->mState1Items.size(), 4u);
    EXPECT_TRUE(scenario->mItems[8]->notListed);
}

TEST_F(ItemListChoice, ItemsOfOneNameAreTiedToTheFirstDrawn)
{
    auto scenario = LoadScene("scene = { ItemList = {" + Row("cup", 0) + Row("bowl", 99) + Row("cup", 0) +
                              Row("cup", 10) + "} }");
    CGameItem& first = *scenario->mItems[0];
    CGameItem& second = *scenario->mItems[2];
    EXPECT_FALSE(first.notListed);
    EXPECT_EQ(first.duplicateCount, 0);
    EXPECT_FALSE(second.notListed);
    EXPECT_EQ(second.listMaster, &first);
    EXPECT_EQ(second.duplicateCount, 1);
    // The box item of the name is not tied; the second's draw added nothing
    // and left the pool.
    EXPECT_TRUE(scenario->mItems[3]->notListed);
    EXPECT_TRUE(scenario->mState0Items.empty());
    EXPECT_EQ(scenario->LinkSameNameItems("cup", false), 2);
    // One entry stands for both.
    ASSERT_EQ(scenario->mListEntries.size(), 1u);
    EXPECT_EQ(scenario->mListEntries[0].count, 2);
    EXPECT_TRUE(scenario->HasListEntry("cup"));
    EXPECT_FALSE(scenario->HasListEntry("bowl"));
}

TEST_F(ItemListChoice, NothingMovesWhileTheGameIsBusyOrInTheBackground)
{
    auto scenario = LoadScene("scene = { ItemList = {" + Row("cup", 5) + "} }");
    CGameItem& cup = *scenario->mItems[0];
    cup.inScene = 0;
    cup.flying = true;
    Game().SetInactive(true);
    EXPECT_TRUE(scenario->Update());
    Game().SetInactive(false);
    Game().BeginBusy();
    EXPECT_TRUE(scenario->Update());
    EXPECT_EQ(cup.flightStep, 0.0f);
    Game().EndBusy();
    EXPECT_TRUE(scenario->Update());
    EXPECT_EQ(cup.flightStep, 1.0f);
}

TEST_F(ItemListChoice, TheHelpBoxOpensOnceWhenNoTextBoxIsOpen)
{
    FakeScriptHost windowScript;
    TWindowManager manager(std::make_unique<FakeManagerHost>());
    manager.SetScript(&windowScript);
    auto scenario = LoadScene("scene = { }");
    scenario->mHelp = std::make_unique<CHelpBoxData>();
    windowScript.calls.clear();

    Game().AddOpenTextBox(1);
    scenario->Update();
    EXPECT_TRUE(windowScript.calls.empty());
    Game().AddOpenTextBox(-1);
    scenario->Update();
    scenario->Update();
    EXPECT_EQ(windowScript.calls, (TJournal{"DoLuaString DisplayDialog{'scripts/help_box.lua'};"}));
    EXPECT_TRUE(scenario->mHelp->shown);

    // With the help switched off it never opens, not even once help is on
    // again: the visit passed it, and the saved game keeps that. The Hint
    // still asks for it.
    scenario->mHelp->shown = scenario->mHelp->read = false;
    Game().SetHelpOff(true);
    scenario->Update();
    EXPECT_TRUE(scenario->mHelp->read);
    Game().SetHelpOff(false);
    scenario->Update();
    EXPECT_EQ(windowScript.calls.size(), 1u);
    scenario->AskForHelp();
    Game().SetHelpOff(true);
    scenario->Update();
    EXPECT_EQ(windowScript.calls.size(), 2u);
    Game().SetHelpOff(false);
    manager.SetScript(nullptr);
}

}  // namespace
