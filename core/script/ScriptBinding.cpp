/*
 * Converts values between the Lua stack and the native parameter and result types that the
 * adapters in ScriptBinding.h use. Each TArgument reads its stack slot once, in its constructor,
 * and keeps the converted value; each TResult pushes one value.
 */
#include "core/script/ScriptBinding.h"

#include "lua/lua.h"

void SetGlobalFunction(lua_State* L, const char* name, int (*function)(lua_State*))
{
    lua_pushstring(L, name);
    lua_pushcclosure(L, function, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}

namespace script_binding {

TArgument<TString>::TArgument(lua_State* L, int index) : value(LuaArgToString(L, index)) {}

TArgument<int32_t>::TArgument(lua_State* L, int index) : value(ScriptNumberToInt(lua_tonumber(L, index))) {}

TArgument<float>::TArgument(lua_State* L, int index) : value(static_cast<float>(lua_tonumber(L, index))) {}

TArgument<bool>::TArgument(lua_State* L, int index) : value(lua_toboolean(L, index) != 0) {}

TArgument<TLuaTable*>::TArgument(lua_State* L, int index)
{
    // TLuaTable is built without an index, so the argument is first copied to the top of the
    // stack.
    lua_pushvalue(L, index);
    value = std::make_unique<TLuaTable>(L);
}

void TResult<bool>::Push(lua_State* L, bool value) { lua_pushboolean(L, value); }

void TResult<int32_t>::Push(lua_State* L, int32_t value) { lua_pushnumber(L, value); }

void TResult<uint32_t>::Push(lua_State* L, uint32_t value) { lua_pushnumber(L, value); }

void TResult<TString>::Push(lua_State* L, const TString& value) { lua_pushlstring(L, value.CStr(), value.Length()); }

}  // namespace script_binding
