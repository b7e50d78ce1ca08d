// Kept apart: the runtime's internal records name a type TString of their
// own, which the framework's string would clash with.
#include "core/script/ScriptYield.h"

#include "lua/lstate.h"

bool IsScriptYielded(lua_State* L) { return L->ci != L->base_ci && (L->ci->state & CI_YIELD) != 0; }
