// Closures, upvalues and function prototypes.
#pragma once

#include "lua/lobject.h"
#include "lua/lstate.h"

#define sizeCclosure(n) (cast(int, sizeof(CClosure)) + cast(int, sizeof(TObject) * ((n)-1)))
#define sizeLclosure(n) (cast(int, sizeof(LClosure)) + cast(int, sizeof(UpVal*) * ((n)-1)))

Proto* luaF_newproto(lua_State* L);
Closure* luaF_newCclosure(lua_State* L, int nelems);
Closure* luaF_newLclosure(lua_State* L, int nelems, TObject* e);
UpVal* luaF_findupval(lua_State* L, StkId level);
void luaF_closeupvals(lua_State* L, StkId level);
// Closes the open upvalues of the slots from level up. Every return asks, and
// most have none: the list is sorted highest first, so its head answers.
inline void luaF_close(lua_State* L, StkId level)
{
    if (L->openupval != NULL && ngcotouv(L->openupval)->v >= level)
        luaF_closeupvals(L, level);
}
void luaF_freeproto(lua_State* L, Proto* f);
void luaF_freeclosure(lua_State* L, Closure* c);
const char* luaF_getlocalname(const Proto* func, int local_number, int pc);
