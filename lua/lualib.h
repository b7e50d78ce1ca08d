// The script libraries: each opener registers its functions in the state.
#pragma once

#include <stddef.h>

#include "lua/lua.h"

#define LUA_COLIBNAME "coroutine"
#define LUA_TABLIBNAME "table"
#define LUA_STRLIBNAME "string"
#define LUA_MATHLIBNAME "math"

int luaopen_base(lua_State* L);  // base functions and "coroutine"
int luaopen_table(lua_State* L);
int luaopen_string(lua_State* L);  // also string.pack and string.unpack
int luaopen_pack(lua_State* L);
int luaopen_math(lua_State* L);

// Where `print` sends its text: one call per piece, bytes in UTF-8 (wide
// strings are converted). Null restores the default, standard output.
typedef void (*luaL_PrintWriter)(void* ud, const char* text, size_t len);
void luaL_setprintwriter(luaL_PrintWriter writer, void* ud);
