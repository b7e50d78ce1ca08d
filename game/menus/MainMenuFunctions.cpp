// The main menu's script functions.
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/menus/MainMenu.h"

// Called from the constructor, so the functions are bound before Init runs. Without a window
// manager or script host the menu simply has none.
void CMainMenu::BindScriptFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    lua_State* L = script->GetState();
    mScriptFunctions.Bind<&CMainMenu::OpenWindow>(L, "OpenWindow", this);
    mScriptFunctions.Bind<&CMainMenu::CloseWindow>(L, "CloseWindow", this);
    mScriptFunctions.Bind<&CMainMenu::HideWindow>(L, "HideWindow", this);
    mScriptFunctions.Bind<&CMainMenu::SetCurrentPage>(L, "SetCurrentPage", this);
    mScriptFunctions.Bind<&CMainMenu::GetCurrentPage>(L, "GetCurrentPage", this);
    mScriptFunctions.Bind<&CMainMenu::SetWelcomeName>(L, "SetWelcomeName", this);
    // This function and KillAllSfx have empty bodies; being bound, they can still be called by a
    // script, to no effect.
    mScriptFunctions.Bind<&CMainMenu::StopMenuMusic>(L, "StopMenuMusic", this);
    mScriptFunctions.Bind<&CMainMenu::KillAllSfx>(L, "KillAllSfx", this);
}
