/*
 * Builds the saved games that tests can start from, as a chain of key tables: a stage's table is
 * the one before it, passed to With together with the keys that play has changed since. The tables
 * are then joined with a player name, a screen number and the carried items to make the constants
 * the header declares. They are objects at namespace scope that read one another, so within this
 * file a table must stand above whatever uses it. WalkthroughDriver writes such a game to disk and
 * also compares a running game with it.
 */
#include "tests/assets/support/StoryStages.h"

namespace {

// A key listed in these tables must be one a new game's save already holds, since SetKeys in the
// driver fails on a key it can't find. A key that play changes but no table lists is expected at
// its new-game value by DifferenceFrom, and so shows up as a difference.
const TKeys kLetterKeys =
    With(kStoryBegun, {{"ProfHauseOpened", "1"}, {"ProfPuzzleFinished", "1"}, {"ProfHauseLetterShowed", "1"}});
const TKeys kSafeKeys = With(kLetterKeys, {{"ProfSafeOpened", "1"}, {"ProfSafeFinished", "1"}});
// The same five additions are written out again in kTheHouseDone, which builds on kSafeKeys. A
// change here must be made there too, or that stage and the ones after it no longer agree.
const TKeys kHouseKeys = With(kSafeKeys, {{"ProfBagFound", "1"},
                                          {"ProfBagOpened", "1"},
                                          {"ProfBagFinished", "1"},
                                          {"MuseumScaleInfoPicked", "1"},
                                          {"ProfHauseFinished", "1"}});

// FerrandOpened is set at this stage and FerrandAllItemCollected in the next, so a game prepared
// from this table has that room open with its search still to do.
const TKeys kBackRoomsKeys = With(kHouseKeys, {{"MuseumBackFinished", "1"},
                                               {"MuseumBackReceptionOpened", "1"},
                                               {"MuseumPuzzleOpened", "1"},
                                               {"MMPuzleIsFinished", "1"},
                                               {"MuseumBackReceptionFinished", "1"},
                                               {"IxtlacoyaOpened", "1"},
                                               {"IxtlacoyaPushBackFinished", "1"},
                                               {"IxtlacoyaAllItemCollected", "1"},
                                               {"FerrandOpened", "1"}});
const TKeys kShowRoomsKeys =
    With(kBackRoomsKeys, {{"FerrandAllItemCollected", "1"}, {"IxtlacoyaFirstDialogSaid", "1"}});
// The minigame entries hold a puzzle's stored state as one string, and DifferenceFrom compares
// values as text, so a missing final semicolon or 1.0 in place of 1.000000 counts as a difference.
// The last value is four adjacent literals that the language joins into one string of seven
// entries; a literal that lost its closing semicolon would run two entries together.
const TKeys kLibraryKeys = With(
    kShowRoomsKeys,
    {{"EnableFerrandArm", "1"},
     {"ShowBuildPlan", "1"},
     {"IxtlacoyaSecondDialogSaid", "1"},
     {"IxtlacoyaLastDialogSaid", "1"},
     {"Ixtlacoya_minigame_insert_finish", "1"},
     {"Ixtlacoya_minigame_compare_finish", "1"},
     {"Ixtlacoya_minigame_finish", "1"},
     {"Ixtlacoya_minigame_save", "1"},
     {"Ixtlacoya_minigame_insert_items", "1|0|1.000000;1|0|1.000000;1|0|1.000000;1|0|1.000000;"},
     {"Ixtlacoya_minigame_selecting_items", "1|1|1.000000;1|1|1.000000;1|1|1.000000;1|1|1.000000;"},
     {"Ixtlacoya_minigame_compare_items_items", "1|1|1.000000;1|1|1.000000;1|1|1.000000;1|1|1.000000;1|1|1.000000;"},
     {"Ixtlacoya_minigame_hidding_items_items", "1|1|1.000000;1|1|1.000000;1|1|1.000000;1|1|1.000000;1|1|1.000000;"},
     {"MuseumBibliothequeOpened", "1"},
     {"MuseumBibAllObjFound", "1"},
     {"MuseumBibAllObjFoundOk", "1"},
     {"MuseumBibSecondRound", "1"},
     {"MuseumBibScaleFound", "1"},
     {"MuseumBibDoorOpened", "1"},
     {"MuseumFirstDialog", "1"},
     {"MuseumScaleFinished", "1"},
     {"MuseumScaleDoorOpened", "1"},
     {"Muzeum_Scale_minigame_save", "1"},
     // Each object on the pan of the scale player's split, wherever
     // the scale laid its first.
     {"Muzeum_Scale_minigame_insert_items",
      "8|1|0|757.50|411.00|5|0|757.50|411.00;7|1|1|827.00|400.00|6|0|827.00|400.00;"
      "1|0|2|483.00|410.00|7|0|483.00|410.00;6|0|3|326.00|465.00|8|0|326.00|465.00;"
      "2|1|4|807.50|472.50|9|0|807.50|472.50;4|0|5|445.00|460.00|10|0|445.00|460.00;"
      "6|0|6|499.00|471.00|11|0|499.00|471.00;"}});

const TKeys kArmKeys = With(kLibraryKeys, {{"FerrandSecondDlg", "1"},
                                           {"FerrandArmStartDlg", "1"},
                                           {"FerrandArmGlassOpened", "1"},
                                           {"FerrandArmFinished", "1"}});

// DRObjsOnPlace is 2 where its neighbours here are 1: it is compared as text like the rest, so it
// can't be treated as a plain flag.
const TKeys kMuseumKeys = With(kArmKeys, {{"DROpeningDlg", "1"},
                                          {"DRShutterOpenWait", "1"},
                                          {"DRShutterOpened", "1"},
                                          {"DRComeBackDlg", "1"},
                                          {"DRObjectsPutBack", "1"},
                                          {"DRScenarioFinished", "1"},
                                          {"DRObjsOnPlace", "2"},
                                          {"DRPuzleStartDlg", "1"},
                                          {"DRPuzleIsFinished", "1"},
                                          {"MuseumFinished", "1"}});
// ChapterID becomes 2 here, so a game prepared from kMuseumKeys still has the chapter it had
// before. kChairsKeys lists no chapter and keeps this one.
const TKeys kArchiveKeys = With(kMuseumKeys, {{"ChapterID", "2"},
                                              {"EBFirstDialog", "1"},
                                              {"EBFindMap", "1"},
                                              {"EBFindBlade", "1"},
                                              {"EBSceneFinished", "1"},
                                              {"EBRestauratorFinished", "1"},
                                              {"Restaurator_minigame_save", "1"},
                                              {"VillageLSFirstDialog", "1"},
                                              {"VillageLSSecondDialog", "1"}});

const TKeys kChairsKeys = With(kArchiveKeys, {{"VillageMHStartDlg", "1"},
                                              {"VillageMHFinishDlg", "1"},
                                              {"VillageMHShipChairDlg", "1"},
                                              {"VillageMHFinished", "1"},
                                              {"CardPuzzleStartDlg", "1"},
                                              {"CardPuzzleIsFinished", "1"},
                                              {"VillagePHStartDlg", "1"},
                                              {"Card_puzzle_minigame_start_indx", "1"},
                                              {"Card_puzzle_minigame_trefle_items", "1|2|3|4|5"},
                                              {"Card_puzzle_minigame_carreau_items", "1|2|3|4|5"},
                                              {"Card_puzzle_minigame_coeur_items", "1|2|3|4|5"},
                                              {"Card_puzzle_minigame_pique_items", "1|2|3|4|5"},
                                              {"Card_puzzle_minigame_save", "1"}});
// ChapterID is already 2 in the tables this one builds on. SetKeys and DifferenceFrom both walk
// the entries in order and let the last one for a key win, so the 3 has to replace the 2 or come
// after it.
const TKeys kCampKeys = With(kChairsKeys, {{"ChapterID", "3"},

                                           {"VillagePHFinished", "1"},
                                           {"VillageStoreStartDlg", "1"},
                                           {"VillageStorFinishDlg", "1"},
                                           {"VillageStoreFinished", "1"},
                                           {"BoatEngineStartDlg", "1"},
                                           {"BoatEngineIsFinished", "1"},
                                           // The chain the walkthrough's player wired, kept to be drawn.
                                           {"Boat_engine_wires", "0,3;5,0;8,2;12,1;"},
                                           {"Boat_engine_save", "1"},
                                           {"VillageLandingStagePushBackFinished", "1"},
                                           {"VillageLandingStageLastDialog", "1"},
                                           {"VillageLandingStageFinished", "1"},
                                           {"ResearchAreaStartDlg", "1"},
                                           {"ResearchAreaFinished", "1"},
                                           {"ResearchAreaFinishDlg", "1"}});

// The chapter stays at 3 from kCampKeys. In each of the four pairs of item strings, the number of
// 1|1 entries in the selecting list equals the number of entries in the insert list: five and five
// for both doors, six of twelve and six for Earth_temple_oltar, six of ten and six for
// Air_temple_oltar.
const TKeys kAirAndEarthKeys =
    With(kCampKeys, {{"EarthTempleDoorFinished", "1"},
                     {"AirTempleDoorFinished", "1"},
                     {"EarthTempleFinished", "1"},
                     {"EarthTempleMiniFinished", "1"},
                     {"EarthTempleAnimFinished", "1"},
                     {"AirTempleFinished", "1"},
                     {"AirTempleMiniFinished", "1"},
                     {"AirTempleAnimFinished", "1"},
                     {"Earth_temple_door_insert_items", "1|0;1|0;1|0;1|0;1|0;"},
                     {"Earth_temple_door_selecting_items", "1|1;1|1;1|1;1|1;1|1;"},
                     {"Earth_temple_door_save", "1"},
                     {"Earth_temple_oltar_insert_items", "1|0;1|0;1|0;1|0;1|0;1|0;"},
                     {"Earth_temple_oltar_selecting_items", "1|1;1|1;1|1;1|1;0|0;0|0;1|1;0|0;0|0;1|1;0|0;0|0;"},
                     {"Earth_temple_oltar_save", "1"},
                     {"Air_temple_door_insert_items", "1|0;1|0;1|0;1|0;1|0;"},
                     {"Air_temple_door_selecting_items", "1|1;1|1;1|1;1|1;1|1;"},
                     {"Air_temple_door_save", "1"},
                     {"Air_temple_oltar_insert_items", "1|0;1|0;1|0;1|0;1|0;1|0;"},
                     {"Air_temple_oltar_selecting_items", "1|1;0|0;1|1;0|0;1|1;0|0;1|1;0|0;1|1;1|1;"},
                     {"Air_temple_oltar_save", "1"}});

}  // namespace

// No inventory is given, and DifferenceFrom reports an item found in the game as a difference from
// none. The screen is the same 30001 as in kTheHouseDone and kTheMuseumDone; the keys and the
// carried items tell the three apart.
const TPreparedGame kTheStoryRead = {"Homecomer", 30001, kStoryBegun};

const TPreparedGame kTheLetterPieced = {
    "Scribe",
    10001,
    kLetterKeys,
    {Carried("profsafecetli", "misc/gui_item_cetli", "misc/gui_item_cetli", "prof_cetli")}};

const TPreparedGame kTheSafeDone = {"Safecracker", 10001, kSafeKeys};

// The order of the two items matters: the game's slot 0 is compared with the first entry and slot
// 1 with the second, by name, both sprite names and effect.
const TPreparedGame kTheHouseDone = {"Curator",
                                     30001,
                                     With(kSafeKeys, {{"ProfBagFound", "1"},
                                                      {"ProfBagOpened", "1"},
                                                      {"ProfBagFinished", "1"},
                                                      {"MuseumScaleInfoPicked", "1"},
                                                      {"ProfHauseFinished", "1"}}),
                                     {Carried("key", "profhause/key", "key", "moveInventory"),
                                      Carried("keyring", "profhause/keyring", "profhause/keyring", "moveInventory")}};

// The keyring of kTheHouseDone is no longer carried here, while the key stays in slot 0 for this
// stage and the later ones.
const TPreparedGame kTheBackRoomsDone = {
    "Curator", 10004, kBackRoomsKeys, {Carried("key", "profhause/key", "key", "moveInventory")}};

const TPreparedGame kTheShowRoomsDone = {
    "Curator", 10005, kShowRoomsKeys, {Carried("key", "profhause/key", "key", "moveInventory")}};

const TPreparedGame kTheLibraryDoorOpen = {
    "Curator",
    10008,
    kLibraryKeys,
    {Carried("key", "profhause/key", "key", "moveInventory"),
     Carried("ixtlacoyabot", "ixtlacoya_minigame/ixtlacoyabot", "ixtlacoya_minigame/ixtlacoyabot"),
     Carried("buildplan", "museumbibiliothecwindow/buildplan", "museumbibiliothecwindow/buildplan", "Build_plan")}};

// Differs from kTheLibraryDoorOpen in the screen, 10004 instead of 10008, and in two more items.
// The player and the keys are read from that game, so a change there changes this stage too.
const TPreparedGame kTheArmsToolsFound = {
    kTheLibraryDoorOpen.player, 10004, kTheLibraryDoorOpen.keys, [] {
        // A copy, as the other stage is const and must keep its three items. With two added at the
        // end the list has five, the new ones in slots 3 and 4.
        std::vector<SavedItem> carried = kTheLibraryDoorOpen.inventory;
        carried.push_back(
            Carried("tapadokorong", "ferrandshow/tapadokorong", "ferrandshow/tapadokorong", "moveInventory"));
        carried.push_back(Carried("uvegvago", "ferrandshow/uvegvago", "ferrandshow/uvegvago", "moveInventory"));
        return carried;
    }()};

const TPreparedGame kTheArmFreed = {
    "Curator",
    10009,
    kArmKeys,
    {Carried("key", "profhause/key", "key", "moveInventory"),
     Carried("ixtlacoyabot", "ixtlacoya_minigame/ixtlacoyabot", "ixtlacoya_minigame/ixtlacoyabot"),
     Carried("buildplan", "museumbibiliothecwindow/buildplan", "museumbibiliothecwindow/buildplan", "Build_plan"),
     Carried("ferrand_arm", "ferrandarm/ferrand_arm", "ferrandarm/ferrand_arm", "moveInventory"),
     Carried("zseblampa", "ferrandarm/zseblampa", "ferrandarm/zseblampa", "moveInventory")}};

const TPreparedGame kTheMuseumDone = {
    "Curator", 30001, kMuseumKeys, {Carried("key", "profhause/key", "key", "moveInventory")}};

const TPreparedGame kTheArchiveDone = {
    "Curator", 10011, kArchiveKeys, {Carried("key", "profhause/key", "key", "moveInventory")}};

const TPreparedGame kTheCampDone = {
    "Curator", 10015, kCampKeys, {Carried("key", "profhause/key", "key", "moveInventory")}};

// The item from air_temple comes before the one from earth_temple; a game that holds them the
// other way round differs in slots 1 and 2.
const TPreparedGame kTheAirAndEarthDone = {
    "Curator",
    10021,
    kAirAndEarthKeys,
    {Carried("key", "profhause/key", "key", "moveInventory"),
     Carried("levegokristaly", "air_temple/levegokristaly", "air_temple/levegokristaly", "moveInventory"),
     Carried("foldkristaly", "earth_temple/foldkristaly", "earth_temple/foldkristaly", "moveInventory")}};

// Stands last in the file but belongs between kTheArchiveDone and kTheCampDone in the story, as
// kChairsKeys builds on kArchiveKeys and kCampKeys on kChairsKeys.
const TPreparedGame kTheChairsWon = {
    "Curator",
    10014,
    kChairsKeys,
    {Carried("key", "profhause/key", "key", "moveInventory"),
     Carried("ship_chairs", "merchant_house/ship_chairs", "merchant_house/ship_chairs")}};
