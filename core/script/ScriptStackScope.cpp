/*
 * Reads the stack height at construction; lua_settop restores it at destruction.
 */
#include "core/script/ScriptStackScope.h"

#include "lua/lua.h"

TScriptStackScope::TScriptStackScope(lua_State* L) : mState(L), mTop(lua_gettop(L)) {}

TScriptStackScope::~TScriptStackScope() { lua_settop(mState, mTop); }
