#pragma once

#include <span>

#include "core/windows/Window.h"
#include "game/shell/ScreenTable.h"
#include "game/shell/WindowTypes.h"

// The class of a screen of the screen table (game/shell/ScreenTable.cpp),
// by its name: the one fact of a screen that only this folder, which
// includes every other, can hold.
struct TScreenClass {
    EScreen screen;
    TWindowCreator creator;
};

// Every screen with a class, in the screen table's order.
std::span<const TScreenClass> ScreenClasses();

// Each screen's window type, from the screen table, with its class's
// creator.
const TWindowTypes& ScreenWindowTypes();
