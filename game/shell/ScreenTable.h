#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/base/Rect.h"
#include "core/base/String.h"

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

// One screen of the game. Its script's name "scripts/NAME.lua" also names
// the screen's window and the folder of its picture.
struct TScreenRow {
    int32_t id;
    // Null for a screen without a script, which nothing builds.
    const char* script;
    const char* windowType;
    TScreenKind kind;
    TScreenPlace place;

    // Empty without a script.
    std::string Name() const;
    // "images/backgrounds/NAME/NAME.png" in the asset tree.
    std::string Picture() const;
};

// Every screen of the game: -1 the main menu, 10001 to 10026 the scenes
// (10020 has no script), 20001 to 20009 and 20020 to 20025 the puzzles and
// mini-games, 30001 and 30002 the maps.
std::span<const TScreenRow> ScreenRows();
// The chapter map: where a game goes on when the screen it stood at is gone.
constexpr int32_t kChapterMapScreen = 30001;
// The map of a site's places: the museum's rooms, the temples.
constexpr int32_t kSiteMapScreen = 30002;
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
