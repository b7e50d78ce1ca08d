// The first chapter in the orders and with the interruptions a player
// brings, played through the walkthrough's steps: the study's whole list
// and its safe before the travelling bag; the study's list left for last,
// past the museum's story, in a game saved so; the window closed while the
// study's first words, or the bag's, are open; the library's hidden door
// taken before Mr Ferrand's statue case has given up the dark room's lamp;
// Mr Ferrand's room searched after the library's diary made his statue's arm
// reachable; the Ixtlacoya photographs pieced after the scale opened the
// library's door; the back hall reached by the study's map before the keys
// are found, with something else carried, and with nothing at all. Each
// time the way on is there to be played, and the words say what is so, the
// study's diary too when it is found late.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Rect.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/UseablePlace.h"
#include "game/maps/GameMaps.h"
#include "game/maps/MapsWnd.h"
#include "game/scenario/GameItem.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/IxtlacoyaPlayer.h"
#include "tests/assets/solver/ProfBagPlayer.h"
#include "tests/assets/solver/ProfSafePlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/TornLetterPlayer.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class ChapterOneOrders : public WalkthroughDriver {
protected:
    int ActualScreen() { return CGameMain::GetInstance()->GetActualScreen(); }

    // The window closed as a player closes it (the close saves the game),
    // whatever is open over the screen; the game started again and resumed
    // from the main menu until the screen's scene shows.
    void CloseAndResume(int32_t screen)
    {
        ASSERT_TRUE(CloseRun());
        StartRun();
        ReachMainMenu();
        ASSERT_TRUE(ClickWindow("Resume"));
        ASSERT_TRUE(Until("the resumed screen " + std::to_string(screen), [&] {
            return ActualScreen() == screen && ShownWindowOfKind(CSceneWindow::ClassId()) != nullptr;
        }));
    }

    // From a scene of the first chapter, the travel map's town plan to the
    // chapter map.
    void LeaveForTheChapterMap()
    {
        ASSERT_TRUE(ClickWindow("OpenMap"));
        ASSERT_TRUE(ClickWindow("ChapterMap"));
        AwaitScreenChange();
        ASSERT_EQ(Screen(), 30001);
    }

    // Whether the scene's place of the action is lit.
    bool PlaceGlows(const char* action)
    {
        for (const auto& place : Scenario()->mPlaces)
            if (place->action == action)
                return place->glowing;
        ADD_FAILURE() << "no place " << action;
        return false;
    }

    // The museum's plan opened from the scene's map button, the pointer on
    // the back hall's way in, its card showing; the point, none when the
    // plan leads into no back hall.
    std::optional<TPoint> PointAtTheBackHallOnThePlan()
    {
        EXPECT_TRUE(ClickWindow("OpenMap"));
        EXPECT_TRUE(Until("the travel map", [this] { return ShownWindow("Mapholder") != nullptr; }));
        const std::vector<std::pair<int32_t, TRect>> wayIn = CMapsWnd::WayInAreas();
        if (wayIn.empty() || wayIn.front().first != 10002)
            return std::nullopt;
        const TPoint hall = CentreOf(wayIn.front().second);
        MoveMouse(hall.x, hall.y);
        Passes(2);
        return hall;
    }

    // From the study, the bag's lock and its search: the bag's last words
    // lead to the study, whose last words lead on.
    void PlayTheBagToTheHousesEnd()
    {
        EnterPlace("bag");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Screen(), 20007);
        TProfBagPlayer bag;
        SolvePuzzle(bag);
        ASSERT_FALSE(HasFatalFailure());
        PlayHunt();
        ASSERT_FALSE(HasFatalFailure());
        AwaitScreenChange();
    }

    // The words the study's diary shows when it is found.
    void ExpectDiaryWords(const char* label)
    {
        const CGameItem* diary = Scenario() ? Scenario()->FindItem("diary", -1) : nullptr;
        ASSERT_NE(diary, nullptr);
        EXPECT_EQ(std::string(diary->dialogText.CStr()), label);
    }

    // A click on one of the chapter map's places, which the map may hide.
    void ClickChapterMapPlace(const char* name)
    {
        TWindow* map = ShownWindowOfKind(CGameMaps::ClassId());
        ASSERT_NE(map, nullptr);
        TWindow* place = map->FindChild(name);
        ASSERT_NE(place, nullptr) << name;
        const TRect rect = place->GetScreenRect();
        const TPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        MoveMouse(middle.x, middle.y);
        Passes(5);
        Click(middle.x, middle.y);
        Passes(60);
    }

    // A click on a place of the chapter map that stays shut: the map stays,
    // and its words say why.
    void ExpectShutWithWords(const char* place, const char* label)
    {
        ClickChapterMapPlace(place);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(ActualScreen(), 30001);
        EXPECT_TRUE(WordsOpen(label));
        CloseDialogs();
    }
};

// The whole list, then the safe: the study says the bag is still shut and
// stays open on the chapter map, the museum closed; the bag done last, the
// house's last words lead to the chapter map and on to the museum.
TEST_F(ChapterOneOrders, TheWholeListAndTheSafeBeforeTheBagLeadOnToTheMuseum)
{
    StartFrom(kTheLetterPieced);
    ASSERT_FALSE(HasFatalFailure());
    ExpectDiaryWords("sc10001_diary_text");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    // The last pick's pause may have closed the words already.
    if (WaitForDialog())
        CloseDialog();
    EXPECT_EQ(Shown("sc10001_safe_not_opened"), 1);

    EnterPlace("safe");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20001);
    TProfSafePlayer safe;
    SolvePuzzle(safe);
    ASSERT_FALSE(HasFatalFailure());
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10001);
    EXPECT_EQ(GameState("ProfSafeFinished"), "1");
    EXPECT_EQ(GameState("ProfHauseFinished"), "0");
    // Once a visit: on arrival and on the resume that follows it.
    EXPECT_EQ(Shown("sc10001_bag_not_opened"), 2);
    EXPECT_EQ(Shown("sc10001_hunt_done"), 0);

    // Left for the chapter map, the house is still there to enter, the
    // museum not yet, which says why.
    LeaveForTheChapterMap();
    ASSERT_FALSE(HasFatalFailure());
    ExpectShutWithWords("Museum", "map01_museum_locked");
    ASSERT_FALSE(HasFatalFailure());
    Travel(10001);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10001);

    PlayTheBagToTheHousesEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("ProfBagFinished"), 1);
    EXPECT_EQ(Shown("sc10001_hunt_done"), 1);
    ASSERT_EQ(Screen(), 30001);
    EXPECT_EQ(GameState("ProfHauseFinished"), "1");
    EXPECT_EQ(GameState("MuseumScaleInfoPicked"), "1");

    Travel(10002);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 10002);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// A game saved after the museum's story with the study's list not yet
// done, as the chapter map used to leave it with every place shut: resumed
// there, the map leads back into the house while the flight waits; the
// list done, the study's last words lead to the airfield.
TEST_F(ChapterOneOrders, TheStudysListLeftForLastLeadsBackIntoTheHouseAndOnToTheFlight)
{
    TPreparedGame listUndone = kTheMuseumDone;
    listUndone.keys.emplace_back("ProfHauseFinished", "0");
    // The study's key is still in its list.
    listUndone.inventory.clear();
    StartFrom(listUndone);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 30001);
    EXPECT_EQ(ShownWindow("phX"), nullptr);
    ExpectShutWithWords("Airport", "map01_airport_locked_house_left");
    ASSERT_FALSE(HasFatalFailure());

    Travel(10001);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10001);
    // The diary, found this late, says the way it names lies behind, and
    // the keys it speaks of, still here, were not needed there.
    ExpectDiaryWords("sc10001_diary_text_museum_entered_keys_unused");
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10001_hunt_done_museum_done_keys_unused"), 1);
    EXPECT_EQ(Shown("sc10001_hunt_done_museum_done"), 0);
    EXPECT_EQ(Shown("sc10001_hunt_done"), 0);
    EXPECT_EQ(GameState("ProfHauseFinished"), "1");
    ASSERT_EQ(Screen(), 30001);

    Travel(10010);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 10010);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The window closed while the study's first words are open: resumed, the
// study offers them again, and they lead to the torn letter.
TEST_F(ChapterOneOrders, TheStudysFirstWordsLeftOpenStillLeadToTheLetter)
{
    StartFrom(kTheStoryRead);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 30001);
    PointAt("Profhause");
    ASSERT_TRUE(ClickWindow("Profhause"));
    ASSERT_TRUE(Until("the study's first words", [this] { return ActualScreen() == 10001 && WaitForDialog(16); }));
    CloseAndResume(10001);
    ASSERT_FALSE(HasFatalFailure());

    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10001_opened"), 1);
    ASSERT_EQ(Screen(), 20002);
    TTornLetterPlayer letter;
    SolvePuzzle(letter);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("ProfPuzzleFinished"), "1");
    EXPECT_EQ(Screen(), 10001);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The window closed on the chapter map the letter leads to, before any
// scene: the menu offers Resume, which goes on from the map.
TEST_F(ChapterOneOrders, ClosedOnTheChapterMapBeforeAnySceneResumesThere)
{
    StartNewGame("Traveller");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 30001);
    ASSERT_TRUE(CloseRun());
    StartRun();
    ReachMainMenu();
    ASSERT_TRUE(ClickWindow("Resume"));
    EXPECT_TRUE(Until("the chapter map", [this] {
        return ActualScreen() == 30001 && ShownWindowOfKind(CGameMaps::ClassId()) != nullptr;
    }));
    EXPECT_EQ(GameState("StartingLetter"), "1");
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The window closed while the bag's finding words, which alone tell its
// lock's numbers, are open: resumed, the bag tells them again.
TEST_F(ChapterOneOrders, TheBagsFindingWordsLeftOpenComeAgain)
{
    StartFrom(kTheSafeDone);
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<TPoint> bag = TSceneSolver(*Scenario()).PlacePoint("bag");
    ASSERT_TRUE(bag.has_value());
    MoveMouse(bag->x, bag->y);
    Passes(2);
    Click(bag->x, bag->y);
    ASSERT_TRUE(Until("the bag's finding words", [this] { return ActualScreen() == 20007 && WaitForDialog(16); }));
    CloseAndResume(20007);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(WaitForDialog());
    CloseDialogs();
    EXPECT_EQ(Shown("ProfBagFound"), 1);
    Passes(10);
    EXPECT_EQ(GameState("ProfBagFound"), "1");
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The library's hidden door opens before Mr Ferrand's case gives up the
// lamp: in the dark room the words and the travel map's card say where it
// lies, a hint shows the help instead of a thing no click can find, and
// the lamp, fetched, searches the room.
// The museum entered by the study's map after one find, the keys still
// among the study's things to find: the back hall's door sends the player
// back to the study for them rather than to the inventory; there the keys,
// before the list names them, say so when clicked, and the bag, before the
// safe is done, says what it waits for.
TEST_F(ChapterOneOrders, TheBackHallBeforeTheKeysSendsThePlayerToTheStudyWhoseKeysAndBagSayWhatTheyWaitFor)
{
    StartFrom(kTheLetterPieced);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Pick());
    ASSERT_FALSE(Carries("keyring"));

    const std::optional<TPoint> hall = PointAtTheBackHallOnThePlan();
    ASSERT_TRUE(hall.has_value());
    Click(hall->x, hall->y);
    ASSERT_TRUE(Until("the back hall", [this] { return ActualScreen() == 10002 && Scenario(); }));
    FollowScreenChange();
    const std::optional<TPoint> door = TSceneSolver(*Scenario()).PlacePoint("door");
    ASSERT_TRUE(door.has_value());
    Click(door->x, door->y);
    EXPECT_TRUE(WordsOpen("sc10002_door_locked_keys_in_study"));
    CloseDialogs();

    LeaveForTheChapterMap();
    ASSERT_FALSE(HasFatalFailure());
    Travel(10001);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Scenario()->IsOnItemList("keyring"));
    CGameItem* keys = Scenario()->FindItem("keyring", -1);
    ASSERT_NE(keys, nullptr);
    const std::optional<TPoint> onTheKeys = TSceneSolver(*Scenario()).PointOn(*keys);
    ASSERT_TRUE(onTheKeys.has_value());
    Click(onTheKeys->x, onTheKeys->y);
    EXPECT_TRUE(WordsOpen("sc10001_keys_not_listed"));
    CloseDialogs();
    EXPECT_FALSE(keys->picked);
    const std::optional<TPoint> bag = TSceneSolver(*Scenario()).PlacePoint("bag");
    ASSERT_TRUE(bag.has_value());
    Click(bag->x, bag->y);
    EXPECT_TRUE(WordsOpen("sc10001_bag_waits"));
    CloseDialogs();
    EXPECT_EQ(Screen(), 10001);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The back hall entered by the study's map with nothing carried: the plan
// calls its door shut, and the door swings open by itself, its board
// saying it is not locked, the reception open from that moment. Back in the
// study, the diary found then and the house's last words, the keys found,
// say the door stood unlocked without them; in the hall again, the keys in
// hand, the door says so too.
TEST_F(ChapterOneOrders, TheBackHallWithNothingInHandOpensByItselfAndTheKeysAreToldNotNeeded)
{
    StartFrom(kTheSafeDone);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(CGameMain::GetInstance()->GetInventoryCount(), 0u);

    const std::optional<TPoint> hall = PointAtTheBackHallOnThePlan();
    ASSERT_TRUE(hall.has_value());
    EXPECT_NE(ShownText("MapDescription").find(StringText("map01_back_hall_door")), std::string::npos)
        << ShownText("MapDescription");
    Click(hall->x, hall->y);
    ASSERT_TRUE(Until("the back hall", [this] { return ActualScreen() == 10002 && Scenario(); }));
    EXPECT_EQ(GameState("MuseumBackReceptionOpened"), "1");
    EXPECT_EQ(ShownText("ListNoteText"), StringText("sc10002_list_unlocked"));
    ASSERT_TRUE(Until("the reception", [this] { return ActualScreen() == 10003; }));

    ResumeElsewhere(10001);
    ASSERT_FALSE(HasFatalFailure());
    ExpectDiaryWords("sc10001_diary_text_museum_entered_keys_unused");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    ASSERT_TRUE(Carries("keyring"));
    PlayTheBagToTheHousesEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10001_hunt_done_museum_open_keys_unused"), 1);
    EXPECT_EQ(Shown("sc10001_hunt_done_museum_open"), 0);
    ASSERT_EQ(Screen(), 30001);

    Travel(10002);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10002);
    EXPECT_EQ(ShownText("ListNoteText"), StringText("sc10002_list_open"));
    const std::optional<TPoint> door = AimItemAt("keyring", "door");
    ASSERT_TRUE(door.has_value());
    Click(door->x, door->y);
    EXPECT_TRUE(WordsOpen("sc10002_door_unlocked_keys_carried"));
    EXPECT_TRUE(Carries("keyring"));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(ChapterOneOrders, TheDarkRoomBeforeItsLampSendsThePlayerToIt)
{
    StartFrom(kTheLibraryDoorOpen);
    ASSERT_FALSE(HasFatalFailure());
    EnterPlace("hiddendoor");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10009);
    EXPECT_EQ(Shown("sc10009_lamp_elsewhere"), 2);
    EXPECT_EQ(Shown("sc10009_no_lamp"), 0);

    CGameMain& game = *CGameMain::GetInstance();
    ASSERT_TRUE(Until(
        "the hint meter full", [&] { return game.GetHintCharge() >= 100.0f; }, 100000));
    const size_t closed = ClosedDialogs().size();
    ASSERT_TRUE(ClickWindow("Hint"));
    ASSERT_TRUE(WaitForDialog());
    CloseDialogs();
    ASSERT_EQ(ClosedDialogs().size(), closed + 1);
    EXPECT_EQ(ClosedDialogs().back(), "HelpBoxDlg");

    ASSERT_TRUE(ClickWindow("OpenMap"));
    ASSERT_TRUE(Until("the travel map", [this] { return ShownWindow("Mapholder") != nullptr; }));
    Passes(5);
    EXPECT_EQ(ShownText("MapDescriptionHead"), StringText("map01_darkroom_title"));
    EXPECT_NE(ShownText("MapDescription").find(StringText("map01_darkroom_lamp")), std::string::npos)
        << ShownText("MapDescription");

    // Mr Ferrand's case opened with the tools of his show room; the lamp
    // and the arm behind its glass lead back into the dark room.
    Travel(10004);
    ASSERT_FALSE(HasFatalFailure());
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EnterPlace("showcase");
    ASSERT_FALSE(HasFatalFailure());
    UseItemOn("tapadokorong", "tapadokorong");
    ASSERT_FALSE(HasFatalFailure());
    UseItemOn("uvegvago", "pane");
    ASSERT_FALSE(HasFatalFailure());
    if (WaitForDialog())
        CloseDialog();
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10009);
    EXPECT_GE(Shown("sc10009_no_lamp"), 1);

    TakeInHand("zseblampa");
    ASSERT_FALSE(HasFatalFailure());
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("DRShutterOpenWait"), "1");
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// Mr Ferrand's room searched only after the library's diary has made his
// statue's arm reachable: with the list done the words send the player to
// its tools, and the case glows only once both are carried; then the words
// say the case opens now and the player stays with it. The Ixtlacoya room's
// closing words say the case is still shut; back in the showcase, the case
// leads to its close-up.
TEST_F(ChapterOneOrders, MrFerrandsRoomAfterTheLibraryKeepsThePlayerForItsCase)
{
    TPreparedGame armReachable = kTheBackRoomsDone;
    armReachable.keys.emplace_back("EnableFerrandArm", "1");
    StartFrom(armReachable);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10004);
    EXPECT_FALSE(PlaceGlows("glow"));

    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    // The last pick's pause may have closed the words already.
    if (WaitForDialog())
        CloseDialogs();
    EXPECT_EQ(Shown("sc10004_arm_unlocked"), 1);
    EXPECT_FALSE(PlaceGlows("glow"));
    PlayHunt(TSceneSolver(*Scenario()).FoundCount() + 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(PlaceGlows("glow"));
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    if (WaitForDialog())
        CloseDialogs();
    for (const char* tool : {"tapadokorong", "uvegvago"})
        EXPECT_TRUE(Carries(tool)) << tool;
    Passes(30);
    EXPECT_EQ(Shown("sc10004_case_ready"), 1);
    EXPECT_EQ(Shown("sc10004_nothing_more"), 0);
    ASSERT_EQ(ActualScreen(), 10004);
    EXPECT_TRUE(PlaceGlows("glow"));

    Travel(10005);
    ASSERT_FALSE(HasFatalFailure());
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    if (WaitForDialog(3000))
        CloseDialogs();
    EXPECT_EQ(Shown("sc10005_comics_case_shut"), 1);
    EXPECT_EQ(Shown("sc10005_comics"), 0);

    Travel(10004);
    ASSERT_FALSE(HasFatalFailure());
    EnterPlace("showcase");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 20004);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// Back in Mr Ferrand's room once the arm is freed: its words say so, and
// the player stays.
TEST_F(ChapterOneOrders, MrFerrandsRoomAfterTheArmSaysItIsFreed)
{
    StartFrom(kTheArmFreed);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10004);
    ASSERT_FALSE(HasFatalFailure());
    if (WaitForDialog())
        CloseDialogs();
    Passes(30);
    // Once a visit: on arrival and on the resume that follows it.
    EXPECT_EQ(Shown("sc10004_arm_freed"), 2);
    EXPECT_EQ(Shown("sc10004_nothing_more"), 0);
    EXPECT_EQ(ActualScreen(), 10004);
    EXPECT_FALSE(PlaceGlows("glow"));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The Ixtlacoya photographs pieced only after the scale has opened the
// library's hidden door: the curator's note names that door, not one still
// to find.
TEST_F(ChapterOneOrders, ThePhotographsAfterTheLibrarysDoorNameTheDoorOpened)
{
    TPreparedGame photographs = kTheLibraryDoorOpen;
    photographs.screen = 20009;
    for (const char* key :
         {"Ixtlacoya_minigame_insert_finish", "Ixtlacoya_minigame_compare_finish", "Ixtlacoya_minigame_finish",
          "Ixtlacoya_minigame_save", "IxtlacoyaSecondDialogSaid", "IxtlacoyaLastDialogSaid"})
        photographs.keys.emplace_back(key, "0");
    std::erase_if(photographs.inventory, [](const SavedItem& item) { return item.name == "ixtlacoyabot"; });
    StartFrom(photographs);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20009);
    TIxtlacoyaPlayer photos;
    SolvePuzzle(photos);
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("ixtlmini_hidden_room_opened"), 1);
    EXPECT_EQ(Shown("ixtlmini_hidden_room"), 0);
    EXPECT_EQ(Screen(), 10008);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
