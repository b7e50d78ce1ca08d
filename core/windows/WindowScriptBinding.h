#pragma once

// The window-message part of the script binding (core/script/ScriptBinding.h):
// a TMessage* parameter is the message that a script's message value shows
// (null for nil and for any other value), and a TMessage* result is a new
// message that the script owns from then on.

#include "core/script/ScriptBinding.h"
#include "core/windows/LuaMessageWrapper.h"

namespace script_binding {

template <> struct TArgument<TMessage*> {
    TArgument(lua_State* L, int index) : value(TLuaMessageWrapper::ToMessage(L, index)) {}
    TMessage* Get() const { return value; }
    TMessage* value;
};

template <> struct TResult<TMessage*> {
    static void Push(lua_State* L, TMessage* value) { TLuaMessageWrapper::PushObject(L, value); }
};

}  // namespace script_binding
