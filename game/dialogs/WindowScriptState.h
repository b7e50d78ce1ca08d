#pragma once

struct lua_State;

// The state of the window script in which the game's windows bind their
// script functions; null while there is no window manager or script.
lua_State* WindowScriptState();
