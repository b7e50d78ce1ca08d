#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/windows/Window.h"
#include "game/shell/WindowTypes.h"

// A finale is the game's last screen: its own buttons over the whole
// screen, left only by its end or the main menu.
enum class TScreenKind { Menu, Location, Puzzle, MiniGame, Map, Finale };

// The maps that offer places: the chapter map and the travel map's three
// layouts.
enum class TScreenMap { None, Chapter, Museum, Village, Temples };

// Where a map offers a screen: the window of the map that is its place, or,
// for the museum plan's rooms, which are fixed areas of the plan, a point in
// the room; and the progress key the story sets before the place opens.
struct TMapPlace {
    TScreenMap map = TScreenMap::None;
    const char* area = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    const char* openedBy = nullptr;
};

// One screen of the game. Its script is the screen table's (the game
// object's rule); the script's name "scripts/NAME.lua" also names the
// screen's window and the folder of its picture.
struct TScreenEntry {
    int32_t id;
    // Null for a screen without a script, which nothing builds.
    const char* windowType;
    // The class's creator.
    TWindowCreator creator;
    TScreenKind kind;
    TMapPlace place;

    // Empty without a script.
    std::string Script() const;
    std::string Name() const;
    // "images/backgrounds/NAME/NAME.png" in the asset tree.
    std::string Picture() const;
};

// Every screen of the game, by id.
const std::vector<TScreenEntry>& GetScreenCatalogue();
// Null for an id that is not a screen.
const TScreenEntry* FindScreenEntry(int32_t id);

// Each screen's window type with its creator.
const TWindowTypes& ScreenWindowTypes();
