#pragma once

#include <cstdint>

#include "core/base/String.h"

// The game's watch on the keys, called for every key pressed before its
// event is returned: Windows+L minimises the game window (found by its
// title), and any key while Control and Delete are held saves the current
// player's game at once. It never keeps a key from the game.
void LowLevelKeyboardHook(uint32_t virtualKey);

// The localised window title the hook finds the window by; set once at
// start-up.
void SetWindowTitle(const TString& title);
const TString& GetWindowTitle();
