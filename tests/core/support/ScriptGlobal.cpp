/*
 * Fetches the script's tostring and the global by name, then calls one on the other.
 */
#include "tests/core/support/ScriptGlobal.h"

#include "lua/lua.h"

std::string ScriptGlobal(lua_State* L, const std::string& name)
{
    const int top = lua_gettop(L);
    lua_pushstring(L, "tostring");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, name.c_str());
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pcall(L, 1, 1, 0);
    // The text is copied before the stack is cut back, since Lua may free it afterwards.
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<error>";
    lua_settop(L, top);
    return value;
}
