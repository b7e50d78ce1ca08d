// The merchant's house on the scene kit and the fake clock: the first tick
// by the saved progress (the question, the card game again without it, the
// hand-over, the way on), the chairs' ten-tick fade and their two seconds,
// their flight to the inventory's next slot, the way on where its words
// say, and what leaving deletes.

#include <iterator>
#include <string>
#include <vector>

#include "game/scenario/GameItem.h"
#include "game/scenes/village/VillageMerchantHouse.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kKeys[] = {"VillageMHStartDlg", "VillageMHFinished", "VillageMHShipChairDlg",
                                 "CardPuzzleIsFinished", "VillageMHFinishDlg"};

class VillageMerchantHouse : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/big_sprites/merchant_housewindow/hajoteto.png", 40, 30, 0xFF8040C0u);
        Run("function SwapToModal(s) gSwapped = s end");
        SetOverlay(true);
    }

    // The keys of kKeys, in that order, one character each.
    void SetKeys(const char* values)
    {
        for (size_t i = 0; i < std::size(kKeys); ++i)
            SetState(kKeys[i], std::string(1, values[i]).c_str());
    }

    // The house with its dialogs ("S", "Q", "F", and the way on's: "G" to
    // the lodging, "L" to the launch, "H" and "E" to the storehouse's
    // search and its engine), no item to find and the chairs put away.
    CVillageMerchantHouse* Open()
    {
        return OpenScene<CVillageMerchantHouse>(
            "merchant_housewindow",
            "scenarioID = 10012, scenario_variables = { " + TextBoxVariable("village_MH_start_dlg", "S") +
                TextBoxVariable("village_MH_boat_chair_question_dlg", "Q") +
                TextBoxVariable("village_MH_final_dlg", "F") + TextBoxVariable("village_MH_final_dlg2", "G") +
                TextBoxVariable("village_MH_final_dlg2_lodging_done", "L") +
                TextBoxVariable("village_MH_final_dlg2_lodging_done_storehouse", "H") +
                TextBoxVariable("village_MH_final_dlg2_lodging_done_engine", "E") +
                "}, ItemList = { 'ship_chairs', '', 20, 150, 'ship_chairs', 0, 99, 0, '', '', '', '' },");
    }

    // The tick's dialog and the script swapped to, if any.
    std::string Tick(CVillageMerchantHouse* house)
    {
        Run("gSwapped = nil");
        house->OnTimer();
        return TakeBodies() + " " + Global("gSwapped");
    }

    // The house whose card game is won, on the tick its chairs became opaque.
    CVillageMerchantHouse* OpenAtTheHandOver()
    {
        SetKeys("11110");
        CVillageMerchantHouse* house = Open();
        if (!house)
            return nullptr;
        Ticks(house, 11);
        TakeBodies();
        Overlay()->calls.clear();
        return house;
    }
};

TEST_F(VillageMerchantHouse, TheFirstTickFollowsTheSavedProgress)
{
    const struct {
        const char* name;
        const char* keys;
        const char* ticks;
    } cases[] = {
        {"first visit", "00000", "S nil"},
        {"the hunt done", "11000", "Q nil"},
        {"back from the card game, not won", "11100", "- scripts/cardpuzzle.lua"},
        {"back from the card game, won", "11110", "- nil"},
        {"the hand-over done", "11111", "- scripts/village_prof_house.lua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys(c.keys);
        CVillageMerchantHouse* house = Open();
        ASSERT_NE(house, nullptr);
        EXPECT_EQ(Tick(house), c.ticks);
        EXPECT_EQ(house->Chairs().IsShown(), std::string(c.keys) == "11110");
        Leave();
    }
}

TEST_F(VillageMerchantHouse, TheQuestionLeadsToTheCardGameOnTheNextTick)
{
    SetKeys("00000");
    CVillageMerchantHouse* house = Open();
    ASSERT_NE(house, nullptr);
    std::vector<std::string> ticks;
    for (int tick = 0; tick < 3; ++tick)
        ticks.push_back(Tick(house));
    EXPECT_EQ(ticks, (std::vector<std::string>{"S nil", "Q nil", "- scripts/cardpuzzle.lua"}));
    EXPECT_EQ(Key("VillageMHFinished"), "1");
    EXPECT_EQ(Key("VillageMHShipChairDlg"), "1");
}

TEST_F(VillageMerchantHouse, TheChairsFadeInTenTicksStayTwoSecondsThenFlyAndTheWayOnFollows)
{
    SetKeys("11110");
    CVillageMerchantHouse* house = Open();
    ASSERT_NE(house, nullptr);
    house->OnTimer();
    EXPECT_TRUE(house->Chairs().IsShown());
    EXPECT_EQ(house->Chairs().Alpha(), 0.0f);
    Ticks(house, 9);
    EXPECT_LT(house->Chairs().Alpha(), 1.0f);
    EXPECT_EQ(TakeBodies(), "-");
    house->OnTimer();
    EXPECT_EQ(house->Chairs().Alpha(), 1.0000001f);
    EXPECT_EQ(TakeBodies(), "F");

    Overlay()->calls.clear();
    host.Clock().Advance(1999);
    EXPECT_EQ(Tick(house), "- nil");
    EXPECT_TRUE(Overlay()->calls.empty());
    EXPECT_EQ(Inventory(), "");
    host.Clock().Advance(1);
    EXPECT_EQ(Tick(house), "G nil");
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"point 622,384", "select PickParticle",
                                                          "source 53,536 RunningParticle", "reset  0 0"}));
    EXPECT_EQ(Inventory(), "ship_chairs");
    EXPECT_FALSE(house->Chairs().IsShown());
    EXPECT_EQ(Key("VillageMHFinishDlg"), "1");
    EXPECT_EQ(Tick(house), "- scripts/village_prof_house.lua");
}

// The way on after the chairs, in every order of the village's other
// places: the words say where it leads, and their close leads there; a game
// left with the words open goes the same way on its resume.
TEST_F(VillageMerchantHouse, TheWayOnLeadsWhereItsWordsSay)
{
    const struct {
        const char* name;
        const char* lodgingSearched;
        const char* storehouseSearched;
        // Besides the chairs; the engine on the boat stands for all four.
        const char* carried;
        const char* boatDone;
        const char* words;
        const char* swap;
    } cases[] = {
        {"nothing else done", "0", "0", "", "0", "G", "scripts/village_prof_house.lua"},
        {"the storehouse done, the lodging not", "0", "1", "ship_body ship_engine", "0", "G",
         "scripts/village_prof_house.lua"},
        {"the lodging searched, the storehouse not", "1", "0", "ship_bone", "0", "H", "scripts/museummap.lua"},
        {"the lodging and the storehouse searched, the engine not wired", "1", "1", "ship_bone ship_body", "0", "E",
         "scripts/museummap.lua"},
        {"every other part carried", "1", "1", "ship_bone ship_body ship_engine", "0", "L",
         "scripts/landing_stage.lua"},
        {"the other parts on the boat", "1", "1", "", "1", "L", "scripts/landing_stage.lua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("VillagePHFinished", c.lodgingSearched);
        SetState("VillageStoreFinished", c.storehouseSearched);
        SetState("VillageLandingStagePushBackFinished", c.boatDone);
        Carry(c.carried);
        CVillageMerchantHouse* house = OpenAtTheHandOver();
        ASSERT_NE(house, nullptr);
        host.Clock().Advance(2000);
        EXPECT_EQ(Tick(house), std::string(c.words) + " nil");
        EXPECT_EQ(Tick(house), std::string("- ") + c.swap);
        Leave();

        SetKeys("11111");
        house = Open();
        ASSERT_NE(house, nullptr);
        EXPECT_EQ(Tick(house), std::string("- ") + c.swap);
        Leave();
        Game().ClearInventory();
    }
}

TEST_F(VillageMerchantHouse, TheChairsFlyToTheInventorysNextSlot)
{
    const struct {
        const char* carried;
        const char* source;
    } cases[] = {
        {"", "source 53,536 RunningParticle"},
        {"a b", "source 167,536 RunningParticle"},
        {"a b c", "source 53,593 RunningParticle"},
        {"a b c d e", "source 167,593 RunningParticle"},
        {"a b c d e f", "source 109,550 RunningParticle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried);
        Carry(c.carried);
        CVillageMerchantHouse* house = OpenAtTheHandOver();
        ASSERT_NE(house, nullptr);
        host.Clock().Advance(2000);
        house->OnTimer();
        ASSERT_EQ(Overlay()->calls.size(), 4u);
        EXPECT_EQ(Overlay()->calls[2], c.source);
        Leave();
        Game().ClearInventory();
    }
}

TEST_F(VillageMerchantHouse, LeavingAfterTheHandOverDeletesItsScenario)
{
    ExpectScenarioGoesOnceFinished(
        10012, [&](const char* finalKey) { SetKeys((std::string("1111") + finalKey).c_str()); },
        [&] { return Open() != nullptr; });
}

}  // namespace
