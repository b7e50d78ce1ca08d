#include "core/anim/ScriptThreadState.h"

#include "lua/lstate.h"

bool IsScriptYielded(lua_State* state)
{
    return state->ci != state->base_ci && (state->ci->state & CI_YIELD) != 0;
}

bool InNestedNativeCall(lua_State* state)
{
    return state->nCcalls != 0;
}
