#pragma once

#include <cstdint>

// A map's way into a place: the screen of the id becomes the actual one and
// the map holder gives way to its script. A screen without a script is not
// entered at all (it would leave a blank screen and be stored as the
// player's), nor is any while the game is busy. True when it switched.
bool EnterMapScreen(int32_t id);
