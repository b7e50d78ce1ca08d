#pragma once

#include <cstdint>

#include "core/graphics/Sprite.h"

// A background picture of the main menu, drawn under its children with its
// top-left corner at (x, y). The tag is the table entry's fifth value, kept
// but not used.
struct MenuLayer {
    TSpritePtr sprite;
    float x = 0;
    float y = 0;
    int32_t tag = 0;
};
