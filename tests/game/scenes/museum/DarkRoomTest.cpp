// The dark room on the scene kit: its story as a table over its keys (the
// crank first, all found, the opening, the come-back words, both objects
// back, the plate's story taken up, the puzzle solved, the level over), the lamp on and off and the
// cone it stamps (none over the inventory panel), the crank found only in
// the lamp's light, words and hints that lead to the lamp, only the lamp
// put away when the hunt ends, the boxes that take the objects back and
// then lead to the puzzle, a wrong item whose words follow its flight back,
// a click with nothing in hand, and what leaving deletes.

#include <string>
#include <utility>
#include <vector>

#include "core/sound/Sound.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/DarkRoom.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using TKeys = std::vector<std::pair<const char*, const char*>>;

const char* const kStoryKeys[] = {"DRShutterOpened",  "DRShutterOpenWait",    "DROpeningDlg",       "DRObjsOnPlace",
                                  "DRObjectsPutBack", "DRPuzleIsFinished",    "DRScenarioFinished", "DRComeBackDlg",
                                  "MuseumFinished",   "DarkRoomPlateCaption", "ProfHauseFinished"};
// The build plan's map, shown by itself or asked for by a click.
const std::string kPlanMap = "DisplayDialog{'scripts/item_map.lua',type='Build_plan'";
// The boxes of the two objects, 20 px square, and the puzzle's place.
const TPoint kArmBox(30, 30);
const TPoint kFigureBox(70, 30);
const TPoint kPuzzlePlace(120, 160);
const TPoint kCrank(104, 104);
// The cone, 20 px square (a size the device keeps in a larger surface),
// lights its left half to alpha 32 and its right half to 64.
constexpr int32_t kLight = 0x20;
constexpr int32_t kLesserLight = 0x40;
constexpr int32_t kDark = 230;

// The keys with those that say every room of the museum is done.
TKeys WithEveryRoomDone(TKeys keys)
{
    for (const TMuseumRoom& room : MuseumRooms())
        for (const char* key : room.doneKeys)
            if (key)
                keys.emplace_back(key, "1");
    return keys;
}

TKeys WithTheStudyDone(TKeys keys)
{
    keys.emplace_back("ProfHauseFinished", "1");
    return keys;
}

class DarkRoom : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/dark.png", 256, 640, 0xFF202020u);
        AddPicture("images/cone.png", 20, 20,
                   [](int x, int) { return uint32_t(x < 10 ? kLight : kLesserLight) << 24 | 0xFFFFFFu; });
        AddPicture("images/room.png", 256, 192, 0xFF806040u);
        AddPicture("images/after_light.png", 256, 192, 0xFF908070u);
        AddPicture("images/after_puzzle.png", 256, 192, 0xFFA09080u);
        AddPicture("images/sprites/case.png", 20, 20, 0xFF806040u);
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
        AddSound("audio/openredony.ogg");
        Run("gLog = '' "
            "function DisplayDialog(t) if t.swfSplashName then gLog = gLog .. 'movie:' .. t.swfSplashName .. ' ' end "
            "end "
            "function SwapToModal(s) gLog = gLog .. 'swap:' .. s .. ' ' end");
        SetKeys({});
    }

    void SetKeys(const TKeys& keys)
    {
        for (const char* key : kStoryKeys)
            SetState(key, "0");
        for (const TMuseumRoom& room : MuseumRooms())
            for (const char* key : room.doneKeys)
                if (key)
                    SetState(key, "0");
        for (const auto& [key, value] : keys)
            SetState(key, value);
    }

    // The room with its words, the boxes of the two objects, the puzzle's
    // place and, to find in the dark, the crank and the given count of
    // other things.
    CDarkRoom* Open(int otherThings = 0, bool withCrank = false)
    {
        std::string table =
            "scenarioID = 10009, bg_dark = 'images/dark.png', BGw = 256, BGh = 640, "
            "bg_light_cone = 'images/cone.png', bg_after_light = 'images/after_light.png', "
            "bg_after_puzzle = 'images/after_puzzle.png', sprites = { 'images/room.png', 0, 0, 0, 0 }, "
            "scenario_BgEffect_List = { 'openredony', 'audio/openredony.ogg' }, scenario_variables = { " +
            TextBoxVariable("noFlashlight", "N") + TextBoxVariable("noLampYet", "L") +
            TextBoxVariable("noLampInOpenCase", "C") + TextBoxVariable("comicswindowtekerotxt", "T") +
            TextBoxVariable("no_item_found_comics", "F") + TextBoxVariable("no_inv_item_selected", "I") +
            TextBoxVariable("no_correct_item_to_use", "W") + TextBoxVariable("need_obj_back_dlg", "B") +
            TextBoxVariable("need_arm_back_dlg", "a") + TextBoxVariable("need_staff_back_dlg", "s") +
            TextBoxVariable("set_objs_back_dlg", "b") + TextBoxVariable("comicsEndOfLevel", "E") +
            TextBoxVariable("comicsEndRoomsLeft", "R") + TextBoxVariable("comicsEndHouseLeft", "H") +
            TextBoxVariable("comicsEndRoomsLeftHouseLeft", "r") + TextBoxVariable("no_arm_found_comics", "A") +
            TextBoxVariable("no_staff_found_comics", "S") +
            "}, useable_place = { 100, 150, 140, 180, 'glint', 'open', '', '', 0 }, ItemList = { "
            "'ferrand_arm', '', 20, 20, 'case', 0, 10, 0, '', '', '', '', "
            "'ixtlacoyabot', '', 60, 20, 'case', 0, 10, 0, '', '', '', '', ";
        if (withCrank)
            table += "'tekero', '', 100, 100, 'disc', 0, 5, 1, '', '', '', '', ";
        for (int i = 1; i <= otherThings; ++i)
            table += "'disc" + std::to_string(i) + "', '', 200, 100, 'disc', 0, 5, 1, '', '', '', '', ";
        return OpenScene<CDarkRoom>("darkroomwindow", table + "}");
    }

    // What a tick (or a click) said and started: the words by their bodies,
    // "map" for the build plan's map, the movies and the swaps.
    std::string Said()
    {
        std::string said;
        for (const std::string& text : texts.texts)
            said += (text.starts_with(kPlanMap) ? std::string("map") : BodyOf(text)) + " ";
        texts.texts.clear();
        said += Global("gLog");
        Run("gLog = ''");
        return said.empty() ? said : said.substr(0, said.size() - 1);
    }

    std::string Tick(CDarkRoom* room)
    {
        room->OnTimer();
        return Said();
    }

    void Leave()
    {
        SceneKit::Leave();
        Game().ClearInventory();
        Game().SetSelectedInventoryIndex(-1);
    }
};

TEST_F(DarkRoom, ItsStoryFollowsItsKeys)
{
    const struct {
        const char* name;
        TKeys keys;
        int otherThings;
        std::vector<std::string> ticks;
        bool lit;
        TKeys after;
    } cases[] = {
        {"the crank found, a thing left", {{"DRShutterOpenWait", "1"}}, 1, {"", ""}, false, {{"DROpeningDlg", "0"}}},
        {"all found but the crank", {}, 0, {"", ""}, false, {{"DROpeningDlg", "0"}}},
        {"the crank and all found",
         {{"DRShutterOpenWait", "1"}},
         0,
         {"T", "", "", "map", "B", ""},
         true,
         {{"DROpeningDlg", "1"}, {"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}}},
        {"lit, the first time back", {{"DRShutterOpened", "1"}}, 0, {"map", "B", ""}, true, {{"DRComeBackDlg", "1"}}},
        {"both objects back, the puzzle waits",
         {{"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}, {"DRObjsOnPlace", "2"}, {"DRObjectsPutBack", "1"}},
         0,
         {"", ""},
         true,
         {{"DRScenarioFinished", "0"}}},
        {"both objects back, the game closed over the plate's story",
         {{"DRShutterOpened", "1"},
          {"DRComeBackDlg", "1"},
          {"DRObjsOnPlace", "2"},
          {"DRObjectsPutBack", "1"},
          {"DarkRoomPlateCaption", "2"}},
         0,
         {"movie:darkroomMovie1", "swap:scripts/darkroompuzzle.lua"},
         true,
         {}},
        {"the puzzle solved, every room of the museum done",
         WithTheStudyDone(WithEveryRoomDone({{"DRShutterOpened", "1"},
                                             {"DRComeBackDlg", "1"},
                                             {"DRObjsOnPlace", "2"},
                                             {"DRObjectsPutBack", "1"},
                                             {"DRPuzleIsFinished", "1"}})),
         0,
         {"movie:darkroomMovie2", "E", "movie:move_europe", ""},
         true,
         {{"DRScenarioFinished", "1"}, {"MuseumFinished", "1"}}},
        // The words that name the rooms left, or the study, lead to the
        // town's map: no flight follows them.
        {"the puzzle solved, rooms of the museum left",
         WithTheStudyDone({{"DRShutterOpened", "1"},
                           {"DRComeBackDlg", "1"},
                           {"DRObjsOnPlace", "2"},
                           {"DRObjectsPutBack", "1"},
                           {"DRPuzleIsFinished", "1"}}),
         0,
         {"movie:darkroomMovie2", "R", "", ""},
         true,
         {{"DRScenarioFinished", "1"}, {"MuseumFinished", "1"}}},
        {"the puzzle solved, every room done, the study's list undone",
         WithEveryRoomDone({{"DRShutterOpened", "1"},
                            {"DRComeBackDlg", "1"},
                            {"DRObjsOnPlace", "2"},
                            {"DRObjectsPutBack", "1"},
                            {"DRPuzleIsFinished", "1"}}),
         0,
         {"movie:darkroomMovie2", "H", "", ""},
         true,
         {{"DRScenarioFinished", "1"}, {"MuseumFinished", "1"}}},
        {"the puzzle solved, rooms of the museum and the study's list left",
         {{"DRShutterOpened", "1"},
          {"DRComeBackDlg", "1"},
          {"DRObjsOnPlace", "2"},
          {"DRObjectsPutBack", "1"},
          {"DRPuzleIsFinished", "1"}},
         0,
         {"movie:darkroomMovie2", "r", "", ""},
         true,
         {{"DRScenarioFinished", "1"}, {"MuseumFinished", "1"}}},
        {"the level over, a later visit",
         WithTheStudyDone(WithEveryRoomDone({{"DRShutterOpened", "1"},
                                             {"DRComeBackDlg", "1"},
                                             {"DRObjectsPutBack", "1"},
                                             {"DRPuzleIsFinished", "1"},
                                             {"DRScenarioFinished", "1"},
                                             {"MuseumFinished", "1"}})),
         0,
         {"movie:move_europe", ""},
         true,
         {}},
        {"the level over, a later visit with rooms left",
         WithTheStudyDone({{"DRShutterOpened", "1"},
                           {"DRComeBackDlg", "1"},
                           {"DRObjectsPutBack", "1"},
                           {"DRPuzleIsFinished", "1"},
                           {"DRScenarioFinished", "1"},
                           {"MuseumFinished", "1"}}),
         0,
         {"R", "", ""},
         true,
         {}},
        {"the level over, a later visit with the study's list left",
         WithEveryRoomDone({{"DRShutterOpened", "1"},
                            {"DRComeBackDlg", "1"},
                            {"DRObjectsPutBack", "1"},
                            {"DRPuzleIsFinished", "1"},
                            {"DRScenarioFinished", "1"},
                            {"MuseumFinished", "1"}}),
         0,
         {"H", "", ""},
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys(c.keys);
        Carry("zseblampa");
        Hold("zseblampa");
        CDarkRoom* room = Open(c.otherThings);
        ASSERT_NE(room, nullptr);
        std::vector<std::string> ticks;
        for (size_t i = 0; i < c.ticks.size(); ++i)
            ticks.push_back(Tick(room));
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(room->IsLit(), c.lit);
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(Key(key), value) << key;
        Leave();
    }
}

// The museum's story ends with the print whatever rooms are left, and its
// words name them: the end's own words only once every room is done.
TEST_F(DarkRoom, TheEndOfTheStoryNamesTheRoomsOfTheMuseumNotDone)
{
    const TKeys solved = {{"DRShutterOpened", "1"},
                          {"DRComeBackDlg", "1"},
                          {"DRObjectsPutBack", "1"},
                          {"DRScenarioFinished", "1"},
                          {"DRPuzleIsFinished", "1"}};
    const std::string rest = "DisplayDialog{'scripts/general_text_box.lua',body='R', arg1=";
    const struct {
        const char* name;
        TKeys keys;
        bool roomsLeft;
    } cases[] = {
        {"every room done", WithTheStudyDone(WithEveryRoomDone(solved)), false},
        {"the other rooms not done", WithTheStudyDone(solved), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys(c.keys);
        CDarkRoom* room = Open();
        ASSERT_NE(room, nullptr);
        room->OnTimer();
        ASSERT_EQ(texts.texts.size(), 1u);
        if (c.roomsLeft)
            EXPECT_EQ(texts.texts[0].substr(0, rest.size()), rest);
        else
            EXPECT_EQ(texts.texts[0], TextBoxDialog("E"));
        texts.texts.clear();
        EXPECT_EQ(Key("MuseumFinished"), "1");
        Leave();
    }
}

TEST_F(DarkRoom, ThePicturesFollowTheStory)
{
    const struct {
        TKeys keys;
        const char* picture;
    } cases[] = {
        {{{"DRShutterOpened", "1"}}, "images/room.png"},
        {{{"DRShutterOpened", "1"}, {"DRObjectsPutBack", "1"}}, "images/after_light.png"},
        {{{"DRShutterOpened", "1"}, {"DRObjectsPutBack", "1"}, {"DRScenarioFinished", "1"}}, "images/after_puzzle.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        SetKeys(c.keys);
        CDarkRoom* room = Open();
        ASSERT_NE(room, nullptr);
        const auto& sprites = room->GetScenario()->mLayeredSprites;
        ASSERT_FALSE(sprites.empty());
        EXPECT_EQ(std::string(sprites[0].sprite->GetTexture()->GetFileName().CStr()), c.picture);
        Leave();
    }
}

TEST_F(DarkRoom, TheLampLightsTheConeWhereThePointerGoesButNeverOverThePanel)
{
    Carry("zseblampa coin");
    CDarkRoom* room = Open(1);
    ASSERT_NE(room, nullptr);
    const DarkFilter& filter = room->Filter();
    EXPECT_EQ(filter.AlphaAt(TPoint(50, 50)), kDark);

    // Nothing in hand: the lamp is off and says so, once a visit.
    room->OnMouseMove(TPoint(50, 50));
    EXPECT_EQ(Tick(room), "N");
    EXPECT_FALSE(room->IsLampOn());
    EXPECT_EQ(filter.AlphaAt(TPoint(50, 50)), kDark);
    EXPECT_EQ(Tick(room), "");

    // The lamp in hand lights the cone where the pointer goes, and is not
    // drawn in hand.
    Hold("zseblampa");
    room->OnMouseMove(TPoint(60, 60));
    EXPECT_EQ(Tick(room), "");
    EXPECT_TRUE(room->IsLampOn());
    EXPECT_TRUE(Game().GetSelectedInventoryItem()->notHeld);
    EXPECT_EQ(filter.AlphaAt(TPoint(60, 60)), kLesserLight);
    EXPECT_EQ(filter.AlphaAt(TPoint(52, 52)), kLight);
    EXPECT_EQ(filter.AlphaAt(TPoint(50, 50)), kLight);
    EXPECT_EQ(filter.AlphaAt(TPoint(69, 69)), kLesserLight);
    EXPECT_EQ(filter.AlphaAt(TPoint(49, 49)), kDark);

    // Another item taken straight from the lamp keeps the light on.
    Hold("coin");
    room->OnMouseMove(TPoint(100, 100));
    room->OnTimer();
    EXPECT_TRUE(room->IsLampOn());
    EXPECT_EQ(filter.AlphaAt(TPoint(60, 60)), kDark);
    EXPECT_EQ(filter.AlphaAt(TPoint(100, 100)), kLesserLight);

    // Over the panel the cone is dark, and the last one is dark again.
    room->OnMouseMove(TPoint(100, 500));
    room->OnTimer();
    EXPECT_EQ(filter.AlphaAt(TPoint(100, 500)), kDark);
    EXPECT_EQ(filter.AlphaAt(TPoint(100, 100)), kDark);

    // With nothing in hand the lamp is off and the filter keeps its last
    // cone.
    room->OnMouseMove(TPoint(150, 150));
    room->OnTimer();
    Game().SetSelectedInventoryIndex(-1);
    room->OnMouseMove(TPoint(200, 200));
    EXPECT_EQ(Tick(room), "");
    EXPECT_FALSE(room->IsLampOn());
    EXPECT_EQ(filter.AlphaAt(TPoint(145, 145)), kLight);
    EXPECT_EQ(filter.AlphaAt(TPoint(200, 200)), kDark);
}

TEST_F(DarkRoom, OnlyTheLampsLightFindsTheCrank)
{
    Carry("zseblampa");
    CDarkRoom* room = Open(1, true);
    ASSERT_NE(room, nullptr);
    room->OnTimer();
    DrawWindows();
    room->OnMouseUp(kCrank);
    EXPECT_FALSE(room->GetScenario()->FindItem("tekero", -1)->picked);
    EXPECT_EQ(Key("DRShutterOpenWait"), "0");
    Hold("zseblampa");
    room->OnTimer();
    room->OnMouseUp(kCrank);
    EXPECT_TRUE(room->GetScenario()->FindItem("tekero", -1)->picked);
    EXPECT_EQ(Key("DRShutterOpenWait"), "1");
}

// Without the lamp the words say where it lies (behind the statue case's
// pane, or in the case with its pane out), as the room opens and at each
// click in the dark, which gives back whatever is in hand; a hint
// points at a thing to find only while the lamp in hand can find it, and
// else shows the help.
TEST_F(DarkRoom, WithoutTheLampInHandTheWordsAndTheHintLeadToIt)
{
    const struct {
        const char* carried;
        const char* held;
        const char* paneOut;
        const char* words;
        bool hintsAtThings;
    } cases[] = {
        {"", "", "0", "L", false},
        {"", "", "1", "C", false},
        {"zseblampa", "", "0", "N", false},
        {"zseblampa coin", "coin", "1", "N", false},
        {"zseblampa", "zseblampa", "0", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + " / " + c.held + " / pane out " + c.paneOut);
        SetKeys({{"FerrandArmGlassOpened", c.paneOut}});
        Carry(c.carried);
        Hold(c.held);
        CDarkRoom* room = Open(1, true);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(Tick(room), c.words);
        EXPECT_EQ(room->GetScenario()->mItemHuntActive, c.hintsAtThings);
        for (int click = 0; click < 2; ++click) {
            room->OnMouseUp(TPoint(150, 300));
            EXPECT_EQ(Said(), c.words) << "click " << click;
        }
        EXPECT_EQ(Game().GetSelectedInventoryItem() != nullptr, c.hintsAtThings);
        Leave();
    }
    // Lit, nothing is left to find.
    SetKeys({{"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}});
    CDarkRoom* room = Open();
    ASSERT_NE(room, nullptr);
    room->OnTimer();
    EXPECT_FALSE(room->GetScenario()->mItemHuntActive);
}

// Back in the room after its hunt in the dark is over (the game closed on
// the crank's words, the lamp put away), the shutter goes up without a word
// of the lamp.
TEST_F(DarkRoom, AHuntOverInTheDarkWantsNoLamp)
{
    SetKeys({{"DRShutterOpenWait", "1"}, {"DROpeningDlg", "1"}});
    Carry("");
    CDarkRoom* room = Open();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(Tick(room), "");
    EXPECT_TRUE(room->IsLit());
}

TEST_F(DarkRoom, TheEndOfTheHuntPutsAwayTheLampAndNothingElse)
{
    for (const char* held : {"zseblampa", "ferrand_arm", ""}) {
        SCOPED_TRACE(held);
        SetKeys({{"DRShutterOpenWait", "1"}});
        Carry("zseblampa ferrand_arm");
        Hold(held);
        CDarkRoom* room = Open();
        ASSERT_NE(room, nullptr);
        room->OnTimer();
        EXPECT_EQ(Inventory(), "ferrand_arm");
        EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
        Leave();
    }
}

TEST_F(DarkRoom, TheBoxesTakeTheirObjectsAndThenLeadToThePuzzle)
{
    SetKeys({{"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}});
    Carry("ferrand_arm ixtlacoyabot buildplan");
    CDarkRoom* room = Open();
    ASSERT_NE(room, nullptr);
    CGameScenario* scenario = room->GetScenario();
    Hold("ferrand_arm");
    EXPECT_EQ(Tick(room), "");
    // Carried, the arm looks as it does in its box.
    EXPECT_EQ(Game().GetSelectedInventoryItem()->heldSprite, scenario->FindItem("ferrand_arm", 10)->sceneSprite);
    room->OnMouseUp(kArmBox);
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(Key("DRObjsOnPlace"), "1");
    EXPECT_EQ(Inventory(), "ixtlacoyabot buildplan");
    // The place leads nowhere while an object is missing.
    room->OnMouseUp(kPuzzlePlace);
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(Tick(room), "");

    Hold("ixtlacoyabot");
    room->OnMouseUp(kFigureBox);
    EXPECT_EQ(Said(), "movie:darkroomMovie1");
    EXPECT_EQ(Key("DRObjsOnPlace"), "2");
    EXPECT_EQ(Key("DRObjectsPutBack"), "1");
    EXPECT_EQ(Inventory(), "");
    EXPECT_EQ(std::string(scenario->mLayeredSprites[0].sprite->GetTexture()->GetFileName().CStr()),
              "images/after_light.png");
    EXPECT_EQ(Tick(room), "swap:scripts/darkroompuzzle.lua");
    EXPECT_EQ(Tick(room), "");
    room->OnMouseUp(kPuzzlePlace);
    EXPECT_EQ(Said(), "swap:scripts/darkroompuzzle.lua");
}

TEST_F(DarkRoom, AWrongItemFliesBackAndItsWordsFollowTheFlight)
{
    SetOverlay(true);
    SetKeys({{"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}});
    Carry("ferrand_arm ixtlacoyabot");
    Hold("ixtlacoyabot");
    CDarkRoom* room = Open();
    ASSERT_NE(room, nullptr);
    room->OnMouseUp(kArmBox);
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
    EXPECT_EQ(Inventory(), "ferrand_arm ixtlacoyabot");
    SetFlight(true);
    EXPECT_EQ(Tick(room), "");
    SetFlight(false);
    EXPECT_EQ(Tick(room), "W");
    EXPECT_EQ(Tick(room), "");
    EXPECT_EQ(Key("DRObjsOnPlace"), "0");
}

// The stand's staff carried, the words say to take it in hand; not carried
// (the arm is no help), they say where it lies.
// The words name only the objects still elsewhere: both ("F"), the arm
// ("A") or the staff ("S"), never one the player carries.
TEST_F(DarkRoom, AClickOnABoxWithNothingInHandSaysWhatIsMissing)
{
    const struct {
        const char* carried;
        TPoint box;
        const char* click;
        const char* nextTick;
    } cases[] = {
        {"ixtlacoyabot buildplan", kFigureBox, "I", "map"},
        {"ferrand_arm buildplan", kFigureBox, "S", ""},
        {"ixtlacoyabot buildplan", kArmBox, "A", ""},
        {"buildplan", kFigureBox, "F", ""},
        {"buildplan", kArmBox, "F", ""},
        {"", kFigureBox, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + (c.box == kArmBox ? " on the arm's box" : " on the staff's box"));
        SetKeys({{"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}});
        Carry(c.carried);
        CDarkRoom* room = Open();
        ASSERT_NE(room, nullptr);
        room->OnMouseUp(c.box);
        EXPECT_EQ(Said(), c.click);
        EXPECT_EQ(Tick(room), c.nextTick);
        Leave();
    }
}

// The first words lit name what is still to bring back by what is carried:
// both objects, the arm, the staff, or nothing when both are in hand.
TEST_F(DarkRoom, TheComeBackWordsAskOnlyForWhatIsNotCarried)
{
    const struct {
        const char* carried;
        const char* said;
    } cases[] = {
        {"buildplan", "B"},
        {"ixtlacoyabot buildplan", "a"},
        {"ferrand_arm buildplan", "s"},
        {"ferrand_arm ixtlacoyabot buildplan", "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried);
        SetKeys({{"DRShutterOpened", "1"}});
        Carry(c.carried);
        CDarkRoom* room = Open();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(Tick(room), "map");
        EXPECT_EQ(Tick(room), c.said);
        Leave();
    }
}

TEST_F(DarkRoom, LeavingDeletesTheSceneOnceThePuzzleIsSolved)
{
    for (const char* solved : {"0", "1"}) {
        SCOPED_TRACE(solved);
        SetKeys({{"DRPuzleIsFinished", solved}});
        EXPECT_EQ(ScenarioGoesWithTheWindow(10009, false, [&] { return Open() != nullptr; }),
                  std::string(solved) == "1");
    }
}

}  // namespace
