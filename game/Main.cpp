#include "core/graphics/Renderer.h"
#include "core/settings/Config.h"
#include "core/runtime/Platform.h"
#include "core/windows/WindowManager.h"
#include "win32/display/PlatformData.h"
#include "win32/platform/PlatformRun.h"
#include "win32/platform/WindowManagerLink.h"

#include <cstdio>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The colour the stand-in's frames are cleared to.
constexpr uint32_t kClearColour = 0xFF2A6F97;
constexpr uint32_t kFramePeriodMs = 16;

// One frame: cleared, then presented with the mouse image.
void DrawFrame()
{
    TPlatformData* display = TPlatformData::GetInstance();
    if (!display || !display->IsReady() || !display->BeginScene(false))
        return;
    IDirect3DDevice7* device = display->GetDevice();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kClearColour, 1.0f, 0);
    device->EndScene();
    display->GetContext().Mouse().Present();
}

// Stands in for the game's main function until the game exists: a display of
// the game's size that shows cleared frames and the system's arrow, and pumps
// events until it is asked to close. When the assets hold the start script,
// its screens run in the window manager.
void GameMain()
{
    TPlatform* platform = TPlatform::GetInstance();
    platform->InstallSystemCursorImage();
    platform->SetDisplayMode(kScreenWidth, kScreenHeight, false);
    platform->SetTitle("Tarnwick Trail");
    platform->SetCursor(nullptr, 2, 2, 0);
    TWindowManager* manager = platform->GetWindowManager();
    const bool screens = StartWindowScreens(manager, kScreenWidth, kScreenHeight);
    uint32_t lastFrame = platform->GetTimer() - kFramePeriodMs;
    TPlatformEvent event;
    for (;;) {
        platform->GetEvent(event);
        if (event.type == TPlatformEvent::Quit || event.type == TPlatformEvent::CloseRequested)
            break;
        if (screens) {
            manager->HandleEvent(event);
            // Until a renderer draws the window tree, the frames stay cleared.
            if (TRenderer::GetInstance())
                continue;
        }
        if (event.type == TPlatformEvent::Idle && platform->GetTimer() - lastFrame >= kFramePeriodMs) {
            lastFrame = platform->GetTimer();
            DrawFrame();
        }
    }
    std::puts("Tarnwick Trail: the window was closed.");
}

}  // namespace

int main()
{
    SetConfig("gamename", "Tarnwick Trail");
    SetConfig("utf8mode", "1");
    PlatformRun(&GameMain, false);
    return 0;
}
