#include "game/app/GameEntry.h"

#include "core/graphics/Renderer.h"
#include "core/graphics/Texture.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/sound/Sound.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "game/app/EventLoop.h"
#include "game/app/GameData.h"
#include "game/app/GameRegistration.h"
#include "game/shell/DisplayModeChoice.h"
#include "game/shell/GameMain.h"
#include "game/shell/GameSize.h"
#include "game/shell/KeyboardHook.h"
#include "game/shell/ProfileManager.h"
#include "host/window/FrameLog.h"

#include <string>

namespace {

void SetRendererOptions()
{
    if (TRenderer* renderer = TRenderer::GetInstance())
        for (const char* option : {"new_subtractive", "new_render_blend", "texture_rectangle"})
            renderer->SetOption(option, "1");
}

void SetTitle(TPlatform& platform)
{
    TStringTable* strings = platform.GetStringTable();
    const TString title = strings ? strings->GetString("windowtitle") : TString();
    platform.SetTitle(title);
    SetWindowTitle(title);
}

// The screen beneath every screen and dialog, of the game's size.
void MakeRootScreen(TWindowManager& manager)
{
    if (manager.GetRootWindow())
        return;
    auto* screen = new TScreen;
    manager.SetRootWindow(screen);
    if (screen->GetWidth() == 0)
        screen->SetSize(kGameWidth, kGameHeight);
}

// The screen goes as it goes when the player leaves it for another, while
// the game object still stands: each window stores what it keeps when it is
// left (a puzzle's pieces, a card game's rows), so that the save after it
// holds what the menu's way out would have kept.
void LeaveTheScreen(TWindowManager& manager)
{
    if (TWindow* root = manager.GetRootWindow())
        root->DeleteChildren();
    manager.DeleteDeadWindows();
}

// What the frames show, for the log of frames a benchmark reads: the top
// modal window's name, the game's screen and the window's mode.
std::string ShownScreen()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    CGameMain* game = CGameMain::GetInstance();
    TPlatform* platform = TPlatform::GetInstance();
    return std::string(top ? top->GetName().CStr() : "none") + " " +
           std::to_string(game ? game->GetActualScreen() : -1) + " " +
           (platform && platform->IsFullScreen() ? "full-screen" : "windowed");
}

void OpenTheOpening(CGameMain& game)
{
    game.BeginBusy();
    game.SwapSplashScreen("photos&trailers");
    game.EndBusy();
}

void StartGame(TPlatform& platform, TWindowManager& manager, TFirstScreen openFirstScreen)
{
    CGameMain& game = *CGameMain::GetInstance();
    CProfileManager& profiles = *CProfileManager::GetInstance();
    RegisterGameWindowTypes(manager, game, profiles);
    manager.RunScript(manager.GetRootWindow(), kMainScript);
    game.InitPreferences();
    game.SetCursors(TTexture::Get("images/backgrounds/main/cursors/main_cursor", 0),
                    TTexture::Get("images/backgrounds/main/cursors/cursor", 0));
    profiles.SetCurrentUser(profiles.GetCurrentUser());
    if (const auto& music = game.GetCurrentMusic())
        music->Stop();
    openFirstScreen(game);
    CEventLoop(platform).Run();
}

}  // namespace

int GameMain(TPlatform& platform) { return GameMainFrom(platform, &OpenTheOpening); }

int GameMainFrom(TPlatform& platform, TFirstScreen openFirstScreen)
{
    if (!FindsTheGamesData(platform))
        return 1;
    SetRendererOptions();
    SetTitle(platform);
    CreateGameMain();
    FrameLog::SetLabel(&ShownScreen);
    CGameMain& game = *CGameMain::GetInstance();
    ChooseDisplayMode(platform.GetDisplayProbe(), game.GetDisplay());
    platform.SetKeyDownHook(&LowLevelKeyboardHook);
    game.GetDisplay().windowX = 0;
    game.GetDisplay().windowY = 0;
    CreateProfileManager();
    TWindowManager* manager = platform.GetWindowManager();
    if (manager)
        MakeRootScreen(*manager);
    CProfileManager::GetInstance()->ApplyDisplaySettings();
    // The display draws a cursor only while its normal slot holds one (set
    // once a display mode is): the system's arrow, beneath the game's own.
    platform.InstallSystemCursorImage();
    platform.SetCursor(nullptr, 2, 2, 0);
    if (manager)
        StartGame(platform, *manager, openFirstScreen);
    if (!game.IsQuitWithoutSaving()) {
        if (manager)
            LeaveTheScreen(*manager);
        CProfileManager::GetInstance()->SaveCurrentUserGame();
    }
    DestroyProfileManager();
    FrameLog::SetLabel(nullptr);
    DestroyGameMain();
    platform.SetKeyDownHook(nullptr);
    return 0;
}
