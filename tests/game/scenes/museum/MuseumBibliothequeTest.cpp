// The museum's library: the second search that brings back exactly the
// things put away, the dialogs of each visit, the notes a pick's action
// names, the way to the scale at the end of the second search, and the
// hidden door that opens once the scale is balanced and alone answers then.

#include <algorithm>
#include <string>
#include <vector>

#include "core/graphics/Sprite.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/BgLayer.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumBibliotheque.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// Keys that one test may leave changed. SetUp puts each back to "0", so a test sets only those its
// own stage of the story needs.
constexpr const char* kKeys[] = {"MuseumScaleInfoPicked", "MuseumScaleFinished", "MuseumBibDoorOpened",
                                 "MuseumBibSecondRound",  "MuseumBibScaleFound", "MuseumBibAllObjFound",
                                 "MuseumBibFinished",     "EnableFerrandArm",    "ShowBuildPlan"};

class MuseumBibliotheque : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 20, 20, 0xFFC08040u);
        // Door and glow are both 40 x 80, the size of the hidden door's place from (200, 100) to
        // (240, 180).
        AddPicture("images/door.png", 40, 80, 0xFF402010u);
        AddPicture("images/glow.png", 40, 80, 0x80FFE0A0u);
        for (const char* key : kKeys)
            SetState(key, "0");
        // Counts the library as already visited, which keeps the first visit's words "O" out of
        // every test that does not ask for them by setting this key to "0".
        SetState("MuseumBibliothequeOpened", "1");
    }

    // An item row of the table: 20 pixels square at (x, 20).
    static std::string Item(const std::string& name, int x, int state, int inScene, const std::string& action = "")
    {
        // The action goes into the table between double quotes, so it may hold single quotes as it
        // is, but a double quote must arrive already escaped for Lua. Since y is fixed, rows must
        // differ in x by at least 20 for their items not to overlap.
        return "'" + name + "', '', " + std::to_string(x) + ", 20, 'disc', 0, " + std::to_string(state) + ", " +
               std::to_string(inScene) + ", \"" + action + "\", '', '', '', ";
    }

    // The library with its three dialogs (bodies "O", "N", "S"), the open
    // door's layer, the door's glow, the items, and the places: the hidden
    // door "openDR" at (200, 100)-(240, 180), a shelf "open" at
    // (100, 100)-(140, 140) with a "glow2" over it, and the scale's "glow2"
    // over (800, 265). Each call a scenario id of its own.
    CMuseumBibliotheque* Open(const std::string& items)
    {
        // The id is raised before use, so a test's first library is 10009. With a new id, a second
        // visit starts from the table given here and not from items kept under the earlier id.
        return OpenScene<CMuseumBibliotheque>(
            "museumbibiliothecwindow",
            "scenarioID = " + std::to_string(++mId) +
                ", door_glow = 'images/glow', glowX = 200, glowY = 100, "
                "BGlayers = { 0, 'images/door', 0, 0, 1, 'images/door', 200, 100 }, scenario_variables = { " +
                TextBoxVariable("MuseumBibliothequeOpened", "O") +
                TextBoxVariable("MuseumBibliothequeAllItemCollectedNoBag", "N") +
                TextBoxVariable("MuseumBibliothequeScaleUnlocked", "S") +
                TextBoxVariable("MuseumBibliothequeScaleThingsLeft", "L") + "}, ItemList = { " + items +
                "}, useable_place = { 200, 100, 240, 180, 'door', 'openDR', 'scripts/elbibliotheque.lua', '', 0,"
                "                     100, 100, 140, 140, 'shelf', 'open', '', '', 0,"
                "                     100, 100, 140, 140, 'shelf_glow', 'glow2', '', '', 0,"
                "                     780, 245, 820, 285, 'scale', 'glow2', '', '', 0 },");
    }

    // Layer 1 is the BGlayers row at (200, 100), where the hidden door stands. A missing layer
    // gives null, so check the result before asking whether it is visible.
    static TSpritePtr DoorLayer(CMuseumBibliotheque* library)
    {
        CBgLayer* layer = library->GetScenario()->GetBgLayer(1);
        return layer ? layer->sprite : nullptr;
    }

    // Returns the first place of that name, or null. The scenario owns the place, so the pointer
    // must not be used after the library is left.
    CUseablePlace* Place(CMuseumBibliotheque* library, const char* name)
    {
        for (const auto& place : library->GetScenario()->mPlaces)
            if (place->name == name)
                return place.get();
        return nullptr;
    }

    int mId = 10008;
};

// Coming back takes both a known name and state 99 out of the scene. "stranger" has the state but
// not the name, "weight" is out of the scene in state 3, and "first" and "buddha" are already in
// play, so these four stay as they were. "prof_diary" returns in state 5 and "yellowmug" in state
// 3.
TEST_F(MuseumBibliotheque, TheSecondSearchBringsBackExactlyTheThingsPutAway)
{
    SetState("MuseumScaleInfoPicked", "1");
    CMuseumBibliotheque* library =
        Open(Item("first", 20, 5, 1) + Item("prof_diary", 60, 99, 0) + Item("yellowmug", 100, 99, 0) +
             Item("buddha", 140, 5, 1) + Item("weight", 180, 3, 0) + Item("stranger", 220, 99, 0));
    ASSERT_NE(library, nullptr);
    CGameScenario* scenario = library->GetScenario();
    const int32_t hunt = scenario->mHuntTotal;
    library->OnTimer();
    EXPECT_TRUE(library->IsSecondSearch());
    const struct {
        const char* name;
        int32_t state;
        int32_t inScene;
    } expected[] = {{"first", 5, 1},  {"prof_diary", 5, 1}, {"yellowmug", 3, 1},
                    {"buddha", 5, 1}, {"weight", 3, 0},     {"stranger", 99, 0}};
    for (const auto& e : expected) {
        // The -1 finds an item whatever its state, which is needed here because the expected
        // states are 5, 3 and 99.
        const CGameItem* item = scenario->FindItem(e.name, -1);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->state, e.state) << e.name;
        EXPECT_EQ(item->inScene, e.inScene) << e.name;
    }
    // Only "prof_diary" and "yellowmug" came back, so the number of things to hunt grows by two.
    EXPECT_EQ(scenario->mHuntTotal, hunt + 2);
    EXPECT_EQ(Key("MuseumBibSecondRound"), "1");
    // Back in play, they are not brought back twice.
    library->OnTimer();
    EXPECT_EQ(scenario->mHuntTotal, hunt + 2);
}

// The bodies string holds one mark for each tick, "-" where no box came up. "O--" therefore means
// the words came on the first tick and were not repeated on the next two.
TEST_F(MuseumBibliotheque, EachVisitOffersItsDialogOnce)
{
    // Three ticks a visit, two visits: the bodies of each visit.
    const struct {
        const char* name;
        const char* opened;
        const char* bagOpened;
        const char* scaleFound;
        std::string items;
        const char* bodies;
    } cases[] = {
        {"first visit", "0", "0", "0", Item("first", 20, 5, 1), "O--"},
        {"all found without the bag", "1", "0", "0", "", "N--"},
        {"the second search begun", "1", "1", "0", Item("first", 20, 5, 1), "S--"},
        {"the scale already found", "1", "1", "1", Item("first", 20, 5, 1), "---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("MuseumScaleInfoPicked", c.bagOpened);
        SetState("MuseumBibScaleFound", c.scaleFound);
        for (int visit = 0; visit < 2; ++visit) {
            // Set again for each visit, so that the second starts from the case's own value and
            // not from what the first visit left in the key.
            SetState("MuseumBibliothequeOpened", c.opened);
            CMuseumBibliotheque* library = Open(c.items);
            ASSERT_NE(library, nullptr);
            std::string bodies;
            for (int tick = 0; tick < 3; ++tick) {
                library->OnTimer();
                bodies += TakeBodies();
            }
            EXPECT_EQ(bodies, c.bodies) << "visit " << visit;
            Leave();
        }
    }
}

// The scroll's words name every thing of the second search until one is
// found, then only those still to find (the names are its argument).
TEST_F(MuseumBibliotheque, TheScrollsWordsNameOnlyTheThingsStillToFind)
{
    // The words are compared as a prefix of the text. The second case stops at "arg1=", just ahead
    // of the names themselves.
    const struct {
        const char* name;
        std::vector<const char*> found;
        std::string words;
    } cases[] = {
        {"none found", {}, "DisplayDialog{'scripts/general_text_box.lua',body='S'};"},
        {"the weight and the Buddha found",
         {"weight", "buddha"},
         "DisplayDialog{'scripts/general_text_box.lua',body='L', arg1="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("MuseumScaleInfoPicked", "1");
        // The second search is marked as already begun, and the items are put in the scene
        // directly, so this test does not depend on things being brought back.
        SetState("MuseumBibSecondRound", "1");
        CMuseumBibliotheque* library =
            Open(Item("weight", 20, 3, 1) + Item("buddha", 60, 3, 1) + Item("yellowmug", 100, 3, 1));
        ASSERT_NE(library, nullptr);
        // Marked as picked before the first tick, because that tick chooses the words. With the
        // weight and the Buddha found, only the yellow mug is still to find.
        for (const char* name : c.found)
            library->GetScenario()->FindItem(name, -1)->picked = true;
        library->OnTimer();
        // Must stop the test on failure, since the next line reads the first text.
        ASSERT_EQ(texts.texts.size(), 1u);
        EXPECT_EQ(texts.texts[0].substr(0, c.words.size()), c.words);
        texts.texts.clear();
        Leave();
    }
}

// What counts is the name in single quotes, not the function around it: note('ProfDiary') works as
// showComix('ProfDiary') does, while the same name in double quotes gives nothing. The diary's
// name also enables the arm. When both are named, "bagcetli" comes first in the inventory even
// though the diary is named first.
TEST_F(MuseumBibliotheque, APicksActionGivesTheNotesItNames)
{
    const struct {
        const char* action;
        std::vector<std::string> given;
        const char* armEnabled;
    } cases[] = {
        {"showComix('other')", {}, "0"},
        {"showComix('ProfBagInfo')", {"bagcetli"}, "0"},
        {"showComix('ProfDiary')", {"buildplan"}, "1"},
        {"note('ProfDiary') note('ProfBagInfo')", {"bagcetli", "buildplan"}, "1"},
        {"showComix(\\\"ProfDiary\\\")", {}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        SetState("EnableFerrandArm", "0");
        Game().ClearInventory();
        // The second item is never clicked, so the pick does not empty the list and bring on what
        // follows a finished search.
        CMuseumBibliotheque* library = Open(Item("note", 40, 5, 1, c.action) + Item("other", 120, 5, 1));
        ASSERT_NE(library, nullptr);
        library->OnTimer();
        DrawWindows();
        // The centre of the note, which covers (40, 20) to (60, 40).
        Click(50, 30);
        std::vector<std::string> given;
        // The loop ends at the first null item, and the names keep the inventory's order.
        for (size_t i = 0; const CGameItem* item = Game().GetInventoryItem(i); ++i)
            given.push_back(item->name.CStr());
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(Key("EnableFerrandArm"), c.armEnabled);
        Leave();
    }
}

// An empty list with the second search begun stands for a search just completed, so a single tick
// is enough to lead on.
TEST_F(MuseumBibliotheque, TheSecondSearchsEndLeadsToTheScale)
{
    SetState("MuseumScaleInfoPicked", "1");
    SetState("MuseumBibSecondRound", "1");
    CMuseumBibliotheque* library = Open("");
    ASSERT_NE(library, nullptr);
    // Lit by hand, so that finding it dark afterwards shows the tick put it out.
    Place(library, "scale")->glowing = true;
    library->OnTimer();
    EXPECT_EQ(texts.Take(), "SwapToModal('scripts/museumscale.lua')");
    EXPECT_EQ(Key("MuseumBibScaleFound"), "1");
    EXPECT_FALSE(Place(library, "scale")->glowing);
}

TEST_F(MuseumBibliotheque, TheDoorOpensTheTickAfterTheScaleAndItsDustRisesTheTickAfter)
{
    SetOverlay(true);
    SetState("MuseumScaleInfoPicked", "1");
    SetState("MuseumScaleFinished", "1");
    CMuseumBibliotheque* library = Open(Item("first", 20, 5, 1));
    ASSERT_NE(library, nullptr);
    ASSERT_NE(DoorLayer(library), nullptr);
    // The scale is already finished here, yet the door stays hidden until a tick has opened it.
    EXPECT_FALSE(DoorLayer(library)->IsVisible());
    // Counts the dust's resets since the overlay's calls were last cleared. The total runs on from
    // tick to tick, so a 1 that stays 1 means the dust was not started again.
    const auto dust = [&] {
        return std::count(Overlay()->calls.begin(), Overlay()->calls.end(), "reset HiddenDoorParticle 0 0");
    };
    library->OnTimer();
    EXPECT_TRUE(DoorLayer(library)->IsVisible());
    EXPECT_EQ(Key("MuseumBibDoorOpened"), "1");
    ASSERT_NE(library->DoorGlow(), nullptr);
    EXPECT_TRUE(library->DoorGlow()->hovered);
    EXPECT_EQ(dust(), 0);
    library->OnTimer();
    EXPECT_EQ(dust(), 1);
    library->OnTimer();
    EXPECT_EQ(dust(), 1);

    // Entered again with the door open: open from the start, the dust on
    // the first tick.
    Leave();
    // Without this the first visit's reset would still be counted, and the check after the next
    // tick would find 2.
    Overlay()->calls.clear();
    library = Open(Item("first", 20, 5, 1));
    ASSERT_NE(library, nullptr);
    // Visible before any tick this time, because the first visit left "MuseumBibDoorOpened" at
    // "1".
    EXPECT_TRUE(DoorLayer(library)->IsVisible());
    library->OnTimer();
    EXPECT_EQ(dust(), 1);
}

TEST_F(MuseumBibliotheque, OnceTheScaleIsBalancedOnlyTheDoorAnswers)
{
    SetState("MuseumScaleInfoPicked", "1");
    SetState("MuseumScaleFinished", "1");
    CMuseumBibliotheque* library = Open(Item("first", 20, 5, 1));
    ASSERT_NE(library, nullptr);
    library->OnTimer();
    // Drops whatever the tick put out, so the checks below see only the texts of the clicks.
    texts.Take();
    // Before the scale is balanced, a click on the shelf puts this glow out. Still lit after the
    // click, it shows that the shelf did not answer.
    Place(library, "shelf_glow")->glowing = true;
    Click(120, 120);
    EXPECT_EQ(texts.Take(), "");
    EXPECT_TRUE(Place(library, "shelf_glow")->glowing);
    EXPECT_EQ(Key("MuseumBibFinished"), "0");
    // The centre of the hidden door. This click, unlike the one on the shelf, marks the library as
    // finished.
    Click(220, 140);
    EXPECT_EQ(texts.Take(), "SwapToModal(\"scripts/elbibliotheque.lua\");");
    EXPECT_EQ(Key("MuseumBibFinished"), "1");
}

// The shelf and its glow are two places over the same rectangle, so a click at (120, 120) falls
// within both. The glow is lit by drawing, which is why a frame is drawn before the click and
// again after it.
TEST_F(MuseumBibliotheque, BeforeTheScaleAShelfsClickPutsItsGlowOutUntilTheNextFrame)
{
    SetState("MuseumScaleInfoPicked", "1");
    CMuseumBibliotheque* library = Open(Item("first", 20, 5, 1));
    ASSERT_NE(library, nullptr);
    library->OnTimer();
    DrawWindows();
    ASSERT_TRUE(Place(library, "shelf_glow")->glowing);
    Click(120, 120);
    EXPECT_FALSE(Place(library, "shelf_glow")->glowing);
    DrawWindows();
    EXPECT_TRUE(Place(library, "shelf_glow")->glowing);
}

}  // namespace
