// Metamethods and the per-type tables.
#pragma once

#include "lua/lobject.h"

// The order matters: the table flags cache the absence of the fast ones
// (TM_INDEX to TM_EQ).
typedef enum {
    TM_INDEX,
    TM_NEWINDEX,
    TM_GC,
    TM_MODE,
    TM_EQ,
    TM_ADD,
    TM_SUB,
    TM_MUL,
    TM_DIV,
    TM_POW,
    TM_UNM,
    TM_LT,
    TM_LE,
    TM_CONCAT,
    TM_CALL,
    TM_N  // number of elements in the enum
} TMS;

#define gfasttm(g, et, e) \
    (((et) == NULL) ? NULL : ((et)->flags & (1u << (e))) ? NULL : luaT_gettm(et, e, (g)->tmname[e]))
#define fasttm(l, et, e) gfasttm(G(l), et, e)

const TObject* luaT_gettm(Table* events, TMS event, TString* ename);
// Table or userdata: the event's entry in its metatable; any other value: the
// value record of its type table itself, whatever the event.
const TObject* luaT_gettmbyobj(lua_State* L, const TObject* o, TMS event);
// Table or userdata: its metatable; other values: their type table (or NULL).
Table* luaT_getmetatable(lua_State* L, const TObject* o);
void luaT_init(lua_State* L);

extern const char* const luaT_typenames[];
