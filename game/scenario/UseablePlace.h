#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "game/scenario/ClockSteps.h"

// A place of a scene where the player may use things, or that lights up
// under the pointer: "blur" shows its picture while the pointer is inside,
// "glow" pulses it (and plays "useplace" as the pointer enters), "glow2"
// pulses once lit, "play" shows its animation; scene code tests the other
// actions ("open", ...).
struct CUseablePlace {
    // A point is inside when left <= x < right and top <= y < bottom.
    TRect rect;
    TString name;
    TString action;
    // A picture, or for "play" an animation description.
    TString image;
    // The screen script that using the place swaps to.
    TString target;
    // Empty when the place has no picture.
    TSpritePtr sprite;
    // The glow pulses between glowMax and glowMin; glowAlpha is where it is.
    float glowMax = 1.0f;
    float glowMin = 0.5f;
    float glowAlpha = 1.0f;
    // The glow steps by the game's clock while it is drawn.
    TClockSteps glowSteps;
    int32_t glowPeriod = 200;
    // The platform time when the place was loaded.
    uint32_t glowStart = 0;
    // The layer of a "play" place's animation.
    int32_t layer = 0;
    bool glowRising = false;
    // The pointer is inside a "blur" place.
    bool hover = false;
    // The pointer is inside an enabled "play" place.
    bool playHover = false;
    bool glowing = false;
    bool enabled = true;
    int32_t animWidth = 0;
    int32_t animHeight = 0;
};
