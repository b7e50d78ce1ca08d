#pragma once

#include <cstdint>

#include "core/anim/AnimatedSprite.h"
#include "core/base/String.h"
#include "core/graphics/Sprite.h"

// A named picture of a scene that scene windows draw, test and carry
// themselves: still ("specialSprites") or animated ("specialSpritesAnim").
struct CSpecialSprite {
    TString name;
    // Empty for an animated record, or when the picture is missing.
    TSpritePtr sprite;
    float alpha = 0;
    // Empty for a still record, or when the animation is missing.
    TAnimatedSpritePtr animSprite;
    // The sixth value of a still record.
    int32_t value = 0;
    bool animated = false;
    // Set by scene windows while the player carries the picture.
    bool carried = false;
};
