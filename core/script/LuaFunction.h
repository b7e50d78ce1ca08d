#pragma once

#include "core/script/LuaObjectWrapper.h"

// A handle on a script function (a button's command, a dialog's waiting
// function). The value's type is not checked; calling a handle on another
// value calls nothing.
class TLuaFunction : public TLuaObjectWrapper {
public:
    using TLuaObjectWrapper::TLuaObjectWrapper;
};
