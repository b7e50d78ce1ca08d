// TLuaMessageWrapper: how messages are shown to scripts.

#include "core/windows/LuaMessageWrapper.h"

#include "core/script/ScriptValues.h"
#include "lua/lua.h"

namespace {

constexpr const char* kMetatableName = "qzMessageMetatable";

void PushMetatable(lua_State* L)
{
    lua_pushstring(L, kMetatableName);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// __gc of a message value.
int DeleteMessage(lua_State* L)
{
    delete static_cast<TMessage*>(lua_touserdata(L, 1));
    return 0;
}

// __index of a message value: "type" and "name"; the data word stays hidden.
int ReadMessageField(lua_State* L)
{
    const TString key = LuaArgToString(L, 2);
    const TMessage* message = static_cast<const TMessage*>(lua_touserdata(L, 1));
    if (!message)
        return 0;
    if (key == "type")
        lua_pushnumber(L, message->GetType());
    else if (key == "name")
        lua_pushlstring(L, message->GetName().CStr(), message->GetName().Length());
    else
        lua_pushnil(L);
    return 1;
}

}  // namespace

void TLuaMessageWrapper::PushObject(lua_State* L, TMessage* message)
{
    lua_pushboxedpointer(L, message);
    PushMetatable(L);
    lua_setmetatable(L, -2);
}

TMessage* TLuaMessageWrapper::ToMessage(lua_State* L, int index)
{
    // Only a userdata that carries the message metatable holds a message:
    // the pointer in any other value is not read.
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    PushMetatable(L);
    const bool isMessage = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return isMessage ? static_cast<TMessage*>(lua_touserdata(L, index)) : nullptr;
}

void TLuaMessageWrapper::InstallMetatable(lua_State* L)
{
    lua_pushstring(L, kMetatableName);
    lua_newtable(L);
    lua_pushstring(L, "__gc");
    lua_pushcclosure(L, &DeleteMessage, 0);
    lua_rawset(L, -3);
    lua_pushstring(L, "__index");
    lua_pushcclosure(L, &ReadMessageField, 0);
    lua_rawset(L, -3);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
