#include "game/scenes/SkipButton.h"

#include "core/windows/Window.h"
#include "core/windows/WindowFlags.h"
#include "game/scenario/ParticleOverlay.h"

void TSkipButton::Reset()
{
    mCountdown = kDelayTicks;
    mArmed = false;
    mRetired = false;
}

void TSkipButton::ArmWithCountdown(int32_t ticks)
{
    mArmed = true;
    mCountdown = ticks;
}

void TSkipButton::SetShown(TWindow* window, bool shown)
{
    if (window)
        window->SetFlags(shown ? window->GetFlags() | kWindowVisible : window->GetFlags() & ~kWindowVisible);
}

void TSkipButton::ShowOneOfTwo(TWindow* button, TWindow* disabled, bool buttonShown)
{
    SetShown(button, buttonShown);
    SetShown(disabled, !buttonShown);
}

void TSkipButton::ShowTwin(TWindow& holder, const TLook& look)
{
    ShowOneOfTwo(holder.FindChild(look.button), holder.FindChild(look.disabled), false);
}

void TSkipButton::Flash(TWindow* button, const TVec2& fromCorner) const
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    if (!overlay || !button)
        return;
    const TRect rect = button->GetScreenRect();
    overlay->DoAnim(TVec2(float(rect.right), float(rect.bottom)) + fromCorner);
}

void TSkipButton::Update(TWindow& holder, const TLook& look)
{
    TWindow* button = holder.FindChild(look.button);
    TWindow* disabled = holder.FindChild(look.disabled);
    const bool twoFlashes = look.end == EEnd::kTwoFlashes;
    if (twoFlashes && (!button || !disabled))
        return;
    if (mRetired) {
        ShowOneOfTwo(button, disabled, false);
        return;
    }
    if (!mArmed) {
        mCountdown = kDelayTicks;
        ShowOneOfTwo(button, disabled, false);
        return;
    }
    if (twoFlashes && mCountdown >= 0) {
        if (--mCountdown <= 0)
            Flash(button, look.flashFromCorner);
        return;
    }
    if (mCountdown > 0 && --mCountdown == 0)
        Flash(button, look.flashFromCorner);
    if (mCountdown <= 0)
        ShowOneOfTwo(button, disabled, true);
}
