// The maps and the notes as the game shows them over the built content:
// golden pictures of the chapter map, as it opens with the letter's last
// words and with the pointer over a place, of the travel map's three
// layouts with the pointer over a place (the village's and the temples'
// with a place done; the museum's reception passed and the room behind the
// library's shut door; a room beyond the reception's shut door and Mr
// Ferrand's glowing case; the dark room done, named on the plan; a temple
// done; the village's landing stage waiting for the launch's parts, and its
// overview), and of the notes open on their first two pages.

#include <memory>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/dialogs/DialogsRegistration.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

class GoldenMapScreens : public GameScreenFixture {
protected:
    // The notes' window type too, as the game registers it.
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        RegisterWindowTypes(Manager(), DialogsWindowTypes());
    }

    static void SetState(const char* key, const char* value) { TGameState::GetInstance()->SetState(key, value); }

    // The screen of the id opened as the maps open one.
    void Open(int32_t id) { Game().SwapMapScreen(Game().SetActualScreen(id)); }

    TWindow* Find(const char* name)
    {
        TModalWindow* top = Manager().GetTopModal();
        return top ? top->FindChild(name) : nullptr;
    }

    void Point(const char* map, int32_t x, int32_t y)
    {
        TWindow* window = Find(map);
        ASSERT_NE(window, nullptr) << map;
        window->OnMouseMove(TPoint(x, y));
    }

    // A room of the museum entered before, with items still to find.
    void AddVisitedRoom(int32_t id)
    {
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = id;
        // Three key items and two reserves left, seven reserves found.
        for (int32_t item = 0; item < 12; ++item) {
            scenario->mItems.push_back(std::make_unique<CGameItem>());
            scenario->mItems.back()->state = item < 3 ? 3 : 1;
            scenario->mItems.back()->picked = item >= 5;
        }
        Game().AddScenario(std::move(scenario));
    }
};

// The house done: its seal and no ring, and the study as it was left.
TEST_F(GoldenMapScreens, TheChapterMapWithThePointerOverTheHouseDone)
{
    SetState("ProfHauseFinished", "1");
    Open(30001);
    Point("chapter01maps", 230, 360);
    ExpectGolden("map_chapter01", DrawScreen());
}

TEST_F(GoldenMapScreens, TheChapterMapOpensOnTheLettersLastWords)
{
    Open(30001);
    TWindow* map = Find("chapter01maps");
    ASSERT_NE(map, nullptr);
    map->OnTimer();
    DrawScreen();
    ExpectGolden("map_chapter01_letter", DrawScreen());
}

TEST_F(GoldenMapScreens, TheTravelMapsWithThePointerOverAPlace)
{
    const struct {
        const char* chapter;
        TPoint point;
        const char* golden;
    } layouts[] = {
        {"0", TPoint(458, 290), "map_museum"},
        {"0", TPoint(350, 400), "map_museum_reception"},
        {"0", TPoint(455, 452), "map_museum_unknown_room"},
        {"2", TPoint(620, 230), "map_village"},
        {"3", TPoint(445, 170), "map_temples"},
        {"3", TPoint(290, 400), "map_temples_done"},
    };
    AddVisitedRoom(10005);
    // The lodging and the camp done bear their seals; the pointer is on the
    // lodging's place, and on the fire temple behind its shut door. The
    // reception is passed with its list done, the dark room's door still
    // shut, the earth temple and the lodging done (no ring).
    SetState("VillagePHFinished", "1");
    SetState("ResearchAreaFinished", "1");
    SetState("MuseumBackFinished", "1");
    SetState("MuseumBackReceptionFinished", "1");
    SetState("MuseumBibDoorOpened", "0");
    SetState("EarthTempleAnimFinished", "1");
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.golden);
        SetState("ChapterID", layout.chapter);
        Open(30002);
        Point("museummap", layout.point.x, layout.point.y);
        ExpectGolden(layout.golden, DrawScreen());
    }
}

// Before the reception's double door is gone through, a room of the plan
// keeps its door shut, and its card says the way lies through the
// reception; once through, Mr Ferrand's room searched with its tools found
// since tells its glowing case.
TEST_F(GoldenMapScreens, TheMuseumsRoomsBeyondTheReceptionAndTheStatuesCase)
{
    SetState("ChapterID", "0");
    SetState("MuseumBackReceptionOpened", "1");
    SetState("MuseumBackFinished", "0");
    Open(30002);
    Point("museummap", 458, 290);
    ExpectGolden("map_museum_beyond_reception", DrawScreen());

    AddVisitedRoom(10004);
    for (const auto& item : Game().FindLoadedScenario(10004)->mItems)
        item->picked = true;
    for (const char* key : {"MuseumBackFinished", "FerrandAllItemCollected", "EnableFerrandArm", "FerrandSecondDlg"})
        SetState(key, "1");
    Open(30002);
    Point("museummap", 458, 390);
    ExpectGolden("map_museum_ferrand_case", DrawScreen());
}

// The dark room done, its door in the library open: the plan names the
// room its card tells of.
TEST_F(GoldenMapScreens, TheDarkRoomDoneIsNamedOnThePlan)
{
    SetState("ChapterID", "0");
    for (const char* key : {"MuseumBackFinished", "FerrandArmFinished", "MuseumBibDoorOpened", "DRShutterOpened",
                            "DRObjectsPutBack", "DRPuzleIsFinished"})
        SetState(key, "1");
    AddVisitedRoom(10009);
    for (const auto& item : Game().FindLoadedScenario(10009)->mItems)
        item->picked = true;
    Open(30002);
    Point("museummap", 455, 452);
    ExpectGolden("map_museum_dark_room_done", DrawScreen());
}

// The landing stage searched and the lodging too: the launch's four parts
// wait to be set on her, which the card counts apart from things to find.
// Off every place the card counts the places done, with no picture.
TEST_F(GoldenMapScreens, TheVillagesLandingStageWaitsForItsParts)
{
    auto scenario = std::make_unique<CGameScenario>();
    scenario->mId = 10011;
    for (int32_t item = 0; item < 14; ++item) {
        scenario->mItems.push_back(std::make_unique<CGameItem>());
        CGameItem& added = *scenario->mItems.back();
        added.state = item < 4 ? CGameItem::kStateBox : 3;
        added.notListed = item < 4;
        added.picked = item >= 4;
        if (item < 4)
            scenario->mBoxItems.push_back(&added);
    }
    Game().AddScenario(std::move(scenario));
    SetState("VillagePHFinished", "1");
    SetState("ChapterID", "2");
    Open(30002);
    Point("museummap", 300, 600);
    ExpectGolden("map_village_landing", DrawScreen());
    Point("museummap", 150, 300);
    ExpectGolden("map_village_overview", DrawScreen());
}

TEST_F(GoldenMapScreens, TheNotesOpenOnTheirFirstTwoPages)
{
    Open(30001);
    Game().AddTextNotesContent("letter", "notes_letter");
    Game().AddTextNotesContent("study", "notes_study");
    Game().AttachContent("study", "notes_study_safe");
    Game().AddTextNotesContent("museum", "notes_museum");
    Run("DisplayDialog{ 'scripts/profnotes.lua' }");
    // The first frame after a window opens shows only that window.
    DrawScreen();
    ExpectGolden("notes_book", DrawScreen());
}

}  // namespace
