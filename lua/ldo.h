// Calls, errors, protected calls, coroutines and stack growth.
#pragma once

#include "lua/lobject.h"
#include "lua/lstate.h"

// Grows the stack so that n more slots fit above the top.
#define luaD_checkstack(L, n)                                                          \
  if ((char *)L->stack_last - (char *)L->top <= (n) * (int)sizeof(TObject)) \
    luaD_growstack(L, n);

#define incr_top(L)         \
  {                         \
    luaD_checkstack(L, 1);  \
    L->top++;               \
  }

#define savestack(L, p) ((char *)(p) - (char *)L->stack)
#define restorestack(L, n) ((TObject *)((char *)L->stack + (n)))

#define saveci(L, p) ((char *)(p) - (char *)L->base_ci)
#define restoreci(L, n) ((CallInfo *)((char *)L->base_ci + (n)))

// Type of protected functions, run by luaD_rawrunprotected.
typedef void (*Pfunc)(lua_State *L, void *ud);

// The exception that carries a script error to the nearest protected call.
struct lua_Exception {
  int status;
};

int luaD_protectedparser(lua_State *L, ZIO *z, int bin);
void luaD_callhook(lua_State *L, int event, int line);
// Prepares a call of the function at func: a Lua function gets its frame and
// NULL is returned (the caller runs it); a C function is run and a pointer to
// its first result is returned (or NULL with the yield flag set).
StkId luaD_precall(lua_State *L, StkId func);
void luaD_call(lua_State *L, StkId func, int nResults);
int luaD_pcall(lua_State *L, Pfunc func, void *u, ptrdiff_t oldtop, ptrdiff_t ef);
void luaD_poscall(lua_State *L, int wanted, StkId firstResult);
void luaD_reallocCI(lua_State *L, int newsize);
void luaD_reallocstack(lua_State *L, int newsize);
void luaD_growstack(lua_State *L, int n);

[[noreturn]] void luaD_throw(lua_State *L, int errcode);
int luaD_rawrunprotected(lua_State *L, Pfunc f, void *ud);
// Leaves the error message for errcode at oldtop.
void luaD_seterrorobj(lua_State *L, int errcode, StkId oldtop);
