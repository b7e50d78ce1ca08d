#pragma once

#include <span>

#include "core/windows/Window.h"
#include "game/shell/ScreenTable.h"
#include "game/shell/WindowTypes.h"

// The screen table (ScreenRows of game/shell/ScreenTable.h) is joined here
// from each folder's list of its screens (scenes/house/HouseScreens, ...),
// each row with its class: this folder alone includes every other.

// A screen with a class, by its name.
struct TScreenClass {
    EScreen screen;
    TWindowCreator creator;
};

// Every screen with a class, in the screen table's order.
std::span<const TScreenClass> ScreenClasses();

// Each screen's window type, from the screen table, with its class's
// creator.
const TWindowTypes& ScreenWindowTypes();
