/*
 * Makes a coroutine, then anchors it; the anchor takes it off the stack.
 */
#include "core/script/LuaThread.h"

#include "core/script/LuaObjectWrapper.h"
#include "lua/lua.h"

TLuaThread::TLuaThread(lua_State* L) : mThread(lua_newthread(L)) { mAnchor = std::make_unique<TLuaObjectWrapper>(L); }

TLuaThread::~TLuaThread() = default;
