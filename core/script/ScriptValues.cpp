/*
 * Converts Lua stack values to native ones and back; the Pop functions read index -1 before
 * popping, so the stack must not be empty.
 */
#include "core/script/ScriptValues.h"

#include "core/base/Log.h"
#include "lua/lnumber.h"
#include "lua/lua.h"

double PopNumber(lua_State* L)
{
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

TString PopString(lua_State* L)
{
    // Taken while the value is still on the stack: once it is popped, Lua may collect the string.
    TString text = LuaArgToString(L, -1);
    lua_pop(L, 1);
    return text;
}

bool PopBool(lua_State* L)
{
    bool value = false;
    switch (lua_type(L, -1)) {
    case LUA_TNIL:
        break;
    case LUA_TBOOLEAN:
        value = lua_toboolean(L, -1) != 0;
        break;
    case LUA_TNUMBER:
        value = lua_tonumber(L, -1) != 0;
        break;
    case LUA_TSTRING:
        TraceLog("PopBool used on lua string %s", lua_tostring(L, -1));
        break;
    default:
        TraceLog("PopBool used on a type that isn't a number, a boolean, or nil. (type: %d)", lua_type(L, -1));
        return false;
    }
    lua_pop(L, 1);
    return value;
}

TString LuaArgToString(lua_State* L, int index)
{
    // A number is turned into a string in its own stack slot, so lua_strlen below measures that
    // same text.
    const char* text = lua_tostring(L, index);
    if (!text)
        return TString();
    return TString(text, static_cast<int>(lua_strlen(L, index)));
}

void PushNil(lua_State* L) { lua_pushnil(L); }

void PushGlobal(lua_State* L, const TString& name)
{
    // lua_gettable replaces this key with its value, so the stack grows by one.
    lua_pushlstring(L, name.CStr(), name.Length());
    lua_gettable(L, LUA_GLOBALSINDEX);
}

int32_t ScriptNumberToInt(double number) { return luai_toint32(number); }
