#pragma once

#include <span>

#include "game/shell/ScreenTable.h"

// The screens of the library of the map and the blade: each one's row of the screen table with its class, in the order
// the table keeps them.
std::span<const TScreenRow> LibraryScreens();
