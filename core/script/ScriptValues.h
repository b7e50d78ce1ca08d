#pragma once

#include <cstdint>

#include "core/base/String.h"

struct lua_State;

// Conversions of script values for native code: the Pop functions convert
// the value on top of the stack and pop it. A value that does not convert
// gives 0, an empty text or false.

double PopNumber(lua_State* L);
TString PopString(lua_State* L);
// nil gives false; a boolean its value; a number true unless it is 0 (a NaN
// is true). A string gives false with a log line and is popped; any other
// type gives false with a log line and stays on the stack.
bool PopBool(lua_State* L);
// The text of a native function's argument; empty when it does not convert.
TString LuaArgToString(lua_State* L, int index);
void PushNil(lua_State* L);
// Pushes the value of the global (nil when it is not set).
void PushGlobal(lua_State* L, const TString& name);
// A script number as an integer, truncated towards zero; a NaN or a number
// out of range gives INT32_MIN, as everywhere in the script runtime.
int32_t ScriptNumberToInt(double number);
