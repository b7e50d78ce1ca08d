#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/base/Rect.h"
#include "core/base/String.h"

class TWindow;

// A finale is the game's last screen: its own buttons over the whole
// screen, left only by its end or the main menu.
enum class TScreenKind { Menu, Location, Puzzle, MiniGame, Map, Finale };

// The maps that offer places: the chapter map and the travel map's three
// layouts.
enum class TScreenMap { None, Chapter, Museum, Village, Temples };

// Where a map offers a screen. A place is a window of the map (it rings
// under the pointer, its seal is the window named after it with "_done"),
// hit by the window or, where an area is given, by that fixed area of the
// map's picture; the museum plan's rooms are fixed areas alone. Screens that
// share a place are told apart by the progress key that opens the later one.
// The chapter map's places open by the keys of their own rows, which hold
// all the chapter map knows of a place: its screen's row gives none.
struct TScreenPlace {
    TScreenMap map = TScreenMap::None;
    const char* window = nullptr;
    TRect area{};
    const char* openedBy = nullptr;
    // The label of the title the map's card gives the place.
    const char* title = nullptr;
    // The map's card counts the items left in this screen's scene.
    bool searched = false;

    bool HasArea() const { return !(area == TRect()); }
};

// Every screen of the game by name; its value is the id the scripts know it
// by ("scenarioID", "GoToScreen") and the one place in the code where the id
// is written.
enum class EScreen : int32_t {
    MainMenu = -1,
    // The scenes
    ProfHause = 10001,
    MuseumBack = 10002,
    MuseumBackReception = 10003,
    FerrandShow = 10004,
    IxtlacoyaShow = 10005,
    Chamber = 10006,
    StorageRoom = 10007,
    MuseumBibliotheque = 10008,
    DarkRoom = 10009,
    ElBibliotheque = 10010,
    VillageLandingStage = 10011,
    VillageMerchantHouse = 10012,
    VillageStorage = 10013,
    VillageProfHouse = 10014,
    ResearchArea = 10015,
    EarthTempleDoor = 10016,
    FireTempleDoor = 10017,
    AirTempleDoor = 10018,
    WaterTempleDoor = 10019,
    // No screen was made of the great temple itself: it has no script.
    MainTemple = 10020,
    EarthTempleOltar = 10021,
    WaterTempleOltar = 10022,
    FireTempleOltar = 10023,
    AirTempleOltar = 10024,
    MainTempleDoor = 10025,
    MainTempleOltar = 10026,
    // The puzzles and mini-games
    ProfSafe = 20001,
    ProfPuzzle = 20002,
    MuseumMapPuzzle = 20003,
    FerrandArm = 20004,
    DarkRoomPuzzle = 20005,
    MuseumScale = 20006,
    ProfBag = 20007,
    ElbibRestaurator = 20008,
    IxtlacoyaMiniGame = 20009,
    BoatEngine = 20020,
    CardPuzzle = 20021,
    EarthTempleOltarMini = 20022,
    WaterTempleOltarMini = 20023,
    FireTempleOltarMini = 20024,
    AirTempleOltarMini = 20025,
    // The chapter map: where a game goes on when the screen it stood at is
    // gone.
    ChapterMap = 30001,
    // The map of a site's places: the museum's rooms, the temples.
    SiteMap = 30002,
};

constexpr int32_t ScreenId(EScreen screen) { return static_cast<int32_t>(screen); }

// One screen of the game. Its script's name "scripts/NAME.lua" also names
// the screen's window and the folder of its picture.
struct TScreenRow {
    // ScreenId of the screen's name.
    int32_t id;
    // Null for a screen without a script, which nothing builds.
    const char* script;
    const char* windowType;
    TScreenKind kind;
    TScreenPlace place;
    // The screen's class (its Create), registered under the window type;
    // null for a screen without a window type.
    TWindow* (*creator)() = nullptr;

    // Empty without a script.
    std::string Name() const;
    // "images/backgrounds/NAME/NAME.png" in the asset tree.
    std::string Picture() const;
};

// Every screen of the game, a row for each name of EScreen. Each folder of
// screens lists its own rows beside their classes (scenes/house/HouseScreens,
// ...); the screen catalogue of game/app, which includes every folder, joins
// the lists.
std::span<const TScreenRow> ScreenRows();
// Null for an id that is not a screen.
const TScreenRow* FindScreenRow(int32_t id);
// Empty for an id that is not a screen or has no script.
TString ScreenScript(int32_t id);
// The screen a map's place leads to first: of two there, the one no key
// opens; null for none.
const TScreenRow* FindScreenAtPlace(TScreenMap map, const char* window);
// The screen at a map's place whose items the map's card counts; null for
// none.
const TScreenRow* FindSearchedAtPlace(TScreenMap map, const char* window);
