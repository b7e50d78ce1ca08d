#pragma once

#include "core/base/String.h"

struct lua_State;

// Conversions of script values that the window code reads: the value on top
// of the stack is converted and popped. A value that does not convert gives
// 0, an empty text or false.

double PopNumber(lua_State* L);
TString PopString(lua_State* L);
// nil gives false; a boolean its value; a number true unless it is 0 (a NaN
// is true). A string gives false with a log line and is popped; any other
// type gives false with a log line and stays on the stack.
bool PopBool(lua_State* L);
// The text of a native function's argument; empty when it does not convert.
TString LuaArgToString(lua_State* L, int index);
