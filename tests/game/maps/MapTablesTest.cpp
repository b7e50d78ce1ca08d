// Every screen a map offers has its place in the map's own table, and
// every place of the chapter map a screen. Every map as a table of the
// progress it reads: for each combination of
// the progress keys that the map reads as it is built, ticks and is
// clicked, a click on some place of it leads somewhere (a screen entered,
// the flight abroad), unless the story is over for that map. The keys are
// found by a game-state handler that answers each progress key read with
// the combination's value ("0" for a key not yet in it) and notes it: a
// key met for the first time joins the table, which is played again.

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/runtime/GameState.h"
#include "core/runtime/GameStateHandler.h"
#include "game/maps/ChapterPlaces.h"
#include "game/maps/GameMaps.h"
#include "game/maps/MapPlaces.h"
#include "game/maps/MapsWnd.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

// The chapter's number, which chooses the travel map's layout, is no
// progress a map's places depend on.
bool IsProgressFlag(const std::string& name)
{
    if (name == ProgressKey::ChapterID)
        return false;
    for (const TProgressKey& key : kProgressKeys)
        if (!key.text && name == key.name)
            return true;
    return false;
}

// Owned by the game state, which deletes it as the platform goes.
class TCombinationHandler : public TGameStateHandler {
public:
    std::map<std::string, bool> combination;
    std::set<std::string> read;

    bool SetState(const char* /*name*/, const char* /*value*/) override { return false; }

    const char* GetState(const char* name, const char* value) override
    {
        if (!IsProgressFlag(name))
            return value;
        read.insert(name);
        const auto found = combination.find(name);
        return found != combination.end() && found->second ? "1" : "0";
    }
};

struct TMapTable {
    const char* name;
    TScreenMap map;
    // "ChapterID" for the travel map's layout; null for the chapter map.
    const char* chapter;
    // Set, the story is over for the map and every place may be shut:
    // the village's landing stage is done as the launch leaves the village.
    const char* storyOver;
};

void PrintTo(const TMapTable& table, std::ostream* out) { *out << table.name; }

const TMapTable kMaps[] = {
    {"ChapterMap", TScreenMap::Chapter, nullptr, nullptr},
    {"MuseumPlan", TScreenMap::Museum, "0", nullptr},
    {"VillageMap", TScreenMap::Village, "2", ProgressKey::VillageLandingStageFinished},
    {"TempleMap", TScreenMap::Temples, "3", nullptr},
};

class MapTables : public GameWindowFixture, public ::testing::WithParamInterface<TMapTable> {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(1024, 768);
        // No player: a screen entered is not stored, thousands of times over.
        DestroyProfileManager();
        // Swaps and words are written down instead of opened.
        Run("function SwapToModal( f ) gSwaps = ( gSwaps or '' ) .. f .. ';' end "
            "function DisplayDialog( t ) end");
        mHandler = new TCombinationHandler;
        TGameState::AddHandler(mHandler);
    }

    // The places of the map: the windows of its screens' rows, in a row
    // below the fixed areas of the travel map's pictures, where a row gives
    // no area of its own.
    std::string PlaceWindows()
    {
        std::string windows;
        mWindows.clear();
        int x = 20;
        for (const TScreenRow& row : ScreenRows())
            if (row.place.map == GetParam().map && row.place.window && !mWindows.count(row.place.window)) {
                mWindows[row.place.window] = TPoint(x + 30, 720);
                windows += "Window{ name = '" + std::string(row.place.window) + "', x = " + std::to_string(x) +
                           ", y = 700, w = 60, h = 40 },";
                x += 70;
            }
        return windows;
    }

    void MakeMap()
    {
        const TMapTable& table = GetParam();
        const std::string places = PlaceWindows();
        if (!table.chapter) {
            Run("MapsWindow{ name = 'map', x = 0, y = 0, w = 1024, h = 768," + places + "}()");
            return;
        }
        // The museum's plan hides the dark room behind this window.
        const std::string hiddenRoom =
            table.map == TScreenMap::Museum ? "Window{ name = 'HiddenIn', x = 408, y = 437, w = 95, h = 32 }," : "";
        SetState(ProgressKey::ChapterID, table.chapter);
        Run("Window{ name = 'Mapholder', x = 0, y = 0, w = 1024, h = 768," + places + hiddenRoom +
            "  MapsWnd{ name = 'map', x = 0, y = 0, w = 1024, h = 768 } }()");
    }

    // Whether a click on some place of the map leads somewhere.
    bool SomePlaceLeadsOn()
    {
        MakeMap();
        Idle(16);
        for (const TScreenRow& row : ScreenRows()) {
            if (row.place.map != GetParam().map)
                continue;
            const TPoint point = row.place.HasArea() ? TPoint((row.place.area.left + row.place.area.right) / 2,
                                                              (row.place.area.top + row.place.area.bottom) / 2)
                                                     : mWindows[row.place.window];
            Click(point.x, point.y);
        }
        // The museum's plan also leads into the rooms on the way in, which
        // no screen row places.
        if (GetParam().map == TScreenMap::Museum)
            for (const auto& [screen, area] : CMapsWnd::WayInAreas())
                Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        const CGameMaps* chapterMap = Find<CGameMaps>("map");
        const bool leadsOn = Global("gSwaps") != "nil" || (chapterMap && chapterMap->HasMovie());
        CloseAll();
        Run("gSwaps = nil");
        return leadsOn;
    }

    TCombinationHandler* mHandler = nullptr;
    std::map<std::string, TPoint> mWindows;
};

TEST_P(MapTables, EveryCombinationOfTheKeysReadLeadsSomewhereUntilTheStoryIsOver)
{
    std::vector<std::string> keys;
    std::vector<std::string> shut;
    for (bool newKeys = true; newKeys;) {
        newKeys = false;
        shut.clear();
        for (uint32_t bits = 0; bits < (1u << keys.size()) && !newKeys; ++bits) {
            mHandler->combination.clear();
            std::string combination;
            for (size_t k = 0; k < keys.size(); ++k) {
                mHandler->combination[keys[k]] = (bits >> k) & 1;
                combination += " " + keys[k] + "=" + ((bits >> k) & 1 ? "1" : "0");
            }
            mHandler->read.clear();
            const bool leadsOn = SomePlaceLeadsOn();
            for (const std::string& key : mHandler->read)
                if (!mHandler->combination.count(key)) {
                    keys.push_back(key);
                    newKeys = true;
                }
            const char* over = GetParam().storyOver;
            const bool storyOver = over && mHandler->combination.count(over) && mHandler->combination.at(over);
            if (!newKeys && !leadsOn && !storyOver)
                shut.push_back(combination);
        }
        ASSERT_LE(keys.size(), 16u) << "more keys than a table can play";
    }
    EXPECT_FALSE(keys.empty());
    std::string someShut;
    for (size_t i = 0; i < shut.size() && i < 4; ++i)
        someShut += "\n " + shut[i];
    EXPECT_TRUE(shut.empty()) << shut.size()
                              << " combinations of the keys read shut every place, among them:" << someShut;
}

// The row of the map's own table that the screen's place needs, by the
// table's name; empty when it has one.
std::string MissingPlaceRow(const TScreenRow& row)
{
    const auto missing = [&row](const char* table) {
        return std::string(table) + ": no row for screen " + std::to_string(row.id) + " (" + row.Name() + ")";
    };
    switch (row.place.map) {
    case TScreenMap::Chapter: {
        const std::span<const TChapterPlace> places = ChapterPlaces();
        const bool held = std::any_of(places.begin(), places.end(), [&row](const TChapterPlace& place) {
            return row.place.window && std::string(place.window) == row.place.window;
        });
        return held ? "" : missing("the chapter map's places (game/maps/ChapterPlaces.cpp)");
    }
    case TScreenMap::Museum:
        return CMapsWnd::PlanTitleOf(row.id) ? "" : missing("the museum plan's rooms (kRooms, game/maps/MapsWnd.cpp)");
    case TScreenMap::Village:
        return FindPlaceOfScreen(VillagePlaces(), row.id) ? ""
                                                          : missing("the village's places (game/maps/MapPlaces.cpp)");
    case TScreenMap::Temples:
        return FindPlaceOfScreen(TemplePlaces(), row.id) ? ""
                                                         : missing("the temples' places (game/maps/MapPlaces.cpp)");
    case TScreenMap::None:
        return "";
    }
    return "";
}

TEST(MapPlaceRows, EveryScreenAMapOffersHasItsPlaceInTheMapsTableAndEveryChapterPlaceAScreen)
{
    for (const TScreenRow& row : ScreenRows()) {
        EXPECT_EQ(MissingPlaceRow(row), "");
        // A key written on the screen's row too would be a second say on
        // what opens the place, which the map never reads.
        if (row.place.map == TScreenMap::Chapter) {
            EXPECT_EQ(row.place.openedBy, nullptr)
                << "screen " << row.id << " (" << row.Name()
                << "): a chapter map's place opens by its keys in game/maps/ChapterPlaces.cpp";
        }
    }
    for (const TChapterPlace& place : ChapterPlaces())
        EXPECT_NE(FindScreenAtPlace(TScreenMap::Chapter, place.window), nullptr)
            << "the screen table: no row at the chapter map's place " << place.window;
}

INSTANTIATE_TEST_SUITE_P(Maps, MapTables, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<TMapTable>& info) { return info.param.name; });

}  // namespace
