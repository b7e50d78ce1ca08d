// The location frame on its plainest member, the professor's house in the
// village: its dialogs and keys tick by tick, its way on naming where the
// launch's parts still are, the intro effect, what leaving
// deletes, and the press that stops at the location.

#include <array>
#include <string>
#include <vector>

#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/village/VillageProfHouse.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// Drives one location scene through a simulated village: a test sets the progress keys, opens the
// house from a short scene text, ticks it by hand and compares dialogs, keys, sounds or loaded
// scenarios with what is expected. Progress lives in shared keys that the house both reads and
// writes, so the table tests set theirs again for each case before opening. Closing the window and
// dropping the scenarios are separate steps, since a scenario can outlive its window.
class VillageProfHouse : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/bg.png", 256, 192, 0xFF204060u);
        AddPicture("images/sprites/disc.png", 40, 40, 0xFFC08040u);
        // Every other place done: the way on is the landing stage.
        SetState("VillageStoreFinished", "1");
        SetState("VillageLandingStagePushBackFinished", "1");
        SetState("VillageMHFinishDlg", "1");
    }

    // With one item "disc" to find, or none.
    CVillageProfHouse* Open(bool itemToFind)
    {
        // Each dialog's body is a single letter, so a test can tell which one ran from that letter
        // alone. Lower-case letters are the ways on that name a place with parts still in it, "M"
        // the one that names none.
        return OpenScene<CVillageProfHouse>(
            "village_prof_housewindow",
            "scenarioID = 10014, scenario_Name = 'sc10014', bgimage = 'images/bg', BGw = 256, BGh = 192,"
            "scenario_variables = { " +
                TextBoxVariable("village_PH_start_dlg", "S") +
                TextBoxVariable("village_PH_final_dlg_no_more_item", "F") + TextBoxVariable("village_PH_go_map", "M") +
                TextBoxVariable("village_PH_go_map_storehouse", "a") +
                TextBoxVariable("village_PH_go_map_engine", "b") + TextBoxVariable("village_PH_go_map_merchant", "c") +
                TextBoxVariable("village_PH_go_map_storehouse_merchant", "d") +
                TextBoxVariable("village_PH_go_map_engine_merchant", "e") + "}," +
                (itemToFind ? "ItemList = { 'disc', '', 20, 20, 'disc', 0, 5, 1, '', 'big', '', '' }" : ""));
    }
};

TEST_F(VillageProfHouse, EachTickRunsItsDialogAndWritesItsKeys)
{
    // Each tick: the bodies of the dialogs run ("-" for none), then
    // "VillagePHFinished" and "VillagePHFinishDlg".
    const struct {
        const char* name;
        const char* startKey;
        const char* finishKey;
        bool itemLeft;
        bool overlay;
        bool flight;
        // In "empty hunt" the first tick runs S and sets the finished key, the second runs F and
        // sets the final dialog's key. The third runs M and puts that key back to 0, which is why
        // F comes again on the fourth.
        std::vector<std::string> ticks;
    } cases[] = {
        {"hunting", "0", "0", true, true, false, {"S 0 0", "- 0 0", "- 0 0"}},
        {"empty hunt", "0", "0", false, true, false, {"S 1 0", "F 1 1", "M 1 0", "F 1 1"}},
        {"back after the final dialog", "1", "1", false, true, false, {"M 1 0", "F 1 1"}},
        {"unset keys count as set", "", "", false, true, false, {"M 1 0", "F 1 1"}},
        {"the last flight still runs", "1", "0", false, true, true, {"- 1 0", "- 1 0"}},
        {"no overlay", "1", "0", false, false, false, {"- 1 0", "- 1 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("VillagePHStartDlg", c.startKey);
        SetState("VillagePHFinishDlg", c.finishKey);
        // An earlier case may have left this at 1, which would hide whether the house sets it
        // itself.
        SetState("VillagePHFinished", "0");
        SetOverlay(c.overlay);
        SetFlight(c.flight);
        CVillageProfHouse* house = Open(c.itemLeft);
        ASSERT_NE(house, nullptr);
        for (const std::string& expected : c.ticks) {
            house->OnTimer();
            std::string body = texts.Take();
            if (body.empty())
                body = "-";
            else if (body == TextBoxDialog("S") || body == TextBoxDialog("F") || body == TextBoxDialog("M"))
                body = body.substr(body.size() - 4, 1);
            EXPECT_EQ(body + " " + Key("VillagePHFinished") + " " + Key("VillagePHFinishDlg"), expected);
        }
        CloseAll();
        // Closing alone keeps the scenario loaded when the final dialog's key is 0, and the next
        // case needs one built from its own item list.
        Game().ResetScenarios();
    }
    EXPECT_EQ(Key("VillagePHStartDlg"), "1");
}

TEST_F(VillageProfHouse, ItsWayOnNamesThePlacesThatStillHoldTheLaunchsParts)
{
    // The storehouse searched, the engine carried or on the boat, the
    // chairs handed over; the way on's body.
    const struct {
        const char* searched;
        const char* carried;
        const char* boatBuilt;
        const char* chairs;
        // An unsearched storehouse hides the missing engine: with neither searched, carried nor
        // built the words are "a", not "b". The engine is named once the search is done and it is
        // neither carried nor on the boat.
        const char* words;
    } cases[] = {
        {"1", "ship_engine", "0", "1", "M"},
        {"1", "", "1", "1", "M"},
        {"0", "", "0", "1", "a"},
        {"1", "", "0", "1", "b"},
        {"1", "ship_engine", "0", "0", "c"},
        {"0", "", "0", "0", "d"},
        {"1", "", "0", "0", "e"},
    };
    // Without the overlay no dialog would run, and there would be no body to compare.
    SetOverlay(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // With both keys at 1 and no item left, the first tick goes straight to the way on, so one
        // tick is enough.
        SetState("VillagePHStartDlg", "1");
        SetState("VillagePHFinishDlg", "1");
        SetState("VillageStoreFinished", c.searched);
        SetState("VillageLandingStagePushBackFinished", c.boatBuilt);
        SetState("VillageMHFinishDlg", c.chairs);
        Carry(c.carried);
        CVillageProfHouse* house = Open(false);
        ASSERT_NE(house, nullptr);
        house->OnTimer();
        EXPECT_EQ(TakeBodies(), c.words);
        CloseAll();
        Game().ResetScenarios();
        // An engine left over from the "c" case would otherwise count as carried in "e", whose
        // words depend on its absence.
        Game().ClearInventory();
    }
}

TEST_F(VillageProfHouse, TheIntroEffectStartsOnceTheOverlayIsThere)
{
    CVillageProfHouse* house = Open(true);
    ASSERT_NE(house, nullptr);
    house->OnTimer();
    SetOverlay(true);
    house->OnTimer();
    house->OnTimer();
    // Two ticks ran with the overlay there, yet one point and one reset are recorded: the effect
    // is not started again.
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"point 300,300", "reset PorLeftParticle4 0 0"}));
}

TEST_F(VillageProfHouse, LeavingAfterTheFinalDialogDeletesItsScenarioAndTheMerchantHouses)
{
    const struct {
        const char* finishKey;
        // Busy covers the opening alone and has ended before the window closes, so what counts is
        // how the house was opened, not the state when it is left.
        bool preload;
        bool deleted;
    } cases[] = {
        {"1", false, true},
        {"0", false, false},
        {"1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.finishKey) + (c.preload ? " preload" : ""));
        auto merchant = std::make_unique<CGameScenario>();
        merchant->mId = 10012;
        Game().AddScenario(std::move(merchant));
        if (c.preload)
            Game().BeginBusy();
        // The item is still to be found, so the deletion hangs on the final dialog's key and not
        // on a finished hunt.
        ASSERT_NE(Open(true), nullptr);
        if (c.preload)
            Game().EndBusy();
        // Set after the opening, so the house must read the key when it is left.
        SetState("VillagePHFinishDlg", c.finishKey);
        CloseAll();
        EXPECT_EQ(Game().FindLoadedScenario(10014) == nullptr, c.deleted);
        EXPECT_EQ(Game().FindLoadedScenario(10012) == nullptr, c.deleted);
        Game().ResetScenarios();
    }
}

TEST_F(VillageProfHouse, ItsAmbientLoopsPlayWhileItIsUpAndStopWhenItIsLeft)
{
    AddSounds(std::array{"harbour", "gulls", "door"});
    CVillageProfHouse* house = OpenScene<CVillageProfHouse>(
        "village_prof_housewindow",
        "scenarioID = 10014, scenario_BgEffect_List = { 'bgeff', 'audio/harbour.ogg', 'bgeff1', 'audio/gulls.ogg',"
        " 'door', 'audio/door.ogg' }");
    ASSERT_NE(house, nullptr);
    CGameScenario* scene = house->GetScenario();
    ASSERT_NE(scene, nullptr);
    // Lists, in the scenario's order, the names of sounds with at least one running instance;
    // entries without a loaded sound are passed over.
    auto playing = [&] {
        std::string names;
        for (const auto& sound : scene->mSounds)
            if (sound->sound && sound->sound->GetInstanceCount() > 0)
                names += (names.empty() ? "" : " ") + std::string(sound->name.CStr());
        return names;
    };
    // "door" is loaded from the same list but does not start by itself.
    EXPECT_EQ(playing(), "bgeff bgeff1");
    house->OnTimer();
    EXPECT_EQ(playing(), "bgeff bgeff1");
    // Left while its scenario stays loaded for a later visit.
    CloseAll();
    // Must hold before the next check, because the lambda still reads through the scene pointer
    // taken while the window was open.
    ASSERT_NE(Game().FindLoadedScenario(10014), nullptr);
    EXPECT_EQ(playing(), "");
}

TEST_F(VillageProfHouse, APressStopsAtTheLocation)
{
    // Added before the house opens, so it lies beneath and would count a press the house let
    // through.
    TPressCounter* below = AddPressCounter();
    CVillageProfHouse* house = Open(true);
    ASSERT_NE(house, nullptr);
    DrawWindows();
    Click(100, 100);
    EXPECT_EQ(below->presses, 0);
}

}  // namespace
