#pragma once

#include <cstdint>

#include "core/graphics/Sprite.h"

// One background layer of a scene.
struct CBgLayer {
    // The layer's number, also its sprite's layer.
    int32_t layer = 0;
    TSpritePtr sprite;
};
