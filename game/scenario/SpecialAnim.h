#pragma once

#include <cstdint>
#include <vector>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"

// A small frame animation of a scene, advanced by frame count (one step per
// frame of the scene, every period + 1 frames) rather than by time. Its kind
// decides how the frame and the alpha change.
struct CSpecialAnim {
    // Kinds; any other kind plays once and stops on frame 0.
    static constexpr int32_t kLoop = 1;
    static constexpr int32_t kFadeLoop = 2;
    static constexpr int32_t kFlickerLoop = 3;
    static constexpr int32_t kFadeFlickerLoop = 4;
    static constexpr int32_t kRandomFrames = 5;

    // One frame of the scene: a step when the period has passed.
    void Step();
    // The current frame, where its own specification places it or at x, y
    // once moved; nothing when the frame is not among the frames held.
    void Draw();

    TString name;
    int32_t frameCount = 0;
    // May hold fewer than frameCount sprites.
    std::vector<TSpritePtr> frames;
    // The background layer (its position in the scene's list) it draws with.
    int32_t layer = 0;
    int32_t currentFrame = 0;
    int32_t kind = 0;
    // Fade steps taken (kinds 2 to 4).
    int32_t counter = 0;
    // The alpha of the frame in kinds 2 to 5.
    float fade = 0;
    int32_t period = 0;
    // Frames waited since the last step.
    int32_t lastTime = 0;
    // The blend of the frames: 0 normal, 1 multiplying, 2 adding, 3
    // subtracting.
    int32_t mode = 0;
    bool playing = true;
    bool moved = false;
    // The frames' top-left corner once moved.
    int32_t x = 0, y = 0;

private:
    // The next frame; true when the last wrapped to 0.
    bool Advance();
    // The alpha a random amount up or down, held to 0..1.
    void Flicker(double amount);
    // The alpha and the fade counter one step in or out; in kinds 2 and 4
    // at the start or end of the frames.
    void Fade(bool clamp);
};
