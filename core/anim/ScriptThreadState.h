#pragma once

struct lua_State;

// What the public script interface does not tell about a coroutine. Kept
// apart because the runtime's internal headers cannot meet the framework's
// string type in one file.

// The state runs inside a nested native call (a protected or plain call from
// native code), where it cannot yield.
bool InNestedNativeCall(lua_State* state);
