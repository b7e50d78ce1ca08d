#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Vector.h"
#include "core/graphics/Sprite.h"

// The leaves that drift down over a temple's door: each one of five
// pictures, placed at random above the screen, falling at its own speed and
// drifting sideways (to the right nine times in ten), starting again above
// the screen once it has fallen past the bottom. Every random value is one
// 32-bit draw over 2^32, in [0, 1); a leaf takes five draws as it is made
// (x, y, picture, speed, scale), two a step and four more to start again,
// and a layered leaf one more each time for its layer.
class FallingLeaves {
public:
    // The next 32-bit word of the game's generator.
    using TDraw = std::function<uint32_t()>;

    static constexpr size_t kPictureCount = 5;

    struct TSetup {
        size_t count;
        // A leaf's scale is a random part of this.
        float scaleFactor;
        // Whether each leaf belongs between two of the scene's background
        // layers (1, 2 or 3).
        bool layered;
    };

    struct TLeaf {
        TVec2 position;
        float speed = 0;
        // Of the five pictures, "l1" to "l5".
        size_t picture = 0;
        float scale = 0;
        // 0 for a leaf that is not layered.
        int32_t layer = 0;
    };

    // The draws come from the platform's generator unless given.
    explicit FallingLeaves(const TSetup& setup, TDraw draw = {});

    // The five pictures and the leaves made anew.
    void Start();
    // Every leaf one tick further.
    void Step();
    // The leaves of the layer (all of them without one), each through its
    // picture's own spec, set just before.
    void Draw(std::optional<int32_t> layer = std::nullopt) const;

    const std::vector<TLeaf>& Leaves() const { return mLeaves; }

    // The picture of a draw times 12: "l5" falls twice as often as the
    // others.
    static size_t PictureFor(double twelfths);
    // The layer of a draw times 2.
    static int32_t LayerFor(double halves);

private:
    double NextUnit();
    // Above the screen, with its picture chosen anew or kept.
    void Place(TLeaf& leaf, bool choosePicture);

    TSetup mSetup;
    TDraw mDraw;
    std::array<TSpritePtr, kPictureCount> mPictures;
    std::vector<TLeaf> mLeaves;
};
