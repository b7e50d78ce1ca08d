// The rows of assets/claims.txt whose texts no order of the explorer comes
// to show (`make explore` names them "never shown"), each shown in a state
// of its own: the game prepared and resumed at a screen, the player does
// what the row says (nothing, points at a map's place, clicks a point or a
// place, uses a carried thing on a place or lets it go at a point, picks
// items, plays the scene's hunt, or plays it and solves a puzzle in a game
// left there, presses the Hint where no hunt runs; before that, steps of
// the same kinds, the game left and resumed elsewhere between them as a
// player walks there, help turned off by a help box's own tick and on again
// by the main menu's options), the text must show, and its claim is
// checked as the explorer checks it in play (see support/StoryFreePlayer):
// it must hold once its words are read, and the place they send the player
// to must answer a click. Only what the last thing the player does shows
// counts. A row of the table is one text; the test is named after its row.
//
// A help page the player passed with help off opens no more by itself once
// help is on again, in a state its words may no longer tell; a scene
// entered first after that opens its own.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/ScreenPuzzles.h"
#include "tests/assets/support/StoryFreePlayer.h"
#include "tests/assets/support/StoryStages.h"

namespace {

// What the player does for the text to show.
struct TShowing {
    enum class EKind {
        Nothing,
        PointAtTheMapPlace,
        ClickAt,
        ClickThePlace,
        UseTheCarriedOn,
        UseTheCarriedAt,
        PickTheItems,
        PlayTheHunt,
        HuntThenSolveAt,
        PlayTheHuntUpTo,
        FinishTheHunt,
        ResumeAt,
        TurnHelpOnAt,
        PressTheHint
    };
    EKind kind = EKind::Nothing;
    // The screen whose map place is pointed at, or resumed at.
    int32_t screen = 0;
    TPoint point{0, 0};
    // A place, a box or an item's spot of the scene; the items picked; the
    // carried thing and the place it is used on.
    std::vector<const char*> names = {};
    // Keys set over those of the game resumed.
    TKeys keys = {};
    // Carried things set first in the scene's places of their names, each
    // taken in hand and its place clicked.
    std::vector<const char*> setFirst = {};
    // What the player does before all that, in its order, each step's
    // words read.
    std::vector<TShowing> before = {};
};

TShowing PointAtTheMapPlaceOf(int32_t screen) { return {TShowing::EKind::PointAtTheMapPlace, screen}; }
TShowing ClickAt(int x, int y) { return {TShowing::EKind::ClickAt, 0, TPoint(x, y)}; }
TShowing ClickThePlace(const char* place) { return {TShowing::EKind::ClickThePlace, 0, TPoint(0, 0), {place}}; }
// The carried thing taken in hand and the place clicked with it, its words
// left open.
TShowing UseTheCarriedOn(const char* thing, const char* place)
{
    return {TShowing::EKind::UseTheCarriedOn, 0, TPoint(0, 0), {thing, place}};
}
// The carried thing taken in hand and let go at the point, its words left
// open.
TShowing UseTheCarriedAt(const char* thing, int x, int y)
{
    return {TShowing::EKind::UseTheCarriedAt, 0, TPoint(x, y), {thing}};
}
// The items picked in their order, each as a player clicks it.
TShowing PickTheItems(std::vector<const char*> items)
{
    return {TShowing::EKind::PickTheItems, 0, TPoint(0, 0), std::move(items)};
}
// The scene's hunt played to its last find, whose words are left open.
TShowing PlayTheHunt() { return {TShowing::EKind::PlayTheHunt}; }
// The scene's hunt played through, then the game left and resumed at a
// puzzle's screen with those keys set over the saved ones, and the puzzle
// solved.
TShowing HuntThenSolveAt(int32_t screen, TKeys keys)
{
    return {TShowing::EKind::HuntThenSolveAt, screen, TPoint(0, 0), {}, std::move(keys)};
}
// The map's place of the screen pointed at once the carried things are set
// in their own places.
TShowing PointAtTheMapPlaceAfterSetting(int32_t screen, std::vector<const char*> things)
{
    TShowing showing = PointAtTheMapPlaceOf(screen);
    showing.setFirst = std::move(things);
    return showing;
}
// The scene's hunt played until its list names the item, left unfound.
TShowing PlayTheHuntUpTo(const char* item) { return {TShowing::EKind::PlayTheHuntUpTo, 0, TPoint(0, 0), {item}}; }
// The scene's hunt played to the end of its list, its last words read.
TShowing FinishTheHunt() { return {TShowing::EKind::FinishTheHunt}; }
// The game left and resumed at the screen, as a player walks there by the
// map, with those keys set over the saved ones.
TShowing ResumeAt(int32_t screen, TKeys keys = {})
{
    return {TShowing::EKind::ResumeAt, screen, TPoint(0, 0), {}, std::move(keys)};
}
// The game left, help turned on again by the main menu's options, and
// resumed at the screen as ResumeAt does.
TShowing TurnHelpOnAt(int32_t screen, TKeys keys = {})
{
    return {TShowing::EKind::TurnHelpOnAt, screen, TPoint(0, 0), {}, std::move(keys)};
}
// The Hint pressed where no hunt runs: the help shows again.
TShowing PressTheHint() { return {TShowing::EKind::PressTheHint}; }
// What the player does last once the steps before it are done.
TShowing After(std::vector<TShowing> steps, TShowing last)
{
    last.before = std::move(steps);
    return last;
}
// The place clicked once the carried thing is set in its own place.
TShowing ClickThePlaceAfterSetting(const char* place, const char* thing)
{
    TShowing showing = ClickThePlace(place);
    showing.setFirst = {thing};
    return showing;
}

// A game of the story resumed at another screen, some keys set otherwise
// and what is carried given anew.
TPreparedGame At(const TPreparedGame& stage, int32_t screen, const TKeys& keys, std::vector<SavedItem> carried)
{
    TPreparedGame game = At(stage, screen, keys);
    game.inventory = std::move(carried);
    return game;
}

// The seven things the library gives the scale, on the mini-game bar.
TPreparedGame WithTheScalesThings(TPreparedGame game)
{
    for (const char* thing :
         {"weight", "buddha", "yellowmug", "gross_blue_book", "slim_blue_book", "brown_book", "red_books"}) {
        SavedItem item = FoundIn("museumbibiliothec", thing, "moveMiniInventory");
        item.dialogText = "20006";
        item.miniSlot = 20006;
        game.miniInventory.push_back(item);
    }
    return game;
}

// The reception opened by the keys and its plan's words read.
const TKeys kReceptionOpened = {{"MuseumBackReceptionOpened", "1"}, {"MuseumPuzzleOpened", "1"}};
// The Ixtlacoya room before its list and its show cases.
const TKeys kShowCasesEmpty = {{"IxtlacoyaAllItemCollected", "0"}, {"IxtlacoyaPushBackFinished", "0"}};
// The Ixtlacoya room's list still to do, its words of the end unsaid.
const TKeys kIxtlacoyaListLeft = {{"IxtlacoyaAllItemCollected", "0"}, {"IxtlacoyaFirstDialogSaid", "0"}};
// The dark room's shutter open (its lamp spent by the search in the dark)
// and its words of coming back read.
const TKeys kDarkRoomLit = {
    {"DROpeningDlg", "1"}, {"DRShutterOpenWait", "1"}, {"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}};
// Mr Ferrand's statue's case cut open and its lamp taken, the bronze arm
// left lying in it.
const TKeys kArmLeftInTheCase = {{"FerrandArmFinished", "0"}, {"FerrandArmGlassOpened", "1"}};
// The Ixtlacoya mini-game never played: its staff still behind the old
// photograph, no board of it kept.
const TKeys kStaffBehindThePhotograph = {{"Ixtlacoya_minigame_save", "0"},
                                         {"Ixtlacoya_minigame_insert_finish", "0"},
                                         {"Ixtlacoya_minigame_compare_finish", "0"},
                                         {"Ixtlacoya_minigame_finish", "0"},
                                         {"IxtlacoyaSecondDialogSaid", "0"},
                                         {"IxtlacoyaLastDialogSaid", "0"}};
// The Ixtlacoya room's calendar stone played: its mini-game won and the
// staff behind the old photograph handed over.
const TKeys kStonePlayed = {{"Ixtlacoya_minigame_insert_finish", "1"},
                            {"Ixtlacoya_minigame_compare_finish", "1"},
                            {"Ixtlacoya_minigame_finish", "1"},
                            {"IxtlacoyaSecondDialogSaid", "1"},
                            {"IxtlacoyaLastDialogSaid", "1"}};
// The village storehouse searched, its hull carried from there.
const TKeys kStorehouseSearched = {
    {"VillageStoreStartDlg", "1"}, {"VillageStorFinishDlg", "1"}, {"VillageStoreFinished", "1"}};
// The archive's map and blade found, its easel not yet cleaned.
const TKeys kBladeFound = {{"ChapterID", "1"}, {"EBFirstDialog", "1"}, {"EBFindMap", "1"}, {"EBFindBlade", "1"}};

const SavedItem kKey = Carried("key", "profhause/key", "key", "moveInventory");
const SavedItem kStaff = Carried("ixtlacoyabot", "ixtlacoya_minigame/ixtlacoyabot", "ixtlacoya_minigame/ixtlacoyabot");
const SavedItem kBuildPlan =
    Carried("buildplan", "museumbibiliothecwindow/buildplan", "museumbibiliothecwindow/buildplan", "Build_plan");
const SavedItem kArm = Carried("ferrand_arm", "ferrandarm/ferrand_arm", "ferrandarm/ferrand_arm", "moveInventory");
const SavedItem kLamp = Carried("zseblampa", "ferrandarm/zseblampa", "ferrandarm/zseblampa", "moveInventory");
const SavedItem kBlade =
    Carried("restorer_blade", "elbibliotheque/restorer_blade", "elbibliotheque/restorer_blade", "moveInventory");
const SavedItem kPhoto =
    Carried("ixtlacoya:photo", "museumbackreception/photo", "museumbackreception/photo", "moveInventory");
const SavedItem kChairs = FoundIn("merchant_house", "ship_chairs");
const SavedItem kHull = FoundIn("village_storage", "ship_body");
const SavedItem kFrame = FoundIn("village_prof_house", "ship_bone");
const SavedItem kEngine = FoundIn("boatengine", "ship_engine");

struct TClaimInItsState {
    const char* label;
    TPreparedGame game;
    TShowing showing;
    // Help turned off by the tick of the first help box that opens by
    // itself.
    bool helpOff = false;
};

void PrintTo(const TClaimInItsState& row, std::ostream* out) { *out << row.label; }

const std::vector<TClaimInItsState>& Rows()
{
    static const std::vector<TClaimInItsState> rows = {
        // The museum's plan opened in the back hall, its door still locked.
        {"map01_reception_locked", At(kTheHouseDone, 10002), PointAtTheMapPlaceOf(10002)},
        {"map01_back_hall_door", At(kTheHouseDone, 10002), PointAtTheMapPlaceOf(10002)},
        // The museum's plan with the Ixtlacoya room searched and its cases
        // filled, its calendar stone still to tell.
        {"map01_ixtlacoya_stone", kTheBackRoomsDone, PointAtTheMapPlaceOf(10005)},
        // The back hall's door clicked with the study's keys carried, not
        // in hand.
        {"sc10002_door_locked", At(kTheHouseDone, 10002), ClickThePlace("door")},
        // The keys let go beside the locked door.
        {"sc10002_keys_on_the_door", At(kTheHouseDone, 10002), UseTheCarriedAt("keyring", 470, 300)},
        // The old archive visited again after its easel was left dirty, its
        // map and blade found; the easel's grime clicked without the blade
        // in hand.
        {"sc10010_to_easel", At(kTheMuseumDone, 10010, kBladeFound, {kKey, kBlade}), {}},
        {"sc20008_no_blade", At(kTheMuseumDone, 20008, kBladeFound, {kKey, kBlade}), ClickAt(420, 160)},
        // The village map with the storehouse searched and its hull carried,
        // its engine not yet wired; with the merchant's house searched and
        // his card game left unplayed, his chairs not won.
        {"map_note_engine", At(kTheChairsWon, 10014, kStorehouseSearched, {kKey, kChairs, kHull}),
         PointAtTheMapPlaceOf(10013)},
        {"map_note_chairs",
         At(kTheArchiveDone, 10011,
            {{"VillageMHStartDlg", "1"}, {"VillageMHFinished", "1"}, {"VillageMHShipChairDlg", "1"}}),
         PointAtTheMapPlaceOf(10012)},
        // The temple map with the fire temple's door open, its hall not
        // searched; then searched, its crystal carried and its altar not yet
        // opened.
        {"map_note_hall", At(kTheAirAndEarthDone, 10021, {{"FireTempleDoorFinished", "1"}}),
         PointAtTheMapPlaceOf(10023)},
        {"map_note_altar",
         At(kTheAirAndEarthDone, 10021, {{"FireTempleDoorFinished", "1"}, {"FireTempleFinished", "1"}},
            {kKey, FoundIn("air_temple", "levegokristaly", "moveInventory"),
             FoundIn("earth_temple", "foldkristaly", "moveInventory"),
             FoundIn("fire_temple", "tuzkristaly", "moveInventory")}),
         PointAtTheMapPlaceOf(10023)},

        // The museum's plan entered again, pieced, in a game where a back
        // room was entered before the reception was searched; and pieced in
        // one left on the plan's screen with the reception's list done and
        // the plan not yet pieced. Both are games of an earlier version:
        // the plan now keeps those rooms shut until the reception is
        // searched, and the list done pieces the plan.
        {"mmpuzzle_done_rooms_known",
         At(kTheHouseDone, 20003,
            {{"MuseumBackReceptionOpened", "1"},
             {"MuseumPuzzleOpened", "1"},
             {"MMPuzleIsFinished", "1"},
             {"IxtlacoyaOpened", "1"}}),
         {}},
        {"mmpuzzle_done_searched", At(kTheHouseDone, 10003, kReceptionOpened),
         HuntThenSolveAt(20003, {{"MMPuzleIsFinished", "0"}})},
        // The reception walked into in such a game.
        {"sc10003_opened_rooms_known", At(kTheHouseDone, 10003, {{"IxtlacoyaOpened", "1"}}), {}},
        // The reception's list done once the show's pieces were in their
        // cases, in a game of an earlier version, whose double door let
        // them through before the list was done (the door now opens with
        // the list done, the plan's key cleared as the reception is entered
        // anew). Made by hand, a state play cannot reach: a prepared game
        // keeps no list, so the reception, never entered, still lists the
        // pieces its keys say are in their cases, and its hunt finds them
        // again.
        {"sc10003_end_pieces_placed",
         At(kTheHouseDone, 10003,
            With(kReceptionOpened, {{"IxtlacoyaOpened", "1"}, {"IxtlacoyaPushBackFinished", "1"}})),
         PlayTheHunt()},
        // The reception's list done with one show piece carried, the other
        // set in its case: a game of an earlier version too, whose double
        // door let the piece through before the list was done (the door now
        // opens with the list done, whose last find says these words with
        // both pieces carried, and never again). Its feather fan found,
        // taken through to the Ixtlacoya room and set in its case, and the
        // reception's hunt played out on coming back.
        {"sc10003_end_last_piece", At(kTheHouseDone, 10003, With(kReceptionOpened, {{"IxtlacoyaOpened", "1"}})),
         After({PlayTheHuntUpTo("feather_fan"), PickTheItems({"feather_fan"}), ResumeAt(10005),
                UseTheCarriedOn("feather_fan", "feather_fan"), ResumeAt(10003)},
               PlayTheHunt())},
        // The Ixtlacoya room's empty show case clicked, its piece carried
        // with the show's photograph, the other piece set in its case; or
        // its piece still on the reception's list, the other found there
        // and carried through, in a game of an earlier version whose
        // reception's door let the player through before its list was done.
        {"sc10005_case_waits_carried",
         At(kTheBackRoomsDone, 10005, kShowCasesEmpty,
            {kKey, kPhoto, ShowPiece("gold_mask"), ShowPiece("feather_fan")}),
         ClickThePlaceAfterSetting("gold_mask", "feather_fan")},
        // The gold mask let go on the feather fan's case.
        {"sc10005_not_its_case",
         At(kTheBackRoomsDone, 10005, kShowCasesEmpty,
            {kKey, kPhoto, ShowPiece("gold_mask"), ShowPiece("feather_fan")}),
         UseTheCarriedOn("gold_mask", "feather_fan")},
        // The Ixtlacoya room entered before the reception was searched, in a
        // game of the time when the travel map led there first.
        {"sc10005_opened_reception", At(kTheHouseDone, 10005, kReceptionOpened), {}},
        {"sc10005_case_waits_reception", At(kTheHouseDone, 10003, With(kReceptionOpened, {{"IxtlacoyaOpened", "1"}})),
         After({PlayTheHuntUpTo("feather_fan"), PickTheItems({"feather_fan"}), ResumeAt(10005)},
               ClickThePlace("gold_mask"))},
        // The Ixtlacoya room's list done after Mr Ferrand's, before the
        // library's diary told of the statue's arm: the show's pieces in
        // their cases, its calendar stone still to play or played already;
        // or the pieces carried.
        {"sc10005_comics_statue_waits_stone", At(kTheShowRoomsDone, 10005, kIxtlacoyaListLeft), PlayTheHunt()},
        {"sc10005_comics_statue_waits",
         At(kTheShowRoomsDone, 10005, With(kIxtlacoyaListLeft, kStonePlayed), {kKey, kStaff}), PlayTheHunt()},
        {"sc10005_comics_cases_empty_statue_waits",
         At(kTheShowRoomsDone, 10005, With(kIxtlacoyaListLeft, {{"IxtlacoyaPushBackFinished", "0"}}),
            {kKey, kPhoto, ShowPiece("gold_mask"), ShowPiece("feather_fan")}),
         PlayTheHunt()},
        // The same once the diary told of it: its pane still in, or cut out.
        {"sc10005_comics_case_shut", At(kTheLibraryDoorOpen, 10005, kIxtlacoyaListLeft), PlayTheHunt()},
        {"sc10005_comics_case_open",
         At(kTheLibraryDoorOpen, 10005, With(kIxtlacoyaListLeft, {{"FerrandArmGlassOpened", "1"}})), PlayTheHunt()},
        // The same once the arm is freed: the old photograph's mini-game
        // not played, or played.
        {"sc10005_comics",
         At(kTheArmFreed, 10005, With(kStaffBehindThePhotograph, kIxtlacoyaListLeft), {kKey, kBuildPlan, kArm, kLamp}),
         PlayTheHunt()},
        {"sc10005_comics_stone_done", At(kTheArmFreed, 10005, kIxtlacoyaListLeft), PlayTheHunt()},
        // The same with the show's pieces carried and not yet in their
        // cases, the old photograph's mini-game not played.
        {"sc10005_comics_cases_empty_case_waits",
         At(kTheLibraryDoorOpen, 10005,
            With(kStaffBehindThePhotograph, With(kIxtlacoyaListLeft, {{"IxtlacoyaPushBackFinished", "0"}})),
            {kKey, kBuildPlan, kPhoto, ShowPiece("gold_mask"), ShowPiece("feather_fan")}),
         PlayTheHunt()},
        // Mr Ferrand's list done with the calendar stone played before the
        // show's pieces were set in their cases.
        {"sc10004_nothing_more",
         At(kTheBackRoomsDone, 10004, With(kStonePlayed, {{"IxtlacoyaPushBackFinished", "0"}}),
            {kKey, kStaff, kPhoto, ShowPiece("gold_mask"), ShowPiece("feather_fan")}),
         PlayTheHunt()},
        // The chamber's list done in a game of an earlier version, which
        // holds the Ixtlacoya show's quest as accepted (nothing now writes
        // that key) and led into the back rooms before the reception, whose
        // show pieces still lie there.
        {"sc10006_all_collected",
         At(kTheHouseDone, 10006,
            With(kReceptionOpened,
                 {{"IxtlacoyaOpened", "1"}, {"ChamberOpened", "1"}, {"IxtlacoyaQuestAccepded", "1"}})),
         PlayTheHunt()},
        // The library's scale clicked before the professor's bag in his
        // study is opened: the museum entered before the house was done.
        // The scale's own screen with nothing brought to it, on the first
        // visit and on a later one.
        {"sc10008_scale_waits",
         At(kTheBackRoomsDone, 10008,
            {{"MuseumBibliothequeOpened", "1"},
             {"ProfBagOpened", "0"},
             {"ProfBagFinished", "0"},
             {"MuseumScaleInfoPicked", "0"},
             {"ProfHauseFinished", "0"}}),
         ClickThePlace("scale")},
        {"museumscale_start_empty", At(kTheBackRoomsDone, 20006, {{"MuseumBibliothequeOpened", "1"}}), {}},
        // The scale's first visit with its seven things on the tray and
        // none laid by itself: a game whose bar held another thing that the
        // opening drew, or one kept from before the opening laid one.
        {"museumscale_start",
         WithTheScalesThings(At(kTheBackRoomsDone, 20006,
                                {{"MuseumBibliothequeOpened", "1"},
                                 {"Muzeum_Scale_minigame_save", "1"},
                                 {"Muzeum_Scale_minigame_insert_items", ""}})),
         {}},
        {"museumscale_missing",
         At(kTheBackRoomsDone, 20006, {{"MuseumBibliothequeOpened", "1"}, {"MuseumFirstDialog", "1"}}),
         {}},
        // The dark room lit, a tray clicked with nothing in hand: its object
        // carried, the other set on its tray. The statue's case cut open for
        // its lamp and its arm left in it, the build plan carried with the
        // staff still behind the old photograph, or with the staff alone;
        // the words on coming back with the objects still to bring.
        {"sc10009_take_in_hand", At(kTheArmFreed, 10009, kDarkRoomLit, {kKey, kStaff, kBuildPlan, kArm}),
         ClickThePlaceAfterSetting("ferrand_arm", "ixtlacoyabot")},
        // The staff let go on the floor, where nothing takes it.
        {"sc10009_not_its_place", At(kTheArmFreed, 10009, kDarkRoomLit, {kKey, kStaff, kBuildPlan, kArm}),
         UseTheCarriedAt("ixtlacoyabot", 300, 700)},
        {"sc10009_nothing_yet",
         At(kTheArmFreed, 10009, With(kDarkRoomLit, With(kArmLeftInTheCase, kStaffBehindThePhotograph)),
            {kKey, kBuildPlan}),
         ClickThePlace("ferrand_arm")},
        {"sc10009_arm_elsewhere",
         At(kTheArmFreed, 10009, With(kDarkRoomLit, kArmLeftInTheCase), {kKey, kStaff, kBuildPlan}),
         ClickThePlace("ferrand_arm")},
        {"sc10009_bring_back",
         At(kTheArmFreed, 10009,
            With(kDarkRoomLit, With(kArmLeftInTheCase, With(kStaffBehindThePhotograph, {{"DRComeBackDlg", "0"}}))),
            {kKey, kBuildPlan}),
         {}},
        {"sc10009_bring_back_arm",
         At(kTheArmFreed, 10009, With(kDarkRoomLit, With(kArmLeftInTheCase, {{"DRComeBackDlg", "0"}})),
            {kKey, kStaff, kBuildPlan}),
         {}},
        // The museum's story told with its rooms and the professor's study
        // still holding things.
        {"sc10009_end_rooms_left_house_left", At(kTheMuseumDone, 10009, {{"ProfHauseFinished", "0"}}), {}},
        // The old archive's map found after its blade.
        {"sc10010_map_blade_found", At(kTheMuseumDone, 10010, {{"ChapterID", "2"}, {"EBFirstDialog", "1"}}),
         PickTheItems({"restorer_blade", "old_map"})},
        // The great door clicked with the crystals of the temples of earth
        // and air carried, those of fire and water still in their temples.
        {"sc10025_door_waits_both", At(kTheAirAndEarthDone, 10025), ClickThePlace("door")},
        // A crystal clicked on the golden door, not on its socket.
        {"sc10025_wrong_socket", At(kTheAirAndEarthDone, 10025), UseTheCarriedOn("foldkristaly", "door")},
        // The landing stage's list done while the storehouse is unsearched,
        // or searched with its engine not yet wired, the merchant's chairs
        // won or not; a part's place clicked with the parts carried.
        {"village_LS_go_lookround_storehouse", At(kTheChairsWon, 10011), PlayTheHunt()},
        {"village_LS_go_lookround_engine", At(kTheChairsWon, 10011, kStorehouseSearched, {kKey, kChairs, kHull}),
         PlayTheHunt()},
        {"village_LS_go_lookround_engine_merchant", At(kTheArchiveDone, 10011, kStorehouseSearched, {kKey, kHull}),
         PlayTheHunt()},
        {"village_LS_take_part",
         At(kTheChairsWon, 10011, With(kStorehouseSearched, {{"VillagePHFinished", "1"}}),
            {kKey, kHull, kFrame, kChairs}),
         ClickThePlace("ship_body")},
        // The strongbox's and the bag's locks, help turned off by the tick
        // of the box that opened by itself: the Hint shows the help again.
        {"FLASH_HLP_sc20001_Page01", At(kTheLetterPieced, 20001), PressTheHint(), true},
        {"FLASH_HLP_sc20007_Page01", At(kTheSafeDone, 20007), PressTheHint(), true},
        // The study's keys found while its bag is left for last and its
        // diary still lies there, taken by the study's map to the back hall
        // and spent on its door; the diary found back in the study.
        {"sc10001_diary_text_museum_entered", kTheSafeDone,
         After({PlayTheHuntUpTo("keyring"), PickTheItems({"keyring"}), ResumeAt(10002),
                UseTheCarriedOn("keyring", "door"), ResumeAt(10001), PlayTheHuntUpTo("diary")},
               PickTheItems({"diary"}))},
        // The storehouse searched before the lodging, its hull brought to
        // the launch, which takes no part until the lodging is searched.
        {"village_LS_parts_wait_lodging", At(kTheArchiveDone, 10011, kStorehouseSearched, {kKey, kHull}),
         UseTheCarriedOn("ship_body", "ship_body")},
        // The lodging and the storehouse searched, the engine wired and
        // carried with the hull and the frame, the merchant's card game not
        // won: the launch's greyed skip clicked.
        {"village_parts_left_merchant",
         At(kTheArchiveDone, 10011,
            With(kStorehouseSearched, {{"VillagePHFinished", "1"}, {"BoatEngineIsFinished", "1"}}),
            {kKey, kHull, kFrame, kEngine}),
         ClickAt(880, 48)},
        // The launch's list done before the lodging is searched, the
        // lodging searched then with the frame carried from it, every part
        // set on her, and the map opened while she stands whole in view
        // before her last words.
        {"map_note_launch_ready",
         At(kTheChairsWon, 10011, With(kStorehouseSearched, {{"BoatEngineIsFinished", "1"}}),
            {kKey, kHull, kFrame, kChairs, kEngine}),
         After({PlayTheHunt(), ResumeAt(10011, {{"VillagePHFinished", "1"}})},
               PointAtTheMapPlaceAfterSetting(10011, {"ship_body", "ship_bone", "ship_chairs", "ship_engine"}))},
    };
    return rows;
}

// The player of the steps a test shows its texts by.
class ShowingPlayer : public StoryFreePlayer {
protected:
    void Show(const TShowing& showing)
    {
        // Each step before the last one ends and has its words read.
        for (const TShowing& step : showing.before) {
            Show(step);
            ASSERT_FALSE(HasFatalFailure());
            Passes(kFindPasses);
            CloseDialogs();
        }
        for (const char* thing : showing.setFirst) {
            UseItemOn(thing, thing);
            ASSERT_FALSE(HasFatalFailure());
        }
        // A text counts as shown by the last thing the player does, or as
        // the game resumes.
        if (showing.kind != TShowing::EKind::Nothing)
            ForgetTheRowsShown();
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
            const char* place = showing.names.front();
            const std::optional<TPoint> point = TSceneSolver(*Scenario()).PointOnThePlace(place);
            ASSERT_TRUE(point.has_value()) << "no place " << place << " on screen " << Screen();
            MoveMouse(point->x, point->y);
            Passes(2);
            Click(point->x, point->y);
            break;
        }
        case TShowing::EKind::UseTheCarriedOn: {
            const std::optional<TPoint> point = AimItemAt(showing.names[0], showing.names[1]);
            ASSERT_TRUE(point.has_value());
            MoveMouse(point->x, point->y);
            Click(point->x, point->y);
            break;
        }
        case TShowing::EKind::UseTheCarriedAt:
            TakeInHand(showing.names[0]);
            ASSERT_FALSE(HasFatalFailure());
            MoveMouse(showing.point.x, showing.point.y);
            Click(showing.point.x, showing.point.y);
            break;
        case TShowing::EKind::PickTheItems:
            for (size_t index = 0; index < showing.names.size(); ++index) {
                PickTheItem(showing.names[index]);
                ASSERT_FALSE(HasFatalFailure());
                // The words of all but the last find are read.
                if (index + 1 < showing.names.size()) {
                    Passes(kFindPasses);
                    CloseDialogs();
                }
            }
            break;
        case TShowing::EKind::PlayTheHunt: {
            ASSERT_NE(Scenario(), nullptr) << "no scene on screen " << Screen();
            PlayHunt(TSceneSolver(*Scenario()).FindableCount() - 1);
            ASSERT_FALSE(HasFatalFailure());
            const std::optional<TSolverClick> last = TSceneSolver(*Scenario()).NextClick();
            ASSERT_TRUE(last.has_value()) << "the last find of screen " << Screen() << " cannot be clicked";
            MoveMouse(last->point.x, last->point.y);
            Click(last->point.x, last->point.y);
            break;
        }
        case TShowing::EKind::HuntThenSolveAt: {
            PlayHunt();
            ASSERT_FALSE(HasFatalFailure());
            // The hunt's last words come once its last find has flown.
            ASSERT_TRUE(WaitForDialog()) << "no words at the end of the hunt of screen " << Screen();
            CloseDialogs();
            ResumeElsewhere(showing.screen, showing.keys);
            ASSERT_FALSE(HasFatalFailure());
            const TScreenPuzzle* puzzle = FindScreenPuzzle(Screen());
            ASSERT_NE(puzzle, nullptr) << "no puzzle on screen " << Screen();
            const std::unique_ptr<IPuzzlePlayer> player = puzzle->makePlayer();
            EXPECT_TRUE(SolvePuzzle(*player)) << "the puzzle of screen " << Screen() << " was not solved";
            break;
        }
        case TShowing::EKind::PlayTheHuntUpTo: {
            const char* item = showing.names.front();
            for (;;) {
                ASSERT_NE(Scenario(), nullptr) << "no scene on screen " << Screen();
                if (Scenario()->IsOnItemList(item))
                    break;
                const TSceneSolver solver(*Scenario());
                ASSERT_FALSE(solver.AllFound())
                    << "the hunt of screen " << Screen() << " ended without listing " << item;
                PlayHunt(solver.FoundCount() + 1);
                ASSERT_FALSE(HasFatalFailure());
            }
            break;
        }
        case TShowing::EKind::FinishTheHunt:
            PlayHunt();
            break;
        case TShowing::EKind::ResumeAt:
            ResumeElsewhere(showing.screen, showing.keys);
            break;
        case TShowing::EKind::TurnHelpOnAt:
            ResumeElsewhere(showing.screen, showing.keys, [this] {
                ASSERT_TRUE(ClickWindow("Options") && ClickWindow("helpbox") && ClickWindow("OptionsBack"));
                ASSERT_FALSE(CGameMain::GetInstance()->IsHelpOff()) << "the options did not turn help on";
            });
            break;
        case TShowing::EKind::PressTheHint:
            ASSERT_TRUE(PressTheHintForHelp()) << "the Hint shows no help on screen " << Screen();
            break;
        }
    }

    // Whether a help box opened, the resume to the screen counted, within
    // a time longer than a scene takes to open it: the words that come are
    // read, their claims checked.
    bool HelpBoxOpensSince(int metBefore)
    {
        for (int pass = 0; pass < kHelpBoxPasses; ++pass) {
            CheckShownClaims();
            if (Dialog())
                CloseTopDialog();
            Passes(1);
        }
        return HelpBoxesMet() > metBefore;
    }

private:
    // A find's flight and the words it opens.
    static constexpr int kFindPasses = 60;
    // Longer than a scene takes to open its help box once the words before
    // it are read.
    static constexpr int kHelpBoxPasses = 240;

    void PickTheItem(const char* name)
    {
        CGameScenario* scenario = Scenario();
        ASSERT_NE(scenario, nullptr) << "no scene on screen " << Screen();
        const auto item = std::find_if(scenario->mItems.begin(), scenario->mItems.end(),
                                       [&](const auto& candidate) { return candidate->name == name; });
        ASSERT_NE(item, scenario->mItems.end()) << "no item " << name << " on screen " << Screen();
        const std::optional<TPoint> point = TSceneSolver(*scenario).PointOn(**item);
        ASSERT_TRUE(point.has_value()) << "the item " << name << " cannot be clicked";
        MoveMouse(point->x, point->y);
        Click(point->x, point->y);
    }
};

class ClaimInItsState : public ShowingPlayer, public ::testing::WithParamInterface<TClaimInItsState> {};

TEST_P(ClaimInItsState, Shows)
{
    const TClaimInItsState& row = GetParam();
    ResumeAtScreenChanges(false);
    PlayWithTheHelp({.offAtTheFirstBox = row.helpOff});
    StartFrom(row.game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(CGameMain::GetInstance()->IsHelpOff(), row.helpOff);
    Show(row.showing);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(CheckTheRowShown(row.label)) << "the text of " << row.label << " did not show";
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Rows, ClaimInItsState, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<TClaimInItsState>& info) { return info.param.label; });

// Help turned off by the tick of the help box the game resumed at opened
// by itself; a scene's first visit made with help off and the scene changed;
// help on again, the scene entered anew, and then a scene never entered
// before.
struct THelpPassed {
    const char* name;
    TPreparedGame game;
    TShowing withHelpOff;
    int32_t enteredAnew;
    // 0 for none.
    int32_t enteredFirst = 0;
};

void PrintTo(const THelpPassed& passed, std::ostream* out) { *out << passed.name; }

class HelpPassed : public ShowingPlayer, public ::testing::WithParamInterface<THelpPassed> {};

TEST_P(HelpPassed, OpensNoMoreByItself)
{
    const THelpPassed& passed = GetParam();
    ResumeAtScreenChanges(false);
    PlayWithTheHelp({.offAtTheFirstBox = true});
    StartFrom(passed.game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CGameMain::GetInstance()->IsHelpOff()) << "no help box to tick opened on screen " << Screen();
    Show(passed.withHelpOff);
    ASSERT_FALSE(HasFatalFailure());
    Passes(60);
    CloseDialogs();
    const int metWithHelpOff = HelpBoxesMet();
    Show(TurnHelpOnAt(passed.enteredAnew));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(HelpBoxOpensSince(metWithHelpOff))
        << "screen " << passed.enteredAnew << ", passed with help off, opened its help";
    const int metAnew = HelpBoxesMet();
    if (passed.enteredFirst) {
        ResumeElsewhere(passed.enteredFirst);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(HelpBoxOpensSince(metAnew))
            << "screen " << passed.enteredFirst << ", entered first with help on, opened no help";
    }
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

const THelpPassed kHelpPassed[] = {
    // Mr Ferrand's room's help ticked off; the Ixtlacoya room entered and
    // both its show cases filled; the chamber entered once help is on.
    {"TheShowCasesFilled",
     At(kTheBackRoomsDone, 10004, kShowCasesEmpty, {kKey, kPhoto, ShowPiece("gold_mask"), ShowPiece("feather_fan")}),
     After({ResumeAt(10005), UseTheCarriedOn("gold_mask", "gold_mask")}, UseTheCarriedOn("feather_fan", "feather_fan")),
     10005, 10006},
    // The strongbox's help ticked off, the study entered and its list
    // done.
    {"TheStudysListDone", At(kTheLetterPieced, 20001), After({ResumeAt(10001)}, FinishTheHunt()), 10001},
};

INSTANTIATE_TEST_SUITE_P(Scenes, HelpPassed, ::testing::ValuesIn(kHelpPassed),
                         [](const ::testing::TestParamInfo<THelpPassed>& info) { return info.param.name; });

}  // namespace
