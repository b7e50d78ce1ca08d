#pragma once

#include <cstdint>

#include "core/base/String.h"

// The script text that swaps the game's screen for the one a script builds:
// "SwapToModal(<script>)", the script quoted between the quote given so that
// it reads back whole and runs nothing. The game object and the screens
// reached by the screen table write single quotes, as the window scripts do;
// a scene's usable places write their targets between double quotes.
TString SwapToModalText(const TString& script, char quote);

// The swap to the screen of the id, by its script in the screen table
// ("SwapToModal('scripts/NAME.lua')"); empty for an id without a script.
TString SwapToScreenText(int32_t screenId);
