#pragma once

#include <cstdint>
#include <utility>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/graphics/Texture.h"

// The dark room's darkness as a picture drawn over the dark scene: the
// alpha of the filter is the darkness, which the lamp's cone (the alpha of
// the cone picture) lights by `LightCone`'s rules wherever the cone is moved
// to while the lamp is on. The filter is a picture of its own or, without
// one, a picture of the scene's size dark all over. While the lamp is off
// the filter keeps the last cone.
class DarkFilter {
public:
    // The filter picture of the name, or for an empty name one of the size
    // dark all over; the filter is empty when neither can be made.
    void Make(const TString& picture, int32_t width, int32_t height);
    void SetCone(TTexturePtr cone) { mCone = std::move(cone); }
    // The cone centred on the point: nothing when it has not moved; stamped
    // into the filter with the lamp on. The point counts as the cone's last
    // place either way.
    void MoveLight(TPoint point, bool lampOn);

    const TTexturePtr& GetTexture() const { return mFilter; }
    // The filter's alpha at the point; 0 outside it or without a filter.
    int32_t AlphaAt(TPoint point) const;

private:
    TTexturePtr mFilter;
    TTexturePtr mCone;
    TPoint mLastPoint;
};
