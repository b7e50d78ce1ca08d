#pragma once

#include <cstdint>

#include "core/anim/AnimatedTexture.h"

class TScript;

// What an animated sprite adds to a sprite: its frame, its animated
// texture and the two script tasks that play it, which live in the task
// list while they run.
struct TAnimatedSpriteState {
    // Takes the tasks out of the task list and stops them. A task taken out
    // is deleted only at the next stop, so that a script may stop the
    // sprite whose task is running it; a task the list no longer holds is
    // left to whoever took it.
    void StopScripts();
    // The same for the animation script alone.
    void StopAnimationScript();

    // -1: no frame.
    int32_t currentFrame = 0;
    TAnimatedTexturePtr animatedTexture;
    // Owns the sprite's script state.
    TScript* baseScript = nullptr;
    // Runs the coroutine of the last Play.
    TScript* animationScript = nullptr;
    TScript* retiredBaseScript = nullptr;
    TScript* retiredAnimationScript = nullptr;
};
