#pragma once

#include <cstdint>

#include "core/base/Vector.h"
#include "core/graphics/Sprite.h"

// A picture that a scene hands to the player. Once shown it is drawn over
// the scene at alpha 0, and each step fades it in by a tenth (the float
// step widened, summed in double and kept as a float, so it is opaque on
// the tenth step); two seconds on the platform clock after it became opaque
// it is due to fly into the inventory.
class THandOverPicture {
public:
    static constexpr float kFadeStep = 0.1f;
    static constexpr uint32_t kShownMs = 2000;

    enum class EStep { kFading, kOpaque, kShowing, kDue };

    // The picture of the file centred on the point; without the file, an
    // empty one there.
    void Load(const char* file, const TVec2& centre);
    // Drawn from now on.
    void Show() { mShown = true; }
    bool IsShown() const { return mShown; }
    float Alpha() const { return mAlpha; }
    // One step of the shown picture: still fading, just opaque (the two
    // seconds start), showing, or due to fly.
    EStep Step();
    // The overlay's pick effect where the picture stands, running to the
    // inventory's next slot (not while the developer's auto-pick runs); the
    // picture is no longer shown.
    void FlyToInventory();
    void Draw();

private:
    TSpritePtr mSprite;
    float mAlpha = 0.0f;
    uint32_t mOpaqueAt = 0;
    bool mShown = false;
};
