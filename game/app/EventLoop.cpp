#include "game/app/EventLoop.h"

#include "core/base/Log.h"
#include "core/base/Vector.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/Platform.h"
#include "core/settings/Prefs.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/menus/SplashWindow.h"
#include "game/overlay/ParticleWindow.h"
#include "game/shell/FullScreenText.h"
#include "game/shell/GameMain.h"
#include "game/shell/GameSize.h"
#include "game/shell/ProfileManager.h"

namespace {

constexpr const char* kCloseScript = "scripts/saveAndQuit.lua";

}  // namespace

std::array<TRect, 4> CEventLoop::BorderRects(int32_t width, int32_t height, int32_t extraWidth, int32_t extraHeight)
{
    return {TRect(0, 0, extraWidth, height), TRect(0, 0, extraWidth + kGameWidth, extraHeight),
            TRect(kGameWidth, 0, width, height), TRect(0, kGameHeight, width, height)};
}

void CEventLoop::Run()
{
    TPlatformEvent event;
    for (;;) {
        FillBorders();
        mPlatform.GetEvent(event);
        if (!Dispatch(event))
            return;
    }
}

bool CEventLoop::Dispatch(const TPlatformEvent& event)
{
    CGameMain* game = CGameMain::GetInstance();
    CProfileManager* profiles = CProfileManager::GetInstance();
    TWindowManager* manager = mPlatform.GetWindowManager();
    switch (event.type) {
    case TPlatformEvent::Quit:
        return false;
    case TPlatformEvent::ActivationChanged:
        if (event.param > 1)
            break;
        if (game)
            game->SetInactive(event.param == 0);
        if (profiles)
            profiles->ApplyCursor();
        break;
    case TPlatformEvent::CloseRequested: {
        if (CSplashWindow* splash = game ? game->GetSplashWindow() : nullptr)
            splash->CloseMovie();
        // The script is expected to bring the quit event about; without it
        // (missing or failed) the window could never be closed.
        IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
        if (!script || !script->RunScript(kCloseScript)) {
            TraceLog("%s did not run: the game quits", kCloseScript);
            mPlatform.PostQuit(0);
        }
        break;
    }
    case TPlatformEvent::MouseLeft:
        if (CParticleWindow* overlay = CParticleWindow::GetInstance())
            overlay->OnPointerLeft();
        break;
    case TPlatformEvent::WindowModeToggled: {
        const bool fullScreen = mPlatform.IsFullScreen();
        ShowFullScreenText(fullScreen);
        if (profiles) {
            profiles->ApplyCursor();
            profiles->GetPrefs().SetUserInt("fullscreen", fullScreen ? 1 : 0, -1, true);
        }
        break;
    }
    default:
        break;
    }
    if (game)
        game->OnDeveloperKey(event);
    // In the background the windows stand still, but a close goes through:
    // the close script's quit message waits in the window manager's queue,
    // and the game must end (its progress saved) at once, not when it
    // comes to the front again.
    if (manager && (!(game && game->IsInactive()) || event.type == TPlatformEvent::CloseRequested))
        manager->HandleEvent(event);
    if (event.type == TPlatformEvent::Paint && profiles)
        profiles->ApplyCursor();
    return true;
}

void CEventLoop::FillBorders()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    const CGameMain::TDisplayGeometry& display = game->GetDisplay();
    // In a window, and in a 4:3 full screen, every rectangle is empty.
    if (display.extraWidth == 0 && display.extraHeight == 0)
        return;
    const uint32_t now = mPlatform.GetTimer();
    TRenderer* renderer = TRenderer::GetInstance();
    if (now - mLastBorderFill < TWindowManager::kDrawPeriod || !renderer || renderer->InDrawBlock())
        return;
    mLastBorderFill = now;
    if (!renderer->BeginDraw(false))
        return;
    if (renderer->Begin2d()) {
        for (const TRect& rect : BorderRects(display.width, display.height, display.extraWidth, display.extraHeight))
            renderer->FillRect(rect, TVec4(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
        renderer->End2d();
    }
    renderer->EndDraw(false);
}
