// What loading a scene does to the game object, and what the game object
// does to the scenarios it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/script/LuaTable.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

// Gives each test a game object of its own, made before the test body runs and destroyed before
// the base fixture is torn down.
class ScenarioGameObject : public ScenarioFixture {
protected:
    ScenarioGameObject() { CreateGameMain(); }
    ~ScenarioGameObject() override { DestroyGameMain(); }

    // Dereferences the instance, so it must not be called between DestroyGameMain and
    // CreateGameMain.
    CGameMain& Game() { return *CGameMain::GetInstance(); }

    // As a scene window starts on the table that the script text gives in
    // "scene = {...}".
    CGameScenario* StartScene(const std::string& table)
    {
        script.DoLuaString(table.c_str());
        // Both table wrappers are owned here and freed on return, while the scenario handed back
        // goes on being used by the tests.
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script.GetState()));
        std::unique_ptr<TLuaTable> scene(globals->GetTable("scene"));
        return CGameScenario::SelectOrLoad(TWindowStyle(scene.get()));
    }
};

TEST_F(ScenarioGameObject, LoadingHandsTheFlagsOverUnlessTheGameIsBusy)
{
    const struct {
        const char* keys;
        bool busy;
        bool hints, inventory;
        float charge;
    } cases[] = {
        {"hintallowed = 'FALSE', inventoryuse = 'true'", false, false, true, 100.0f},
        {"hintallowed = 'FALSE', inventoryuse = 'true'", true, true, false, 40.0f},
        {"", false, true, false, 40.0f},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.keys) + (entry.busy ? " busy" : ""));
        // Every case starts from the same state, set opposite to what the first row's keys ask
        // for, so a flag that was handed over can be told from one left alone. A scene without the
        // keys must leave all three values as they are, not reset them to defaults.
        Game().SetHintAllowed(true);
        Game().SetInventoryUsed(false);
        Game().SetHintCharge(40.0f);
        Game().SetResumedActualScreenID(-1);
        // Only the load happens while busy. Ending it before the checks keeps the state from
        // leaking into the next case.
        if (entry.busy)
            Game().BeginBusy();
        auto scenario = LoadScene(std::string("scene = { scenarioID = 10004, ") + entry.keys + "}");
        if (entry.busy)
            Game().EndBusy();
        EXPECT_EQ(Game().AreHintsAllowed(), entry.hints);
        EXPECT_EQ(Game().IsInventoryUsed(), entry.inventory);
        EXPECT_EQ(Game().GetHintCharge(), entry.charge);
        // Busy or not, the player resumes at the scene loaded last.
        EXPECT_EQ(Game().GetResumedActualScreenID(), 10004);
    }
}

TEST_F(ScenarioGameObject, ASceneStartedTwiceReselectsItsScenario)
{
    // The ID alone identifies a scene: the second start below has the same ID with another name
    // and must return this very object, still called "museum".
    CGameScenario* first = StartScene("scene = { scenarioID = 10002, name = 'museum' }");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Game().GetScenarioCount(), 1u);
    // The table is not read again: the loaded scenario is the scene's.
    EXPECT_EQ(StartScene("scene = { scenarioID = 10002, name = 'changed' }"), first);
    EXPECT_EQ(first->mName, "museum");
    EXPECT_EQ(Game().GetScenarioCount(), 1u);

    CGameScenario* other = StartScene("scene = { scenarioID = 10003 }");
    EXPECT_NE(other, first);
    EXPECT_EQ(Game().GetScenarioCount(), 2u);

    // With no game object there is nothing to hold a scenario, so even an ID loaded before gives
    // null. The pointers taken above are not used after this.
    DestroyGameMain();
    EXPECT_EQ(StartScene("scene = { scenarioID = 10002 }"), nullptr);
    // Puts a game object back for the fixture's destructor to destroy, as after the other tests.
    CreateGameMain();
}

TEST_F(ScenarioGameObject, StoppingTheScenarioSoundsStopsThoseOfEveryScenario)
{
    AddSound("audio/sfx/bell.ogg");
    AddSound("audio/sfx/wind.ogg");
    CGameScenario* hall = StartScene("scene = { scenarioID = 1, scenario_BgEffect_List = { 'bell', 'audio/sfx/bell.ogg' } }");
    // "mute" has an empty file name, so stopping everything also has to get past an entry with
    // nothing to play.
    CGameScenario* yard = StartScene("scene = { scenarioID = 2, scenario_BgEffect_List = { 'wind', 'audio/sfx/wind.ogg',"
                                     " 'mute', '' } }");
    hall->PlaySound("bell", true);
    yard->PlaySound("wind", false);
    // Shows that an instance was really running, so the zero counts below come from the stop.
    ASSERT_EQ(hall->mSounds[0]->sound->GetInstanceCount(), 1u);

    Game().StopScenarioSounds();
    // Both scenarios are checked, not just the one started last, and the playing flag has to fall
    // together with the instance count.
    for (CGameScenario* scenario : {hall, yard}) {
        EXPECT_EQ(scenario->mSounds[0]->sound->GetInstanceCount(), 0u);
        EXPECT_FALSE(scenario->mSounds[0]->playing);
    }
}

}  // namespace
