// The ways back into the temples' places that a player left with work in
// them, played through the real game: a hall left by the map before its
// crystal was found, entered again by the map, and the temple left behind
// once done; the door's words that lead into the hall closed by quitting,
// said again over the open door after the resume, and once read never
// again; the camp left before its search ended, found again on the temple
// map; each hall quit while its map piece shows, showing it again and
// leading on; the way to a small altar offered again until it is solved.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/SceneWindow.h"
#include "game/scenes/temple/TempleDoor.h"
#include "game/scenes/temple/TempleOltarMini.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class TempleWays : public WalkthroughDriver {
protected:
    // The temple's door opened by its stones; its words, read, lead into
    // the hall.
    void OpenTheDoor(int32_t door, int32_t hall)
    {
        Travel(door);
        ASSERT_FALSE(HasFatalFailure());
        TCarryPlacePlayer stones = TCarryPlacePlayer::ForTempleDoor(door);
        SolvePuzzle(stones);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Screen(), hall);
    }

    // The items the scene still asks for.
    int32_t ItemsLeft() { return TSceneSolver(*Scenario()).FindableCount(); }

    // The small altar solved leads back to the air temple, whose opening
    // plays and whose words lead on.
    void ExpectBackAtTheTempleAndItsOpeningPlayed()
    {
        AwaitChangeOfScreenComeBackTo(10024);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(GameState("AirTempleAnimFinished"), "1");
    }
};

TEST_F(TempleWays, AHallLeftByTheMapBeforeItsCrystalIsEnteredAgainByTheMap)
{
    StartFrom(kTheCampDone);
    ASSERT_FALSE(HasFatalFailure());
    OpenTheDoor(10018, 10024);
    ASSERT_FALSE(HasFatalFailure());
    PlayHunt(2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Carries("levegokristaly"));
    const int32_t left = ItemsLeft();

    // Away to another temple's door, then back by the air temple's place.
    Travel(10016);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10024);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ItemsLeft(), left);
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Carries("levegokristaly"));
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20025);
    TCarryPlacePlayer smallAltar = TCarryPlacePlayer::ForSmallAltar(20025);
    SolvePuzzle(smallAltar);
    ASSERT_FALSE(HasFatalFailure());
    ExpectBackAtTheTempleAndItsOpeningPlayed();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 30002);

    // The temple done is left behind: its place no longer leads to the
    // door, whose stones are all set and which would stay shut.
    TWindow* map = ShownWindow("Mapholder");
    TWindow* temple = map ? map->FindChild("t4") : nullptr;
    ASSERT_NE(temple, nullptr);
    const TRect area = temple->GetScreenRect();
    MoveMouse((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    Passes(60);
    EXPECT_EQ(CGameMain::GetInstance()->GetActualScreen(), 30002);
    ExpectNoProblems();
}

TEST_F(TempleWays, TheDoorsWordsClosedByQuittingComeBackOverTheOpenDoorAndLeadIn)
{
    StartFrom(kTheCampDone);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10016);
    ASSERT_FALSE(HasFatalFailure());
    TCarryPlacePlayer stones = TCarryPlacePlayer::ForTempleDoor(10016);
    ASSERT_TRUE(stones.Solve(*this));
    ASSERT_TRUE(WordsOpen("sc10016_done"));
    // The window closed with the words open: the game resumes at the door,
    // open, with the words again.
    CloseAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());
    ResumeAt(10016);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("EarthTempleDoorFinished"), "1");
    const auto* door = static_cast<const CTempleDoor*>(ShownWindowOfKind(CTempleDoor::ClassId()));
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->IsDoorGone());
    ASSERT_TRUE(WordsOpen("sc10016_done"));
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10021);
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Carries("foldkristaly"));
    ExpectNoProblems();
}

// Read once, the door's words are not said again: a game resumed at the
// open door while its hall still holds work shows none, and the door
// itself leads into the hall.
TEST_F(TempleWays, TheDoorsWordsReadAreNotSaidAgainOverTheOpenDoor)
{
    TPreparedGame opened = kTheCampDone;
    opened.screen = 10016;
    opened.keys.emplace_back("EarthTempleDoorFinished", "1");
    StartFrom(opened);
    ASSERT_FALSE(HasFatalFailure());
    Passes(60);
    CloseDialogs();
    EXPECT_EQ(Shown("sc10016_done"), 0);
    const auto* door = static_cast<const CTempleDoor*>(ShownWindowOfKind(CTempleDoor::ClassId()));
    ASSERT_NE(door, nullptr);
    const TPoint middle = CentreOf(door->GetDoorRect());
    MoveMouse(middle.x, middle.y);
    Click(middle.x, middle.y);
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 10021);
    ExpectNoProblems();
}

TEST_F(TempleWays, TheCampLeftBeforeItsSearchEndsIsFoundAgainOnTheTempleMap)
{
    // The boat has just brought the player: the camp's first words read,
    // nothing found.
    TPreparedGame landed = kTheCampDone;
    for (auto& [key, value] : landed.keys)
        if (key == "ResearchAreaFinished" || key == "ResearchAreaFinishDlg")
            value = "0";
    StartFrom(landed);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10015);
    PlayHunt(3);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t left = ItemsLeft();

    Travel(10019);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10015);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ItemsLeft(), left);
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("ResearchAreaFinishDlg"), "1");
    EXPECT_EQ(Screen(), 30002);
    ExpectNoProblems();
}

// An element temple's hall, its door and its small altar.
struct THall {
    const char* name;
    int32_t door;
    int32_t hall;
    int32_t smallAltar;
    const char* mapPiece;
    const char* finishedKey;
};

void PrintTo(const THall& hall, std::ostream* out) { *out << hall.name; }

class HallQuitWhileItsMapShows : public TempleWays, public ::testing::WithParamInterface<THall> {};

// The hall's way to its small altar is its map piece shown once its hunt is
// done: quit while it shows, the resumed hall shows it again and leads on,
// taking the piece back as an unbroken visit does.
TEST_P(HallQuitWhileItsMapShows, ShowsThePieceAgainAndLeadsOn)
{
    const THall& hall = GetParam();
    StartFrom(kTheCampDone);
    ASSERT_FALSE(HasFatalFailure());
    OpenTheDoor(hall.door, hall.hall);
    ASSERT_FALSE(HasFatalFailure());
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), hall.hall);
    ASSERT_TRUE(WaitForDialog());
    ASSERT_EQ(GameState(hall.finishedKey), "0");
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), hall.smallAltar);
    EXPECT_EQ(GameState(hall.finishedKey), "1");
    EXPECT_FALSE(Carries(hall.mapPiece));
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(Halls, HallQuitWhileItsMapShows,
                         ::testing::Values(THall{"Earth", 10016, 10021, 20022, "oltarwin_01", "EarthTempleFinished"},
                                           THall{"Water", 10019, 10022, 20023, "oltarwin_03", "WaterTempleFinished"},
                                           THall{"Fire", 10017, 10023, 20024, "oltarwin_02", "FireTempleFinished"},
                                           THall{"Air", 10018, 10024, 20025, "oltarwin_04", "AirTempleFinished"}),
                         [](const ::testing::TestParamInfo<THall>& info) { return std::string(info.param.name); });

// The small altar left by the menu unsolved is back on the resume.
TEST_F(TempleWays, TheWayToASmallAltarIsOfferedAgainUntilItIsSolved)
{
    StartFrom(kTheCampDone);
    ASSERT_FALSE(HasFatalFailure());
    OpenTheDoor(10018, 10024);
    ASSERT_FALSE(HasFatalFailure());
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10024);
    ASSERT_TRUE(WaitForDialog());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20025);
    EXPECT_FALSE(Carries("oltarwin_04"));

    ASSERT_TRUE(ClickWindow("MainMenu"));
    ASSERT_TRUE(Until("the main menu", [this] { return ShownWindow("Resume") != nullptr; }));
    ASSERT_TRUE(ClickWindow("Resume"));
    ASSERT_TRUE(Until("the small altar", [this] {
        return CGameMain::GetInstance()->GetActualScreen() == 20025 &&
               ShownWindowOfKind(CTempleOltarMini::ClassId()) != nullptr;
    }));
    TCarryPlacePlayer smallAltar = TCarryPlacePlayer::ForSmallAltar(20025);
    SolvePuzzle(smallAltar);
    ASSERT_FALSE(HasFatalFailure());
    ExpectBackAtTheTempleAndItsOpeningPlayed();
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoProblems();
}

}  // namespace
