/*
 * Fades a picture in, holds it for a time and then sends a particle effect from it to the
 * inventory. The caller loads and shows the picture, calls Step until it is due, and then lets it
 * fly.
 */
#include "game/scenes/HandOverPicture.h"

#include "core/graphics/Texture.h"
#include "core/runtime/Platform.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

uint32_t Now()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetTimer() : 0;
}

}  // namespace

void THandOverPicture::Load(const char* file, const TVec2& centre)
{
    mSprite = TSprite::Create(0, TTexture::Get(file, 0));
    mSprite->spec = TDrawSpec(centre, 1.0f, 1.0f, 0);
}

THandOverPicture::EStep THandOverPicture::Step()
{
    if (mAlpha < 1.0f) {
        mAlpha = float(double(mAlpha) + double(kFadeStep));
        if (mAlpha < 1.0f)
            return EStep::kFading;
        // The wait is timed from here; this step alone reports kOpaque, as later ones skip the
        // fade.
        mOpaqueAt = Now();
        return EStep::kOpaque;
    }
    mAlpha = 1.0f;
    // The unsigned difference stays right when the timer wraps past its largest value.
    return Now() - mOpaqueAt < kShownMs ? EStep::kShowing : EStep::kDue;
}

void THandOverPicture::FlyToInventory()
{
    // Cleared before the overlay is looked up, so the picture goes even when no effect can run.
    mShown = false;
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    if (!overlay)
        return;
    CGameMain* game = CGameMain::GetInstance();
    const TVec2 from = mSprite ? mSprite->spec.GetPosition() : TVec2(0, 0);
    overlay->SetFxPoint(int32_t(from.x), int32_t(from.y));
    overlay->SelectFx("PickParticle");
    // The number of items held serves as the index of the next slot.
    const TPoint slot = InventorySlotPoint(game ? int32_t(game->GetInventoryCount()) : 0);
    overlay->SetFxSource(slot.x, slot.y, "RunningParticle");
    if (!(game && game->IsAutoPickRunning()))
        overlay->ResetFx("", false, false);
}

void THandOverPicture::Draw()
{
    if (!mShown || !mSprite)
        return;
    mSprite->spec.alpha = mAlpha;
    mSprite->Draw(IdentitySpec(), -1);
}
