#pragma once

#include <span>

#include "game/shell/ScreenTable.h"

// The museum's screens: each one's row of the screen table with its class, in the order
// the table keeps them.
std::span<const TScreenRow> MuseumScreens();
