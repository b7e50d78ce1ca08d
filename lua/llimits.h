// Basic types and hard limits shared by every module of the script runtime.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "lua/lua.h"
#include "lua/lnumber.h"

typedef unsigned int lu_hash;  // string hash
typedef uint32_t lu_int32;
typedef size_t lu_mem;         // byte counts of the collector
typedef unsigned int ls_nstr;  // number of strings in the intern table
typedef unsigned char lu_byte;

// One virtual-machine instruction: opcode in the low 6 bits, then C 9, B 9, A 8.
typedef lu_int32 Instruction;

#define MAX_SIZET ((size_t)0xFFFFFFFDu)  // block requests from here on are refused
#define MAX_LUMEM ((lu_mem)(~(lu_mem)0) - 2)

#define cast(t, exp) ((t)(exp))

#define lua_assert(c) ((void)0)

// Nested C calls: the 200th raises "C stack overflow", from 225 on the error handler gives up.
#define LUA_MAXCCALLS 200
// Nested native calls and resumes of all threads together on one system
// thread (they share its C stack).
#define LUAI_MAXCSTACKDEPTH (2 * LUA_MAXCCALLS)
// Call records of one thread ("stack overflow" beyond).
#define LUA_MAXCALLS 4096
// Largest stack a native function may reserve with lua_checkstack.
#define LUA_MAXCSTACK 2048
// Minimum size of the intern table and of the scratch buffer.
#define MINSTRTABSIZE 32
#define LUA_MINBUFFER 32
// Extra slots kept above every frame, for metamethod calls and the like.
#define EXTRA_STACK 5
// Initial stack (BASIC_STACK_SIZE + EXTRA_STACK slots) and call-record array.
#define BASIC_STACK_SIZE (2 * LUA_MINSTACK)
#define BASIC_CI_SIZE 8
// Largest string or wide string a concatenation may build (elements).
#define MAX_STRLEN_CONCAT 0xFFFFFFFDu
