// Internal helpers of the C interface.
#pragma once

#include "lua/lobject.h"

void luaA_pushobject(lua_State* L, const TObject* o);
