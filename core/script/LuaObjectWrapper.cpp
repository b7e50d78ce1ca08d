/*
 * Stores one script value in the registry and fetches it again for each call or query; the queries
 * pop it once they have looked.
 */
#include "core/script/LuaObjectWrapper.h"

#include "lua/lua.h"

TLuaObjectWrapper::TLuaObjectWrapper(lua_State* L) : mState(L)
{
    PushKey();
    // The key goes below the value, the order lua_settable expects.
    lua_insert(L, -2);
    lua_settable(L, LUA_REGISTRYINDEX);
}

TLuaObjectWrapper::~TLuaObjectWrapper()
{
    PushKey();
    lua_pushnil(mState);
    lua_settable(mState, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::PushKey() const { lua_pushlightuserdata(mState, const_cast<TLuaObjectWrapper*>(this)); }

void TLuaObjectWrapper::PushSelf() const
{
    PushKey();
    lua_rawget(mState, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::CallFunction() const
{
    const int top = lua_gettop(mState);
    lua_pushstring(mState, "_ALERT");
    lua_gettable(mState, LUA_GLOBALSINDEX);
    PushSelf();
    if (lua_isfunction(mState, -1))
        lua_pcall(mState, 0, 1, top + 1);
    // Drops the handler together with the result, the error message or the uncalled value.
    lua_settop(mState, top);
}

void* TLuaObjectWrapper::GetRegisteredUserData() const
{
    PushSelf();
    void* data = lua_touserdata(mState, -1);
    lua_pop(mState, 1);
    return data;
}

int TLuaObjectWrapper::GetType() const
{
    PushSelf();
    const int type = lua_type(mState, -1);
    lua_pop(mState, 1);
    return type;
}

bool TLuaObjectWrapper::IsTable() const { return GetType() == LUA_TTABLE; }

bool TLuaObjectWrapper::IsFunction() const { return GetType() == LUA_TFUNCTION; }
