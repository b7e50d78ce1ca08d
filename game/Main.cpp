#include "core/settings/Config.h"
#include "core/runtime/Platform.h"
#include "win32/PlatformRun.h"

#include <cstdio>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Stands in for the game's main function until the game exists: a window of
// the game's size that pumps events until it is asked to close.
void GameMain()
{
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetDisplayMode(kScreenWidth, kScreenHeight, false);
    platform->SetTitle("Tarnwick Trail");
    TPlatformEvent event;
    for (;;) {
        platform->GetEvent(event);
        if (event.type == TPlatformEvent::Quit || event.type == TPlatformEvent::CloseRequested)
            break;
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
