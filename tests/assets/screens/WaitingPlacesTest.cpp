// Every place of the shipped scenes that waits for something answers a
// click with nothing in hand by saying what it waits for, where it was
// silent: the great temple's door and its sockets (the crystals carried,
// still in their temples, or both), the Ixtlacoya room's empty show cases
// (their pieces carried, or still in the reception), the reception's locked
// double door, Mr Ferrand's case before any word of its arm, the library's
// scale before the professor's note of it and while its things are still to
// find, the dark room's trays before the arm and the staff are back, and the
// launch's places on the slipway (the next part carried, or where the parts
// are). Each is played from a saved game of its moment, through the mouse.

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/GameScenario.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

SavedItem Crystal(const char* temple, const char* name) { return FoundIn(temple, name, "moveInventory"); }

// The great temple's door reached with the temples' keys of the case.
TPreparedGame AtTheGreatDoor(const TKeys& temples, std::vector<SavedItem> crystals)
{
    return {"Waiter", 10025, With(kTheCampDone.keys, temples), std::move(crystals)};
}

const TKeys kFourTemplesDone = {{"EarthTempleAnimFinished", "1"},
                                {"WaterTempleAnimFinished", "1"},
                                {"AirTempleAnimFinished", "1"},
                                {"FireTempleAnimFinished", "1"}};

struct TWaitingPlace {
    const char* name;
    TPreparedGame game;
    // The place clicked: a place of the scene's table by its name, a box
    // item by its item's name, or the spot of an item the scene shows once
    // set there (a socket) by the item's name.
    const char* place;
    const char* words;
    // What the words name: the things carried, or those still elsewhere.
    std::string arg1 = "";
    std::string arg2 = "";
};

std::vector<TWaitingPlace> WaitingPlaces()
{
    const TKeys showRoomsBeforeTheirSearch =
        With(kTheBackRoomsDone.keys, {{"IxtlacoyaAllItemCollected", "0"}, {"IxtlacoyaPushBackFinished", "0"}});
    const TKeys libraryEntered = With(kTheBackRoomsDone.keys, {{"MuseumBibliothequeOpened", "1"}});
    const TKeys darkRoomLit =
        With(kTheArmFreed.keys,
             {{"DROpeningDlg", "1"}, {"DRShutterOpenWait", "1"}, {"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}});
    return {
        {"the great door, every crystal carried",
         AtTheGreatDoor(kFourTemplesDone,
                        {Crystal("earth_temple", "foldkristaly"), Crystal("water_temple", "vizkristaly"),
                         Crystal("air_temple", "levegokristaly"), Crystal("fire_temple", "tuzkristaly")}),
         "door", "sc10025_door_waits_carried",
         "the earth crystal, the water crystal, the air crystal and the fire crystal"},
        {"the great door, two crystals carried",
         AtTheGreatDoor({{"EarthTempleAnimFinished", "1"}, {"AirTempleAnimFinished", "1"}},
                        {Crystal("earth_temple", "foldkristaly"), Crystal("air_temple", "levegokristaly")}),
         "door", "sc10025_door_waits_both", "the earth crystal and the air crystal",
         "the water crystal and the fire crystal"},
        {"the great door, no crystal found", AtTheGreatDoor({}, {}), "door", "sc10025_door_waits_temples",
         "the earth crystal, the water crystal, the air crystal and the fire crystal"},
        {"the great door's empty socket, two crystals set",
         AtTheGreatDoor(With(kFourTemplesDone, {{"FireTempleAnimFinished", "0"},
                                                {"MainTempleDoorFoldInserted", "1"},
                                                {"MainTempleDoorLevegoInserted", "1"}}),
                        {Crystal("water_temple", "vizkristaly")}),
         "tuzkristaly", "sc10025_door_waits_both", "the water crystal", "the fire crystal"},
        {"an Ixtlacoya show case, its piece carried",
         {"Waiter", 10005, showRoomsBeforeTheirSearch, {ShowPiece("gold_mask"), ShowPiece("feather_fan")}},
         "gold_mask",
         "sc10005_case_waits_carried",
         "the gold mask"},
        {"an Ixtlacoya show case, its piece still in the reception",
         {"Waiter",
          10005,
          With(showRoomsBeforeTheirSearch, {{"MuseumBackReceptionFinished", "0"}}),
          {ShowPiece("feather_fan")}},
         "gold_mask",
         "sc10005_case_waits_reception",
         "the gold mask"},
        {"the reception's double door before its list is done",
         {"Waiter", 10003, With(kTheHouseDone.keys, {{"MuseumBackReceptionOpened", "1"}, {"MuseumPuzzleOpened", "1"}}),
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
        {"the launch's place, the hull carried",
         {"Waiter",
          10011,
          With(kTheChairsWon.keys, {{"VillagePHFinished", "1"}}),
          {FoundIn("village_storage", "ship_body"), FoundIn("village_prof_house", "ship_bone"),
           FoundIn("merchant_house", "ship_chairs")}},
         "ship_body",
         "village_LS_take_part",
         "the hull"},
        {"the launch's place, the hull still in the storehouse",
         {"Waiter",
          10011,
          With(kTheChairsWon.keys, {{"VillagePHFinished", "1"}}),
          {FoundIn("village_prof_house", "ship_bone"), FoundIn("merchant_house", "ship_chairs")}},
         "ship_body",
         "village_LS_ship_body_first_storehouse"},
    };
}

void PrintTo(const TWaitingPlace& waiting, std::ostream* out) { *out << waiting.name; }

class WaitingPlace : public WalkthroughDriver, public ::testing::WithParamInterface<TWaitingPlace> {};

TEST_P(WaitingPlace, SaysWhatItWaitsFor)
{
    const TWaitingPlace& waiting = GetParam();
    StartFrom(waiting.game);
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), waiting.game.screen);
    ASSERT_EQ(Dialog(), nullptr);
    const std::optional<TPoint> point = TSceneSolver(*Scenario()).PointOnThePlace(waiting.place);
    ASSERT_TRUE(point.has_value()) << "no point of " << waiting.place;
    MoveMouse(point->x, point->y);
    Passes(2);
    Click(point->x, point->y);
    EXPECT_TRUE(WordsOpen(waiting.words, waiting.arg1, waiting.arg2))
        << "at " << point->x << "," << point->y << ", shown: " << ShownText("popupbody");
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
