// The collector: stop-the-world mark and sweep with weak tables and finalisers.
#pragma once

#include "lua/lobject.h"

// Bits of the `marked' byte.
#define MARKBIT 0
#define UDNOTFINALIZED 1  // userdata whose finaliser has not run yet
#define KEYWEAKBIT 2
#define VALUEWEAKBIT 3
// FIXEDBIT (4) is in lstring.h: never collected.

#ifdef LUAI_GCSTRESS
#define luaC_checkGC(L)         \
    {                           \
        luaC_collectgarbage(L); \
    }
#else
#define luaC_checkGC(L)                         \
    {                                           \
        if (G(L)->nblocks >= G(L)->GCthreshold) \
            luaC_collectgarbage(L);             \
    }
#endif

// State of one marking pass, handed to the root-marking callback.
typedef struct GCState GCState;
typedef void (*luaC_RootMarker)(GCState* st, void* ud);
// Marks a value from a root-marking callback.
void luaC_markvalue(GCState* st, const TObject* o);

size_t luaC_separateudata(lua_State* L);
void luaC_callGCTM(lua_State* L);
void luaC_sweep(lua_State* L, int all);
void luaC_collectgarbage(lua_State* L);
void luaC_link(lua_State* L, GCObject* o, lu_byte tt);
