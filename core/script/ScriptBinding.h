#pragma once

// How native functions are offered to scripts: a member function becomes a
// C closure over a userdata that holds the object, a free function a plain C
// function; the adapter converts the script's arguments, from argument 1,
// by the function's parameter types and pushes its result by its return
// type. Conversions never raise script errors: a wrong type arrives as an
// empty text, 0 or false, a table handle lives for the call, and a message
// parameter is null for anything but a message. A function that takes the
// state itself reads its arguments and pushes its results on its own.

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/base/String.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/windows/LuaMessageWrapper.h"
#include "lua/lnumber.h"
#include "lua/lua.h"

namespace script_binding {

template <typename T> struct TArgument;

template <> struct TArgument<TString> {
    TArgument(lua_State* L, int index) : value(LuaArgToString(L, index)) {}
    TString Get() const { return value; }
    TString value;
};
template <> struct TArgument<const TString&> : TArgument<TString> {
    using TArgument<TString>::TArgument;
};
template <> struct TArgument<int32_t> {
    TArgument(lua_State* L, int index) : value(luai_toint32(lua_tonumber(L, index))) {}
    int32_t Get() const { return value; }
    int32_t value;
};
template <> struct TArgument<float> {
    TArgument(lua_State* L, int index) : value(static_cast<float>(lua_tonumber(L, index))) {}
    float Get() const { return value; }
    float value;
};
template <> struct TArgument<bool> {
    TArgument(lua_State* L, int index) : value(lua_toboolean(L, index) != 0) {}
    bool Get() const { return value; }
    bool value;
};
template <> struct TArgument<TLuaTable*> {
    TArgument(lua_State* L, int index)
    {
        lua_pushvalue(L, index);
        value = std::make_unique<TLuaTable>(L);
    }
    TLuaTable* Get() const { return value.get(); }
    std::unique_ptr<TLuaTable> value;
};
template <> struct TArgument<TMessage*> {
    TArgument(lua_State* L, int index) : value(TLuaMessageWrapper::ToMessage(L, index)) {}
    TMessage* Get() const { return value; }
    TMessage* value;
};

inline void PushResult(lua_State* L, bool value) { lua_pushboolean(L, value); }
inline void PushResult(lua_State* L, int32_t value) { lua_pushnumber(L, value); }
inline void PushResult(lua_State* L, uint32_t value) { lua_pushnumber(L, value); }
inline void PushResult(lua_State* L, const TString& value) { lua_pushlstring(L, value.CStr(), value.Length()); }
// A new message: the script owns it from then on.
inline void PushResult(lua_State* L, TMessage* value) { TLuaMessageWrapper::PushObject(L, value); }

template <typename Result, typename... Args, typename Call, size_t... I>
int Invoke(lua_State* L, Call&& call, std::index_sequence<I...>)
{
    std::tuple<TArgument<Args>...> arguments{TArgument<Args>(L, int(I) + 1)...};
    if constexpr (std::is_void_v<Result>) {
        call(std::get<I>(arguments).Get()...);
        return 0;
    } else {
        PushResult(L, call(std::get<I>(arguments).Get()...));
        return 1;
    }
}

template <typename Object> Object* UpvalueObject(lua_State* L)
{
    return *static_cast<Object**>(lua_touserdata(L, lua_upvalueindex(1)));
}

template <auto Member> struct TMemberAdapter;

template <typename Object, typename Result, typename... Args, Result (Object::*Member)(Args...)>
struct TMemberAdapter<Member> {
    static int Call(lua_State* L)
    {
        Object* object = UpvalueObject<Object>(L);
        if constexpr (std::is_same_v<std::tuple<Args...>, std::tuple<lua_State*>>) {
            return (object->*Member)(L);
        } else {
            return Invoke<Result, Args...>(
                L, [object](auto&&... values) { return (object->*Member)(std::forward<decltype(values)>(values)...); },
                std::index_sequence_for<Args...>());
        }
    }
};

template <auto Function> struct TFunctionAdapter;

template <typename Result, typename... Args, Result (*Function)(Args...)> struct TFunctionAdapter<Function> {
    static int Call(lua_State* L)
    {
        return Invoke<Result, Args...>(
            L, [](auto&&... values) { return Function(std::forward<decltype(values)>(values)...); },
            std::index_sequence_for<Args...>());
    }
};

}  // namespace script_binding

// Sets the global name to a closure that calls the member on the object.
template <auto Member, typename Object> void RegisterScriptFunction(lua_State* L, const char* name, Object* object)
{
    lua_pushstring(L, name);
    *static_cast<Object**>(lua_newuserdata(L, sizeof(Object*))) = object;
    lua_pushcclosure(L, &script_binding::TMemberAdapter<Member>::Call, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
}

// Sets the global name to the free function.
template <auto Function> void RegisterScriptFunction(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_pushcclosure(L, &script_binding::TFunctionAdapter<Function>::Call, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}
