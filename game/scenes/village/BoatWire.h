#pragma once

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "game/scenes/village/WireBoard.h"

// The boat engine's picture of the file under "images/sprites/", its
// top-left corner at the point, hidden; none when the file does not load.
TSpritePtr LoadBoatPicture(const TString& file, const TPoint& corner);

// One wire of the boat engine as the player sees it: its name and its
// picture, shown while the wire lies on the board.
class CBoatWire {
public:
    explicit CBoatWire(const TWireEntry& entry);

    const TString name;
    const TSpritePtr picture;
};
