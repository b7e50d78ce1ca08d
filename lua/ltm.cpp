/*
 * Finds the metamethod of a value for a given event. luaT_init fills the event-name strings in the
 * global state, so it must run before any lookup that indexes them by TMS value. Tables and
 * userdata carry their own metatable, while other types share one record per type, read through
 * typetable.
 */
#include "lua/ltm.h"

#include "lua/lstate.h"
#include "lua/lstring.h"
#include "lua/ltable.h"

const char* const luaT_typenames[] = {"nil",   "boolean",  "userdata", "number", "string",
                                      "table", "function", "userdata", "thread", "wstring"};

void luaT_init(lua_State* L)
{
    static const char* const eventnames[] = {"__index", "__newindex", "__gc",  "__mode",   "__eq",
                                             "__add",   "__sub",      "__mul", "__div",    "__pow",
                                             "__unm",   "__lt",       "__le",  "__concat", "__call"};
    for (int i = 0; i < TM_N; i++) {
        G(L)->tmname[i] = luaS_new(L, eventnames[i]);
        // Fixed strings are not collected, so the pointers in tmname stay valid while the state
        // lives.
        luaS_fix(G(L)->tmname[i]);
    }
}

// Only the events up to TM_EQ are cached as absent in the table flags.
const TObject* luaT_gettm(Table* events, TMS event, TString* ename)
{
    const TObject* tm = luaH_getstr(events, ename);
    if (ttisnil(tm)) {
        // The set bit lets the next gfasttm on this table return NULL without a search; TM_EQ is
        // 4, so its bit is 16.
        if (event <= TM_EQ)
            events->flags |= cast(lu_byte, 1u << event);
        return NULL;
    }
    return tm;
}

const TObject* luaT_gettmbyobj(lua_State* L, const TObject* o, TMS event)
{
    Table* mt;
    switch (ttype(o)) {
    case LUA_TTABLE:
        mt = hvalue(o)->metatable;
        break;
    case LUA_TUSERDATA:
        mt = uvalue(o)->uv.metatable;
        break;
    default:
        return typetable(L, ttype(o));
    }
    return mt ? luaH_getstr(mt, G(L)->tmname[event]) : &luaO_nilobject;
}

Table* luaT_getmetatable(lua_State* L, const TObject* o)
{
    switch (ttype(o)) {
    case LUA_TTABLE:
        return hvalue(o)->metatable;
    case LUA_TUSERDATA:
        return uvalue(o)->uv.metatable;
    default: {
        const TObject* tt = typetable(L, ttype(o));
        return ttistable(tt) ? hvalue(tt) : NULL;
    }
    }
}
