#pragma once

#include <cstdint>

#include "core/base/Matrix.h"
#include "core/base/Rect.h"
#include "core/base/Vector.h"

// Where and how a texture or a sprite goes on the screen. A plain value:
// sprites keep one each and compose it with their parent's on the way down
// the sprite tree.
struct TDrawSpec {
    // Flags
    static constexpr uint32_t kMirrorX = 0x1;
    static constexpr uint32_t kMirrorY = 0x2;
    static constexpr uint32_t kUseSourceRect = 0x4;
    // Places the image's origin point at the transform's origin instead of
    // centring the image there.
    static constexpr uint32_t kUseOrigin = 0x8;

    // Keeps the renderer's current blend mode.
    static constexpr int32_t kKeepBlendMode = -1;

    // An identity transform scaled uniformly (unless scale is exactly 1),
    // placed at the position; white, the whole image, the current blend mode.
    TDrawSpec(const TVec2& position, float alpha, float scale, uint32_t flags);

    // These drawing parameters placed in the parent's frame: the transforms
    // and alphas multiply, the mirror flags toggle, an unset blend mode is
    // inherited; colour, origin and source rectangle stay these.
    TDrawSpec GetRelative(const TDrawSpec& parent) const;

    // The translation: where the image goes, the linear part left alone.
    TVec2 GetPosition() const { return TVec2(transform.m[2][0], transform.m[2][1]); }
    void SetPosition(const TVec2& position)
    {
        transform.m[2][0] = position.x;
        transform.m[2][1] = position.y;
    }

    // Rows 0 and 1 the linear part, row 2 the translation.
    TMat3 transform;
    TVec2 origin;
    // Red, green and blue multiply the texture; the fourth channel is not
    // used by the texture draw.
    TVec4 color{1, 1, 1, 1};
    float alpha;
    TRect sourceRect;
    uint32_t flags;
    int32_t blendMode = kKeepBlendMode;
};
