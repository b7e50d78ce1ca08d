// Every place of the shipped museum that waits for something answers a
// click with nothing in hand by saying what it waits for, where it was
// silent: the reception's locked double door, Mr Ferrand's case before any
// word of its arm, the library's scale before the professor's note of it and
// while its things are still to find, the dark room's trays before the arm
// and the staff are back. Each is played from a saved game of its moment,
// through the mouse.

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Rect.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/UseablePlace.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

using TKeys = std::vector<std::pair<std::string, std::string>>;

// The keys of the game with those given set over them.
TKeys With(TKeys keys, const TKeys& changed)
{
    for (const auto& [key, value] : changed) {
        std::erase_if(keys, [&](const auto& kept) { return kept.first == key; });
        keys.emplace_back(key, value);
    }
    return keys;
}

struct TWaitingPlace {
    const char* name;
    TPreparedGame game;
    // The place clicked: a place of the scene's table by its name, or a
    // box item by its item's name.
    const char* place;
    const char* words;
};

std::vector<TWaitingPlace> WaitingPlaces()
{
    const TKeys libraryEntered = With(kTheBackRoomsDone.keys, {{"MuseumBibliothequeOpened", "1"}});
    const TKeys darkRoomLit = With(kTheArmFreed.keys, {{"DROpeningDlg", "1"},
                                                       {"DRShutterOpenWait", "1"},
                                                       {"DRShutterOpened", "1"},
                                                       {"DRComeBackDlg", "1"}});
    return {
        {"the reception's double door before its list is done",
         {"Waiter",
          10003,
          With(kTheHouseDone.keys, {{"MuseumBackReceptionOpened", "1"}, {"MuseumPuzzleOpened", "1"}}),
          kTheHouseDone.inventory},
         "door",
         "sc10003_door_locked"},
        {"Mr Ferrand's case before any word of its arm", kTheBackRoomsDone, "showcase", "sc10004_case_shut"},
        {"the library's scale before the professor's note of it",
         {"Waiter", 10008, With(libraryEntered, {{"MuseumScaleInfoPicked", "0"}}), kTheBackRoomsDone.inventory},
         "scale",
         "sc10008_scale_waits"},
        {"the library's scale while its things are still to find",
         {"Waiter", 10008, libraryEntered, kTheBackRoomsDone.inventory},
         "scale",
         "sc10008_scale_unlocked"},
        {"the dark room's trays before the arm and the staff are back",
         {"Waiter", 10009, darkRoomLit, kTheArmFreed.inventory},
         "trays",
         "sc10009_trays_wait"},
    };
}

void PrintTo(const TWaitingPlace& waiting, std::ostream* out) { *out << waiting.name; }

class WaitingPlace : public WalkthroughDriver, public ::testing::WithParamInterface<TWaitingPlace> {
protected:
    // A point of the place, or of the box, where no item still to find
    // lies: the click reaches the place itself.
    std::optional<TPoint> PointOnThePlace(const char* name)
    {
        CGameScenario& scenario = *Scenario();
        std::optional<TRect> area;
        for (const auto& place : scenario.mPlaces)
            if (place->name == name)
                area = place->rect;
        if (!area)
            return TSceneSolver(scenario).BoxPoint(name);
        for (int32_t y = area->top + 4; y < area->bottom; y += 6)
            for (int32_t x = area->left + 4; x < area->right; x += 6) {
                bool covered = false;
                for (const auto& item : scenario.mItems)
                    covered = covered || (item->inScene == 1 && !item->picked && item->HitTest(x, y, 1));
                if (!covered)
                    return TPoint(x, y);
            }
        return std::nullopt;
    }
};

TEST_P(WaitingPlace, SaysWhatItWaitsFor)
{
    const TWaitingPlace& waiting = GetParam();
    StartFrom(waiting.game);
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), waiting.game.screen);
    const std::optional<TPoint> point = PointOnThePlace(waiting.place);
    ASSERT_TRUE(point.has_value()) << "no point of " << waiting.place;
    MoveMouse(point->x, point->y);
    Passes(2);
    Click(point->x, point->y);
    EXPECT_TRUE(WordsOpen(waiting.words)) << "at " << point->x << "," << point->y;
    CloseDialogs();
    EXPECT_EQ(Screen(), waiting.game.screen);
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, WaitingPlace, ::testing::ValuesIn(WaitingPlaces()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

}  // namespace
