/*
 * Answers from the runtime's own counter of native calls in progress.
 */
#include "core/anim/ScriptThreadState.h"

#include "lua/lstate.h"

bool InNestedNativeCall(lua_State* state) { return state->nCcalls != 0; }
