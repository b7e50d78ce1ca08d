#pragma once

#include "game/shell/WindowTypes.h"

// The window types of the windows that open over a screen: the text box,
// the help box, the instructions, the notes and the options.
const TWindowTypes& DialogsWindowTypes();
