// The game's hunts played as a player plays them, from prepared games: every
// item found through the mouse, each dialog read and closed, the travel map
// taken from one place to the next; at each change of screen the game is
// saved, closed, started again and resumed, and must come back as it was.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/maps/GameMaps.h"
#include "game/menus/MainMenu.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneWindow.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/BoatEnginePlayer.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/solver/DarkRoomPuzzlePlayer.h"
#include "tests/assets/solver/FireAltarPlayer.h"
#include "tests/assets/solver/IxtlacoyaPlayer.h"
#include "tests/assets/solver/MainDoorPlayer.h"
#include "tests/assets/solver/MuseumMapPuzzlePlayer.h"
#include "tests/assets/solver/MuseumScalePlayer.h"
#include "tests/assets/solver/ProfBagPlayer.h"
#include "tests/assets/solver/ProfSafePlayer.h"
#include "tests/assets/solver/RestorerPlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/TornLetterPlayer.h"
#include "tests/assets/solver/WaterAltarPlayer.h"
#include "tests/assets/support/GameStateSnapshot.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class Walkthrough : public WalkthroughDriver {
protected:
    // How many help boxes were closed on the way.
    int HelpBoxes() { return int(std::count(ClosedDialogs().begin(), ClosedDialogs().end(), "HelpBoxDlg")); }

public:
    // The legs of the story, each from the game the one before leaves (its
    // test starts from that game as prepared).
    void PlayTheHouse();
    void PlayTheBackRooms();
    void PlayFerrandsShowcase();
    void PlayTheIxtlacoyaMiniGameAndTheLibrary();
    void PlayTheStatuesArm();
    void PlayTheDarkRoom();
    void PlayTheOldArchive();
    void PlayTheMerchant();
    void PlayTheVillage();
    void PlayTheTemplesOfAirAndEarth();
    void PlayTheLastTemplesToTheEnd();

    // A temple of the elements from the temple map: its door's stones set,
    // its words into the altar's hall; the hall searched (the diary's page
    // gives a piece of the map, the crystal goes to the inventory), the map
    // piece shown and the small altar that follows solved; back in the hall
    // the altar opens, and its last words lead to the temple map (the last
    // of the four temples' name the great temple).
    void PlayTemple(const std::string& element, int32_t door, int32_t altar, int32_t smallAltar, const char* crystal,
                    IPuzzlePlayer& smallAltarPlayer, bool lastOfTheFour = false)
    {
        Travel(door);
        ASSERT_FALSE(HasFatalFailure());
        Screenshot(element + "_temple_door");
        TCarryPlacePlayer stones = TCarryPlacePlayer::ForTempleDoor(door);
        SolvePuzzle(stones);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(GameState(element + "TempleDoorFinished"), "1");
        EXPECT_EQ(Shown("sc" + std::to_string(door) + "_done"), 1);
        ASSERT_EQ(Screen(), altar);
        Screenshot(element + "_temple_hall");
        PlayHunt();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Shown("sc" + std::to_string(altar) + "_prof_diary"), 1);
        EXPECT_TRUE(Carries(crystal));
        AwaitScreenChange();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(GameState(element + "TempleFinished"), "1");
        ASSERT_EQ(Screen(), smallAltar);
        Screenshot(element + "_small_altar");
        SolvePuzzle(smallAltarPlayer);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(GameState(element + "TempleMiniFinished"), "1");
        // Back at the altar, its animation plays out.
        AwaitChangeOfScreenComeBackTo(altar);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(GameState(element + "TempleAnimFinished"), "1");
        const std::string endWords = "sc" + std::to_string(altar) + "_end";
        EXPECT_EQ(Shown(endWords), lastOfTheFour ? 0 : 1);
        EXPECT_EQ(Shown(endWords + "_last"), lastOfTheFour ? 1 : 0);
        EXPECT_EQ(Screen(), 30002);
    }
};

// The first chapter behind the player: the professor's house and the
// letter.
const std::vector<std::pair<std::string, std::string>> kFirstChapterBegun = {
    {"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"CH01MapsFirstOpen", "1"}, {"ProfHauseFinished", "1"}};

TEST_F(Walkthrough, TheMuseumStoreRoom)
{
    StartFrom({"Curator", 10007, kFirstChapterBegun});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("StorageRoomOpened"), 1);

    // Halfway, one more pick, and the game saved and resumed while the item
    // flies to the list: the compare sees the pick's item state.
    PlayHunt(TSceneSolver(*Scenario()).FindableCount() / 2);
    const GameStateSnapshot beforePick = GameStateSnapshot::Take();
    ASSERT_TRUE(Pick());
    const std::string picked = beforePick.Diff(GameStateSnapshot::Take());
    EXPECT_NE(picked.find("not picked, at rest -> "), std::string::npos) << picked;
    EXPECT_NE(picked.find(", picked, flying\n"), std::string::npos) << picked;
    SaveAndResume();

    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("StorageRoomAllItemCollectednoQuest"), 1);
    EXPECT_EQ(GameState("StorageRoomAllItemCollected"), "1");
    EXPECT_EQ(GameState("StorageRoomLastDialog"), "1");
    Screenshot("store_room_done");

    // The room done stays done: neither of its dialogs comes again, nor its
    // help box, read once in this game however often it was resumed.
    SaveAndResume();
    EXPECT_EQ(Shown("StorageRoomOpened"), 1);
    EXPECT_EQ(Shown("StorageRoomAllItemCollectednoQuest"), 1);
    EXPECT_EQ(HelpBoxes(), 1);
    EXPECT_EQ(Screen(), 10007);
    EXPECT_EQ(ResumeCount(), 3);
    ExpectNoProblems();
}

// The chamber of curiosities, a side room of the museum beyond the
// reception's double door: its hunt to the end, whose last words lead to
// the travel map; once entered again, done, it leads straight back to the
// map.
TEST_F(Walkthrough, TheChamberOfCuriositiesToTheTravelMap)
{
    StartFrom({"Collector", 10006, kTheBackRoomsDone.keys, kTheBackRoomsDone.inventory});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10006_opened"), 1);
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10006_no_quest"), 1);
    EXPECT_EQ(Shown("sc10006_go_map"), 1);
    EXPECT_EQ(GameState("ChamberAllItemCollected"), "1");
    EXPECT_EQ(Screen(), 30002);

    Travel(10006);
    EXPECT_EQ(Screen(), 30002);
    EXPECT_EQ(Shown("sc10006_opened"), 1);
    EXPECT_EQ(Shown("sc10006_go_map"), 2);
    ExpectNoProblems();
}

// The plan leads into no show room before the reception's double door:
// entered first through it, the Ixtlacoya room greets the player as every
// room does, with its first-visit words and its help.
TEST_F(Walkthrough, TheIxtlacoyaRoomEnteredFirstThroughTheReceptionsDoorGreetsThePlayer)
{
    std::vector<std::pair<std::string, std::string>> keys = kTheHouseDone.keys;
    for (const char* key : {"MuseumBackReceptionOpened", "MuseumPuzzleOpened"})
        keys.emplace_back(key, "1");
    StartFrom({"Curator", 10003, keys, {Carried("key", "profhause/key", "key", "moveInventory")}});
    ASSERT_FALSE(HasFatalFailure());
    // The door leads on once the list is done and its last words read; the
    // list gives the show's pieces for the cases beyond.
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    ASSERT_FALSE(HasFatalFailure());
    const int helpBoxes = HelpBoxes();
    EnterPlace("door");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10005);
    EXPECT_EQ(Shown("sc10005_opened"), 1);
    EXPECT_EQ(HelpBoxes() - helpBoxes, 1);
    ExpectNoProblems();
}

// After the second Ixtlacoya talk the chamber's door leads back to the
// Ixtlacoya room, its hunt still under way.
TEST_F(Walkthrough, TheChambersDoorBackToTheIxtlacoyaRoom)
{
    std::vector<std::pair<std::string, std::string>> keys = kFirstChapterBegun;
    keys.emplace_back("IxtlacoyaSecondDialogSaid", "1");
    StartFrom({"Collector", 10006, keys});
    ASSERT_FALSE(HasFatalFailure());
    Pick();
    EnterPlace("door");
    EXPECT_EQ(Screen(), 10005);
    ExpectNoProblems();
}

// The village after the chairs: the lodging searched (the boat's frame among
// its things) and its words to the travel map; the storehouse searched (the
// hull among its things), its words to the launch's engine, wired, which is
// handed over; at the landing stage the boat built from its four parts in
// order, and on to the expedition's camp, searched to its last words.
void Walkthrough::PlayTheVillage()
{
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("village_PH_final_dlg_no_more_item"), 1);
    Screenshot("lodging_done");
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    // The storehouse is still to be searched: the way on names it.
    EXPECT_EQ(Shown("village_parts_left_storehouse"), 1);
    EXPECT_TRUE(Carries("ship_bone"));
    EXPECT_EQ(Screen(), 30002);

    Travel(10013);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_storage_start_dlg"), 1);
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_Store_final_dlg"), 1);
    EXPECT_TRUE(Carries("ship_body"));
    ASSERT_EQ(Screen(), 20020);
    Screenshot("engine_board");
    TBoatEnginePlayer engine;
    SolvePuzzle(engine);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("BoatEngineIsFinished"), "1");
    // The engine is handed over, then the words lead to the landing stage.
    // Its help box comes once, on the first visit (here, a game prepared at
    // the engine may never have had it), not again as the boat is built or
    // the game resumed there.
    const int helpBoxes = HelpBoxes();
    AwaitScreenChange(8000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Carries("ship_engine"));
    ASSERT_EQ(Screen(), 10011);
    const int atTheStage = HelpBoxes();
    EXPECT_LE(atTheStage - helpBoxes, 1);

    for (const char* part : {"ship_body", "ship_bone", "ship_chairs", "ship_engine"}) {
        SCOPED_TRACE(part);
        UseItemOn(part, part);
        ASSERT_FALSE(HasFatalFailure());
    }
    Screenshot("boat_built");
    // The finished boat stands in view a while before its words lead on.
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("VillageLandingStageFinished"), "1");
    ASSERT_EQ(Screen(), 10015);
    // The camp's own help box, on its first visit.
    EXPECT_EQ(HelpBoxes(), atTheStage + 1);
    Screenshot("camp");
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("ResearchAreaFinishDlg"), "1");
    EXPECT_EQ(Screen(), 30002);
    // The game saved on the map resumes at the camp.
    TPreparedGame onTheTempleMap = kTheCampDone;
    onTheTempleMap.screen = 30002;
    EXPECT_EQ(DifferenceFrom(onTheTempleMap), "");
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheLodgingTheStorehouseTheEngineAndTheBoatToTheCamp)
{
    StartFrom(kTheChairsWon);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10014);
    PlayTheVillage();
}

// The whole house from the chapter map: its first words lead to the torn
// letter, pieced together; back in the study the letter's note flies into
// the bag; the drawer leads to the safe, opened with the note and searched;
// the travelling bag, opened and searched; the study's search finished, its
// last words lead back to the chapter map, the house done.
void Walkthrough::PlayTheHouse()
{
    const int resumes = ResumeCount();

    Travel(10001);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10001_opened"), 1);
    ASSERT_EQ(Screen(), 20002);
    TTornLetterPlayer letter;
    SolvePuzzle(letter);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("hlp_profpuzzle_ok"), 1);
    ASSERT_EQ(Screen(), 10001);
    // Resumed on the study while the whole letter shows: it shows again, then
    // flies into the bag, and the first visit's help box follows.
    ASSERT_TRUE(Until("the letter's note in the bag",
                      [] { return CGameMain::GetInstance()->FindInventoryItem("profsafecetli") != nullptr; }));
    EXPECT_EQ(GameState("ProfHauseLetterShowed"), "1");
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(HelpBoxes(), 1);
    EXPECT_EQ(DifferenceFrom(kTheLetterPieced), "");
    // Half the study searched before the safe: the rest waits for its end.
    PlayHunt(TSceneSolver(*Scenario()).FindableCount() / 2);
    ASSERT_FALSE(HasFatalFailure());

    EnterPlace("safe");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20001);
    TProfSafePlayer safe;
    SolvePuzzle(safe);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(CGameMain::GetInstance()->FindInventoryItem("profsafecetli"), nullptr);
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(GameState("ProfSafeFinished"), "1");
    ASSERT_EQ(Screen(), 10001);
    EXPECT_EQ(DifferenceFrom(kTheSafeDone), "");
    Screenshot("study_drawer_open");

    EnterPlace("bag");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20007);
    EXPECT_EQ(Shown("ProfBagFound"), 1);
    TProfBagPlayer bag;
    SolvePuzzle(bag);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("ProfBagOpened"), "1");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("ProfBagFinished"), 1);
    ASSERT_EQ(Screen(), 10001);

    // Neither way is offered any more; the study's search ends the house.
    for (const auto& place : Scenario()->mPlaces)
        EXPECT_FALSE(place->action == "open" && place->enabled) << place->name.CStr();
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("sc10001_hunt_done"), 1);
    EXPECT_EQ(Shown("sc10001_safe_not_opened"), 0);
    EXPECT_EQ(GameState("ProfHauseFinished"), "1");
    EXPECT_EQ(Screen(), 30001);
    EXPECT_EQ(DifferenceFrom(kTheHouseDone), "");
    // Each scene's arrival saved and resumed: the letter, the study, the
    // safe, the study, the bag and the study.
    EXPECT_EQ(ResumeCount() - resumes, 6);
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheProfessorsHouseFromTheChapterMap)
{
    StartFrom(kTheStoryRead);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 30001);
    PlayTheHouse();
}

// The museum's back rooms from the chapter map: the back hall's door opened
// with the professor's keys; the reception's first words lead to the
// museum's torn plan, pieced together by its player, whose last words lead
// back; the reception searched, its comic, its door to the Ixtlacoya room;
// the room's two show cases given back their pieces from the reception, and
// its search, whose last words send the player on to Mr Ferrand's room.
void Walkthrough::PlayTheBackRooms()
{
    const int resumes = ResumeCount();
    Travel(10002);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10002);
    // Nothing is hidden here: the list's board says so, and what to do.
    EXPECT_EQ(ShownText("ListNoteTitle"), StringText("map01_back_hall_title"));
    EXPECT_EQ(ShownText("ListNoteText"), StringText("sc10002_list_locked"));
    Screenshot("back_hall");
    // The door takes what the hall's table names, which the house gave.
    const std::optional<TString> key = TSceneSolver(*Scenario()).ItemTheDoorTakes();
    ASSERT_TRUE(key && Carries(key->CStr())) << (key ? key->CStr() : "no item") << " opens the door";
    UseItemOn(key->CStr(), "door");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Carries(key->CStr()));
    // The door swings open; the reception's first words lead on to the plan
    // (by the end of the pause after the click, or later).
    if (Screen() == 10002)
        AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10003_opened"), 1);
    ASSERT_EQ(Screen(), 20003);
    TMuseumMapPuzzlePlayer plan;
    SolvePuzzle(plan);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("mmpuzzle_done"), 1);
    ASSERT_EQ(Screen(), 10003);

    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("sc10003_end"), 1);
    EXPECT_EQ(GameState("MMPuzleIsFinished"), "1");
    EXPECT_EQ(GameState("MuseumBackReceptionFinished"), "1");
    for (const char* piece : {"ixtlacoya:photo", "gold_mask", "feather_fan"})
        EXPECT_TRUE(Carries(piece)) << piece;
    Screenshot("reception_done");
    EnterPlace("door");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("MuseumBackFinished"), "1");
    ASSERT_EQ(Screen(), 10005);
    EXPECT_EQ(Shown("sc10005_opened"), 1);

    // Each open show case takes the carried piece of its name, which the
    // reception gave; the photograph goes with the last.
    const std::vector<TString> cases = TSceneSolver(*Scenario()).OpenBoxNames();
    ASSERT_EQ(cases.size(), 2u);
    for (const TString& showCase : cases) {
        ASSERT_TRUE(Carries(showCase.CStr())) << showCase.CStr();
        EXPECT_TRUE(Carries("ixtlacoya:photo"));
        UseItemOn(showCase.CStr(), showCase.CStr());
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(GameState("IxtlacoyaPushBackFinished"), "1");
    for (const char* piece : {"ixtlacoya:photo", "gold_mask", "feather_fan"})
        EXPECT_FALSE(Carries(piece)) << piece;
    Screenshot("show_cases_filled");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("sc10005_all_collected"), 1);
    EXPECT_EQ(Screen(), 10004);
    EXPECT_EQ(DifferenceFrom(kTheBackRoomsDone), "");
    // Saved and resumed on each scene's arrival: the back hall (as the
    // chapter map left it actual), the plan, the reception, the Ixtlacoya
    // room and Mr Ferrand's.
    EXPECT_EQ(ResumeCount() - resumes, 5);
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheMuseumsBackRoomsToTheIxtlacoyaShow)
{
    StartFrom(kTheHouseDone);
    ASSERT_FALSE(HasFatalFailure());
    PlayTheBackRooms();
}

// Mr Ferrand's showcase, where the back rooms' last words led: searched
// before its statue's arm can be freed, its last words lead back to the
// Ixtlacoya room and its calendar stone, whose closing words count his room
// set right but for the statue's arm, and send the player to the stone.
void Walkthrough::PlayFerrandsShowcase()
{
    Screenshot("showcase");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10004_nothing_more_stone"), 1);
    EXPECT_EQ(GameState("FerrandAllItemCollected"), "1");
    EXPECT_FALSE(Carries("tapadokorong"));
    ASSERT_EQ(Screen(), 10005);
    // The Ixtlacoya room's search done, its closing words: as the player
    // comes back, or once a game prepared without the room's saved scene
    // has searched it again.
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    if (WaitForDialog(3000))
        CloseDialogs();
    EXPECT_EQ(Shown("sc10005_comics_statue_waits_stone"), 1);
    EXPECT_EQ(DifferenceFrom(kTheShowRoomsDone), "");
    ExpectNoProblems();
}

TEST_F(Walkthrough, MrFerrandsShowcaseBackToTheIxtlacoyaRoom)
{
    StartFrom(kTheBackRoomsDone);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10004);
    PlayFerrandsShowcase();
}

// The show rooms behind the player, the Ixtlacoya room's calendar stone
// leads to its mini-game: the old photograph's scraps laid in, the things
// today's photograph lacks found; the staff's words, its flight into the
// bag, and the way on to the museum's library. The library searched, the
// professor's seven things into the mini-game bar and his diary with its
// build plan; the scale balanced with them; back in the library the hidden
// door stands open.
void Walkthrough::PlayTheIxtlacoyaMiniGameAndTheLibrary()
{
    const int resumes = ResumeCount();
    EnterPlace("calendar");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20009);
    Screenshot("ixtlacoya_minigame");
    TIxtlacoyaPlayer photos;
    SolvePuzzle(photos);
    ASSERT_FALSE(HasFatalFailure());
    Screenshot("ixtlacoya_minigame_won");
    // The words on the win and of the hidden room, the staff shown with its
    // own, then its flight into the bag and the way on.
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* words : {"ixtlmini_compare", "ixtlmini_compare_ok", "ixtlmini_hidden_room", "ixtlmini_staff"})
        EXPECT_EQ(Shown(words), 1) << words;
    EXPECT_EQ(GameState("Ixtlacoya_minigame_finish"), "1");
    EXPECT_TRUE(Carries("ixtlacoyabot"));
    ASSERT_EQ(Screen(), 10008);
    // The professor's things come back with the first visit's words: one
    // search, whose end leads to the scale with them in the bar.
    EXPECT_EQ(Shown("sc10008_opened"), 1);
    // Once a visit: on arrival, and on the resume that follows it; the
    // room's own words come first.
    EXPECT_EQ(Shown("sc10008_scale_unlocked"), 2);
    const auto firstClosed = [this](const char* label) {
        return std::find(ClosedDialogs().begin(), ClosedDialogs().end(), StringText(label)) - ClosedDialogs().begin();
    };
    EXPECT_LT(firstClosed("sc10008_opened"), firstClosed("sc10008_scale_unlocked"));
    Screenshot("library");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10008_prof_diary"), 1);
    EXPECT_TRUE(Carries("buildplan"));
    EXPECT_EQ(GameState("EnableFerrandArm"), "1");
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20006);
    // The first visit lays one of the seven on its pan by itself, and the
    // first words name it there.
    const auto* balance = static_cast<const CMuseumScaleWindow*>(ShownWindowOfKind(CMuseumScaleWindow::ClassId()));
    ASSERT_NE(balance, nullptr);
    ASSERT_EQ(balance->Scale().PlacedCount(), 1);
    int32_t laid = 0;
    while (!balance->Scale().Placed(laid))
        ++laid;
    EXPECT_EQ(std::count(ClosedDialogs().begin(), ClosedDialogs().end(),
                         StringText("museumscale_start_laid",
                                    StringText(std::string("sc10008_thing_") + ScaleModel::ItemName(laid)))),
              1);
    TMuseumScalePlayer scale;
    SolvePuzzle(scale);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("museumscale_done"), 1);
    EXPECT_EQ(GameState("MuseumScaleFinished"), "1");
    // Back in the library the hidden door stands open, its glow over it.
    ASSERT_EQ(Screen(), 10008);
    EXPECT_EQ(GameState("MuseumBibDoorOpened"), "1");
    Passes(30);
    Screenshot("library_door_open");
    EXPECT_EQ(Shown("sc10008_no_bag"), 0);
    EXPECT_EQ(DifferenceFrom(kTheLibraryDoorOpen), "");
    // Saved and resumed on each scene's arrival: the Ixtlacoya room's
    // mini-game, the library, the scale and the library.
    EXPECT_EQ(ResumeCount() - resumes, 4);
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheIxtlacoyaMiniGameToTheLibrarysHiddenDoor)
{
    StartFrom(kTheShowRoomsDone);
    ASSERT_FALSE(HasFatalFailure());
    PlayTheIxtlacoyaMiniGameAndTheLibrary();
}

// The library's door open, the arm the diary made reachable: back in Mr
// Ferrand's showcase its words, the suction cup and the glass cutter
// searched out, the glowing case to the statue's arm; there the cup on its
// mark and the cutter on the pane, the pane out with its words, the hunt
// behind it with the arm and the lantern into the bag, and on to the dark
// room.
void Walkthrough::PlayTheStatuesArm()
{
    Travel(10004);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10004);
    EXPECT_EQ(Shown("sc10004_arm_unlocked"), 1);
    EXPECT_EQ(GameState("FerrandSecondDlg"), "1");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* tool : {"tapadokorong", "uvegvago"})
        EXPECT_TRUE(Carries(tool)) << tool;
    Screenshot("showcase_glowing");
    EnterPlace("showcase");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20004);
    EXPECT_EQ(Shown("sc20004_start"), 1);
    UseItemOn("tapadokorong", "tapadokorong");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("GlassSuckerPut"), "1");
    UseItemOn("uvegvago", "pane");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("sc20004_glass_opened"), 1);
    EXPECT_EQ(GameState("FerrandArmGlassOpened"), "1");
    Screenshot("statue_case_open");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    // The dark room swaps in for the arm, still dark.
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10009);
    EXPECT_EQ(GameState("FerrandArmFinished"), "1");
    for (const char* found : {"ferrand_arm", "zseblampa"})
        EXPECT_TRUE(Carries(found)) << found;
    EXPECT_EQ(DifferenceFrom(kTheArmFreed), "");
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheShowcaseToTheStatuesArmAndTheDarkRoom)
{
    StartFrom(kTheLibraryDoorOpen);
    ASSERT_FALSE(HasFatalFailure());
    PlayTheStatuesArm();
}

// The dark room behind the library's door, with the lamp in hand: its
// things found in the cone of light, the crank among them; the shutter
// rolled up; the statue's arm and the Ixtlacoya staff set back; the print
// pieced together; the end of the museum and the voyage to the next
// chapter.
void Walkthrough::PlayTheDarkRoom()
{
    // Dark: found only with the lamp in hand.
    TakeInHand("zseblampa");
    ASSERT_FALSE(HasFatalFailure());
    MoveMouse(600, 420);
    Passes(10);
    Screenshot("dark_room_lamp");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("DRShutterOpenWait"), "1");
    ASSERT_TRUE(Until("the shutter open", [this] {
        if (WaitForDialog(16))
            CloseDialog();
        return GameState("DRShutterOpened") == "1";
    }));
    EXPECT_EQ(Shown("sc10009_crank"), 1);
    EXPECT_FALSE(Carries("zseblampa"));
    // Lit, the plan shows where the two things go back, then its words:
    // one window at a time over the room, each read as it comes.
    const auto& modals = TWindowManager::GetInstance()->GetModalStack();
    const auto place = [&modals](const TModalWindow* modal) {
        return std::distance(modals.begin(), std::find(modals.begin(), modals.end(), modal));
    };
    std::vector<std::string> windows;
    while (WaitForDialog(2000)) {
        windows.push_back(Dialog()->GetName().CStr());
        EXPECT_EQ(std::abs(place(Dialog()) - place(ScreenModal())), 1) << windows.back() << " lies on another window";
        CloseDialog();
    }
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.back(), "GeneralTextBoxDlg");
    EXPECT_NE(std::find(windows.begin(), windows.end(), "ItemMapDlg"), windows.end());
    // Both objects are in hand: the words ask only to set them back.
    EXPECT_EQ(ClosedDialogs().back(), StringText("sc10009_set_back"));
    Screenshot("dark_room_lit");
    UseItemOn("ferrand_arm", "ferrand_arm");
    ASSERT_FALSE(HasFatalFailure());
    UseItemOn("ixtlacoyabot", "ixtlacoyabot");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("DRObjectsPutBack"), "1");
    EXPECT_FALSE(Carries("buildplan"));
    // The old plate's story picture, then the print's puzzle.
    ASSERT_EQ(Screen(), 20005);
    EXPECT_EQ(Shown("drpuzzle_start"), 1);
    TDarkRoomPuzzlePlayer print;
    SolvePuzzle(print);
    ASSERT_FALSE(HasFatalFailure());
    // Back in the dark room the print is pinned up, its story told, the
    // museum's story over. The store and the chamber, never searched on
    // this way, are named: the museum has not given up all its secrets, and
    // its words lead to the chapter map with no voyage, which waits at the
    // airfield.
    EXPECT_EQ(Shown("drpuzzle_done"), 1);
    EXPECT_EQ(Shown("sc10009_end_of_level"), 0);
    const std::string endWords =
        StringText("sc10009_end_rooms_left", "the Museum Store and the Chamber of Curiosities");
    const auto end = std::find(ClosedDialogs().begin(), ClosedDialogs().end(), endWords);
    ASSERT_NE(end, ClosedDialogs().end()) << ::testing::PrintToString(ClosedDialogs());
    EXPECT_EQ(std::count(end, ClosedDialogs().end(), endWords), 1);
    EXPECT_EQ(std::count(end, ClosedDialogs().end(), "SplashWindowDlg"), 0) << "a story picture after the words";
    EXPECT_EQ(GameState("DRScenarioFinished"), "1");
    EXPECT_EQ(GameState("MuseumFinished"), "1");
    EXPECT_EQ(Screen(), 30001);
    // Nothing of the museum's last room is left under the map.
    EXPECT_EQ(ShownWindowOfKind(CSceneWindow::ClassId()), nullptr);
    Screenshot("chapter_map_after_the_museum");
    EXPECT_EQ(DifferenceFrom(kTheMuseumDone), "");
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheDarkRoomToTheVoyage)
{
    StartFrom(kTheArmFreed);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10009);
    PlayTheDarkRoom();
}

// The museum's story over with rooms still holding things: the chapter map
// keeps the museum open beside the airfield, unsealed, and leads back into
// it without undoing the story; a room searched there is done, and the
// airfield still flies on.
TEST_F(Walkthrough, TheMuseumEndedWithRoomsLeftLeadsBackToThem)
{
    StartFrom({kTheMuseumDone.player, 30001, kTheMuseumDone.keys, kTheMuseumDone.inventory});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 30001);
    ASSERT_NE(ShownWindowOfKind(CGameMaps::ClassId()), nullptr);
    // The study bears its seal, the museum none.
    EXPECT_NE(ShownWindow("phX"), nullptr);
    EXPECT_EQ(ShownWindow("MusX"), nullptr);
    Screenshot("chapter_map_rooms_left");
    Travel(10002);
    ASSERT_FALSE(HasFatalFailure());
    Travel(10007);
    ASSERT_FALSE(HasFatalFailure());
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(GameState("StorageRoomLastDialog"), "1");
    EXPECT_EQ(GameState("MuseumFinished"), "1");
    EXPECT_EQ(GameState("DRScenarioFinished"), "1");
    ExpectNoProblems();
}

// The flight abroad: from the chapter map the airport leads to the old
// archive, whose search turns up the map and the restorer's blade; their
// words lead to the easel, cleaned with the blade, and back in the archive
// the search ends with the journey to the village's landing stage.
void Walkthrough::PlayTheOldArchive()
{
    Travel(10010);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10010_start"), 1);
    EXPECT_EQ(GameState("ChapterID"), "1");
    Screenshot("old_archive");
    // Found both, the map and the blade send the player to the easel.
    for (int turn = 0; Screen() == 10010 && turn < 60 && !HasFatalFailure(); ++turn)
        if (!Pick())
            Passes(10);
    ASSERT_EQ(Screen(), 20008);
    EXPECT_EQ(GameState("EBFindMap"), "1");
    EXPECT_EQ(GameState("EBFindBlade"), "1");
    EXPECT_EQ(Shown("sc10010_blade_map_found") + Shown("sc10010_map_blade_found"), 1);
    EXPECT_TRUE(Carries("restorer_blade"));
    Screenshot("easel_stained");
    TRestorerPlayer easel;
    SolvePuzzle(easel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc20008_done"), 1);
    EXPECT_EQ(GameState("EBRestauratorFinished"), "1");
    EXPECT_FALSE(Carries("restorer_blade"));
    // Back in the archive, the rest of the search; its last words, then the
    // journey up the river, and the landing stage's help box on arrival.
    ASSERT_EQ(Screen(), 10010);
    const int helpBoxes = HelpBoxes();
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("sc10010_end"), 1);
    EXPECT_EQ(GameState("EBSceneFinished"), "1");
    EXPECT_EQ(Screen(), 10011);
    EXPECT_EQ(HelpBoxes(), helpBoxes + 1);
    Screenshot("landing_stage_arrival");
    EXPECT_EQ(DifferenceFrom(kTheArchiveDone), "");
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheAirportToTheOldArchiveAndItsEasel)
{
    StartFrom(kTheMuseumDone);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 30001);
    PlayTheOldArchive();
}

// The merchant's house in the village, travelled to from the landing stage:
// its search, the question of the boat's chairs and the card game for them,
// won; the chairs handed over, and the way on to the professor's lodging.
void Walkthrough::PlayTheMerchant()
{
    Travel(10012);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("village_MH_start_dlg"), 1);
    // The search's end asks for the chairs, and the card game follows.
    PlayHuntToItsWayOn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20021);
    EXPECT_EQ(Shown("village_MH_boat_chair_question_dlg"), 1);
    EXPECT_EQ(GameState("VillageMHShipChairDlg"), "1");
    Screenshot("card_game_dealt");
    TCardPuzzlePlayer cards;
    SolvePuzzle(cards);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("card_puzzle_end_dlg"), 1);
    EXPECT_EQ(GameState("CardPuzzleIsFinished"), "1");
    // Back in the house the chairs are handed over, then the lodging.
    ASSERT_EQ(Screen(), 10012);
    AwaitScreenChange(8000);
    ASSERT_FALSE(HasFatalFailure());
    // The resume on coming back starts the hand-over again: its first
    // words come twice, the chairs once.
    EXPECT_EQ(Shown("village_MH_final_dlg"), 2);
    EXPECT_EQ(Shown("village_MH_final_dlg2"), 1);
    EXPECT_EQ(GameState("VillageMHFinishDlg"), "1");
    EXPECT_TRUE(Carries("ship_chairs"));
    EXPECT_EQ(Screen(), 10014);
    Screenshot("lodging_with_the_chairs");
    EXPECT_EQ(DifferenceFrom(kTheChairsWon), "");
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheMerchantsCardGameForTheBoatsChairs)
{
    StartFrom(kTheArchiveDone);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10011);
    PlayTheMerchant();
}

// The temples of air and earth from the expedition's camp: each door, its
// altar's hall, its small altar and the altar opened, the two crystals won.
void Walkthrough::PlayTheTemplesOfAirAndEarth()
{
    TCarryPlacePlayer airAltar = TCarryPlacePlayer::ForSmallAltar(20025);
    PlayTemple("Air", 10018, 10024, 20025, "levegokristaly", airAltar);
    ASSERT_FALSE(HasFatalFailure());
    TCarryPlacePlayer earthAltar = TCarryPlacePlayer::ForSmallAltar(20022);
    PlayTemple("Earth", 10016, 10021, 20022, "foldkristaly", earthAltar);
    ASSERT_FALSE(HasFatalFailure());
    // The game saved on the map resumes in the earth temple's hall.
    TPreparedGame onTheTempleMap = kTheAirAndEarthDone;
    onTheTempleMap.screen = 30002;
    EXPECT_EQ(DifferenceFrom(onTheTempleMap), "");
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheTemplesOfAirAndEarthFromTheCamp)
{
    StartFrom(kTheCampDone);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10015);
    PlayTheTemplesOfAirAndEarth();
}

// The temples of fire and water from the earth temple's hall, then the
// great temple: its door takes the four crystals, its story opens onto the
// great altar, whose last stones end the game; the end screen's click
// returns to the main menu, whose "Resume" shows the end again.
void Walkthrough::PlayTheLastTemplesToTheEnd()
{
    TFireAltarPlayer fireAltar;
    PlayTemple("Fire", 10017, 10023, 20024, "tuzkristaly", fireAltar);
    ASSERT_FALSE(HasFatalFailure());
    TWaterAltarPlayer waterAltar;
    PlayTemple("Water", 10019, 10022, 20023, "vizkristaly", waterAltar, true);
    ASSERT_FALSE(HasFatalFailure());

    Travel(10025);
    ASSERT_FALSE(HasFatalFailure());
    Screenshot("great_temple_door");
    TMainDoorPlayer door;
    SolvePuzzle(door);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10026);
    for (const char* crystal : {"foldkristaly", "vizkristaly", "levegokristaly", "tuzkristaly"})
        EXPECT_FALSE(Carries(crystal)) << crystal;
    Screenshot("great_altar");
    TCarryPlacePlayer altar = TCarryPlacePlayer::ForMainAltar();
    ASSERT_TRUE(altar.Solve(*this));
    EXPECT_EQ(GameState("MainTempleOltarFinished"), "1");
    // The story of the end over the altar, then the end screen, whose click
    // leads to the main menu.
    CloseDialogs();
    ASSERT_TRUE(Until("the end screen", [this] { return ShownWindow("TheEndWnd") != nullptr; }));
    Screenshot("the_end");
    ASSERT_TRUE(Until("the main menu", [this] {
        if (ShownWindowOfKind(CMainMenu::ClassId()))
            return true;
        Click(512, 384);
        return false;
    }));
    Screenshot("main_menu_after_the_end");
    EXPECT_EQ(GameState("MainTempleOltarFinished"), "1");
    ResumeAt(10026);
    EXPECT_TRUE(Until("the end screen again", [this] { return ShownWindow("TheEndWnd") != nullptr; }));
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheTemplesOfFireAndWaterAndTheGreatTempleToTheEnd)
{
    StartFrom(kTheAirAndEarthDone);
    ASSERT_FALSE(HasFatalFailure());
    // Resumed in the finished earth hall, whose words, once read, may lead
    // on to the temple map: the leg travels from either.
    ASSERT_TRUE(Screen() == 10021 || Screen() == 30002) << Screen();
    PlayTheLastTemplesToTheEnd();
}

// The whole game from a new player at the main menu: the story's pictures
// to the chapter map, then every leg above in the story's order, saved and
// resumed at every change of screen, to the end screen and the main menu,
// which shows the end again.
TEST_F(Walkthrough, TheWholeGameFromANewPlayerToTheEnd)
{
    StartNewGame("Explorer");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 30001);
    EXPECT_EQ(DifferenceFrom(kTheStoryRead), "");
    for (void (Walkthrough::*leg)() :
         {&Walkthrough::PlayTheHouse, &Walkthrough::PlayTheBackRooms, &Walkthrough::PlayFerrandsShowcase,
          &Walkthrough::PlayTheIxtlacoyaMiniGameAndTheLibrary, &Walkthrough::PlayTheStatuesArm,
          &Walkthrough::PlayTheDarkRoom, &Walkthrough::PlayTheOldArchive, &Walkthrough::PlayTheMerchant,
          &Walkthrough::PlayTheVillage, &Walkthrough::PlayTheTemplesOfAirAndEarth,
          &Walkthrough::PlayTheLastTemplesToTheEnd}) {
        (this->*leg)();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The professor's torn letter, from a game resumed at it: the six scraps
// laid on the letter, its text box, and the way back into the house.
TEST_F(Walkthrough, TheProfessorsTornLetter)
{
    StartFrom(kAtTheTornLetter);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20002);
    // Solved as SolvePuzzle does, with a look at the letter whole under its
    // text box before the box is closed.
    TTornLetterPlayer letter;
    ASSERT_TRUE(letter.Solve(*this));
    ASSERT_TRUE(WaitForDialog());
    Passes(10);
    Screenshot("letter_whole");
    CloseDialog();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("hlp_profpuzzle_ok"), 1);
    EXPECT_EQ(GameState("ProfPuzzleFinished"), "1");
    EXPECT_EQ(Screen(), 10001);
    EXPECT_EQ(ResumeCount(), 2);
    ExpectNoProblems();
}

TEST_F(Walkthrough, TheProfessorsSafe)
{
    // The study's drawer led here.
    TPreparedGame atTheSafe = kTheLetterPieced;
    atTheSafe.screen = 20001;
    StartFrom(atTheSafe);
    ASSERT_FALSE(HasFatalFailure());
    CGameMain* game = CGameMain::GetInstance();
    ASSERT_NE(game->FindInventoryItem("profsafecetli"), nullptr);
    Screenshot("safe_shut");

    TProfSafePlayer player;
    SolvePuzzle(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("ProfSafeOpened"), "1");
    EXPECT_EQ(GameState("ProfSafeFinished"), "0");
    EXPECT_EQ(CGameMain::GetInstance()->FindInventoryItem("profsafecetli"), nullptr);
    Screenshot("safe_open");

    // Resumed, the safe stands open on its hunt.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 20001);
    EXPECT_TRUE(CGameMain::GetInstance()->AreHintsAllowed());
    Screenshot("safe_open_resumed");
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(std::count(ClosedDialogs().begin(), ClosedDialogs().end(), "ComicsDlg"), 1);
    EXPECT_EQ(GameState("ProfSafeFinished"), "1");
    // The comic read, the safe leaves for the study.
    EXPECT_EQ(Screen(), 10001);
    ExpectNoProblems();
}

// The bag found in the study with its note, the letter and the safe behind
// the player, before its lock is turned.
const std::vector<std::pair<std::string, std::string>> kBagToOpen = {
    {"StartingLetter", "1"},     {"StartingLetterClose", "1"},   {"CH01MapsFirstOpen", "1"}, {"ProfHauseOpened", "1"},
    {"ProfPuzzleFinished", "1"}, {"ProfHauseLetterShowed", "1"}, {"ProfSafeOpened", "1"},    {"ProfSafeFinished", "1"}};

TEST_F(Walkthrough, TheProfessorsBag)
{
    SavedItem note;
    note.name = "bagcetli";
    note.spriteName = "library/letter";
    note.inventorySpriteName = "letter";
    note.effect = "bag_cetli";
    StartFrom({"Packer", 20007, kBagToOpen, {note}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("ProfBagFound"), 1);
    EXPECT_EQ(GameState("ProfBagFound"), "1");
    Screenshot("bag_shut");

    TProfBagPlayer lock;
    SolvePuzzle(lock);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("ProfBagOpened"), "1");
    EXPECT_EQ(GameState("MuseumScaleInfoPicked"), "0");
    EXPECT_EQ(CGameMain::GetInstance()->FindInventoryItem("bagcetli"), nullptr);
    EXPECT_EQ(ShownWindow("SkipProfLock"), nullptr);
    // Open, the bag stays open over a save and a resume, its note gone.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 20007);
    Screenshot("bag_open");

    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("ProfBagMuseumScale"), 1);
    EXPECT_EQ(GameState("MuseumScaleInfoPicked"), "1");
    ASSERT_TRUE(WaitForDialog());
    CloseDialog();
    EXPECT_EQ(Shown("ProfBagFinished"), 1);
    EXPECT_EQ(GameState("ProfBagFinished"), "1");
    EXPECT_EQ(Screen(), 10001);
    // Neither comics of the bag came twice.
    EXPECT_EQ(Shown("ProfBagFound"), 1);
    ExpectNoProblems();
}

}  // namespace
