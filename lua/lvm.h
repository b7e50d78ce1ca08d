// The interpreter and the value operations it shares with the C interface.
#pragma once

#include "lua/ldo.h"
#include "lua/lobject.h"
#include "lua/ltm.h"

// A value that is not already a string goes to luaV_tostring, whose result decides the test; o is
// evaluated twice.
#define tostring(L, o) ((ttype(o) == LUA_TSTRING) || (luaV_tostring(L, o)))
// Reassigns o to what luaV_tonumber returns, so o must be an assignable pointer and is NULL after
// a failed conversion.
#define tonumber(o, n) (ttype(o) == LUA_TNUMBER || (((o) = luaV_tonumber(o, n)) != NULL))
// Tags are compared first, so luaV_equalval only gets operands of one type.
#define equalobj(L, o1, o2) (ttype(o1) == ttype(o2) && luaV_equalval(L, o1, o2))

int luaV_lessthan(lua_State* L, const TObject* l, const TObject* r);
int luaV_equalval(lua_State* L, const TObject* t1, const TObject* t2);
const TObject* luaV_tonumber(const TObject* obj, TObject* n);
int luaV_tostring(lua_State* L, StkId obj);
int luaV_towstring(lua_State* L, StkId obj);
void luaV_gettable(lua_State* L, const TObject* t, TObject* key, StkId val);
void luaV_settable(lua_State* L, const TObject* t, TObject* key, StkId val);
StkId luaV_execute(lua_State* L);
void luaV_concat(lua_State* L, int total, int last);
