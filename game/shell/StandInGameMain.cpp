/*
 * Sets up the display, then takes platform events in a loop until a quit or close request. Whether
 * the start script could be run is settled once, before the loop: if so, every other event goes to
 * the window manager, and if not, idle events draw plain frames at a limited rate.
 */
#include "game/shell/StandInGameMain.h"

#include "core/base/Vector.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/Platform.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "game/shell/ShellRegistration.h"

#include <cstdio>

namespace {

constexpr const char* kStartScript = "scripts/mainloop.lua";
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The colour the stand-in's frames are filled with (0x2A6F97).
const TVec4 kClearColour(0x2A / 255.0f, 0x6F / 255.0f, 0x97 / 255.0f, 1.0f);
constexpr uint32_t kFramePeriodMs = 16;

// One frame: filled, then presented with the mouse image.
void DrawFrame()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer || !renderer->BeginDraw(false))
        return;
    // End2d is owed only when Begin2d succeeded, but EndDraw must follow in either case, because
    // BeginDraw has already succeeded.
    if (renderer->Begin2d()) {
        renderer->FillRect(renderer->GetViewport(), kClearColour, nullptr);
        renderer->End2d();
    }
    renderer->EndDraw(true);
}

}  // namespace

bool StartWindowScreens(TWindowManager* manager, int width, int height)
{
    // All conditions are tested before anything is changed, so a false result leaves the manager
    // as it was.
    if (!manager || !manager->GetScript() || !FileExists(kStartScript))
        return false;
    // A root window that is already set is kept, with its size, and the script runs in that one.
    if (!manager->GetRootWindow()) {
        auto* screen = new TScreen;
        manager->SetRootWindow(screen);
        // Asked only after the screen has become the root window, since it may have been given a
        // size by then; the caller's size is used only if the width is still 0.
        if (screen->GetWidth() == 0)
            screen->SetSize(width, height);
    }
    manager->RunScript(manager->GetRootWindow(), kStartScript);
    return true;
}

void StandInGameMain()
{
    TPlatform* platform = TPlatform::GetInstance();
    platform->InstallSystemCursorImage();
    platform->SetDisplayMode(kScreenWidth, kScreenHeight, false);
    platform->SetTitle("Tarnwick Trail");
    platform->SetCursor(nullptr, 2, 2, 0);
    TWindowManager* manager = platform->GetWindowManager();
    if (IWindowScriptHost* script = manager->GetScript())
        RegisterShell(*script);
    const bool screens = StartWindowScreens(manager, kScreenWidth, kScreenHeight);
    // Starts one period in the past, so that the first idle event finds 16 ms gone and draws at
    // once.
    uint32_t lastFrame = platform->GetTimer() - kFramePeriodMs;
    TPlatformEvent event;
    for (;;) {
        platform->GetEvent(event);
        // Tested before the window manager gets the event, so the request that ends the loop is
        // not passed on to the screens.
        if (event.type == TPlatformEvent::Quit || event.type == TPlatformEvent::CloseRequested)
            break;
        // The screens draw themselves.
        if (screens) {
            manager->HandleEvent(event);
            continue;
        }
        // After a frame at 1000, an idle event at 1010 draws nothing, as 10 is less than 16; one
        // at 1016 draws.
        if (event.type == TPlatformEvent::Idle && platform->GetTimer() - lastFrame >= kFramePeriodMs) {
            lastFrame = platform->GetTimer();
            DrawFrame();
        }
    }
    std::puts("Tarnwick Trail: the window was closed.");
}
