#pragma once

#include "game/shell/WindowTypes.h"

// The window types of the overlay and the bars: "particleWindow",
// "GameMenu", "MiniGameMenu", "GameWindow", "InventoryWindow".
const TWindowTypes& OverlayWindowTypes();
