#pragma once

// How native functions are offered to scripts: the binding layer through
// which every folder registers its script functions.
//
// A script function is an ordinary native function. Its script arguments,
// from argument 1, convert to its parameter types, and its result is pushed
// by its return type. Conversions never raise script errors: a wrong type
// arrives as an empty text, 0 or false, and a TLuaTable* parameter is a
// handle that lives for the call (on whatever value was passed). A member
// that takes the script state alone (int Member(lua_State*)) reads its
// arguments and pushes its results on its own and returns their count.
//
// - A free function: RegisterScriptFunction<&Function>(L, "Name").
// - A member of an object: TOwnedScriptFunctions::Bind (OwnedScriptFunctions.h),
//   which stops calling the object once it is gone.
//
// Arguments convert from TString (or const TString&), int32_t (truncated
// as the runtime truncates numbers), float, bool and TLuaTable*; results
// push bool, int32_t, uint32_t and TString. A folder teaches the binding
// its own types by specialising TArgument and TResult before it registers
// functions that use them (as the windows do for messages in
// core/windows/WindowScriptBinding.h).

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/base/String.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"

struct lua_State;

// Sets the global name to the native function.
void SetGlobalFunction(lua_State* L, const char* name, int (*function)(lua_State*));

namespace script_binding {

// Converts the script argument at the index; Get() gives the parameter.
template <typename T> struct TArgument;

template <> struct TArgument<TString> {
    TArgument(lua_State* L, int index);
    TString Get() const { return value; }
    TString value;
};
template <> struct TArgument<const TString&> : TArgument<TString> {
    using TArgument<TString>::TArgument;
};
template <> struct TArgument<int32_t> {
    TArgument(lua_State* L, int index);
    int32_t Get() const { return value; }
    int32_t value;
};
template <> struct TArgument<float> {
    TArgument(lua_State* L, int index);
    float Get() const { return value; }
    float value;
};
template <> struct TArgument<bool> {
    TArgument(lua_State* L, int index);
    bool Get() const { return value; }
    bool value;
};
template <> struct TArgument<TLuaTable*> {
    TArgument(lua_State* L, int index);
    TLuaTable* Get() const { return value.get(); }
    std::unique_ptr<TLuaTable> value;
};

// Pushes a result of the type.
template <typename T> struct TResult;

template <> struct TResult<bool> {
    static void Push(lua_State* L, bool value);
};
template <> struct TResult<int32_t> {
    static void Push(lua_State* L, int32_t value);
};
template <> struct TResult<uint32_t> {
    static void Push(lua_State* L, uint32_t value);
};
template <> struct TResult<TString> {
    static void Push(lua_State* L, const TString& value);
};

template <typename Result> using TResultOf = TResult<std::remove_cvref_t<Result>>;

// What a call gives when its object is gone: nothing for a function without
// a result, nil for a pointer, else the type's empty value (false, 0, "").
template <typename Result> int PushEmptyResult(lua_State* L)
{
    if constexpr (std::is_void_v<Result>) {
        return 0;
    } else {
        if constexpr (std::is_pointer_v<Result>)
            PushNil(L);
        else
            TResultOf<Result>::Push(L, std::remove_cvref_t<Result>{});
        return 1;
    }
}

template <typename Result, typename... Args, typename Call, size_t... I>
int Invoke(lua_State* L, Call&& call, std::index_sequence<I...>)
{
    std::tuple<TArgument<Args>...> arguments{TArgument<Args>(L, int(I) + 1)...};
    if constexpr (std::is_void_v<Result>) {
        call(std::get<I>(arguments).Get()...);
        return 0;
    } else {
        TResultOf<Result>::Push(L, call(std::get<I>(arguments).Get()...));
        return 1;
    }
}

template <auto Member> struct TMemberAdapter;

template <typename Object, typename Result, typename... Args, Result (Object::*Member)(Args...)>
struct TMemberAdapter<Member> {
    using Owner = Object;
    static constexpr bool kTakesState = std::is_same_v<std::tuple<Args...>, std::tuple<lua_State*>>;

    static int Call(lua_State* L, Object* object)
    {
        if constexpr (kTakesState) {
            return (object->*Member)(L);
        } else {
            return Invoke<Result, Args...>(
                L, [object](auto&&... values) { return (object->*Member)(std::forward<decltype(values)>(values)...); },
                std::index_sequence_for<Args...>());
        }
    }

    static int CallWithoutObject(lua_State* L)
    {
        if constexpr (kTakesState)
            return 0;
        else
            return PushEmptyResult<Result>(L);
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

// Sets the global name to the free function.
template <auto Function> void RegisterScriptFunction(lua_State* L, const char* name)
{
    SetGlobalFunction(L, name, &script_binding::TFunctionAdapter<Function>::Call);
}
