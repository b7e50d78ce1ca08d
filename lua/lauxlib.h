// Helpers on which the script libraries and the framework's bindings are
// written: argument checks, errors with positions, library registration, the
// string builder (narrow or wide), table sizes, references and chunk loading.
#pragma once

#include <stddef.h>

#include "lua/lnumber.h"
#include "lua/lua.h"

struct luaL_reg {
    const char* name;
    lua_CFunction func;
};

void luaL_openlib(lua_State* L, const char* libname, const luaL_reg* l, int nup);
int luaL_getmetafield(lua_State* L, int obj, const char* e);
int luaL_callmeta(lua_State* L, int obj, const char* e);
int luaL_typerror(lua_State* L, int narg, const char* tname);
int luaL_argerror(lua_State* L, int numarg, const char* extramsg);
const char* luaL_checklstring(lua_State* L, int numArg, size_t* l);
const char* luaL_optlstring(lua_State* L, int numArg, const char* def, size_t* l);
const lua_WChar* luaL_checklwstring(lua_State* L, int numArg, size_t* l);
lua_Number luaL_checknumber(lua_State* L, int numArg);
lua_Number luaL_optnumber(lua_State* L, int nArg, lua_Number def);

void luaL_checkstack(lua_State* L, int sz, const char* msg);
void luaL_checktype(lua_State* L, int narg, int t);
void luaL_checkany(lua_State* L, int narg);

void luaL_where(lua_State* L, int lvl);
int luaL_error(lua_State* L, const char* fmt, ...);

int luaL_ref(lua_State* L, int t);
void luaL_unref(lua_State* L, int t, int ref);

int luaL_getn(lua_State* L, int t);
void luaL_setn(lua_State* L, int t, int n);

int luaL_loadfile(lua_State* L, const char* filename);
int luaL_loadbuffer(lua_State* L, const char* buff, size_t sz, const char* name);

int lua_dobuffer(lua_State* L, const char* buff, size_t sz, const char* name);
int lua_dostring(lua_State* L, const char* str);

#define LUA_NOREF (-2)
#define LUA_REFNIL (-1)

inline int luaL_checkint(lua_State* L, int n) { return luai_toint32(luaL_checknumber(L, n)); }
inline int luaL_optint(lua_State* L, int n, int d) { return luai_toint32(luaL_optnumber(L, n, d)); }
inline long luaL_checklong(lua_State* L, int n) { return luai_toint32(luaL_checknumber(L, n)); }
inline long luaL_optlong(lua_State* L, int n, long d) { return luai_toint32(luaL_optnumber(L, n, (lua_Number)d)); }

#define luaL_argcheck(L, cond, numarg, extramsg) \
    if (!(cond))                                 \
    luaL_argerror(L, numarg, extramsg)
#define luaL_checkstring(L, n) (luaL_checklstring(L, (n), NULL))
#define luaL_optstring(L, n, d) (luaL_optlstring(L, (n), (d), NULL))
#define luaL_checkwstring(L, n) (luaL_checklwstring(L, (n), NULL))

// The string builder. Narrow mode collects bytes, wide mode 16-bit units;
// a full block goes onto the script stack as one piece.
#define LUAL_BUFFERSIZE 512

struct luaL_Buffer {
    char* p;   // next free byte of the block
    int lvl;   // pieces already on the stack
    int wide;  // 0 narrow, 1 wide
    lua_State* L;
    alignas(lua_WChar) char buffer[LUAL_BUFFERSIZE];
};

#define luaL_putchar(B, c) \
    ((void)((B)->p < ((B)->buffer + LUAL_BUFFERSIZE) || luaL_prepbuffer(B)), (*(B)->p++ = (char)(c)))
#define luaL_addsize(B, n) ((B)->p += (n))

void luaL_buffinit(lua_State* L, luaL_Buffer* B);
void luaL_wbuffinit(lua_State* L, luaL_Buffer* B);
char* luaL_prepbuffer(luaL_Buffer* B);
void luaL_addlstring(luaL_Buffer* B, const char* s, size_t l);
void luaL_addstring(luaL_Buffer* B, const char* s);
void luaL_addlwstring(luaL_Buffer* B, const lua_WChar* s, size_t l);
void luaL_addvalue(luaL_Buffer* B);
void luaL_pushresult(luaL_Buffer* B);
