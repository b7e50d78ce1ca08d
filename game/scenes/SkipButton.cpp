#include "game/scenes/SkipButton.h"

#include "core/windows/Window.h"
#include "core/windows/WindowFlags.h"
#include "game/scenario/ParticleOverlay.h"

void TSkipButton::Reset()
{
    mCountdown = 0;
    mArmed = false;
}

void TSkipButton::SetShown(TWindow* window, bool shown)
{
    if (window)
        window->SetFlags(shown ? window->GetFlags() | kWindowVisible : window->GetFlags() & ~kWindowVisible);
}

void TSkipButton::Update(TWindow& holder, const TString& buttonName, const TVec2& flashFromCorner)
{
    TWindow* button = holder.FindChild(buttonName);
    TWindow* disabled = holder.FindChild(buttonName + "Disabled");
    if (!mArmed) {
        mCountdown = kDelayTicks;
        SetShown(button, false);
        SetShown(disabled, true);
        return;
    }
    if (mCountdown > 0 && --mCountdown == 0) {
        IParticleOverlay* overlay = IParticleOverlay::GetInstance();
        if (overlay && button) {
            const TRect rect = button->GetScreenRect();
            overlay->DoAnim(TVec2(float(rect.right), float(rect.bottom)) + flashFromCorner);
        }
    }
    if (mCountdown <= 0) {
        SetShown(button, true);
        SetShown(disabled, false);
    }
}
