#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "game/scenes/ImageLock.h"

// The dark room's lamp: the darkness filter's alpha is 230 everywhere but
// under the light cone, whose alpha there is the cone picture's (never more
// than 230). Moving the cone puts the darkness back over the part of its old
// rectangle that the new one leaves, then stamps the cone at its new
// centre. Both rectangles are clipped to the filter on every side. Over the
// inventory panel the lamp gives no light: the cone's rectangle is dark.
class LightCone {
public:
    static constexpr uint8_t kDarkness = 230;

    // The panel's rectangle, right and bottom outside.
    static bool InPanel(TPoint point);

    // The cone rectangle centred on `centre`, moved from `previous`.
    static void Stamp(const TLockedPixels& filter, const TLockedPixels& cone, TPoint centre, TPoint previous);
};
