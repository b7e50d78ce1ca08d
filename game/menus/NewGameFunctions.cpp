// The new-player page's script functions.
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/menus/NewGame.h"

// Called from the constructor, so the functions are bound before Init; it does nothing when there
// is no window manager or script host.
void CNewGame::BindScriptFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    lua_State* L = script->GetState();
    // The bindings name this object and sit in its own member, so they last no longer than the
    // page.
    mScriptFunctions.Bind<&CNewGame::FillTextEdit>(L, "FillTextEdit", this);
    mScriptFunctions.Bind<&CNewGame::ClearTextEdit>(L, "ClearTextEdit", this);
    mScriptFunctions.Bind<&CNewGame::UpdateTextEdit>(L, "UpdateTextEdit", this);
    mScriptFunctions.Bind<&CNewGame::SelectPlayer>(L, "SelectPlayer", this);
    mScriptFunctions.Bind<&CNewGame::IsNameInUse>(L, "IsNameInUse", this);
}
