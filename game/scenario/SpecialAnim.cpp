/*
 * Steps a scene's frame animation and draws its current frame. Step counts calls up to the period
 * and then lets the kind decide how the frame and the alpha move; random frames also flicker
 * during the wait. The alpha and the count of fade steps carry over from one step to the next, and
 * Draw puts the state into the sprite's own specification just before drawing it.
 */
#include "game/scenario/SpecialAnim.h"

#include "core/graphics/Renderer.h"
#include "core/script/ScriptValues.h"
#include "game/scenario/GameRandom.h"
#include "game/scenario/SceneDrawing.h"

namespace {

// The blend mode of each mode, in the frame's drawing parameters.
constexpr int32_t kModeBlend[] = {TRenderer::kBlendNormal, TRenderer::kBlendMultiplicative,
                                  TRenderer::kBlendAdditiveAlpha, TRenderer::kBlendSubtractive};

// Sums in double, stored as float.
float Add(float value, double amount) { return float(double(value) + amount); }

}  // namespace

bool CSpecialAnim::Advance()
{
    // With one frame or none each call wraps at once and reports the end.
    if (currentFrame >= frameCount - 1) {
        currentFrame = 0;
        return true;
    }
    ++currentFrame;
    return false;
}

void CSpecialAnim::Flicker(double amount)
{
    if (GameRandomUnit() > 0.5f) {
        fade = Add(fade, amount);
        if (fade > 1)
            fade = 1;
    } else {
        fade = Add(fade, -amount);
        if (fade < 0)
            fade = 0;
    }
}

void CSpecialAnim::Fade(bool clamp)
{
    // counter only grows while half is above 0, so half is never 0 here.
    const int32_t half = frameCount / 2;
    // With 10 frames half is 5: frames 0 to 4 each add 0.2, and frames 5 to 8 each take 0.2 away.
    // An odd count leaves a middle frame at full alpha: of 11 frames, frame 5 changes nothing.
    if (counter < half && currentFrame < half) {
        fade = Add(fade, 1.0 / half);
        ++counter;
        if (clamp && fade > 1)
            fade = 1;
        if (clamp)
            return;
    }
    if (counter > 0 && currentFrame >= frameCount - half) {
        fade = Add(fade, -1.0 / half);
        --counter;
        if (clamp && fade < 0)
            fade = 0;
    }
}

void CSpecialAnim::Step()
{
    if (kind == kRandomFrames) {
        // A new random frame starts at full alpha, and the calls spent waiting for the next one
        // make it flicker.
        if (lastTime == period) {
            lastTime = 0;
            currentFrame = ScriptNumberToInt(GameRandomUnit() * float(frameCount));
            // A draw of exactly 1 would give the frame past the last.
            if (currentFrame >= frameCount)
                currentFrame = frameCount > 0 ? frameCount - 1 : 0;
            fade = 1;
        } else {
            ++lastTime;
            Flicker(0.01);
        }
        return;
    }
    if (lastTime != period) {
        ++lastTime;
        return;
    }
    lastTime = 0;
    switch (kind) {
    case kLoop:
        Advance();
        break;
    case kFadeLoop:
    case kFadeFlickerLoop:
        // The wrap clears the alpha and the count together, so each round fades in from 0 whatever
        // rounding or flicker left behind.
        if (currentFrame >= frameCount - 1) {
            currentFrame = 0;
            fade = 0;
            counter = 0;
            break;
        }
        Fade(kind == kFadeFlickerLoop);
        if (kind == kFadeFlickerLoop)
            Flicker(0.001);
        // Moved on last, as the fade goes by the frame being left.
        ++currentFrame;
        break;
    case kFlickerLoop:
        Flicker(0.01);
        if (Advance())
            counter = 0;
        break;
    default:
        if (Advance())
            playing = false;
        break;
    }
}

void CSpecialAnim::Draw()
{
    if (currentFrame < 0 || size_t(currentFrame) >= frames.size() || !frames[size_t(currentFrame)])
        return;
    TSprite& frame = *frames[size_t(currentFrame)];
    if (kind > kLoop)
        frame.spec.alpha = fade;
    if (moved)
        frame.spec = TopLeftSpec(frame.GetTexture(), float(x), float(y));
    // A mode outside 0 to 3 draws with normal blending, which also keeps the index within the
    // table.
    frame.spec.blendMode = mode >= 0 && mode < 4 ? kModeBlend[mode] : TRenderer::kBlendNormal;
    frame.Draw(IdentitySpec(), -1);
}
