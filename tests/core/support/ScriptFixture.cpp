/*
 * Runs Lua text in a fresh state and turns load and run errors into test failures, leaving the
 * stack as it was.
 */
#include "tests/core/support/ScriptFixture.h"

#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

ScriptFixture::ScriptFixture() : L(lua_open())
{
    luaopen_base(L);
    // Opening the library leaves values on the stack; tests start with it empty.
    lua_settop(L, 0);
}

ScriptFixture::~ScriptFixture() { lua_close(L); }

void ScriptFixture::Run(const std::string& chunk)
{
    int status = luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test");
    if (status == 0)
        status = lua_pcall(L, 0, 0, 0);
    if (status != 0) {
        ADD_FAILURE() << lua_tostring(L, -1);
        lua_pop(L, 1);
    }
}

void ScriptFixture::Push(const std::string& expression)
{
    // The value passes through a global, which is cleared once the value is on the stack. If the
    // expression fails, nil is pushed.
    Run("gPushed = " + expression);
    lua_pushstring(L, "gPushed");
    lua_gettable(L, LUA_GLOBALSINDEX);
    Run("gPushed = nil");
}

// A threshold below the memory in use makes Lua collect at once.
void ScriptFixture::Collect() { lua_setgcthreshold(L, 0); }
