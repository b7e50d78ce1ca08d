#pragma once

#include "core/script/LuaObjectWrapper.h"

// A handle on a message as a script value (the userdata that shows a
// TMessage to scripts).
class TLuaMessage : public TLuaObjectWrapper {
public:
    using TLuaObjectWrapper::TLuaObjectWrapper;
};
