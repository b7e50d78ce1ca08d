/*
 * Binds the bar's script functions to the Lua state of the window manager's script host, with the
 * bar itself as their target; without a manager or host, none is bound.
 */
#include "game/overlay/GameMenu.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

void CGameMenu::BindScriptFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    lua_State* L = script->GetState();
    mScriptFunctions.Bind<&CGameMenu::GetHint>(L, "GetHint", this);
    mScriptFunctions.Bind<&CGameMenu::HideInventory>(L, "HideInventory", this);
    mScriptFunctions.Bind<&CGameMenu::GetChapterID>(L, "GetChapterID", this);
}
