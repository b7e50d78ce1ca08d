// The useable places of a scene: their lights under the pointer, their hit
// tests and their drawing.
#include "core/graphics/Renderer.h"
#include "core/runtime/Platform.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"

namespace {

constexpr float kGlowStep = 0.01f;

bool ActionIs(const CUseablePlace& place, const char* action) { return place.action == action; }

// The place's picture with its top-left corner at the rectangle's, adding.
TDrawSpec PictureSpec(const CUseablePlace& place, float alpha)
{
    // Reads the sprite's texture, so the place has to have a sprite; DrawPlaces checks that first.
    TDrawSpec spec = TopLeftSpec(place.sprite->GetTexture(), float(place.rect.left), float(place.rect.top));
    spec.alpha = alpha;
    spec.blendMode = TRenderer::kBlendAdditiveAlpha;
    return spec;
}

void ShowSystemCursor()
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->ShowSystemCursor(true);
}

}  // namespace

// Places with "blur", "glow" or "play" only update their light and are not returned. The first
// place of another kind under the point ends the walk and is the result.
CUseablePlace* CGameScenario::HitTestPlaces(int32_t x, int32_t y)
{
    const TPoint point(x, y);
    for (const std::unique_ptr<CUseablePlace>& place : mPlaces) {
        const bool inside = place->rect.Contains(point);
        if (ActionIs(*place, "blur")) {
            place->hover = inside;
        } else if (ActionIs(*place, "glow")) {
            const bool lit = inside && place->enabled;
            // The sound marks the pointer's way in, not its stay.
            if (lit && !place->glowing)
                PlaySound("useplace", false);
            place->glowing = lit;
        } else if (ActionIs(*place, "play")) {
            place->playHover = inside && place->enabled;
            if (!place->playHover)
                ShowSystemCursor();
        } else {
            place->hover = false;
            place->playHover = false;
            if (inside)
                return place.get();
        }
    }
    return nullptr;
}

// Changes no lights. Disabled places are passed over, and an empty action accepts a place of any
// kind.
CUseablePlace* CGameScenario::HitTestNamedPlace(int32_t x, int32_t y, const TString& action)
{
    for (const std::unique_ptr<CUseablePlace>& place : mPlaces) {
        if (place->enabled && place->rect.Contains(TPoint(x, y)) && (action.Length() == 0 || place->action == action))
            return place.get();
    }
    return nullptr;
}

void CGameScenario::LightGlow2Places()
{
    for (const std::unique_ptr<CUseablePlace>& place : mPlaces) {
        // HitTestPlaces does not touch the glowing flag of these places, so moving the pointer
        // does not put them out.
        if (ActionIs(*place, "glow2"))
            place->glowing = true;
    }
}

void CGameScenario::DrawPlaces(int32_t layer)
{
    for (const std::unique_ptr<CUseablePlace>& place : mPlaces) {
        if (!place->enabled || place->layer != layer || !place->sprite)
            continue;
        // Hover and glow are separate draws: a place with both flags set is drawn twice, and the
        // additive blending sums them.
        if (place->hover)
            DrawWithSpec(*place->sprite, PictureSpec(*place, 1.0f));
        // Restarting the steps while the place is dark keeps that time from counting towards the
        // swing when it lights up.
        if (!place->glowing)
            place->glowSteps.Restart();
        if (place->glowing) {
            SwingByClock(place->glowSteps, place->glowAlpha, place->glowRising, place->glowMin, place->glowMax,
                         kGlowStep);
            // The glow changes with time and not with input, so each draw asks for another frame
            // to keep it moving.
            if (TWindowManager* manager = TWindowManager::GetInstance())
                manager->InvalidateAnimation();
            DrawWithSpec(*place->sprite, PictureSpec(*place, place->glowAlpha));
        } else if (place->playHover) {
            const TRect& r = place->rect;
            // An animation is placed by the middle of the rectangle, not its corner: left 100 and
            // right 180 give x 140. A glowing place does not reach this branch.
            DrawWithSpec(*place->sprite, SceneSpec(TVec2(float(r.left) + (float(r.right) - float(r.left)) * 0.5f,
                                                         float(r.top) + (float(r.bottom) - float(r.top)) * 0.5f),
                                                   1.0f, 1.0f));
        }
    }
}
