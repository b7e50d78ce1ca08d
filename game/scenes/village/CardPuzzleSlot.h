#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/graphics/Sprite.h"
#include "core/graphics/Texture.h"

// One place of the card grid: its top-left corner, and the silhouette that
// shows it empty (none when the style names no silhouette picture: such a
// place is never hit and never drawn while empty).
class CCardPuzzleSlot {
public:
    CCardPuzzleSlot(const TPoint& corner, const TTexturePtr& silhouette);

    // Whether the point lies in the silhouette's rectangle.
    bool Contains(const TPoint& point) const;

    const TPoint corner;
    TSpritePtr silhouette;
};
