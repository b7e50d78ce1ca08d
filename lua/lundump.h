// Binary chunks: loading (with the verifier) and dumping.
#pragma once

#include "lua/lobject.h"
#include "lua/lzio.h"

// Loads one precompiled chunk.
Proto* luaU_undump(lua_State* L, ZIO* Z, Mbuffer* buff);
// 1 on a little-endian machine.
int luaU_endianness(void);
// Dumps one function (and the functions it defines).
int luaU_dump(lua_State* L, const Proto* Main, lua_Chunkwriter w, void* data);

// Header of binary chunks.
#define LUA_SIGNATURE "\033Lua"
#define VERSION 0x50   // last format change
#define VERSION0 0x50  // oldest version still readable
#define TEST_NUMBER ((lua_Number)3.14159265358979323846E7)
