// The script function of the chapter map, bound to the map made last and
// doing nothing once it is gone.

#include "game/maps/GameMaps.h"
#include "game/dialogs/WindowScriptState.h"

void CGameMaps::BindScriptFunctions()
{
    lua_State* L = WindowScriptState();
    if (!L)
        return;
    mScriptFunctions.Bind<&CGameMaps::StartFlash>(L, "StartFlash", this);
}
