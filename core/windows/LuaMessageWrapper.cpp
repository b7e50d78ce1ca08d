/*
 * Copies the fields of the script's message once, at construction. If the value is not a message,
 * the wrapper stays generic, with an empty name and null data.
 */
#include "core/windows/LuaMessageWrapper.h"

#include "core/script/ScriptStackScope.h"

TLuaMessageWrapper::TLuaMessageWrapper(lua_State* L) : TMessage(kGeneric, TString(), nullptr), mScriptMessage(L)
{
    if (const TMessage* message = GetScriptMessage()) {
        mType = message->GetType();
        mName = message->GetName();
        mData = message->GetData();
    }
}

TClassId TLuaMessageWrapper::ClassId() { return ClassIdOf(&TLuaMessageWrapper::ClassId); }

TMessage* TLuaMessageWrapper::GetScriptMessage() const
{
    // The value is pushed only to be read at the top of the stack.
    const TScriptStackScope scope(mScriptMessage.GetState());
    mScriptMessage.PushSelf();
    return ToMessage(mScriptMessage.GetState(), -1);
}
