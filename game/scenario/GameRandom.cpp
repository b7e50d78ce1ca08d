/*
 * Turns one 32-bit draw of the animation host into a float, either as a unit value or scaled to a
 * range; without a host the draw counts as 0.
 */
#include "game/scenario/GameRandom.h"

#include "core/anim/AnimationHost.h"

float GameRandomUnit()
{
    IAnimationHost* host = IAnimationHost::GetInstance();
    const uint32_t draw = host ? host->Rand() : 0;
    // The highest draws round up to exactly 1.0f, so the upper end can be reached.
    return float(double(draw) / 4294967296.0);
}

float GameRandomFloat(int32_t n, bool clamp, bool inclusive)
{
    // Widening to 64 bits keeps n - 1 from overflowing at the lowest int32_t.
    const float range = float(inclusive ? int64_t(n) : int64_t(n) - 1);
    float r = GameRandomUnit() * range;
    if (clamp) {
        if (inclusive && r > float(n))
            r = float(n);
        else if (!inclusive && r >= float(n))
            r = float(int64_t(n) - 1);
        if (r < 0)
            r = 0;
    }
    return r;
}
