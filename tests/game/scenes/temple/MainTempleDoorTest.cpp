// The great temple's door on the scene kit: the crystals counted from their
// keys and the saved scene, each once; a crystal in hand set only inside
// its item's truncated rectangle; another item set in the door that counts
// for nothing; the movie asked for once; and the leaves drawn between the
// background layers.

#include <string>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/MainTempleDoor.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

const char* const kCrystals[] = {"foldkristaly", "vizkristaly", "levegokristaly", "tuzkristaly"};
const char* const kKeys[] = {"MainTempleDoorFoldInserted", "MainTempleDoorVizInserted", "MainTempleDoorLevegoInserted",
                             "MainTempleDoorTuzInserted"};

class MainTempleDoor : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        for (const char* item : kCrystals)
            AddPicture(std::string("images/sprites/") + item + ".png", 20, 20, 0xFF80C0FFu);
        AddPicture("images/sprites/kulcs.png", 20, 20, 0xFFC0A040u);
        for (const char* key : kKeys)
            SetState(key, "0");
        Run("gLog = '' function DisplayDialog(t) gLog = gLog .. 'movie:' .. tostring(t.swfSplashName) .. ' ' end");
    }

    // The crystals 20 x 20 side by side from (10.7, 10), every 30 px, and
    // the key "kulcs" after them, all put away.
    CMainTempleDoor* Open()
    {
        std::string items;
        float x = 10.7f;
        for (const char* item : {"foldkristaly", "vizkristaly", "levegokristaly", "tuzkristaly", "kulcs"}) {
            items += std::string("'") + item + "', '', " + std::to_string(x) + ", 10, '" + item +
                     "', 0, 99, 0, '', '', "
                     "'', '', ";
            x += 30.0f;
        }
        return OpenScene<CMainTempleDoor>("main_temple_doorwindow", "scenarioID = 10025, ItemList = { " + items + "}");
    }

    CGameItem* Item(CMainTempleDoor* door, const char* name) { return door->GetScenario()->FindItem(name, -1); }
};

}  // namespace

TEST_F(MainTempleDoor, EachCrystalCountsOnceFromItsKeyOrTheSavedScene)
{
    struct Case {
        const char* what;
        const char* key;
        bool shownBefore;
        int32_t count;
        bool shown;
    };
    const Case cases[] = {
        {"key and scene", "1", true, 1, true},
        {"key only", "1", false, 1, true},
        {"scene only", "0", true, 1, true},
        {"neither", "0", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.shownBefore) {
            CMainTempleDoor* first = Open();
            ASSERT_NE(first, nullptr);
            Item(first, "foldkristaly")->inScene = 1;
            // The window lets its scene go with its items' states.
            CloseAll();
        }
        SetState("MainTempleDoorFoldInserted", c.key);
        CMainTempleDoor* door = Open();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->GetCrystalsSet(), c.count);
        EXPECT_EQ(Item(door, "foldkristaly")->inScene == 1, c.shown);
        EXPECT_EQ(Key("MainTempleDoorFoldInserted"), c.key);
        Leave();
    }
}

TEST_F(MainTempleDoor, ACrystalInHandIsSetOnlyInsideItsItemsTruncatedRectangle)
{
    struct Case {
        int32_t x, y;
        bool set;
    };
    // The first crystal covers 10 to 29 across (10.7 truncated) and 10 to
    // 29 down.
    const Case cases[] = {{9, 20, false},  {30, 20, false}, {20, 9, false},
                          {20, 30, false}, {10, 10, true},  {29, 29, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Carry("foldkristaly");
        Hold("foldkristaly");
        CMainTempleDoor* door = Open();
        ASSERT_NE(door, nullptr);
        door->OnMouseUp(TPoint(c.x, c.y));
        EXPECT_EQ(door->GetCrystalsSet(), c.set ? 1 : 0);
        EXPECT_EQ(Key("MainTempleDoorFoldInserted"), c.set ? "1" : "0");
        EXPECT_EQ(Inventory(), c.set ? "" : "foldkristaly");
        // A click beside its socket sends the crystal back to its slot.
        EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
        Leave();
        Game().ClearInventory();
        SetState("MainTempleDoorFoldInserted", "0");
    }
}

TEST_F(MainTempleDoor, OnlyTheFourCrystalsOpenTheDoorAndItsMovieIsAskedForOnce)
{
    Carry("kulcs foldkristaly foldkristaly vizkristaly levegokristaly tuzkristaly");
    CMainTempleDoor* door = Open();
    ASSERT_NE(door, nullptr);
    // Another item shows and leaves the hand; a crystal set twice counts
    // once.
    const struct {
        const char* item;
        int32_t x;
        int32_t count;
    } placements[] = {{"kulcs", 140, 0},      {"foldkristaly", 20, 1},   {"foldkristaly", 20, 1},
                      {"vizkristaly", 50, 2}, {"levegokristaly", 80, 3}, {"tuzkristaly", 110, 4}};
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.item);
        Ticks(door, 1);
        EXPECT_EQ(Global("gLog"), "");
        EXPECT_FALSE(door->IsOpen());
        Hold(placement.item);
        door->OnMouseUp(TPoint(placement.x, 20));
        EXPECT_EQ(Item(door, placement.item)->inScene, 1);
        EXPECT_EQ(door->GetCrystalsSet(), placement.count);
    }
    EXPECT_EQ(Inventory(), "");
    Ticks(door, 5);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(Global("gLog"), "movie:main_temple_door_open ");
}

TEST_F(MainTempleDoor, OffersTheMapToAPlayerWithoutTheCrystals)
{
    Game().SetMapAvailable(false);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Game().IsMapAvailable());
}

TEST_F(MainTempleDoor, EnteredWithAllFourKeysTheDoorAsksForTheMovieOnItsFirstTick)
{
    for (const char* key : kKeys)
        SetState(key, "1");
    CMainTempleDoor* door = Open();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetCrystalsSet(), 4);
    Ticks(door, 1);
    EXPECT_EQ(Global("gLog"), "movie:main_temple_door_open ");
}

TEST_F(MainTempleDoor, ALayersAnimationsLieUnderItsItems)
{
    constexpr uint32_t kAnimation = 0xFF00C000u, kKey = 0xFFC0A040u;
    AddPicture("images/anim_000.png", 40, 40, kAnimation);
    CMainTempleDoor* door = OpenScene<CMainTempleDoor>(
        "main_temple_doorwindow",
        "scenarioID = 10025, specialanims = { 'anim', 'images/anim_', 20, 20, 0, 0, 0, 0, 0, 0 },"
        "ItemList = { 'kulcs', '', 30, 30, 'kulcs', 0, 5, 1, '', '', '', '' }");
    ASSERT_NE(door, nullptr);
    DrawWindows();
    EXPECT_EQ(Frame().At(25, 25), kAnimation);
    EXPECT_EQ(Frame().At(40, 40), kKey);
}
