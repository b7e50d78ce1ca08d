// The village storage and the storage room: how they differ from the
// professor's house in the village (no go-to-map dialog, but the village
// storage's way to the engine on each visit until the engine is handed
// over; the storage room's
// opening once per game and closing without an overlay, what leaving
// deletes, the press that passes on, places that light only once the page
// lists every item left).

#include <string>
#include <vector>

#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/StorageRoom.h"
#include "game/scenes/village/VillageStorage.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

class StorageScenes : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
    }

    // The items "disc1" .. "discN" to find, and a glowing place over the
    // top-left corner.
    static std::string Items(int count)
    {
        std::string list = "ItemList = { ";
        for (int i = 1; i <= count; ++i)
            list += "'disc" + std::to_string(i) + "', '', " + std::to_string(10 * i) +
                    ", 150, 'disc', 0, 5, 1, '', 'big', '', '', ";
        return list + "}, useable_place = { 0, 0, 50, 50, 'lamp', 'glow', '', '', 0 },";
    }

    CVillageStorage* OpenStorage(int items)
    {
        return OpenScene<CVillageStorage>("village_storagewindow",
                                          "scenarioID = 10013, scenario_variables = { " +
                                              TextBoxVariable("village_storage_start_dlg", "S") +
                                              TextBoxVariable("village_Store_final_dlg", "F") +
                                              TextBoxVariable("village_Store_final_dlg_hull_set", "H") +
                                              TextBoxVariable("village_Store_engine_dlg", "E") + "}," + Items(items));
    }

    CStorageRoom* OpenRoom(int items)
    {
        return OpenScene<CStorageRoom>(
            "storageroomwindow", "scenarioID = 10007, scenario_variables = { " +
                                     TextBoxVariable("StorageRoomOpened", "O") +
                                     TextBoxVariable("StorageRoomAllItemCollectednoQuest", "C") + "}," + Items(items));
    }
};

TEST_F(StorageScenes, TheVillageStorageHasNoGoToMapDialogAndDeletesOnlyItsOwnScenario)
{
    SetOverlay(true);
    SetState("VillageStoreStartDlg", "0");
    SetState("VillageStorFinishDlg", "0");
    Carry("ship_body");
    CVillageStorage* storage = OpenStorage(0);
    ASSERT_NE(storage, nullptr);
    std::vector<std::string> ticks;
    for (int tick = 0; tick < 4; ++tick) {
        storage->OnTimer();
        ticks.push_back(TakeBodies() + " " + Key("VillageStoreFinished") + " " + Key("VillageStorFinishDlg"));
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"S 1 0", "F 1 1", "- 1 1", "- 1 1"}));
    EXPECT_EQ(Overlay()->calls.front(), "point 300,100");
    EXPECT_EQ(Overlay()->calls.at(1), "reset PorLeftParticle 0 0");

    auto merchant = std::make_unique<CGameScenario>();
    merchant->mId = 10012;
    Game().AddScenario(std::move(merchant));
    CloseAll();
    EXPECT_EQ(Game().FindLoadedScenario(10013), nullptr);
    EXPECT_NE(Game().FindLoadedScenario(10012), nullptr);

    // Back again with the engine carried: no dialog any more.
    Carry("ship_engine");
    storage = OpenStorage(0);
    ASSERT_NE(storage, nullptr);
    storage->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
}

TEST_F(StorageScenes, AfterItsFinalWordsEachVisitLeadsToTheEngineUntilTheEngineReachesThePlayer)
{
    SetOverlay(true);
    SetState("VillageStoreStartDlg", "1");
    const struct {
        const char* name;
        const char* finalWords;
        const char* carried;
        const char* boatBuilt;
        const char* firstTick;
    } cases[] = {
        {"the engine still in the storehouse", "1", "", "0", "E"},
        {"the engine carried", "1", "ship_engine", "0", "-"},
        {"the engine on the boat", "1", "", "1", "-"},
        // The hull goes with the player while carried; found early and set
        // on the launch, it is there already.
        {"the final words first, the hull carried", "0", "ship_body", "0", "F"},
        {"the final words first, the hull and the frame carried", "0", "ship_body ship_bone", "0", "F"},
        {"the final words first, the hull on the launch", "0", "", "0", "H"},
        {"the final words first, the hull on the launch, the frame carried", "0", "ship_bone", "0", "H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("VillageStorFinishDlg", c.finalWords);
        SetState("VillageLandingStagePushBackFinished", c.boatBuilt);
        Carry(c.carried);
        CVillageStorage* storage = OpenStorage(0);
        ASSERT_NE(storage, nullptr);
        storage->OnTimer();
        EXPECT_EQ(TakeBodies(), c.firstTick);
        EXPECT_EQ(Key("VillageStorFinishDlg"), "1");
        storage->OnTimer();
        EXPECT_EQ(TakeBodies(), "-");
        CloseAll();
        Game().ResetScenarios();
        Game().ClearInventory();
    }
}

TEST_F(StorageScenes, TheStorageRoomOpensOncePerGameAndClosesWithoutAnOverlay)
{
    // Keys "StorageRoomOpened", "StorageRoomAllItemCollected" and
    // "StorageRoomLastDialog" before, the bodies run on two ticks, the keys
    // after.
    const struct {
        const char* name;
        const char* keys;
        int items;
        bool overlay;
        bool flight;
        const char* ticks;
        const char* keysAfter;
    } cases[] = {
        {"first visit", "000", 1, true, false, "O -", "100"},
        {"empty hunt, no overlay", "000", 0, false, false, "OC -", "111"},
        {"the last flight still runs", "100", 0, true, true, "- -", "100"},
        {"collected, closing not yet offered", "110", 1, true, false, "C -", "111"},
        {"all done", "111", 0, true, false, "- -", "111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* keys[] = {"StorageRoomOpened", "StorageRoomAllItemCollected", "StorageRoomLastDialog"};
        for (int i = 0; i < 3; ++i)
            SetState(keys[i], std::string(1, c.keys[i]).c_str());
        SetOverlay(c.overlay);
        SetFlight(c.flight);
        CStorageRoom* room = OpenRoom(c.items);
        ASSERT_NE(room, nullptr);
        room->OnTimer();
        std::string ticks = TakeBodies();
        room->OnTimer();
        ticks += " " + TakeBodies();
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(Key(keys[0]) + Key(keys[1]) + Key(keys[2]), c.keysAfter);
        Leave();
    }
}

// Words that open by themselves are read when the player closes them: left
// open (the game closed over them), the next window shows them again.
TEST_F(StorageScenes, TheStorageRoomsWordsComeBackUntilTheyAreRead)
{
    SetState("StorageRoomOpened", "0");
    SetState("StorageRoomAllItemCollected", "0");
    SetState("StorageRoomLastDialog", "0");
    SetOverlay(false);
    std::string bodies;
    for (const bool read : {false, false, true, true}) {
        texts.leaveBoxesUnread = !read;
        CStorageRoom* room = OpenRoom(0);
        ASSERT_NE(room, nullptr);
        room->OnTimer();
        bodies += TakeBodies() + " " + Key("StorageRoomOpened") + Key("StorageRoomLastDialog") + ", ";
        Leave();
    }
    EXPECT_EQ(bodies, "OC 00, OC 00, OC 11, - 11, ");
}

TEST_F(StorageScenes, LeavingTheStorageRoomDeletesItsScenarioUnlessTheLastDialogKeyIsZero)
{
    for (const char* last : {"1", "", "0"}) {
        SCOPED_TRACE(last);
        ASSERT_NE(OpenRoom(1), nullptr);
        SetState("StorageRoomLastDialog", last);
        CloseAll();
        EXPECT_EQ(Game().FindLoadedScenario(10007) == nullptr, std::string(last) != "0");
        Game().ResetScenarios();
    }
}

TEST_F(StorageScenes, TheStorageRoomClosedAfterItsScenarioWentTouchesNothingOfIt)
{
    // The game object can let the scenes go first, as when a player is
    // changed or the game is torn down before its windows.
    ASSERT_NE(OpenRoom(1), nullptr);
    SetState("StorageRoomLastDialog", "1");
    Game().ResetScenarios();
    CloseAll();
    EXPECT_EQ(Game().FindLoadedScenario(10007), nullptr);
}

TEST_F(StorageScenes, APressPassesTheStorageRoomAndStopsAtTheVillageStorage)
{
    TPressCounter* below = AddPressCounter();
    ASSERT_NE(OpenRoom(1), nullptr);
    Click(100, 100);
    EXPECT_EQ(below->presses, 1);
    CloseAll();

    below = AddPressCounter();
    ASSERT_NE(OpenStorage(1), nullptr);
    Click(100, 100);
    EXPECT_EQ(below->presses, 0);
}

TEST_F(StorageScenes, TheStorageRoomsPlacesLightOnlyOnceThePageListsEveryItemLeft)
{
    for (int items : {CGameScenario::kListedEntries, CGameScenario::kListedEntries + 1}) {
        SCOPED_TRACE(items);
        CStorageRoom* room = OpenRoom(items);
        ASSERT_NE(room, nullptr);
        Move(20, 20);
        EXPECT_EQ(room->GetScenario()->mPlaces.at(0)->glowing, items <= CGameScenario::kListedEntries);
        Leave();
    }
}

}  // namespace
