#pragma once

#include "core/windows/LuaMessage.h"
#include "core/windows/Message.h"

struct lua_State;

// How scripts see messages, and a message that carries a script's message.
//
// A TMessage reaches a script as a boxed pointer (a userdata whose
// lua_touserdata is the pointer) with the registry's "qzMessageMetatable":
// its "type" and "name" read the message's fields, any other key nil, and
// the collector deletes the message once the script drops it.
//
// A TLuaMessageWrapper is a message built from such a script value (a
// script posting its own message): it copies the type, name and data, and
// keeps the script value alive until it is deleted, so that the message the
// script posted is the one that windows and the script receive again.
class TLuaMessageWrapper : public TMessage {
public:
    // Takes the script value on top of the stack (popped).
    explicit TLuaMessageWrapper(lua_State* L);

    static TClassId ClassId();
    TW_WINDOW_CLASS(TLuaMessageWrapper, TMessage)

    // The message object that the script value holds; null when the value is
    // not a message.
    TMessage* GetScriptMessage() const;
    const TLuaMessage& GetScriptValue() const { return mScriptMessage; }

    // Pushes the message as a script value; the script owns it from then on.
    static void PushObject(lua_State* L, TMessage* message);
    // The message that the value at the index shows; null for nil and for
    // any value that is not a message.
    static TMessage* ToMessage(lua_State* L, int index);
    // Sets the registry's "qzMessageMetatable", which every message pushed
    // afterwards carries.
    static void InstallMetatable(lua_State* L);

private:
    TLuaMessage mScriptMessage;
};
