// Calls, errors, protected calls, coroutines and stack growth.
#pragma once

#include "lua/lobject.h"
#include "lua/lstate.h"

// Grows the stack so that n more slots fit above the top.
#define luaD_checkstack(L, n)                                               \
    if ((char*)L->stack_last - (char*)L->top <= (n) * (int)sizeof(TObject)) \
        luaD_growstack(L, n);

#define incr_top(L)            \
    {                          \
        luaD_checkstack(L, 1); \
        L->top++;              \
    }

#define savestack(L, p) ((char*)(p) - (char*)L->stack)
#define restorestack(L, n) ((TObject*)((char*)L->stack + (n)))

#define saveci(L, p) ((char*)(p) - (char*)L->base_ci)
#define restoreci(L, n) ((CallInfo*)((char*)L->base_ci + (n)))

// Type of protected functions, run by luaD_rawrunprotected.
typedef void (*Pfunc)(lua_State* L, void* ud);

// The exception that carries a script error to the nearest protected call.
struct lua_Exception {
    int status;
};

int luaD_protectedparser(lua_State* L, ZIO* z, int bin);
void luaD_callhook(lua_State* L, int event, int line);
// Prepares a call of the function at func: a Lua function gets its frame and
// NULL is returned (the caller runs it); a C function is run and a pointer to
// its first result is returned (or NULL with the yield flag set).
StkId luaD_precall(lua_State* L, StkId func);
void luaD_call(lua_State* L, StkId func, int nResults);
int luaD_pcall(lua_State* L, Pfunc func, void* u, ptrdiff_t oldtop, ptrdiff_t ef);
// Calls the return hooks of the ending call; returns firstResult moved with the stack.
StkId luaD_callrethooks(lua_State* L, StkId firstResult);

// Calls are the interpreter's hottest path, so what every call does is inline
// here; the rarer steps (growing, the `arg' table, hooks) are not.

// Whether the frame of a call to p can open without growing anything and
// without building an `arg' table.
inline bool luaD_framefits(const lua_State* L, const Proto* p)
{
    return L->ci + 1 != L->end_ci && !p->needsarg &&
           (char*)L->stack_last - (char*)L->top > p->maxstacksize * (int)sizeof(TObject);
}

// Opens the frame of the Lua function at func, once it fits: parameters that
// were not passed are nil, and so is an unused `arg'. The other registers are
// written before they are read; until then they hold what an earlier call
// left, which the collector never lets go stale (it clears every slot above
// the top at each cycle).
inline void luaD_openframe(lua_State* L, StkId func, const Proto* p)
{
    CallInfo* ci = ++L->ci;
    StkId base = func + 1;
    L->base = ci->base = base;
    ci->top = base + p->maxstacksize;
    ci->savedpc = p->code;
    ci->tailcalls = 0;
    ci->hookpc = NULL;
    ci->state = CI_SAVEDPC;
    StkId o = L->top;
    for (; o < base + p->numparams; o++)
        setnilvalue(o);
    if (p->is_vararg && !p->needsarg)
        setnilvalue(base + p->numparams);
    L->top = ci->top;
}

// Ends the current call: its first `wanted' results (all for LUA_MULTRET),
// completed with nils, move to where the function was.
inline void luaD_poscall(lua_State* L, int wanted, StkId firstResult)
{
    if (L->hookmask & LUA_MASKRET)
        firstResult = luaD_callrethooks(L, firstResult);
    StkId res = L->base - 1;
    L->ci--;
    L->base = L->ci->base;
    while (wanted != 0 && firstResult < L->top) {
        setobjs2s(res++, firstResult++);
        wanted--;
    }
    while (wanted-- > 0)
        setnilvalue(res++);
    L->top = res;
}
void luaD_reallocCI(lua_State* L, int newsize);
void luaD_reallocstack(lua_State* L, int newsize);
void luaD_growstack(lua_State* L, int n);

[[noreturn]] void luaD_throw(lua_State* L, int errcode);
int luaD_rawrunprotected(lua_State* L, Pfunc f, void* ud);
// Leaves the error message for errcode at oldtop.
void luaD_seterrorobj(lua_State* L, int errcode, StkId oldtop);
