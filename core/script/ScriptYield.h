#pragma once

struct lua_State;

// True while the state's current call is suspended in a yield: its frame is
// not the base frame and carries the yield mark.
bool IsScriptYielded(lua_State* L);
