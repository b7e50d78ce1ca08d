// The professor's house: the letter's fade, stay and flight into the
// inventory on the fake clock, clicks held back while it shows, the safe's
// place answering only between the letter and the finished safe, an item
// tried where it has no use, and the dialogs of the visits before the
// letter and of the end.

#include <string>
#include <vector>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfHause.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kSafeSwap = "SwapToModal(\"scripts/profsafe.lua\");";
constexpr const char* kBagSwap = "SwapToModal(\"scripts/profbag.lua\");";

class ProfHause : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 20, 20, 0xFFC08040u);
        SetState("ProfHauseOpened", "1");
    }

    // The house with its dialogs, the safe's place and its glow over the
    // top-left corner, the bag's at (100, 100), and the items "disc1" .. "discN" to find, 20 pixels
    // square from (20, 20) on, 40 apart (disc1 over the place), after the
    // rows given, which the list names last.
    CProfHause* OpenHouse(int items, const std::string& firstRows = "")
    {
        std::string list = "ItemList = { " + firstRows;
        for (int i = 1; i <= items; ++i)
            list += "'disc" + std::to_string(i) + "', '', " + std::to_string(20 + 40 * (i - 1)) +
                    ", 20, 'disc', 0, 5, 1, '', 'big', '', '', ";
        return OpenScene<CProfHause>(
            "profhausewindow",
            "scenarioID = 10001, scenario_variables = { " + TextBoxVariable("profhauseOpened", "O") +
                TextBoxVariable("safenotOpened", "S") + TextBoxVariable("safeNotSearched", "s") +
                TextBoxVariable("bagnotOpened", "B") + TextBoxVariable("bagNotSearched", "b") +
                TextBoxVariable("bagWaitsForSafe", "W") + TextBoxVariable("keysNotListed", "K") +
                TextBoxVariable("comicswindow", "C") + TextBoxVariable("comicswindowMuseumOpen", "M") +
                TextBoxVariable("comicswindowMuseumOpenKeysUnused", "m") +
                TextBoxVariable("comicswindowMuseumDone", "D") +
                TextBoxVariable("comicswindowMuseumDoneKeysUnused", "d") + "}," + list +
                "}, useable_place = { 0, 0, 60, 60, 'safe', 'open', 'scripts/profsafe.lua', '', 0,"
                "                     0, 0, 60, 60, 'glow', 'glow', '', '', 0,"
                "                     100, 100, 160, 160, 'bag', 'open', 'scripts/profbag.lua', '', 0,"
                "                     100, 100, 160, 160, 'bag_glow', 'glow', '', '', 0 },");
    }

    // The house with one item, its first tick run and drawn and the texts so
    // far taken, then two seconds on: the next click is no rapid clicking.
    CProfHause* OpenHouseForAClick()
    {
        CProfHause* house = OpenHouse(1);
        if (!house)
            return nullptr;
        house->OnTimer();
        DrawWindows();
        Texts();
        host.Clock().Advance(2000);
        return house;
    }

    // The texts run since the last call.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> ran = texts.texts;
        texts.texts.clear();
        return ran;
    }
};

TEST_F(ProfHause, TheLetterFadesInStaysTwoSecondsAndFliesIntoTheInventory)
{
    SetOverlay(true);
    SetState("ProfPuzzleFinished", "1");
    CProfHause* house = OpenHouse(2);
    ASSERT_NE(house, nullptr);
    house->OnTimer();
    // Clicks wait for the letter: the item under this one stays.
    DrawWindows();
    Click(70, 30);
    EXPECT_FALSE(house->GetScenario()->FindItem("disc2", 5)->picked);
    for (int tick = 1; tick < 10; ++tick) {
        EXPECT_TRUE(house->IsLetterShowing()) << tick;
        house->OnTimer();
    }

    Overlay()->calls.clear();
    host.Clock().Advance(THandOverPicture::kShownMs - 1);
    house->OnTimer();
    EXPECT_TRUE(house->IsLetterShowing());
    EXPECT_EQ(Key("ProfHauseLetterShowed"), "0");
    host.Clock().Advance(1);
    house->OnTimer();
    EXPECT_FALSE(house->IsLetterShowing());
    EXPECT_EQ(Key("ProfHauseLetterShowed"), "1");
    const CGameItem* note = Game().FindInventoryItem("profsafecetli");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->effect, TString("prof_cetli"));
    const TPoint slot = InventorySlotPoint(0);
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"point 622,384", "select PickParticle",
                                                          "source " + std::to_string(slot.x) + "," +
                                                              std::to_string(slot.y) + " RunningParticle",
                                                          "reset  0 0"}));

    // Shown once: the next visit has no letter.
    CloseAll();
    house = OpenHouse(2);
    ASSERT_NE(house, nullptr);
    house->OnTimer();
    EXPECT_FALSE(house->IsLetterShowing());
}

TEST_F(ProfHause, TheSafesPlaceAnswersBetweenTheLetterAndTheFinishedSafeTheBagsUntilTheBagIsDone)
{
    const struct {
        const char* puzzleFinished;
        const char* safeFinished;
        const char* bagFinished;
        int32_t x;
        std::vector<std::string> texts;
    } cases[] = {
        {"0", "0", "0", 50, {}},
        {"1", "0", "0", 50, {kSafeSwap}},
        {"1", "1", "0", 50, {}},
        // A click that picks an item never opens the safe.
        {"1", "0", "0", 30, {}},
        // Before the safe is done, the bag says what it waits for.
        {"1", "0", "0", 130, {AnswerDialog("W")}},
        {"1", "1", "0", 130, {kBagSwap}},
        {"1", "1", "1", 130, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.puzzleFinished) + c.safeFinished + c.bagFinished + " at " + std::to_string(c.x));
        SetState("ProfPuzzleFinished", c.puzzleFinished);
        SetState("ProfHauseLetterShowed", "1");
        SetState("ProfSafeFinished", c.safeFinished);
        SetState("ProfBagFinished", c.bagFinished);
        ASSERT_NE(OpenHouseForAClick(), nullptr);
        Click(c.x, c.x);
        EXPECT_EQ(Texts(), c.texts);
        CloseAll();
        Game().ResetScenarios();
    }
}

// Nothing in the study takes an item: one tried on the bag's way, or on the
// floor, flies back to the bar with words that say so, and opens nothing.
// The back hall's words send the player to the study for the keys, which
// lie in plain sight before the list names them: a click on them then says
// so, and once the list names them it picks them.
TEST_F(ProfHause, TheKeysSayTheyWaitForTheListUntilItNamesThem)
{
    const std::string keys = "'keyring', '', 190, 90, 'disc', 0, 5, 1, 'moveInventory', 'big', '', '', ";
    for (const int others : {CGameScenario::kListedEntries, CGameScenario::kListedEntries - 1}) {
        const bool listed = others < CGameScenario::kListedEntries;
        SCOPED_TRACE(listed ? "named by the list" : "not yet named");
        SetState("ProfPuzzleFinished", "1");
        SetState("ProfHauseLetterShowed", "1");
        CProfHause* house = OpenHouse(others, keys);
        ASSERT_NE(house, nullptr);
        house->OnTimer();
        DrawWindows();
        Texts();
        host.Clock().Advance(2000);
        Click(200, 100);
        EXPECT_EQ(Texts(), listed ? std::vector<std::string>() : std::vector<std::string>{AnswerDialog("K")});
        EXPECT_EQ(house->GetScenario()->FindItem("keyring", -1)->picked, listed);
        Leave();
        Game().ClearInventory();
    }
}

TEST_F(ProfHause, AnItemTriedInTheStudySaysItIsOfNoUseHere)
{
    const std::string noUse = "DisplayDialog{'scripts/general_text_box.lua', body='item_no_use', asked=true};";
    const struct {
        const char* name;
        bool held;
        TPoint point;
        std::vector<std::string> texts;
    } cases[] = {
        {"in hand, on the bag's way", true, {130, 130}, {noUse}},
        {"in hand, on the floor", true, {200, 100}, {noUse}},
        {"none in hand, on the bag's way", false, {130, 130}, {kBagSwap}},
        {"none in hand, on the floor", false, {200, 100}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("ProfPuzzleFinished", "1");
        SetState("ProfHauseLetterShowed", "1");
        SetState("ProfSafeFinished", "1");
        SetState("ProfBagFinished", "0");
        Carry("key");
        if (c.held)
            Hold("key");
        ASSERT_NE(OpenHouseForAClick(), nullptr);
        Click(c.point.x, c.point.y);
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
        EXPECT_EQ(Inventory(), "key");
        Leave();
        Game().ClearInventory();
        Game().SetSelectedInventoryIndex(-1);
    }
}

TEST_F(ProfHause, TheVisitsBeforeTheLetterAndTheEndHaveTheirDialogs)
{
    // "ProfHauseOpened", "ProfPuzzleFinished", "ProfSafeFinished" and
    // "ProfBagFinished" before, the items to find, the bodies of two ticks,
    // "ProfHauseOpened" and "ProfHauseFinished" after.
    const struct {
        const char* opened;
        const char* puzzleFinished;
        const char* safeFinished;
        const char* bagFinished;
        int items;
        const char* bodies;
        const char* keysAfter;
    } cases[] = {
        {"0", "0", "0", "0", 1, "O", "1 0"},
        // Words read before, the letter still torn: they are its only way.
        {"1", "0", "0", "0", 1, "O", "1 0"},
        {"1", "1", "0", "0", 1, "", "1 0"},
        // Every item found with a way still open: said once a visit, so
        // that the player can still reach it.
        {"1", "1", "0", "0", 0, "S", "1 0"},
        {"1", "1", "1", "0", 0, "B", "1 0"},
        {"1", "1", "1", "1", 0, "CC", "1 1"},
    };
    // The museum's keys found here and not yet used.
    Carry("keyring");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opened) + c.puzzleFinished + c.safeFinished + c.bagFinished +
                     std::to_string(c.items));
        SetState("ProfHauseOpened", c.opened);
        SetState("ProfPuzzleFinished", c.puzzleFinished);
        SetState("ProfHauseLetterShowed", c.puzzleFinished);
        SetState("ProfSafeFinished", c.safeFinished);
        SetState("ProfBagFinished", c.bagFinished);
        SetState("ProfHauseFinished", "0");
        CProfHause* house = OpenHouse(c.items);
        ASSERT_NE(house, nullptr);
        Texts();
        house->OnTimer();
        house->OnTimer();
        std::string bodies;
        for (const std::string& text : Texts())
            bodies += text.substr(text.size() - 4, 1);
        EXPECT_EQ(bodies, c.bodies);
        EXPECT_EQ(Key("ProfHauseOpened") + " " + Key("ProfHauseFinished"), c.keysAfter);
        CloseAll();
        Game().ResetScenarios();
    }
}

// With the list done, the words tell what is left as it is: a lock still
// shut, or open with its search left; and at the end, where the chapter
// map leads: to the museum with its keys, back to it once its door is open,
// on to the airfield once its story is told; and with the keys at hand past
// that door (the reception entered before the study), that they were not
// needed there.
TEST_F(ProfHause, TheWordsAtTheListsEndSayWhatIsLeftAndWhereTheMapLeads)
{
    const struct {
        const char* name;
        const char* safeOpened;
        const char* safeFinished;
        const char* bagOpened;
        const char* bagFinished;
        const char* carried;
        const char* doorOpened;
        const char* museumFinished;
        const char* said;
    } cases[] = {
        {"the safe shut", "0", "0", "0", "0", "keyring", "0", "0", "S"},
        {"the safe open, unsearched", "1", "0", "0", "0", "keyring", "0", "0", "s"},
        {"the bag shut", "1", "1", "0", "0", "keyring", "0", "0", "B"},
        {"the bag open, unsearched", "1", "1", "1", "0", "keyring", "0", "0", "b"},
        {"all done, the keys at hand", "1", "1", "1", "1", "keyring", "0", "0", "C"},
        {"all done, the keys used", "1", "1", "1", "1", "", "1", "0", "M"},
        {"all done, the door opened before the keys were found", "1", "1", "1", "1", "keyring", "1", "0", "m"},
        {"all done after the museum", "1", "1", "1", "1", "", "1", "1", "D"},
        {"all done after the museum, the keys at hand", "1", "1", "1", "1", "keyring", "1", "1", "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("ProfPuzzleFinished", "1");
        SetState("ProfHauseLetterShowed", "1");
        SetState("ProfSafeOpened", c.safeOpened);
        SetState("ProfSafeFinished", c.safeFinished);
        SetState("ProfBagOpened", c.bagOpened);
        SetState("ProfBagFinished", c.bagFinished);
        SetState("MuseumBackReceptionOpened", c.doorOpened);
        SetState("MuseumFinished", c.museumFinished);
        Game().ClearInventory();
        Carry(c.carried);
        CProfHause* house = OpenHouse(0);
        ASSERT_NE(house, nullptr);
        house->OnTimer();
        EXPECT_EQ(TakeBodies(), c.said);
        CloseAll();
        Game().ResetScenarios();
    }
}

// A table without the picture the house draws over its room leaves the
// room as it is, and says so once, not every frame.
TEST_F(ProfHause, WithoutItsPictureOverTheRoomTheGapIsLoggedOnce)
{
    ASSERT_NE(OpenHouse(1), nullptr);
    for (int frame = 0; frame < 3; ++frame)
        DrawWindows();
    EXPECT_EQ(LogCount("CProfHause: the scene table gives no special sprite to draw over the room"), 1u);
}

// The diary's last page says the back hall lies behind once its door is
// open, and whether the keys it speaks of opened it: they did when they
// are gone from the study and the bar.
TEST_F(ProfHause, TheDiarySaysWhetherTheKeysItSpeaksOfOpenedTheMuseumsDoor)
{
    const struct {
        const char* name;
        const char* doorOpened;
        bool keysPicked;
        bool keysCarried;
        const char* words;
    } cases[] = {
        {"the door shut", "0", false, false, "sc10001_diary_text"},
        {"the door opened by the keys", "1", true, false, "sc10001_diary_text_museum_entered"},
        {"the door opened, the keys still here", "1", false, false, "sc10001_diary_text_museum_entered_keys_unused"},
        {"the door opened, the keys carried", "1", true, true, "sc10001_diary_text_museum_entered_keys_unused"},
    };
    const std::string rows = "'keyring', '', 200, 20, 'disc', 0, 0, 1, 'moveInventory', '', '', 'disc', "
                             "'diary', '', 240, 20, 'disc', 0, 0, 1, 'show', 'big', 'sc10001_diary_text', '', ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("MuseumBackReceptionOpened", c.doorOpened);
        Game().ClearInventory();
        if (c.keysCarried)
            Carry("keyring");
        CProfHause* house = OpenHouse(0, rows);
        ASSERT_NE(house, nullptr);
        house->GetScenario()->FindItem("keyring", -1)->picked = c.keysPicked;
        // The words are chosen as the house opens on the scene the game holds.
        CloseAll();
        house = OpenHouse(0, rows);
        ASSERT_NE(house, nullptr);
        EXPECT_EQ(std::string(house->GetScenario()->FindItem("diary", -1)->dialogText.CStr()), c.words);
        CloseAll();
        Game().ResetScenarios();
    }
}

}  // namespace
