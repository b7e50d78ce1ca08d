#pragma once

struct lua_State;

// Turns a native failure into a script error: a native function called by a
// script that cannot do what it was asked (and must not carry on as if it
// had) returns through this, never by a C++ exception of its own:
//
//     return RaiseScriptError(L, "no door named %s", name.CStr());
//
// The message, after the place of the calling script line ("file:line: "),
// goes to the nearest protected call as the runtime's own errors do; the
// native function's objects are destroyed on the way. It does not return.
int RaiseScriptError(lua_State* L, const char* format, ...) __attribute__((format(printf, 2, 3)));
