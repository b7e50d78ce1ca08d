#include "core/windows/Screen.h"

#include "core/graphics/Renderer.h"
#include "core/windows/WindowManager.h"

TScreen::TScreen()
{
    AddFlags(kWindowOpaque | kWindowOffscreen);
    SetName("_screen_");
}

TClassId TScreen::ClassId() { return ClassIdOf(&TScreen::ClassId); }

void TScreen::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!renderer || !manager)
        return;
    if (!mNeverClear && (mClearAlways || manager->GetTopModal() == this)) {
        // The colour replaces what the last frame left, whatever its alpha.
        renderer->SetBlendMode(TRenderer::kBlendOpaque);
        renderer->FillRect(renderer->GetViewport(), mClearColour, nullptr);
        renderer->SetBlendMode(TRenderer::kBlendNormal);
    }
    // Whatever was drawn into the manager's render target shows at the origin.
    if (const TTexturePtr& target = manager->GetRenderTarget())
        renderer->FillRect(TRect(0, 0, int32_t(target->GetWidth()), int32_t(target->GetHeight())), TVec4(1, 1, 1, 1),
                           target);
}
