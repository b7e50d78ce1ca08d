// The player list page's script functions.
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/menus/ChoosePlayerWindow.h"

// Makes the page's functions callable from script. Without a window manager or a script host it
// returns with nothing bound.
void CChoosePlayerWindow::BindScriptFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    lua_State* L = script->GetState();
    // Each name is bound to this very object, so the script acts on this page, and the bindings
    // are kept in a member that lives exactly as long as it.
    mScriptFunctions.Bind<&CChoosePlayerWindow::GetCurrentSelectedUser>(L, "GetCurrentSelectedUser", this);
    mScriptFunctions.Bind<&CChoosePlayerWindow::GetSelectedPlayerName>(L, "GetSelectedPlayerName", this);
    mScriptFunctions.Bind<&CChoosePlayerWindow::SelectPlayer>(L, "SelectPlayer", this);
    mScriptFunctions.Bind<&CChoosePlayerWindow::GetUserMaxnumber>(L, "GetUserMaxnumber", this);
}
