// The intern table of strings and wide strings, and full userdata blocks.
#pragma once

#include <cstring>

#include "lua/lobject.h"
#include "lua/lstate.h"

#define sizestring(l) (cast(lu_mem, sizeof(union TString)) + (cast(lu_mem, l) + 1) * sizeof(char))
#define sizewstring(l) (cast(lu_mem, sizeof(union TString)) + (cast(lu_mem, l) + 1) * sizeof(lua_WChar))
#define sizeudata(l) (cast(lu_mem, sizeof(union Udata)) + (l))

#define luaS_new(L, s) (luaS_newlstr(L, s, strlen(s)))
#define luaS_newliteral(L, s) (luaS_newlstr(L, "" s, (sizeof(s) / sizeof(char)) - 1))

#define FIXEDBIT 4
#define luaS_fix(s) ((s)->tsv.marked |= (1 << FIXEDBIT))

void luaS_resize(lua_State* L, int newsize);
Udata* luaS_newudata(lua_State* L, size_t s);
void luaS_freeall(lua_State* L);
TString* luaS_newlstr(lua_State* L, const char* str, size_t l);
TString* luaS_newlwstr(lua_State* L, const lua_WChar* str, size_t l);
// Shared hash of both kinds (bytes or 16-bit units).
lu_hash luaS_hash(const char* str, size_t l);
lu_hash luaS_hashw(const lua_WChar* str, size_t l);

// Bytes of payload a userdata block was made with (a boxed pointer holds one pointer).
inline size_t luaS_udatapayload(const Udata* u) { return udata_isboxed(u) ? sizeof(void*) : u->uv.len; }
