/*
 * Binds the four move methods to the global names the screen script calls, with this window as
 * their target. Without a window manager or script host it binds nothing and returns quietly.
 */
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/scenes/temple/FireTempleOltarMini.h"

void CFireTempleOltarMini::BindMoveFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    lua_State* L = script->GetState();
    mMoveFunctions.Bind<&CFireTempleOltarMini::Up>(L, "Up", this);
    mMoveFunctions.Bind<&CFireTempleOltarMini::Down>(L, "Down", this);
    mMoveFunctions.Bind<&CFireTempleOltarMini::Left>(L, "Left", this);
    mMoveFunctions.Bind<&CFireTempleOltarMini::Right>(L, "Right", this);
}
