#include "core/windows/WindowStyle.h"

#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "lua/lnumber.h"
#include "lua/lua.h"

bool TWindowStyle::Find(lua_State* L, const TString& key, bool firstLevel)
{
    return FindAtLevel(L, key, firstLevel ? 0 : 1);
}

bool TWindowStyle::FindAtLevel(lua_State* L, const TString& key, int level)
{
    lua_checkstack(L, 2);
    lua_pushlstring(L, key.CStr(), key.Length());
    lua_gettable(L, lua_istable(L, -2) ? -2 : LUA_GLOBALSINDEX);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    if (level + 1 >= kMaxLevels)
        return false;
    if (level == 0) {
        lua_pushstring(L, "gCurrentDefaultStyle");
        lua_gettable(L, LUA_GLOBALSINDEX);
    } else {
        lua_pushstring(L, "parent");
        lua_gettable(L, -2);
    }
    if (!lua_istable(L, -1) || !FindAtLevel(L, key, level + 1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_remove(L, -2);
    return true;
}

bool TWindowStyle::Push(const TString& key, int& top) const
{
    lua_State* L = mTable->GetState();
    top = lua_gettop(L);
    mTable->PushSelf();
    return Find(L, key, true);
}

double TWindowStyle::GetNumber(const TString& key, double defaultValue) const
{
    int top;
    const double value = Push(key, top) ? lua_tonumber(mTable->GetState(), -1) : defaultValue;
    lua_settop(mTable->GetState(), top);
    return value;
}

int32_t TWindowStyle::GetInt(const TString& key, int32_t defaultValue) const
{
    return luai_toint32(GetNumber(key, defaultValue));
}

TString TWindowStyle::GetString(const TString& key, const TString& defaultValue) const
{
    int top;
    TString value = Push(key, top) ? LuaArgToString(mTable->GetState(), -1) : defaultValue;
    lua_settop(mTable->GetState(), top);
    return value;
}

bool TWindowStyle::GetBool(const TString& key, bool defaultValue) const
{
    int top;
    const bool value = Push(key, top) ? PopBool(mTable->GetState()) : defaultValue;
    lua_settop(mTable->GetState(), top);
    return value;
}

TLuaTable* TWindowStyle::GetTable(const TString& key) const
{
    int top;
    TLuaTable* table = Push(key, top) ? new TLuaTable(mTable->GetState()) : nullptr;
    lua_settop(mTable->GetState(), top);
    return table;
}

TLuaFunction* TWindowStyle::GetFunction(const TString& key) const
{
    int top;
    TLuaFunction* function = Push(key, top) ? new TLuaFunction(mTable->GetState()) : nullptr;
    lua_settop(mTable->GetState(), top);
    return function;
}
