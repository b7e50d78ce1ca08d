#pragma once

#include <cstdint>
#include <memory>

#include "core/base/String.h"
#include "core/base/Vector.h"
#include "game/scenario/FxSprite.h"

class TScriptCode;
class TSound;

// One named effect of the particle overlay: a definition read from the
// overlay's style, or a running copy of one with its sprite.
struct FxRecord {
    // Empty in definitions.
    TFxSpritePtr sprite;
    TString name;
    // An effect without a script cannot start.
    TString script;
    // Started when this one ends.
    TString nextFx;
    TString startSoundName;
    TString stopSoundName;
    bool moving = false;
    bool arrived = false;
    // Start nextFx on arrival, or once the particles have died.
    bool chainOnArrival = false;
    // The owner draws the sprite itself.
    bool drawnByOwner = false;
    // Travel origin, or orbit centre.
    int32_t startX = 0, startY = 0;
    TVec2 position;
    // Travel end point; an orbit's endX is its number of turns.
    int32_t endX = 0, endY = 0;
    // Pixels per step; 0 does not travel.
    float speed = 0;
    // Emitter oval and orbit radii.
    float radiusX = 0, radiusY = 0;
    // Orbit angle in radians.
    float angle = 0;
    // 1 straight, 2 spiral, 3 orbit, 4 orbit around a travelling centre.
    int32_t pathType = 0;
    // Emitter: 1 oval, 2 line, other values none.
    int32_t shape = 0;
    std::shared_ptr<TSound> startSound;
    std::shared_ptr<TSound> stopSound;
    // A definition's script as its first start compiled it, kept while the
    // definition lives: an effect started again and again (the hint
    // meter's sparkle, every half second) is not compiled each time.
    std::shared_ptr<TScriptCode> scriptCode;
};
