#pragma once

#include "game/shell/WindowTypes.h"

// The window types of the windows that open over a screen: the text box,
// the help box, the instructions, the notes, the options, and the guard
// every box lays over itself.
const TWindowTypes& DialogsWindowTypes();
