// The maps' pictures on the soft device: the chapter map with both places
// finished and the pointer over the airport, and the travel map's three
// layouts with the pointer over a place, its card and the seals of the
// places done.

#include <memory>
#include <string>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/GameMain.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

// A dark blue ground with a lighter grid every 40 pixels.
uint32_t Ground(int x, int y) { return x % 40 == 0 || y % 40 == 0 ? 0xFF34466Cu : 0xFF1C2640u; }

// Holds the place pictures that the chapter map and the travel map share. It starts no game
// itself, because the two maps need different window sizes: 640 by 480 for the chapter test, 720
// by 480 in the derived fixture.
class GoldenMaps : public GameWindowFixture {
protected:
    // Both callers run this after StartGame and before the window is built, since the window's
    // bitmaps name these files.
    void AddPlacePictures()
    {
        // The top byte is alpha. At 0x80 the grid of the ground shows through a highlight, while
        // the mark below it is opaque.
        AddPicture("images/map/highlight.png", 120, 100, 0x80FFE070);
        AddPicture("images/map/mark.png", 20, 20, 0xFFD02020);
        AddPicture("images/map/small_highlight.png", 60, 60, 0x80FFE070);
        AddPicture("images/map/temple_highlight.png", 60, 40, 0x8070E0FF);
    }
};

TEST_F(GoldenMaps, TheChapterMapWithBothPlacesFinished)
{
    StartGame(640, 480);
    AddPicture("images/map/ground.png", 640, 480, Ground);
    AddPlacePictures();
    AddPicture("images/backgrounds/maps/chapter01/museumpic.png", 50, 30, 0xFF4080C0);
    SetState("ProfHauseFinished", "1");
    SetState("MuseumFinished", "1");
    // Sets the done keys of every museum room as well as MuseumFinished. A room may leave slots of
    // doneKeys null, and those are skipped.
    for (const TMuseumRoom& room : MuseumRooms())
        for (const char* key : room.doneKeys)
            if (key)
                SetState(key, "1");
    // Each mark sits centred just under its highlight: Museum spans x 260 to 380 and y 40 to 140,
    // and MusX, 20 wide, starts at 310, 150. DYNKEP starts with no image of its own.
    Run("MapsWindow{ name = 'map', x = 0, y = 0, w = 640, h = 480,"
        "  Bitmap{ image = 'images/map/ground.png' },"
        "  Bitmap{ name = 'Profhause', x = 40, y = 40, image = 'images/map/highlight.png' },"
        "  Bitmap{ name = 'Museum', x = 260, y = 40, image = 'images/map/highlight.png' },"
        "  Bitmap{ name = 'Airport', x = 480, y = 40, image = 'images/map/highlight.png' },"
        "  Bitmap{ name = 'phX', x = 90, y = 150, image = 'images/map/mark.png' },"
        "  Bitmap{ name = 'MusX', x = 310, y = 150, image = 'images/map/mark.png' },"
        "  Bitmap{ name = 'DYNKEP', x = 280, y = 300 } }()");
    // The pointer crosses the museum (x 260 to 380) before it rests on the airport (x 480 to 600),
    // so the picture also shows what is left on screen after leaving a place.
    Move(300, 90);
    Move(540, 90);
    DrawWindows();
    ExpectFrameGolden("maps_chapter");
}

// Sets up what the three layouts have in common: the game, its texts, the pictures and the door
// animations. A test then sets its own progress, builds the map with MakeMap, moves the pointer,
// draws, and compares the frame.
class GoldenTravelMap : public GoldenMaps {
protected:
    void SetUp() override
    {
        GoldenMaps::SetUp();
        StartGame(720, 480,
                  {{"map_left_items", "Items"},
                   {"map01_ixtlacoya_title", "Ixtlacoya room"},
                   {"map_lodging_title", "The lodging"},
                   {"map_place_done", "Done: nothing is left to do here."},
                   {"map_fire_temple_title", "The temple of fire"},
                   {"map_note_door_shut", "The door is still shut."}});
        AddPicture("images/map/ground.png", 720, 480, Ground);
        AddPlacePictures();
        AddPicture("images/backgrounds/maps/museum/ixtlacoyapic.png", 80, 50, 0xFFC08040);
        AddPicture("images/backgrounds/maps/village/village_prof_house.png", 80, 50, 0xFF40C080);
        // Green drops by 0x20 a frame, from 0xE0 at frame 0 to 0x40 at frame 5, so the golden
        // picture tells which frame of the door was drawn. The closing animation below does the
        // same with red.
        AddAnimation("ajto01nyit", 6, [](int frame) { return 0xFF30E050 - 0x002000u * frame; });
        AddAnimation("ajto01zar", 6, [](int frame) { return 0xFFE05030 - 0x200000u * frame; });
        // These doors keep one colour through all six frames, so the frame they stand at makes no
        // difference to the picture.
        AddAnimation("ajto02nyit", 6, [](int) { return 0xFF30E050u; });
        AddAnimation("ajto02zar", 6, [](int) { return 0xFFE05030u; });
        AddAnimation("ajto03nyit", 6, [](int) { return 0xFF30E050u; });
        AddAnimation("ajto03zar", 6, [](int) { return 0xFFE05030u; });
        // The player has gone through the reception's double door: the plan's
        // rooms are open.
        SetState("MuseumBackFinished", "1");
    }

    // Builds the travel map for a chapter. The places string is pasted between two children of the
    // window, so it must be empty or end with a comma.
    void MakeMap(const char* chapter, const std::string& places)
    {
        // The layout is chosen by ChapterID, so it is set before the map is created.
        SetState("ChapterID", chapter);
        // MapsWnd comes last, after the card's texts, the picture and the places that it works
        // with by name.
        Run("Window{ name = 'Mapholder', x = 0, y = 0, w = 720, h = 480,"
            "  Bitmap{ image = 'images/map/ground.png' },"
            "  Text{ name = 'MapDescriptionHead', x = 20, y = 20, w = 300, h = 24,"
            "        font = { '__DEFAULT', 18, { 1, 0.9, 0.5, 1 } } },"
            "  Text{ name = 'MapDescription', x = 20, y = 50, w = 360, h = 24,"
            "        font = { '__DEFAULT', 14, { 1, 1, 1, 1 } } },"
            "  Bitmap{ name = 'DYNKEP', x = 20, y = 90 }," +
            places + "  MapsWnd{ name = 'map', x = 0, y = 0, w = 720, h = 480 } }()");
    }
};

TEST_F(GoldenTravelMap, TheMuseumWithTheIxtlacoyaDoorOpen)
{
    auto scenario = std::make_unique<CGameScenario>();
    // This is the screen number of the Ixtlacoya room, the one the pointer enters below.
    scenario->mId = 10005;
    // Two key items and three reserves left, three reserves found.
    const struct {
        // State 3 is a key item, 1 and 2 are reserves. Five of the eight rows are not found.
        int32_t state;
        bool found;
    } items[] = {{3, false}, {3, false}, {1, false}, {1, false}, {2, false}, {1, true}, {1, true}, {2, true}};
    for (const auto& row : items) {
        auto item = std::make_unique<CGameItem>();
        item->state = row.state;
        item->picked = row.found;
        // The scenario takes ownership here and leaves item null, so its fields are filled in
        // first.
        scenario->mItems.push_back(std::move(item));
    }
    // The scene must be in the game before the pointer reaches the room, or the card would treat
    // the room as not visited.
    Game().AddScenario(std::move(scenario));
    // The museum's rooms are found by fixed areas, so this layout needs no place windows.
    MakeMap("0", "");
    Move(450, 300);
    DrawWindows();
    ExpectFrameGolden("maps_travel_museum");
}

// The lodging done: its seal, no ring, and the card saying so.
TEST_F(GoldenTravelMap, TheVillageWithThePointerInTheHotelArea)
{
    SetState("VillagePHFinished", "1");
    // Only the lodging is marked done, yet raktar_done is supplied too, so the picture also covers
    // the seal of a place this test has not finished.
    MakeMap("2", "Bitmap{ name = 'halasz', x = 20, y = 300, image = 'images/map/small_highlight.png' },"
                 "Bitmap{ name = 'raktar', x = 100, y = 300, image = 'images/map/small_highlight.png' },"
                 "Bitmap{ name = 'kereskedo', x = 20, y = 380, image = 'images/map/small_highlight.png' },"
                 "Bitmap{ name = 'hotel', x = 590, y = 190, image = 'images/map/small_highlight.png' },"
                 "Bitmap{ name = 'hotel_done', x = 630, y = 180, image = 'images/map/mark.png' },"
                 "Bitmap{ name = 'raktar_done', x = 140, y = 290, image = 'images/map/mark.png' },");
    // The hotel answers to a fixed area, not to its window's bounds, but it needs the window to
    // exist. This point lies in both, 10 pixels in from the bitmap's corner.
    Move(600, 200);
    DrawWindows();
    ExpectFrameGolden("maps_travel_village");
}

// The earth temple done bears its seal; the fire temple's card tells of
// its shut door.
TEST_F(GoldenTravelMap, TheTemplesWithThePointerOverTheSecond)
{
    SetState("EarthTempleAnimFinished", "1");
    SetState("FireTempleDoorFinished", "0");
    // Seals are given for the first two temples only, each overlapping the top right corner of its
    // highlight: t1 ends at x 260 and its seal runs from 245 to 265.
    MakeMap("3", "Bitmap{ name = 't1', x = 200, y = 200, image = 'images/map/temple_highlight.png' },"
                 "Bitmap{ name = 't2', x = 300, y = 200, image = 'images/map/temple_highlight.png' },"
                 "Bitmap{ name = 't3', x = 400, y = 200, image = 'images/map/temple_highlight.png' },"
                 "Bitmap{ name = 't4', x = 500, y = 200, image = 'images/map/temple_highlight.png' },"
                 "Bitmap{ name = 'fotemplom', x = 350, y = 300, image = 'images/map/temple_highlight.png' },"
                 "Bitmap{ name = 't1_done', x = 245, y = 190, image = 'images/map/mark.png' },"
                 "Bitmap{ name = 't2_done', x = 345, y = 190, image = 'images/map/mark.png' },");
    // Falls inside t2, which spans x 300 to 360 and y 200 to 240.
    Move(320, 220);
    DrawWindows();
    ExpectFrameGolden("maps_travel_temples");
}

}  // namespace
