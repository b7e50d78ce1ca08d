// The cross-selling window's script functions.
#include "core/base/Log.h"
#include "core/online/XSellWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "lua/lnumber.h"
#include "lua/lua.h"

void TXSellWindow::BindScriptFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    lua_State* L = script->GetState();
    mScriptFunctions.Bind<&TXSellWindow::SetupXSell>(L, "SetupXSell", this);
    mScriptFunctions.Bind<&TXSellWindow::LaunchGameLinkFromScript>(L, "LaunchGameLink", this);
}

int TXSellWindow::LaunchGameLinkFromScript(lua_State* L)
{
    if (!lua_isnumber(L, 1)) {
        TraceLog("TXSellWindow::LaunchGameLink: the link number is not a number");
        return 0;
    }
    LaunchGameLink(luai_toint32(lua_tonumber(L, 1)));
    return 0;
}
