// Every place a map shows lit or open under the pointer leads in at a
// click, over the built content and through the window system: the
// chapter map's rings, the museum plan's open doors and the cards of the
// rooms on the way in, the village's and the temples' rings. Each place is
// taken in a state of the story where it is open; the places are those of
// the screen table's rows, and the plan's rooms on the way in. The plan's
// rooms beyond the reception's shut double door are shut, and say why.
// Every place of the travel maps, before anything is done there and once
// everything is, leads in at a click or says in words why not: the words
// of its card; and what the map draws of a place's state (its seal, the
// plan's mark on its room) says what its card says.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "game/maps/MapPlaces.h"
#include "game/maps/MapsWnd.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PlayedClaimState.h"
#include "tests/assets/support/ShownClaims.h"

namespace {

// How a map shows a place open under the pointer.
enum class TLit {
    Ring,  // the place's window shows
    Door,  // the museum plan's door of the room stands open
    Card,  // the museum plan's card names the room on the way in
};

struct TLitPlace {
    int32_t map;
    // "ChapterID" of the travel map's layout; the chapter map has none.
    const char* chapter;
    // The place's window, or for the plan's rooms its screen's title label.
    const char* place;
    TLit lit;
    // The progress keys that open the place, set to "1".
    std::vector<const char*> keys;
    int32_t screen;
    // Where the pointer goes when the place has no window: its area's
    // middle.
    TPoint point;
};

const TLitPlace kPlaces[] = {
    {30001, "", "Profhause", TLit::Ring, {}, 10001, {}},
    {30001, "", "Museum", TLit::Ring, {ProgressKey::ProfHauseFinished}, 10002, {}},
    {30001, "", "Airport", TLit::Ring, {ProgressKey::ProfHauseFinished, ProgressKey::MuseumFinished}, 10010, {}},
    // The rooms beyond the reception's double door, once it is gone through.
    {30002, "0", "map01_ixtlacoya_title", TLit::Door, {ProgressKey::MuseumBackFinished}, 10005, {}},
    {30002, "0", "map01_storage_room_title", TLit::Door, {ProgressKey::MuseumBackFinished}, 10007, {}},
    {30002, "0", "map01_chamber_title", TLit::Door, {ProgressKey::MuseumBackFinished}, 10006, {}},
    {30002, "0", "map01_ferrand_title", TLit::Door, {ProgressKey::MuseumBackFinished}, 10004, {}},
    {30002, "0", "map01_bibliotheque_title", TLit::Door, {ProgressKey::MuseumBackFinished}, 10008, {}},
    {30002,
     "0",
     "map01_darkroom_title",
     TLit::Door,
     {ProgressKey::MuseumBackFinished, ProgressKey::MuseumBibDoorOpened},
     10009,
     {}},
    // The back hall with its door locked; the reception on the first visit.
    {30002, "0", "map01_back_hall_title", TLit::Card, {}, 10002, {460, 200}},
    {30002, "0", "map01_reception_title", TLit::Card, {ProgressKey::MuseumBackReceptionOpened}, 10003, {354, 366}},
    {30002, "2", "halasz", TLit::Ring, {}, 10011, {}},
    {30002, "2", "raktar", TLit::Ring, {}, 10013, {}},
    {30002, "2", "kereskedo", TLit::Ring, {}, 10012, {}},
    {30002, "2", "hotel", TLit::Ring, {}, 10014, {}},
    {30002, "3", "camp", TLit::Ring, {}, 10015, {}},
    {30002, "3", "t1", TLit::Ring, {}, 10016, {}},
    {30002, "3", "t2", TLit::Ring, {}, 10017, {}},
    {30002, "3", "t3", TLit::Ring, {}, 10019, {}},
    {30002, "3", "t4", TLit::Ring, {}, 10018, {}},
    {30002, "3", "fotemplom", TLit::Ring, {}, 10025, {}},
};

// Every key that opens a place of the table, cleared before each place.
const char* const kKeysOfThePlaces[] = {ProgressKey::ProfHauseFinished, ProgressKey::MuseumFinished,
                                        ProgressKey::MuseumBibDoorOpened, ProgressKey::MuseumBackReceptionOpened,
                                        ProgressKey::MuseumBackFinished};

TPoint Middle(const TRect& rect) { return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

// The places of a travel map's layout, each by its screen and its area
// (none for a place found by its window): the screen table's, and the
// plan's rooms on the way in.
std::vector<std::pair<int32_t, TRect>> PlacesOn(TScreenMap map)
{
    std::vector<std::pair<int32_t, TRect>> places;
    for (const TScreenRow& row : ScreenRows())
        if (row.place.map == map && (!row.place.window || FindScreenAtPlace(map, row.place.window) == &row))
            places.emplace_back(row.id, row.place.area);
    if (map == TScreenMap::Museum)
        for (const auto& passage : CMapsWnd::PassageAreas())
            places.push_back(passage);
    return places;
}

class LitMapPlaces : public GameScreenFixture {
protected:
    TGameState& State() { return *TGameState::GetInstance(); }

    // The text of the name in the window stack, the window on top first:
    // the map's card lies under the words opened over it.
    std::string TextOf(const char* name)
    {
        for (TModalWindow* modal : Manager().GetModalStack())
            if (TWindow* text = modal->FindChild(name); text && text->IsKindOf(TText::ClassId()))
                return static_cast<TText*>(text)->GetText().CStr();
        return "";
    }

    std::string Head() { return TextOf("MapDescriptionHead"); }
    std::string Card() { return TextOf("MapDescription"); }
    // The words of the text popup on top; empty without one.
    std::string PopupText() { return TextOf("popupbody"); }

    // As a player closes words that answer a click: with a click beside
    // them, once they take clicks.
    void CloseThePopup()
    {
        EXPECT_TRUE(TickUntil(
            [&] {
                Click(10, 10);
                return PopupText().empty();
            },
            60));
    }

    // Where the pointer goes: the place's fixed area in its screen's row,
    // else its window, else the point the table gives.
    TPoint PointOf(const TLitPlace& place)
    {
        const TScreenRow* row = FindScreenRow(place.screen);
        if (row && row->place.HasArea())
            return Middle(row->place.area);
        if (TWindow* window = FindInTopModal(place.place))
            return Middle(window->GetScreenRect());
        return place.point;
    }

    bool IsLit(const TLitPlace& place)
    {
        switch (place.lit) {
        case TLit::Ring: {
            TWindow* ring = FindInTopModal(place.place);
            return ring && (ring->GetFlags() & kWindowVisible);
        }
        case TLit::Door: {
            TWindow* map = FindInTopModal("museummap");
            return map && map->IsKindOf(CMapsWnd::ClassId()) && static_cast<CMapsWnd*>(map)->GetOpenDoor() != 0;
        }
        case TLit::Card:
            return Head() == LabelText(place.place).CStr();
        }
        return false;
    }

    // The travel map opened over a new game's keys, the chapter's and those
    // given set to "1", whatever the last test opened gone.
    void OpenTheTravelMap(const char* chapter, const std::vector<const char*>& keys)
    {
        while (Manager().GetTopModal() && Manager().GetTopModal()->GetName() != "GameScreen")
            Manager().PopModal();
        for (const TProgressKey& key : kProgressKeys)
            State().SetState(key.name, key.text ? TString() : TString::Format("%d", key.start));
        State().SetState(ProgressKey::StartingLetterClose, "1");
        State().SetState("ChapterID", chapter);
        for (const char* key : keys)
            State().SetState(key, "1");
        SwitchTo(30002);
        Tick();
    }

    // Where the pointer goes for a place of PlacesOn: its area's middle, or
    // its window's.
    TPoint PointOfPlace(int32_t screen, const TRect& area)
    {
        const TScreenRow* row = FindScreenRow(screen);
        TWindow* window = row && row->place.window ? FindInTopModal(row->place.window) : nullptr;
        return window && area == TRect() ? Middle(window->GetScreenRect()) : Middle(area);
    }
};

TEST_F(LitMapPlaces, EachLeadsInAtAClick)
{
    for (const TLitPlace& place : kPlaces) {
        SCOPED_TRACE(place.place);
        // Whatever the last place opened over the game's screen goes.
        while (Manager().GetTopModal() && Manager().GetTopModal()->GetName() != "GameScreen")
            Manager().PopModal();
        for (const char* key : kKeysOfThePlaces)
            State().SetState(key, "0");
        // The letter's last words were read on the chapter map.
        State().SetState(ProgressKey::StartingLetterClose, "1");
        State().SetState("ChapterID", place.chapter);
        for (const char* key : place.keys)
            State().SetState(key, "1");
        SwitchTo(place.map);
        Tick();
        const TPoint point = PointOf(place);
        MoveMouse(point.x, point.y);
        Tick();
        EXPECT_TRUE(IsLit(place)) << "not lit at " << point.x << "," << point.y;
        Click(point.x, point.y);
        // The airfield's flight lands once its movie is over.
        EXPECT_TRUE(TickUntil([&] { return Game().GetActualScreen() == place.screen; }, 40))
            << "at " << Game().GetActualScreen();
    }
}

// Before the reception's double door is gone through, no room of the
// museum's plan opens its door nor leads in at a click: its card says the
// way lies through the reception. The rooms are every room of the plan in
// the screen table.
TEST_F(LitMapPlaces, TheShowRoomsStayShutUntilTheReceptionsDoorIsGoneThrough)
{
    State().SetState(ProgressKey::StartingLetterClose, "1");
    State().SetState("ChapterID", "0");
    State().SetState(ProgressKey::MuseumBackReceptionOpened, "1");
    State().SetState(ProgressKey::MuseumBackFinished, "0");
    State().SetState(ProgressKey::MuseumBibDoorOpened, "1");
    int rooms = 0;
    for (const TScreenRow& row : ScreenRows()) {
        if (row.place.map != TScreenMap::Museum)
            continue;
        SCOPED_TRACE(row.id);
        ++rooms;
        while (Manager().GetTopModal() && Manager().GetTopModal()->GetName() != "GameScreen")
            Manager().PopModal();
        SwitchTo(30002);
        Tick();
        const TPoint point = Middle(row.place.area);
        MoveMouse(point.x, point.y);
        Tick();
        EXPECT_EQ(Head(), LabelText(row.place.title).CStr());
        TWindow* body = FindInTopModal("MapDescription");
        ASSERT_TRUE(body && body->IsKindOf(TText::ClassId()));
        EXPECT_EQ(std::string(static_cast<TText*>(body)->GetText().CStr()), LabelText("map01_beyond_reception").CStr());
        TWindow* map = FindInTopModal("museummap");
        ASSERT_TRUE(map && map->IsKindOf(CMapsWnd::ClassId()));
        EXPECT_EQ(static_cast<CMapsWnd*>(map)->GetOpenDoor(), 0);
        Click(point.x, point.y);
        EXPECT_TRUE(TickUntil([&] { return PopupText() == LabelText("map01_beyond_reception").CStr(); }, 20))
            << "said \"" << PopupText() << "\"";
        EXPECT_EQ(Game().GetActualScreen(), 30002);
        CloseThePopup();
    }
    EXPECT_EQ(rooms, CMapsWnd::kRoomCount);
}

// The travel map's layouts in a state: the chapter, and keys set to "1"
// over a new game's.
struct TMapState {
    const char* name;
    TScreenMap map;
    const char* chapter;
    std::vector<const char*> keys;
    // How many of its places lead in; the others say why not.
    int placesLeadingIn;
};

const TMapState kMapStates[] = {
    // The back hall's door shut, the reception behind it, the show rooms
    // behind the reception's double door, the dark room unknown.
    {"the museum before its back hall", TScreenMap::Museum, "0", {}, 1},
    // The back hall passed through, the reception searched, every room
    // done.
    {"the museum done",
     TScreenMap::Museum,
     "0",
     {ProgressKey::MuseumBackReceptionOpened, ProgressKey::MuseumBackReceptionFinished, ProgressKey::MuseumBackFinished,
      ProgressKey::IxtlacoyaAllItemCollected, ProgressKey::IxtlacoyaPushBackFinished,
      ProgressKey::Ixtlacoya_minigame_finish, ProgressKey::IxtlacoyaLastDialogSaid, ProgressKey::StorageRoomLastDialog,
      ProgressKey::ChamberAllItemCollected, ProgressKey::FerrandAllItemCollected, ProgressKey::FerrandArmFinished,
      ProgressKey::MuseumBibDoorOpened, ProgressKey::DRPuzleIsFinished},
     CMapsWnd::kRoomCount},
    {"the village before its search", TScreenMap::Village, "2", {}, 4},
    // Every place left behind.
    {"the village done",
     TScreenMap::Village,
     "2",
     {ProgressKey::VillageLandingStageFinished, ProgressKey::VillageStoreFinished, ProgressKey::BoatEngineIsFinished,
      ProgressKey::VillageMHFinishDlg, ProgressKey::VillagePHFinished},
     0},
    // The doors, the great temple and the camp.
    {"the temples before their doors", TScreenMap::Temples, "3", {}, 6},
    {"the temples done",
     TScreenMap::Temples,
     "3",
     {ProgressKey::ResearchAreaFinished, ProgressKey::EarthTempleAnimFinished, ProgressKey::FireTempleAnimFinished,
      ProgressKey::WaterTempleAnimFinished, ProgressKey::AirTempleAnimFinished, ProgressKey::MainTempleOltarFinished},
     // The great temple and the camp, which keep their places.
     2},
};

TEST_F(LitMapPlaces, EveryPlaceOfTheTravelMapsLeadsInOrSaysWhyNot)
{
    TShownClaims claims;
    std::string error;
    ASSERT_TRUE(claims.Load(error)) << error;
    for (const TMapState& state : kMapStates) {
        int ledIn = 0;
        for (const auto& [screen, area] : PlacesOn(state.map)) {
            SCOPED_TRACE(std::string(state.name) + ", the place of " + std::to_string(screen));
            OpenTheTravelMap(state.chapter, state.keys);
            const TPoint point = PointOfPlace(screen, area);
            MoveMouse(point.x, point.y);
            Tick();
            const std::string card = Card();
            EXPECT_FALSE(Head().empty() || card.empty()) << "no card at " << point.x << "," << point.y;
            // What the card claims holds, and so do the words of a place
            // not entered, over the card of their place.
            const auto expectTheClaimsHold = [&] {
                for (const TShownClaim& shown : claims.ShownUnder(*Manager().GetRootWindow()))
                    EXPECT_TRUE(shown.Holds(PlayedClaimState()))
                        << shown.claim->label << " claims " << shown.claim->condition << " under the card \"" << card
                        << "\"";
            };
            expectTheClaimsHold();
            Click(point.x, point.y);
            const bool answered =
                TickUntil([&] { return Game().GetActualScreen() != 30002 || !PopupText().empty(); }, 40);
            EXPECT_TRUE(answered) << "a click at " << point.x << "," << point.y << " under the card \"" << card
                                  << "\" did nothing";
            if (Game().GetActualScreen() != 30002) {
                ++ledIn;
            } else if (answered) {
                EXPECT_EQ(PopupText(), card);
                EXPECT_EQ(Card(), card) << "the card left its place as the words opened";
                expectTheClaimsHold();
                CloseThePopup();
            }
        }
        EXPECT_EQ(ledIn, state.placesLeadingIn) << state.name;
    }
}

// The windows of a travel map's holder that mark nothing of a place's
// state.
const char* const kUnmarkedWindows[] = {"background",     "HiddenIn",  "DYNKEP",     "MapDescriptionHead",
                                        "MapDescription", "museummap", "ChapterMap", "MapBack"};

// A mark the museum's plan draws of a place's state, and the card's title
// it goes with.
struct TPlanMark {
    const char* window;
    const char* title;
};

const TPlanMark kPlanMarks[] = {
    {"DarkRoomUnknown", "map01_unknown_room_title"},
    {"DarkRoomNamed", "map01_darkroom_title"},
};

bool Shown(const TWindow* window) { return window && (window->GetFlags() & kWindowVisible); }

// What a travel map draws of a place's state says what its card says, in
// each state of the story: a place's seal shows when its card says it is
// done, and only then; a mark of the museum's plan shows over its room
// when the room's card has its title, and only then. Every window of a
// map's holder that is no place is a seal, a mark of the table or one that
// marks nothing.
TEST_F(LitMapPlaces, EveryMarkOfAPlacesStateShowsWhenItsCardSaysSo)
{
    for (const TMapState& state : kMapStates) {
        OpenTheTravelMap(state.chapter, state.keys);
        TWindow* holder = FindInTopModal("Mapholder");
        ASSERT_NE(holder, nullptr) << state.name;
        const std::vector<std::pair<int32_t, TRect>> places = PlacesOn(state.map);
        std::set<std::string> placeWindows;
        for (const auto& [screen, area] : places)
            if (const TScreenRow* row = FindScreenRow(screen); row && row->place.window)
                placeWindows.insert(row->place.window);
        std::vector<const TPlanMark*> marks;
        for (const TWindow* child : holder->GetChildren()) {
            const std::string name = child->GetName().CStr();
            const size_t seal = name.rfind("_done");
            const auto unmarked = std::find(std::begin(kUnmarkedWindows), std::end(kUnmarkedWindows), name);
            const auto mark = std::find_if(std::begin(kPlanMarks), std::end(kPlanMarks),
                                           [&](const TPlanMark& m) { return name == m.window; });
            if (mark != std::end(kPlanMarks))
                marks.push_back(mark);
            else
                EXPECT_TRUE(placeWindows.count(name) || unmarked != std::end(kUnmarkedWindows) ||
                            (seal != std::string::npos && placeWindows.count(name.substr(0, seal))))
                    << state.name << ": the map's window " << name << " is no place, seal nor mark of the table";
        }
        std::set<const TPlanMark*> marksRead;
        for (const auto& [screen, area] : places) {
            SCOPED_TRACE(std::string(state.name) + ", the place of " + std::to_string(screen));
            const TPoint point = PointOfPlace(screen, area);
            MoveMouse(point.x, point.y);
            Tick();
            const TScreenRow* row = FindScreenRow(screen);
            if (TWindow* seal = row && row->place.window
                                    ? FindInTopModal((std::string(row->place.window) + "_done").c_str())
                                    : nullptr) {
                EXPECT_EQ(Shown(seal), Card() == LabelText(kPlaceDoneWords).CStr()) << "the card says " << Card();
            }
            for (const TPlanMark* mark : marks) {
                TWindow* drawn = FindInTopModal(mark->window);
                if (!drawn || !area.Contains(Middle(drawn->GetScreenRect())))
                    continue;
                marksRead.insert(mark);
                EXPECT_EQ(Shown(drawn), Head() == LabelText(mark->title).CStr())
                    << mark->window << " under the card's title " << Head();
            }
        }
        for (const TPlanMark* mark : marks)
            EXPECT_TRUE(marksRead.count(mark)) << state.name << ": " << mark->window << " lies over no place";
    }
}

// The table holds every place a map of the screen table shows.
TEST_F(LitMapPlaces, TheTableHoldsEveryPlaceOfTheScreenTable)
{
    for (const TScreenRow& row : ScreenRows()) {
        if (row.place.map == TScreenMap::None)
            continue;
        // A temple's hall shares its door's place.
        const TScreenRow* atPlace = row.place.window ? FindScreenAtPlace(row.place.map, row.place.window) : &row;
        const bool held = std::any_of(std::begin(kPlaces), std::end(kPlaces),
                                      [&](const TLitPlace& place) { return place.screen == atPlace->id; });
        EXPECT_TRUE(held) << "kPlaces of LitMapPlacesTest.cpp: no row for screen " << atPlace->id << " ("
                          << atPlace->Name() << ")";
    }
}

}  // namespace
