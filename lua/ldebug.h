// Debug interface, error messages with positions and the bytecode verifier.
#pragma once

#include "lua/lstate.h"

#define pcRel(pc, p) (cast(int, (pc) - (p)->code) - 1)
inline int getfuncline(const Proto* f, int pc)
{
    return (f->lineinfo && pc >= 0 && pc < f->sizelineinfo) ? f->lineinfo[pc] : 0;
}
#define resethookcount(L) (L->hookcount = L->basehookcount)

[[noreturn]] void luaG_typeerror(lua_State* L, const TObject* o, const char* opname);
[[noreturn]] void luaG_concaterror(lua_State* L, StkId p1, StkId p2);
[[noreturn]] void luaG_aritherror(lua_State* L, const TObject* p1, const TObject* p2);
[[noreturn]] int luaG_ordererror(lua_State* L, const TObject* p1, const TObject* p2);
[[noreturn]] void luaG_runerror(lua_State* L, const char* fmt, ...);
[[noreturn]] void luaG_errormsg(lua_State* L);
// Checks that the code of a prototype (not its nested functions) only
// addresses its own registers, constants, upvalues and nested prototypes,
// jumps inside itself and ends with OP_RETURN. 1 when it is sound.
int luaG_checkcode(const Proto* pt);
// Current line of a Lua call record (-1 for a C function).
int luaG_currentline(lua_State* L, CallInfo* ci);
