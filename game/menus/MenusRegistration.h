#pragma once

#include "game/shell/WindowTypes.h"

// The menus' window types but the main menu's (a screen, in the screen
// catalogue): the new-player page under its two names, the game's text edit
// (in place of the framework's), the choose-player page, the splash.
const TWindowTypes& MenusWindowTypes();
