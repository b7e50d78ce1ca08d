#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Sprite.h"
#include "game/scenes/village/WireBoard.h"

// One connector of the boat engine: the rectangle a click or the pointer
// finds it by, its id (what the wires name their ends by), and its picture,
// if any: always shown, or only while the pointer is over the connector; a
// pulsing picture takes the engine's pulse as its alpha.
class CBoatConnector {
public:
    explicit CBoatConnector(const TConnectorEntry& entry);

    bool Contains(const TPoint& point) const { return hit.Contains(point); }
    // Where the wires fasten: the middle of the hit rectangle.
    TVec2 Centre() const { return TVec2(float(hit.left + hit.right) * 0.5f, float(hit.top + hit.bottom) * 0.5f); }

    const TString name;
    const TRect hit;
    const int32_t id;
    const TSpritePtr picture;
    const bool alwaysShown;
    const bool pulsing;
};
