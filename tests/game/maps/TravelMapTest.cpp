// The travel map: its layouts by chapter, the museum's rooms by their fixed
// areas with their doors and descriptions, the dark room behind the
// library's door, the village's hotel area, the temples' places into their
// halls and the camp's, the clicks that never switch to a screen without a
// script or switch twice, and the words of a place a click does not enter.

#include <memory>
#include <string>
#include <vector>

#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/maps/MapsWnd.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

// The village's and the temples' windows, clear of the museum's areas and
// of the hotel's; "hotel" itself lies outside its area.
const char* const kPlaces = "Window{ name = 'halasz', x = 20, y = 300, w = 60, h = 60 },"
                            "Window{ name = 'raktar', x = 100, y = 300, w = 60, h = 60 },"
                            "Window{ name = 'kereskedo', x = 20, y = 380, w = 60, h = 60 },"
                            "Window{ name = 'hotel', x = 660, y = 400, w = 50, h = 50 },"
                            "Window{ name = 't1', x = 200, y = 20, w = 60, h = 40 },"
                            "Window{ name = 't2', x = 270, y = 20, w = 60, h = 40 },"
                            "Window{ name = 't3', x = 340, y = 20, w = 60, h = 40 },"
                            "Window{ name = 't4', x = 410, y = 20, w = 60, h = 40 },"
                            "Window{ name = 'fotemplom', x = 480, y = 20, w = 60, h = 40 },"
                            "Window{ name = 'camp', x = 550, y = 20, w = 60, h = 40 },";

class TravelMap : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(720, 480,
                  {{"map_left_items", "Items"},
                   {"map_left_boxes", "Boxes"},
                   {"maps_not_entered", "Not visited"},
                   {"map01_ixtlacoya_title", "Ixtlacoya room"},
                   {"map01_storage_room_title", "Storage"},
                   {"map01_bibliotheque_title", "Library"},
                   {"map01_back_hall_title", "Back hall"},
                   {"map01_back_hall_door", "Door locked"},
                   {"map01_back_hall_passed", "Passed"},
                   {"map01_ferrand_title", "Ferrand"},
                   {"map01_ferrand_case", "Case shut"},
                   {"map01_ferrand_case_ready", "Case glows"},
                   {"map01_ferrand_case_cut", "Pane out"},
                   {"map01_library_bag", "Bag first"},
                   {"map01_library_scale", "Scale waits"},
                   {"map01_darkroom_print", "Print to mend"},
                   {"map01_beyond_reception", "Beyond the reception"},
                   {"map01_reception_door", "Door on"},
                   {"map01_ixtlacoya_stone", "Stone"},
                   {"map01_reception_title", "Reception"},
                   {"map01_reception_locked", "Behind the door"},
                   {"map01_unknown_room_title", "Unknown"},
                   {"map01_unknown_room", "No door"},
                   {"map01_hidden_room_shut", "Shut door"},
                   {"map01_darkroom_title", "Dark room"},
                   {"map01_darkroom_lamp", "Lamp in the show room"},
                   {"map_village_title", "Village"},
                   {"map_temples_title", "Temples"},
                   {"map_places_done", "Places done"},
                   {"map_place_done", "Done"},
                   {"map_storehouse_title", "Storehouse"},
                   {"map_landing_stage_title", "Landing"},
                   {"map_note_launch_lodging", "Lodging first"},
                   {"map_note_launch_ready", "Launch whole"},
                   {"map_note_hall", "Hall to search"},
                   {"map_earth_temple_title", "Earth"},
                   {"map_note_engine", "Engine to wire"},
                   {"map_note_door_shut", "Door shut"},
                   {"map_note_altar", "Altar shut"}});
        const char* const rooms[] = {"ixtlacoyapic", "storagepic",    "chamberpic",
                                     "ferrandpic",   "bibliothecpic", "darkroompic"};
        for (int i = 0; i < 6; ++i)
            AddPicture(std::string("images/backgrounds/maps/museum/") + rooms[i] + ".png", 30 + i, 20, 0xFF806040);
        AddPicture("images/backgrounds/maps/museum/backhallpic.png", 40, 20, 0xFF806040);
        AddPicture("images/backgrounds/maps/museum/receptionpic.png", 41, 20, 0xFF806040);
        AddPicture("images/backgrounds/maps/museum/unknownroompic.png", 42, 20, 0xFF806040);
        for (const char* kind : {"ajto01", "ajto02", "ajto03"}) {
            AddAnimation(std::string(kind) + "nyit", 6, [](int frame) { return 0xFF20A040 + 0x2000u * frame; });
            AddAnimation(std::string(kind) + "zar", 6, [](int frame) { return 0xFFA04020 + 0x20u * frame; });
        }
        Run("function SwapToModal( f ) gSwaps = ( gSwaps or '' ) .. f .. ';' end");
        Run("function DisplayDialog( t ) gDialogs = ( gDialogs or '' ) .. t.body .. ';' end");
        // The player has gone through the reception's double door: the plan's
        // rooms are open.
        SetState("MuseumBackFinished", "1");
    }

    CMapsWnd* MakeMap(const char* chapter, const std::string& extra = kPlaces)
    {
        SetState("ChapterID", chapter);
        Run("Window{ name = 'Mapholder', x = 0, y = 0, w = 720, h = 480,"
            "  Text{ name = 'MapDescriptionHead', x = 20, y = 100, w = 300, h = 24,"
            "        font = { '__DEFAULT', 16, { 1, 1, 1, 1 } } },"
            "  Text{ name = 'MapDescription', x = 20, y = 130, w = 360, h = 24,"
            "        font = { '__DEFAULT', 14, { 1, 1, 1, 1 } } },"
            "  Bitmap{ name = 'DYNKEP', x = 20, y = 170, w = 10, h = 10 }," +
            extra + "  MapsWnd{ name = 'map', x = 0, y = 0, w = 720, h = 480 } }()");
        return Find<CMapsWnd>("map");
    }

    void CloseMap()
    {
        CloseAll();
        Run("gSwaps = nil; gDialogs = nil");
    }

    std::string TextOf(const char* name) { return Find<TText>(name) ? Find<TText>(name)->GetText().CStr() : "?"; }

    // A scene the player has been in, with key items left and found, and
    // boxes still waiting for their things.
    void AddVisitedScene(int32_t id, int32_t left, int32_t found, int32_t boxes = 0)
    {
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = id;
        for (int32_t item = 0; item < left + found; ++item) {
            scenario->mItems.push_back(std::make_unique<CGameItem>());
            scenario->mItems.back()->state = 3;
            scenario->mItems.back()->picked = item >= left;
        }
        for (int32_t box = 0; box < boxes; ++box) {
            scenario->mItems.push_back(std::make_unique<CGameItem>());
            scenario->mItems.back()->state = CGameItem::kStateBox;
            scenario->mItems.back()->notListed = true;
            scenario->mBoxItems.push_back(scenario->mItems.back().get());
        }
        Game().AddScenario(std::move(scenario));
    }
};

// The village's and the temples' seals over the places done.
const char* const kSeals = "Window{ name = 'raktar_done', w = 1, h = 1 },"
                           "Window{ name = 'hotel_done', w = 1, h = 1 },"
                           "Window{ name = 't1_done', w = 1, h = 1 },"
                           "Window{ name = 'camp_done', w = 1, h = 1 },";

TEST_F(TravelMap, TheChapterChoosesTheLayout)
{
    struct TCase {
        const char* chapter;
        const char* swaps;  // after a click on a museum room, a village and a temple place
        bool villageShown;
        bool templesShown;
        bool doors;
    };
    const TCase cases[] = {
        {"", "scripts/ixtlacoya.lua;", true, true, true},
        {"0", "scripts/ixtlacoya.lua;", true, true, true},
        {"1", "nil", true, true, false},
        {"2", "scripts/landing_stage.lua;", false, true, false},
        {"3", "scripts/earth_temple_door.lua;", true, false, false},
    };
    for (const TCase& test : cases) {
        CMapsWnd* map = MakeMap(test.chapter);
        ASSERT_NE(map, nullptr) << test.chapter;
        EXPECT_EQ(Shown("halasz"), test.villageShown) << test.chapter;
        EXPECT_EQ(Shown("t1"), test.templesShown) << test.chapter;
        EXPECT_EQ(map->GetDoorSprite(CMapsWnd::kIxtlacoya, false) != nullptr, test.doors) << test.chapter;
        for (const TPoint& point : {TPoint(450, 300), TPoint(50, 330), TPoint(230, 40)})
            Click(point.x, point.y);
        EXPECT_EQ(Global("gSwaps"), test.swaps) << test.chapter;
        CloseMap();
    }
}

TEST_F(TravelMap, MuseumRoomsAreFoundByExactPoints)
{
    struct TCase {
        TPoint point;
        int32_t screen;
    };
    const TCase cases[] = {{{507, 332}, 10005}, {{508, 332}, 10007}, {{507, 333}, -1}};
    for (const TCase& test : cases) {
        MakeMap("0");
        Game().ResetScenarios();
        Click(test.point.x, test.point.y);
        EXPECT_EQ(Game().GetActualScreen(), test.screen) << test.point.x << "," << test.point.y;
        CloseMap();
    }
}

TEST_F(TravelMap, TheDarkRoomTakesPartOnlyOnceTheLibraryDoorIsOpen)
{
    struct TCase {
        bool hiddenIn;
        const char* doorOpened;
        bool hidden;
    };
    const TCase cases[] = {{true, "0", true}, {true, "1", false}, {true, "", false}, {false, "1", true}};
    for (const TCase& test : cases) {
        const std::string label = std::string(test.hiddenIn ? "HiddenIn " : "") + test.doorOpened;
        SetState("MuseumBibDoorOpened", test.doorOpened);
        Game().ResetScenarios();
        CMapsWnd* map = MakeMap("0", test.hiddenIn ? "Window{ name = 'HiddenIn', w = 1, h = 1 }," : "");
        Idle(16);
        EXPECT_EQ(map->IsDarkRoomHidden(), test.hidden) << label;
        Move(420, 450);
        EXPECT_EQ(map->GetOpenDoor(), test.hidden ? 0 : 6) << label;
        EXPECT_EQ(Find<TImage>("DYNKEP")->GetWidth(), test.hidden ? 42 : 35) << label;
        Click(420, 450);
        EXPECT_EQ(Global("gSwaps"), test.hidden ? "nil" : "scripts/darkroom.lua;") << label;
        CloseMap();
    }
}

TEST_F(TravelMap, DoorsOpenUnderThePointerAndCloseBehindIt)
{
    CMapsWnd* map = MakeMap("0");
    const TAnimatedSpritePtr& ixtlacoyaClose = map->GetDoorSprite(CMapsWnd::kIxtlacoya, false);
    const TAnimatedSpritePtr& storageClose = map->GetDoorSprite(CMapsWnd::kStorage, false);
    ASSERT_TRUE(ixtlacoyaClose && storageClose);
    EXPECT_EQ(ixtlacoyaClose->GetCurrentFrame(), 5);
    EXPECT_EQ(map->GetDoorSprite(CMapsWnd::kIxtlacoya, true)->GetCurrentFrame(), 0);
    // Door places: a corner plus half the frame, or fixed.
    EXPECT_EQ(ixtlacoyaClose->spec.transform.m[2][0], 453.0f);
    EXPECT_EQ(ixtlacoyaClose->spec.transform.m[2][1], 298.0f);
    EXPECT_EQ(map->GetDoorSprite(CMapsWnd::kFerrand, true)->spec.transform.m[2][0], 463.0f);
    EXPECT_EQ(map->GetDoorSprite(CMapsWnd::kDarkRoom, false)->spec.transform.m[2][0], 476.0f);

    Move(450, 300);
    EXPECT_EQ(map->GetOpenDoor(), 1);
    const TAnimatedSpritePtr& ixtlacoyaOpen = map->GetDoorSprite(CMapsWnd::kIxtlacoya, true);
    EXPECT_TRUE(ixtlacoyaOpen->IsPlaying(0));
    // The door opens once as the pointer comes in, not again at each move
    // inside the room.
    ixtlacoyaOpen->SetCurrentFrame(3);
    Move(455, 302);
    EXPECT_EQ(ixtlacoyaOpen->GetCurrentFrame(), 3);
    // Straight into the next room: its door opens, the last one's close
    // animation does not play.
    Move(520, 300);
    EXPECT_EQ(map->GetOpenDoor(), 2);
    EXPECT_FALSE(ixtlacoyaClose->IsPlaying(0));
    EXPECT_EQ(ixtlacoyaClose->GetCurrentFrame(), 5);
    Move(10, 10);
    EXPECT_EQ(map->GetOpenDoor(), 0);
    EXPECT_TRUE(storageClose->IsPlaying(0));
    EXPECT_FALSE(ixtlacoyaClose->IsPlaying(0));
}

TEST_F(TravelMap, TheDescriptionCountsWhatIsLeftWithoutTouchingTheHintMeter)
{
    // Two key items, two reserves drawn into the list, one left in its
    // pool, a put-away item and two box items; which are found and filled.
    struct TCase {
        const char* name;
        bool keyFound[2];
        bool reservesFound[2];
        int32_t boxesFilled;
        bool broughtBack;
        const char* text;
    };
    const TCase cases[] = {
        {"nothing found", {false, false}, {false, false}, 0, false, "Items: <b>4</b><br>Boxes: <b>2</b>"},
        {"the reserves first", {false, false}, {true, true}, 0, false, "Items: <b>2</b><br>Boxes: <b>2</b>"},
        // The boxes' things are carried or found elsewhere: none is to be
        // found here.
        {"every item, boxes open", {true, true}, {true, true}, 0, false, "Boxes: <b>2</b>"},
        {"one box filled", {true, false}, {true, true}, 1, false, "Items: <b>1</b><br>Boxes: <b>1</b>"},
        {"all done", {true, true}, {true, true}, 2, false, "Items: <b>0</b>"},
        {"the put-away item brought back", {true, true}, {true, true}, 2, true, "Items: <b>1</b>"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        Game().ResetScenarios();
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = 10005;
        // The counters as the game keeps them: the reserves' flights count
        // among the key items' too.
        const auto add = [&](int32_t state, bool listed, bool found) {
            auto item = std::make_unique<CGameItem>();
            item->state = state;
            item->notListed = !listed;
            item->picked = found;
            scenario->mHuntTotal += listed;
            scenario->mHuntLoaded += listed && state >= 3 && state != CGameItem::kStateBox;
            scenario->mFoundCount += found;
            scenario->mSavedCounter += found && state >= 1 && state <= 9;
            if (state == CGameItem::kStateBox && !found)
                scenario->mBoxItems.push_back(item.get());
            scenario->mItems.push_back(std::move(item));
        };
        for (bool found : test.keyFound)
            add(3, true, found);
        for (bool found : test.reservesFound)
            add(1, true, found);
        add(2, false, false);
        add(test.broughtBack ? 3 : CGameItem::kStateUnlisted, test.broughtBack, false);
        for (int32_t box = 0; box < 2; ++box)
            add(CGameItem::kStateBox, false, box < test.boxesFilled);
        scenario->mHuntLoaded -= test.broughtBack;
        scenario->mBoxItemCount = 2;
        scenario->mBoxItemsUsed = test.boxesFilled;
        Game().AddScenario(std::move(scenario));
        Game().SetHintCharge(10.0f);
        MakeMap("0");
        Move(450, 300);
        EXPECT_EQ(TextOf("MapDescriptionHead"), "Ixtlacoya room");
        EXPECT_EQ(TextOf("MapDescription"), test.text);
        EXPECT_EQ(Game().GetHintCharge(), 10.0f);
        CloseMap();
    }

    Game().ResetScenarios();
    MakeMap("0");
    Move(520, 300);
    EXPECT_EQ(TextOf("MapDescriptionHead"), "Storage");
    EXPECT_EQ(TextOf("MapDescription"), "Not visited");
}

// The dark room, once its door is open, says where its lamp lies until the
// lamp is carried or the shutter is up.
TEST_F(TravelMap, TheDarkRoomsCardSaysWhereItsLampLies)
{
    struct TCase {
        bool lampCarried;
        const char* shutterOpened;
        bool note;
    };
    const TCase cases[] = {{false, "0", true}, {true, "0", false}, {false, "1", false}};
    SetState("MuseumBibDoorOpened", "1");
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.lampCarried ? "carried " : "") + test.shutterOpened);
        Game().ClearInventory();
        if (test.lampCarried)
            Game().AddInventoryItem("darkroom/zseblampa", "zseblampa", "", "", nullptr);
        SetState("DRShutterOpened", test.shutterOpened);
        MakeMap("0", "Window{ name = 'HiddenIn', w = 1, h = 1 },");
        Idle(16);
        Move(420, 450);
        EXPECT_EQ(TextOf("MapDescriptionHead"), "Dark room");
        EXPECT_EQ(TextOf("MapDescription"), test.note ? "Not visited<br>Lamp in the show room" : "Not visited");
        CloseMap();
    }
}

TEST_F(TravelMap, TheDescriptionAndThePictureFollowThePointerAndAreEmptyOffEveryRoom)
{
    SetState("MuseumBibDoorOpened", "0");
    MakeMap("0", "Window{ name = 'HiddenIn', w = 1, h = 1 },");
    Idle(16);
    // Off the plan, and between two rooms: the room's picture goes with its
    // card.
    for (const TPoint& away : {TPoint(10, 10), TPoint(480, 342)}) {
        Move(520, 300);
        EXPECT_EQ(TextOf("MapDescriptionHead"), "Storage");
        EXPECT_TRUE(Find<TImage>("DYNKEP")->HasImage());
        Move(away.x, away.y);
        EXPECT_EQ(TextOf("MapDescriptionHead"), "") << away.x << "," << away.y;
        EXPECT_EQ(TextOf("MapDescription"), "") << away.x << "," << away.y;
        EXPECT_FALSE(Find<TImage>("DYNKEP")->HasImage()) << away.x << "," << away.y;
    }
}

// Every room of the plan shows its name, its picture and what is left there
// under the pointer: a room whose scene is gone with its end is done, one
// seen before a resume counts from the saved game, with the finds it keeps
// put away until a key brings them back among them, and one with nothing
// left to find names the work it still holds; the back hall's door is
// locked until the player has been through it, and then the hall, where
// nothing is hidden, is done. The back hall and the reception, on the way
// in, are entered from the plan while they hold work, the reception once
// the back hall's door is open and until its own double door is gone
// through; before that no room opens, and each card says the way lies
// through the reception. The dark room is not entered while no known door
// leads to it.
TEST_F(TravelMap, EveryRoomOfThePlanShowsItsNameItsPictureAndWhatIsLeft)
{
    struct TCase {
        const char* name;
        // MuseumBibFinished, MuseumBackFinished, MuseumBibDoorOpened,
        // MuseumBackReceptionOpened, MuseumBackReceptionFinished: '1' set
        const char* keys;
        // The scene seen before a resume, with the items left (its others
        // found); 0 for none.
        int32_t recorded;
        int32_t left;
        TPoint point;
        const char* head;
        const char* body;
        int32_t picture;
        const char* swaps;
        // Keys of the rooms' own works, set to "1" for the case alone.
        std::vector<const char*> works = {};
    };
    const TCase cases[] = {
        {"the library done", "11100", 0, 0, {550, 420}, "Library", "Done", 34, "scripts/museumbibiliothec.lua;"},
        {"the library before a resume",
         "01000",
         10008,
         2,
         {550, 420},
         "Library",
         "Items: <b>2</b>",
         34,
         "scripts/museumbibiliothec.lua;"},
        {"the library never entered",
         "01000",
         0,
         0,
         {550, 420},
         "Library",
         "Not visited",
         34,
         "scripts/museumbibiliothec.lua;"},
        {"the library before the reception's door",
         "00011",
         10008,
         2,
         {550, 420},
         "Library",
         "Beyond the reception",
         34,
         "nil"},
        {"the library searched, the bag not",
         "01000",
         10008,
         0,
         {550, 420},
         "Library",
         "Bag first",
         34,
         "scripts/museumbibiliothec.lua;",
         {"MuseumBibAllObjFound"}},
        {"the library searched, the scale's things named since",
         "01000",
         10008,
         0,
         {550, 420},
         "Library",
         "Items: <b>8</b>",
         34,
         "scripts/museumbibiliothec.lua;",
         {"MuseumBibAllObjFound", "MuseumScaleInfoPicked"}},
        {"the library searched twice, the scale not balanced",
         "01000",
         10008,
         0,
         {550, 420},
         "Library",
         "Scale waits",
         34,
         "scripts/museumbibiliothec.lua;",
         {"MuseumBibAllObjFound", "MuseumScaleInfoPicked", "MuseumBibSecondRound"}},
        {"the back hall, its door locked",
         "00000",
         0,
         0,
         {400, 200},
         "Back hall",
         "Door locked",
         40,
         "scripts/museumback.lua;"},
        {"the back hall, its door opened", "00010", 10002, 0, {400, 200}, "Back hall", "Passed", 40, "nil"},
        {"the back hall passed", "01111", 0, 0, {400, 200}, "Back hall", "Passed", 40, "nil"},
        {"the reception behind the locked door", "00000", 0, 0, {350, 400}, "Reception", "Behind the door", 41, "nil"},
        {"the reception searched, its double door not gone through",
         "00011",
         10003,
         0,
         {350, 400},
         "Reception",
         "Door on",
         41,
         "scripts/museumbackreception.lua;"},
        {"the reception passed, searched", "01111", 0, 0, {350, 400}, "Reception", "Done", 41, "nil"},
        {"the reception on the first visit, things left",
         "00010",
         10003,
         3,
         {350, 400},
         "Reception",
         "Items: <b>3</b>",
         41,
         "scripts/museumbackreception.lua;"},
        {"Mr Ferrand's room searched, its case shut",
         "01000",
         10004,
         0,
         {450, 390},
         "Ferrand",
         "Case shut",
         33,
         "scripts/ferrandshow.lua;"},
        {"Mr Ferrand's room searched, the arm's way shown since",
         "01000",
         10004,
         0,
         {450, 390},
         "Ferrand",
         "Items: <b>2</b>",
         33,
         "scripts/ferrandshow.lua;",
         {"EnableFerrandArm"}},
        {"Mr Ferrand's tools found",
         "01000",
         10004,
         0,
         {450, 390},
         "Ferrand",
         "Case glows",
         33,
         "scripts/ferrandshow.lua;",
         {"EnableFerrandArm", "FerrandSecondDlg"}},
        {"Mr Ferrand's pane out",
         "01000",
         10004,
         0,
         {450, 390},
         "Ferrand",
         "Pane out",
         33,
         "scripts/ferrandshow.lua;",
         {"EnableFerrandArm", "FerrandSecondDlg", "FerrandArmGlassOpened"}},
        {"the Ixtlacoya room searched, its stone unplayed",
         "01000",
         10005,
         0,
         {450, 300},
         "Ixtlacoya room",
         "Stone",
         30,
         "scripts/ixtlacoya.lua;"},
        {"the dark room searched, its print unmended",
         "01100",
         10009,
         0,
         {450, 452},
         "Dark room",
         "Print to mend",
         35,
         "scripts/darkroom.lua;",
         {"DRShutterOpened", "DRObjectsPutBack"}},
        {"the dark room behind a shut door", "01000", 0, 0, {420, 450}, "Unknown", "No door", 42, "nil"},
    };
    const char* const works[] = {"MuseumBibAllObjFound", "MuseumScaleInfoPicked", "MuseumBibSecondRound",
                                 "EnableFerrandArm",     "FerrandSecondDlg",      "FerrandArmGlassOpened",
                                 "DRShutterOpened",      "DRObjectsPutBack"};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        const char* const keys[] = {"MuseumBibFinished", "MuseumBackFinished", "MuseumBibDoorOpened",
                                    "MuseumBackReceptionOpened", "MuseumBackReceptionFinished"};
        for (int key = 0; key < 5; ++key)
            SetState(keys[key], test.keys[key] == '1' ? "1" : "0");
        for (const char* work : works)
            SetState(work, "0");
        for (const char* work : test.works)
            SetState(work, "1");
        // Both show rooms searched; neither the statue's arm freed nor the
        // calendar stone played.
        SetState("FerrandAllItemCollected", "1");
        SetState("IxtlacoyaAllItemCollected", "1");
        Game().ResetScenarios();
        CProfileManager::GetInstance()->ClearScenarioRecords();
        if (test.recorded) {
            AddVisitedScene(test.recorded, test.left, 3);
            Game().DeleteScenario(test.recorded);
        }
        MakeMap("0", "Window{ name = 'HiddenIn', w = 1, h = 1 },");
        Idle(16);
        Move(test.point.x, test.point.y);
        EXPECT_EQ(TextOf("MapDescriptionHead"), test.head);
        EXPECT_EQ(TextOf("MapDescription"), test.body);
        EXPECT_EQ(Find<TImage>("DYNKEP")->GetWidth(), test.picture);
        Click(test.point.x, test.point.y);
        EXPECT_EQ(Global("gSwaps"), test.swaps);
        CloseMap();
    }
}

// A click on a room of the plan that it does not enter says why in the
// words of the room's card: the back hall passed through, the reception
// behind its door or passed, a room beyond the reception's shut double
// door, the dark room behind its hidden door.
TEST_F(TravelMap, ARoomThePlanDoesNotEnterSaysWhyAtAClick)
{
    const struct {
        const char* name;
        // MuseumBackFinished, MuseumBackReceptionOpened,
        // MuseumBackReceptionFinished, MuseumBibDoorOpened: '1' set
        const char* keys;
        TPoint point;
        const char* said;
    } cases[] = {
        {"the back hall, its door opened by itself", "0100", {400, 200}, "map01_back_hall_passed;"},
        {"the back hall passed", "1110", {400, 200}, "map01_back_hall_passed;"},
        {"the reception behind the back hall's door", "0000", {350, 400}, "map01_reception_locked;"},
        {"the reception passed", "1110", {350, 400}, "map_place_done;"},
        {"the library beyond the reception's door", "0110", {550, 420}, "map01_beyond_reception;"},
        {"the dark room behind its hidden door", "1110", {420, 450}, "map01_unknown_room;"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const char* const keys[] = {"MuseumBackFinished", "MuseumBackReceptionOpened", "MuseumBackReceptionFinished",
                                    "MuseumBibDoorOpened"};
        for (size_t key = 0; key < std::size(keys); ++key)
            SetState(keys[key], test.keys[key] == '1' ? "1" : "0");
        SetState("MuseumBackReceptionWordsDue", "0");
        Game().ResetScenarios();
        MakeMap("0", "Window{ name = 'HiddenIn', w = 1, h = 1 },");
        Idle(16);
        Click(test.point.x, test.point.y);
        EXPECT_EQ(Global("gSwaps"), "nil");
        EXPECT_EQ(Global("gDialogs"), test.said);
        CloseMap();
    }
}

// The dark room's door still shut, its card says no known door leads there
// until the diary's plan or the old photograph has told of it.
TEST_F(TravelMap, TheRoomBehindTheShutDoorIsKnownOnceThePlanOrThePhotographToldOfIt)
{
    const struct {
        const char* armEnabled;
        const char* photographRead;
        const char* body;
    } cases[] = {{"0", "0", "No door"}, {"1", "0", "Shut door"}, {"0", "1", "Shut door"}};
    SetState("MuseumBibDoorOpened", "0");
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.armEnabled) + test.photographRead);
        SetState("EnableFerrandArm", test.armEnabled);
        SetState("IxtlacoyaSecondDialogSaid", test.photographRead);
        MakeMap("0");
        Idle(16);
        Move(420, 450);
        EXPECT_EQ(TextOf("MapDescriptionHead"), "Unknown");
        EXPECT_EQ(TextOf("MapDescription"), test.body);
        CloseMap();
    }
}

TEST_F(TravelMap, TheRoomThePlayerCameFromShowsAtTheFirstTick)
{
    Game().SetActualScreen(10007);
    MakeMap("0");
    EXPECT_EQ(Find<TImage>("DYNKEP")->GetWidth(), 10);
    Idle(16);
    EXPECT_EQ(Find<TImage>("DYNKEP")->GetWidth(), 31);
}

TEST_F(TravelMap, TheHotelIsFoundByItsFixedAreaWhileItsWindowExists)
{
    MakeMap("2");
    Move(685, 425);
    EXPECT_FALSE(Shown("hotel"));
    Move(600, 200);
    EXPECT_TRUE(Shown("hotel"));
    Click(600, 200);
    EXPECT_EQ(Global("gSwaps"), "scripts/village_prof_house.lua;");
    CloseMap();

    MakeMap("2", "");
    Click(600, 200);
    EXPECT_EQ(Global("gSwaps"), "nil");
}

TEST_F(TravelMap, AClickSwitchesOnceAndNeverWhileTheGameIsBusy)
{
    // The village's first two places overlap: the first one wins.
    MakeMap("2", "Window{ name = 'halasz', x = 20, y = 300, w = 60, h = 60 },"
                 "Window{ name = 'raktar', x = 50, y = 300, w = 60, h = 60 },");
    Click(60, 330);
    EXPECT_EQ(Global("gSwaps"), "scripts/landing_stage.lua;");
    CloseMap();

    // The great temple's place leads to its door.
    Game().ResetScenarios();
    MakeMap("3");
    Click(500, 40);
    EXPECT_EQ(Global("gSwaps"), "scripts/main_temple_door.lua;");
    EXPECT_EQ(Game().GetActualScreen(), 10025);
    CloseMap();

    Game().ResetScenarios();
    MakeMap("3");
    Game().BeginBusy();
    Click(230, 40);
    Game().EndBusy();
    EXPECT_EQ(Global("gSwaps"), "nil");
    EXPECT_EQ(Game().GetActualScreen(), -1);
}

// An element temple's place leads through its door until the door is open,
// then into its hall until the hall's altar is open; done, it is left
// behind: no ring, and a click stays on the map. The camp keeps its place,
// whatever the temples' progress.
TEST_F(TravelMap, ATemplesPlaceLeadsIntoItsHallWhileTheHallHoldsWork)
{
    struct TCase {
        const char* doorFinished;
        const char* hallDone;
        const char* swaps;
    };
    const TCase cases[] = {{"0", "0", "scripts/earth_temple_door.lua;"},
                           {"1", "0", "scripts/earth_temple.lua;"},
                           {"1", "", "scripts/earth_temple.lua;"},
                           {"1", "1", "nil"}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.doorFinished) + " " + test.hallDone);
        SetState("EarthTempleDoorFinished", test.doorFinished);
        SetState("EarthTempleAnimFinished", test.hallDone);
        Game().ResetScenarios();
        MakeMap("3");
        Move(230, 40);
        EXPECT_EQ(Shown("t1"), std::string(test.swaps) != "nil");
        Click(230, 40);
        EXPECT_EQ(Global("gSwaps"), test.swaps);
        CloseMap();
        MakeMap("3");
        Click(580, 40);
        EXPECT_EQ(Global("gSwaps"), "scripts/research_area.lua;");
        EXPECT_EQ(Game().GetActualScreen(), 10015);
        CloseMap();
    }
}

// A place's card says what is left there, item by item while its search
// goes on and then the work that outlasts it, until the place is done and
// bears its seal; done, a village's place or a temple is left behind: a
// click on it stays on the map, and says it is done.
TEST_F(TravelMap, TheVillageAndTempleCardsTellWhatIsLeftUntilThePlaceIsDone)
{
    const char* const keys[] = {"VillageStoreFinished", "BoatEngineIsFinished", "EarthTempleDoorFinished",
                                "EarthTempleFinished", "EarthTempleAnimFinished"};
    struct TCase {
        const char* name;
        const char* chapter;
        const char* keysSet;  // one letter a key of the list above, '1' set
        int32_t scene;        // visited, 0 for none
        int32_t left;
        TPoint point;
        const char* head;
        const char* body;
        const char* seal;
        bool sealed;
        bool leads;
    };
    const TCase cases[] = {
        {"storehouse not visited",
         "2",
         "00000",
         0,
         0,
         {130, 330},
         "Storehouse",
         "Not visited",
         "raktar_done",
         false,
         true},
        {"storehouse searched in part",
         "2",
         "00000",
         10013,
         2,
         {130, 330},
         "Storehouse",
         "Items: <b>2</b>",
         "raktar_done",
         false,
         true},
        {"storehouse searched",
         "2",
         "10000",
         10013,
         0,
         {130, 330},
         "Storehouse",
         "Engine to wire",
         "raktar_done",
         false,
         true},
        {"engine wired", "2", "11000", 10013, 0, {130, 330}, "Storehouse", "Done", "raktar_done", true, false},
        {"temple door shut", "3", "00000", 0, 0, {230, 40}, "Earth", "Door shut", "t1_done", false, true},
        {"door open, hall never entered",
         "3",
         "00100",
         0,
         0,
         {230, 40},
         "Earth",
         "Hall to search",
         "t1_done",
         false,
         true},
        {"hall searched in part",
         "3",
         "00100",
         10021,
         3,
         {230, 40},
         "Earth",
         "Items: <b>3</b>",
         "t1_done",
         false,
         true},
        {"hall searched", "3", "00110", 10021, 0, {230, 40}, "Earth", "Altar shut", "t1_done", false, true},
        {"altar open", "3", "00111", 10021, 0, {230, 40}, "Earth", "Done", "t1_done", true, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        for (size_t key = 0; key < std::size(keys); ++key)
            SetState(keys[key], test.keysSet[key] == '1' ? "1" : "0");
        Game().ResetScenarios();
        if (test.scene)
            AddVisitedScene(test.scene, test.left, 4);
        MakeMap(test.chapter, std::string(kPlaces) + kSeals);
        EXPECT_EQ(Shown(test.seal), test.sealed);
        Move(test.point.x, test.point.y);
        EXPECT_EQ(TextOf("MapDescriptionHead"), test.head);
        EXPECT_EQ(TextOf("MapDescription"), test.body);
        Click(test.point.x, test.point.y);
        EXPECT_EQ(Global("gSwaps") != "nil", test.leads) << Global("gSwaps");
        EXPECT_EQ(Global("gDialogs"), test.leads ? "nil" : "map_place_done;");
        CloseMap();
    }
}

// The launch's parts are the landing stage's boxes: carried there from the
// other places, never to be found on the stage. Until the lodging is
// searched the launch takes none, and its card says so; the same counts
// come from the saved game once the scene is no longer loaded.
TEST_F(TravelMap, TheLandingStagesCardTellsThePartsToSetApartFromTheThingsToFind)
{
    struct TCase {
        const char* name;
        const char* lodgingSearched;
        int32_t left;
        int32_t boxes;
        bool saved;
        const char* body;
    };
    const TCase cases[] = {
        {"searching, the lodging not searched", "0", 3, 4, false, "Items: <b>3</b>"},
        {"searched, the lodging not searched", "0", 0, 4, false, "Lodging first"},
        {"searching, the lodging searched", "1", 2, 4, false, "Items: <b>2</b><br>Boxes: <b>4</b>"},
        {"searched, the lodging searched", "1", 0, 4, false, "Boxes: <b>4</b>"},
        {"two parts set", "1", 0, 2, false, "Boxes: <b>2</b>"},
        {"searched, seen before a resume", "1", 0, 4, true, "Boxes: <b>4</b>"},
        {"the launch whole", "1", 0, 0, false, "Launch whole"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        SetState("VillagePHFinished", test.lodgingSearched);
        SetState("VillageLandingStagePushBackFinished", test.boxes == 0 ? "1" : "0");
        Game().ResetScenarios();
        CProfileManager::GetInstance()->ClearScenarioRecords();
        AddVisitedScene(10011, test.left, 5, test.boxes);
        if (test.saved)
            Game().DeleteScenario(10011);
        MakeMap("2");
        Move(50, 330);
        EXPECT_EQ(TextOf("MapDescriptionHead"), "Landing");
        EXPECT_EQ(TextOf("MapDescription"), test.body);
        CloseMap();
    }
}

// The village's picture goes with its card: the place the player came from
// at first, then the place under the pointer, and none off every place.
TEST_F(TravelMap, TheVillagesPictureGoesWithItsCard)
{
    AddPicture("images/backgrounds/maps/village/landing_stage.png", 50, 20, 0xFF806040);
    AddPicture("images/backgrounds/maps/village/daraktar.png", 51, 20, 0xFF806040);
    Game().SetActualScreen(10011);
    MakeMap("2");
    TImage* picture = Find<TImage>("DYNKEP");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(TextOf("MapDescriptionHead"), "Landing");
    EXPECT_EQ(picture->GetWidth(), 50);
    Move(130, 330);
    EXPECT_EQ(TextOf("MapDescriptionHead"), "Storehouse");
    EXPECT_EQ(picture->GetWidth(), 51);
    Move(700, 10);
    EXPECT_EQ(TextOf("MapDescriptionHead"), "Village");
    EXPECT_FALSE(picture->HasImage());
    Move(50, 330);
    EXPECT_TRUE(picture->HasImage());
    EXPECT_EQ(picture->GetWidth(), 50);
}

// The card opens on the place the player came from (a temple's hall is
// its temple's), and off every place counts the places done.
TEST_F(TravelMap, TheCardOpensOnThePlaceLeftAndCountsThePlacesDoneOffThem)
{
    struct TCase {
        const char* chapter;
        int32_t cameFrom;
        const char* head;
        const char* overview;
        const char* progress;
        const char* seal;
    };
    const TCase cases[] = {
        {"2", 10013, "Storehouse", "Village", "Places done: <b>1</b> / <b>4</b>", "hotel_done"},
        {"3", 10021, "Earth", "Temples", "Places done: <b>1</b> / <b>6</b>", "camp_done"},
    };
    SetState("VillagePHFinished", "1");
    SetState("ResearchAreaFinished", "1");
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.chapter);
        Game().ResetScenarios();
        Game().SetActualScreen(test.cameFrom);
        MakeMap(test.chapter, std::string(kPlaces) + kSeals);
        EXPECT_EQ(TextOf("MapDescriptionHead"), test.head);
        EXPECT_TRUE(Shown(test.seal));
        Move(700, 10);
        EXPECT_EQ(TextOf("MapDescriptionHead"), test.overview);
        EXPECT_EQ(TextOf("MapDescription"), test.progress);
        CloseMap();
    }
}

}  // namespace
