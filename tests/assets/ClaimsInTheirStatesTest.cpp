// The rows of assets/claims.txt whose texts no order of the explorer comes
// to show (`make explore` names them "never shown"), each shown in a state
// of its own: the game prepared and resumed at a screen, the player does
// what the row says (nothing, points at a map's place, clicks a point or a
// place), the text must show, and its claim is checked as the explorer
// checks it in play (see support/StoryFreePlayer): it must hold once its
// words are read, and the place they send the player to must answer a
// click. A row of the table is one text; the test is named after its row.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/StoryFreePlayer.h"
#include "tests/assets/support/StoryStages.h"

namespace {

// What the player does for the text to show.
struct TShowing {
    enum class EKind { Nothing, PointAtTheMapPlace, ClickAt, ClickThePlace };
    EKind kind = EKind::Nothing;
    // The screen whose map place is pointed at.
    int32_t screen = 0;
    TPoint point{0, 0};
    // A place or an item of the scene.
    const char* place = "";
};

TShowing PointAtTheMapPlaceOf(int32_t screen) { return {TShowing::EKind::PointAtTheMapPlace, screen}; }
TShowing ClickAt(int x, int y) { return {TShowing::EKind::ClickAt, 0, TPoint(x, y)}; }
TShowing ClickThePlace(const char* place) { return {TShowing::EKind::ClickThePlace, 0, TPoint(0, 0), place}; }

using TKeys = std::vector<std::pair<std::string, std::string>>;

// A game of the story resumed at another screen, some keys set otherwise
// and what is carried given anew when named.
TPreparedGame At(const TPreparedGame& stage, int32_t screen, const TKeys& keys = {},
                 std::optional<std::vector<SavedItem>> carried = std::nullopt)
{
    TPreparedGame game = stage;
    game.screen = screen;
    for (const auto& [key, value] : keys) {
        auto found = std::find_if(game.keys.begin(), game.keys.end(),
                                  [&](const auto& entry) { return entry.first == key; });
        if (found != game.keys.end())
            found->second = value;
        else
            game.keys.emplace_back(key, value);
    }
    if (carried)
        game.inventory = *carried;
    return game;
}

struct TClaimInItsState {
    const char* label;
    TPreparedGame game;
    TShowing showing;
};

void PrintTo(const TClaimInItsState& row, std::ostream* out) { *out << row.label; }

const std::vector<TClaimInItsState>& Rows()
{
    static const std::vector<TClaimInItsState> rows = {
        // The museum's plan opened in the back hall, its door still locked.
        {"map01_reception_locked", At(kTheHouseDone, 10002), PointAtTheMapPlaceOf(10002)},
        {"map01_back_hall_door", At(kTheHouseDone, 10002), PointAtTheMapPlaceOf(10002)},
        // The museum's plan with the Ixtlacoya room searched, its calendar
        // stone still to tell.
        {"map01_ixtlacoya_stone", kTheBackRoomsDone, PointAtTheMapPlaceOf(10005)},
        // The back hall's door clicked with the study's keys carried, not
        // in hand.
        {"sc10002_door_locked", At(kTheHouseDone, 10002), ClickThePlace("door")},
        // The old archive visited again, its map and blade found and the
        // easel not yet clean.
        {"sc10010_to_easel", At(kAtTheEasel, 10010), {}},
        // The easel's grime clicked without the blade in hand.
        {"sc20008_no_blade", kAtTheEasel, ClickAt(420, 160)},
        // The village map with the storehouse searched, its engine not yet
        // wired; with the merchant's game won, his chairs not yet handed
        // over; with the lodging searched and the launch's parts laid, she
        // not yet sailed.
        {"map_note_engine", At(kTheChairsWon, 10014, {{"VillageStoreFinished", "1"}}), PointAtTheMapPlaceOf(10013)},
        {"map_note_chairs", At(kTheChairsWon, 10014, {{"VillageMHFinishDlg", "0"}}), PointAtTheMapPlaceOf(10012)},
        {"map_note_launch_ready", At(kTheChairsWon, 10014, {{"VillagePHFinished", "1"}, {"VillageLandingStagePushBackFinished", "1"}}),
         PointAtTheMapPlaceOf(10011)},
        // The temple map with the fire temple's door open, its hall not
        // searched; then searched, its altar not yet opened.
        {"map_note_hall", At(kTheAirAndEarthDone, 10021, {{"FireTempleDoorFinished", "1"}}),
         PointAtTheMapPlaceOf(10023)},
        {"map_note_altar",
         At(kTheAirAndEarthDone, 10021, {{"FireTempleDoorFinished", "1"}, {"FireTempleFinished", "1"}}),
         PointAtTheMapPlaceOf(10023)},
    };
    return rows;
}

class ClaimInItsState : public StoryFreePlayer, public ::testing::WithParamInterface<TClaimInItsState> {
protected:
    void Show(const TShowing& showing)
    {
        switch (showing.kind) {
        case TShowing::EKind::Nothing:
            break;
        case TShowing::EKind::PointAtTheMapPlace: {
            const std::optional<TPoint> point = MapPointOf(showing.screen);
            ASSERT_TRUE(point.has_value()) << "no map shows the place of screen " << showing.screen;
            MoveMouse(point->x, point->y);
            break;
        }
        case TShowing::EKind::ClickAt:
            MoveMouse(showing.point.x, showing.point.y);
            Click(showing.point.x, showing.point.y);
            break;
        case TShowing::EKind::ClickThePlace: {
            ASSERT_NE(Scenario(), nullptr) << "no scene on screen " << Screen();
            const TSceneSolver solver(*Scenario());
            const std::optional<TPoint> point = solver.PlacePoint(showing.place);
            ASSERT_TRUE(point.has_value()) << "no place " << showing.place << " on screen " << Screen();
            MoveMouse(point->x, point->y);
            Click(point->x, point->y);
            break;
        }
        }
    }
};

TEST_P(ClaimInItsState, Shows)
{
    const TClaimInItsState& row = GetParam();
    ResumeAtScreenChanges(false);
    StartFrom(row.game);
    ASSERT_FALSE(HasFatalFailure());
    Show(row.showing);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(CheckTheRowShown(row.label)) << "the text of " << row.label << " did not show";
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Rows, ClaimInItsState, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<TClaimInItsState>& info) { return info.param.label; });

}  // namespace
