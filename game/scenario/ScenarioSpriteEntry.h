#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"

// One decoration of a scene's "sprites" list with its layer, kept in load
// order beside the sprite root, for scenes that draw or replace particular
// ones.
struct ScenarioSpriteEntry {
    int32_t layer = 0;
    TSpritePtr sprite;
    // Its picture's name, as the list gives it.
    TString picture;
};
