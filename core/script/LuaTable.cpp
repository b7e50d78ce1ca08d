/*
 * Reads script tables through one path: Get and GetAt push a key, Lookup swaps it for the value,
 * and the typed getters convert that value or return their default. Nested tables become new
 * handles through TakeTable.
 */
#include "core/script/LuaTable.h"

#include "core/script/ScriptValues.h"
#include "lua/lua.h"

TLuaTable* TLuaTable::Globals(lua_State* L)
{
    // Pushes a reference to the globals table itself, which the constructor then pops.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    return new TLuaTable(L);
}

bool TLuaTable::Lookup() const
{
    lua_State* L = GetState();
    PushSelf();
    if (lua_istable(L, -1)) {
        // Turns key, table into table, key; after the lookup the table under the value is removed.
        lua_insert(L, -2);
        lua_gettable(L, -2);
        lua_remove(L, -2);
    } else {
        // Key and non-table value both go, and a nil stands in so that the test below reports
        // absence.
        lua_pop(L, 2);
        lua_pushnil(L);
    }
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

bool TLuaTable::Get(const TString& key) const
{
    lua_pushlstring(GetState(), key.CStr(), key.Length());
    return Lookup();
}

bool TLuaTable::GetAt(int index) const
{
    lua_pushnumber(GetState(), index);
    return Lookup();
}

TString TLuaTable::GetString(const TString& key, const TString& defaultValue) const
{
    // The pop must happen only on true, since a failed Get leaves nothing on the stack.
    return Get(key) ? PopString(GetState()) : defaultValue;
}

TString TLuaTable::GetStringAt(int index, const TString& defaultValue) const
{
    return GetAt(index) ? PopString(GetState()) : defaultValue;
}

double TLuaTable::GetNumber(const TString& key, double defaultValue) const
{
    return Get(key) ? PopNumber(GetState()) : defaultValue;
}

double TLuaTable::GetNumberAt(int index, double defaultValue) const
{
    return GetAt(index) ? PopNumber(GetState()) : defaultValue;
}

TLuaTable* TLuaTable::TakeTable(bool found) const
{
    if (!found)
        return nullptr;
    if (!lua_istable(GetState(), -1)) {
        lua_pop(GetState(), 1);
        return nullptr;
    }
    // The constructor pops the table, so the stack is level again.
    return new TLuaTable(GetState());
}

TLuaTable* TLuaTable::GetTable(const TString& key) const { return TakeTable(Get(key)); }

TLuaTable* TLuaTable::GetTableAt(int index) const { return TakeTable(GetAt(index)); }

TVec4 TLuaTable::GetColorAt(int index, const TVec4& defaultValue) const
{
    TLuaTable* color = GetTableAt(index);
    if (!color)
        return defaultValue;
    // With the default (0, 0, 0, 1), a table {1, 0.5} gives (1, 0.5, 0, 1).
    TVec4 result(float(color->GetNumberAt(1, defaultValue.x)), float(color->GetNumberAt(2, defaultValue.y)),
                 float(color->GetNumberAt(3, defaultValue.z)), float(color->GetNumberAt(4, defaultValue.w)));
    delete color;
    return result;
}

int TLuaTable::GetCount() const
{
    lua_State* L = GetState();
    PushSelf();
    const int count = lua_istable(L, -1) ? lua_getn(L, -1) : 0;
    lua_pop(L, 1);
    return count;
}
