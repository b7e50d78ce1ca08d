// The chapter map over the progress of the first chapter: which place a
// click enters, the marks and the ring, the picture under the pointer, the
// opening letter's text box and the flight abroad.

#include <cstring>
#include <string>

#include "core/windows/widgets/Image.h"
#include "game/maps/GameMaps.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/GameMain.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

class ChapterMap : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(640, 480);
        AddPicture("images/backgrounds/maps/chapter01/profroompic.png", 40, 30, 0xFFC08040);
        AddPicture("images/backgrounds/maps/chapter01/museumpic.png", 50, 30, 0xFF4080C0);
        // Swaps and dialogs are written down instead of opened.
        Run("function SwapToModal( f ) gSwaps = ( gSwaps or '' ) .. f .. ';' end "
            "function DisplayDialog( t ) gDialogs = ( gDialogs or '' ) .. t[1] .. '|' .. t.body .. ';' "
            "gRead = t.read end");
    }

    CGameMaps* MakeMap(const char* profHouse, const char* museum)
    {
        SetState("ProfHauseFinished", profHouse);
        SetState("MuseumFinished", museum);
        Run("MapsWindow{ name = 'map', x = 0, y = 0, w = 640, h = 480,"
            "  Window{ name = 'Profhause', x = 40, y = 40, w = 120, h = 100 },"
            "  Window{ name = 'Museum', x = 260, y = 40, w = 120, h = 100 },"
            "  Window{ name = 'Airport', x = 480, y = 40, w = 120, h = 100 },"
            "  Window{ name = 'phX', x = 80, y = 150, w = 20, h = 20 },"
            "  Window{ name = 'MusX', x = 300, y = 150, w = 20, h = 20 },"
            "  Bitmap{ name = 'DYNKEP', x = 280, y = 300, w = 10, h = 10 } }()");
        return Find<CGameMaps>("map");
    }

    // The places' highlights as "PMA" letters, '-' for a hidden one.
    std::string Highlights()
    {
        return std::string(Shown("Profhause") ? "P" : "-") + (Shown("Museum") ? "M" : "-") +
               (Shown("Airport") ? "A" : "-");
    }
};

// Only the open places ring, and only under the pointer: a place done
// keeps its seal, never its ring. A click on a place that is not open says
// why: it is done, or still shut. The house stays open until it is done.
// The museum's story over, the museum stays open beside the house or the
// airport, unsealed, while any of its rooms is not done.
TEST_F(ChapterMap, ProgressDecidesThePlaceThatOpensTheMarksAndTheRing)
{
    struct TCase {
        const char* profHouse;
        const char* museum;
        bool roomsDone;
        const char* swaps;  // after a click on each place
        bool movie;
        bool profMark;
        bool museumMark;
        const char* rings[3];  // with the pointer over the house, the museum, the airport
        const char* words;     // the text boxes of those clicks
    };
    const TCase cases[] = {
        {"0",
         "0",
         false,
         "scripts/profhause.lua;",
         false,
         false,
         false,
         {"P--", "---", "---"},
         "map01_museum_locked;map01_airport_locked;"},
        // The museum's story told with the study's list undone: the house
        // leads back to it, and the flight waits.
        {"0",
         "1",
         true,
         "scripts/profhause.lua;",
         false,
         false,
         true,
         {"P--", "---", "---"},
         "map01_museum_done_house_left;map01_airport_locked_house_left;"},
        {"0",
         "1",
         false,
         "scripts/profhause.lua;scripts/museumback.lua;",
         false,
         false,
         false,
         {"P--", "-M-", "---"},
         "map01_airport_locked_house_left;"},
        {"1",
         "0",
         false,
         "scripts/museumback.lua;",
         false,
         true,
         false,
         {"---", "-M-", "---"},
         "map01_house_done;map01_airport_locked_museum_left;"},
        {"1", "1", true, "nil", true, true, true, {"---", "---", "--A"}, "map01_house_done;map01_museum_done;"},
        {"1", "1", false, "scripts/museumback.lua;", true, true, false, {"---", "-M-", "--A"}, "map01_house_done;"},
    };
    for (const TCase& test : cases) {
        const std::string label =
            std::string(test.profHouse) + "," + test.museum + (test.roomsDone ? ", rooms done" : ", rooms left");
        Run("gSwaps = nil; gDialogs = ''");
        for (const TMuseumRoom& room : MuseumRooms())
            for (const char* key : room.doneKeys)
                if (key)
                    SetState(key, test.roomsDone ? "1" : "0");
        CGameMaps* map = MakeMap(test.profHouse, test.museum);
        ASSERT_NE(map, nullptr) << label;
        EXPECT_EQ(Shown("phX"), test.profMark) << label;
        EXPECT_EQ(Shown("MusX"), test.museumMark) << label;
        const int places[] = {100, 320, 540};
        for (int place = 0; place < 3; ++place) {
            Move(places[place], 90);
            EXPECT_EQ(Highlights(), test.rings[place]) << label << " over place " << place;
            Move(10, 10);
            EXPECT_EQ(Highlights(), "---") << label << " after place " << place;
        }
        for (int x : places)
            Click(x, 90);
        EXPECT_EQ(Global("gSwaps"), test.swaps) << label;
        EXPECT_EQ(map->HasMovie(), test.movie) << label;
        std::string words = Global("gDialogs");
        for (size_t at; (at = words.find("scripts/general_text_box.lua|")) != std::string::npos;)
            words.erase(at, std::strlen("scripts/general_text_box.lua|"));
        EXPECT_EQ(words, test.words) << label;
        CloseAll();
    }
}

// The study's picture shows it as the player left it once the house is
// done.
TEST_F(ChapterMap, ThePictureFollowsThePointerAndHidesOffBothPlaces)
{
    AddPicture("images/backgrounds/maps/chapter01/profroompic_done.png", 44, 30, 0xFF80C040);
    for (const char* profHouse : {"0", "1"}) {
        SCOPED_TRACE(profHouse);
        MakeMap(profHouse, "0");
        TImage* picture = Find<TImage>("DYNKEP");
        ASSERT_NE(picture, nullptr);
        Move(100, 90);
        EXPECT_TRUE(Shown("DYNKEP"));
        EXPECT_EQ(picture->GetWidth(), *profHouse == '1' ? 44 : 40);
        Move(300, 90);
        EXPECT_EQ(picture->GetWidth(), 50);
        Move(10, 300);
        EXPECT_FALSE(Shown("DYNKEP"));
        CloseAll();
    }
}

TEST_F(ChapterMap, TheLetterClosesOnce300msAfterTheMapStartsAndTheMapButtonGoes)
{
    Game().SetMapAvailable(true);
    SetState("StartingLetterClose", "0");
    MakeMap("0", "0");
    EXPECT_FALSE(Game().IsMapAvailable());
    Idle(299);
    EXPECT_EQ(Global("gDialogs"), "nil");
    Idle(1);
    EXPECT_EQ(Global("gDialogs"), "scripts/general_text_box.lua|StartingLetterClose;");
    // Read as the player closes it (the map stands still meanwhile).
    EXPECT_EQ(Game().GetGameState("StartingLetterClose"), "0");
    Run("SetState( gRead[1], gRead[2] )");
    EXPECT_EQ(Game().GetGameState("StartingLetterClose"), "1");
    Idle(300);
    EXPECT_EQ(Global("gDialogs"), "scripts/general_text_box.lua|StartingLetterClose;");
}

TEST_F(ChapterMap, TheAirportsMovieGoesAtTheNextTickAndTheFlightLandsAtTheLibrary)
{
    CGameMaps* map = MakeMap("1", "1");
    Click(540, 90);
    EXPECT_TRUE(map->HasMovie());
    Idle(300);
    EXPECT_FALSE(map->HasMovie());
    EXPECT_EQ(Global("gSwaps"), "scripts/elbibliotheque.lua;");
    // A movie the script plays leads nowhere, even one started over the
    // airport's.
    CloseAll();
    Run("gSwaps = nil");
    map = MakeMap("1", "1");
    Click(540, 90);
    Run("StartFlash('splash/move_europe.swf')");
    Idle(600);
    EXPECT_FALSE(map->HasMovie());
    EXPECT_EQ(Global("gSwaps"), "nil");
}

TEST_F(ChapterMap, StartFlashDoesNothingOnceTheMapIsGone)
{
    CGameMaps* map = MakeMap("0", "0");
    Run("StartFlash('splash/move_europe.swf')");
    EXPECT_TRUE(map->HasMovie());
    CloseAll();
    Run("StartFlash('splash/move_europe.swf'); gAfter = 1");
    EXPECT_EQ(Global("gAfter"), "1");
}

}  // namespace
