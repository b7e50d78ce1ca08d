/*
 * Follows the window manager to its script host and on to the Lua state, passing null along.
 */
#include "game/dialogs/WindowScriptState.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

lua_State* WindowScriptState()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    return script ? script->GetState() : nullptr;
}
