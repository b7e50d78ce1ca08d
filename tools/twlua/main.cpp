// twlua FILE [ARGS...]: runs a script with the base, coroutine, table, math
// and string libraries. The arguments are in the global table `arg' (arg[0]
// is the file). A compile or run-time error is written to standard error and
// the exit status is 1.
#include <stdio.h>

#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

static int openlibs(lua_State* L)
{
    const lua_CFunction openers[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math};
    for (lua_CFunction open : openers) {
        open(L);
        lua_settop(L, 0);
    }
    return 0;
}

static void setargs(lua_State* L, int argc, char** argv)
{
    lua_pushliteral(L, "arg");
    lua_newtable(L);
    for (int i = 1; i < argc; i++) {
        lua_pushstring(L, argv[i]);
        lua_rawseti(L, -2, i - 1);
    }
    lua_pushliteral(L, "n");
    lua_pushnumber(L, argc - 2);
    lua_rawset(L, -3);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s FILE [ARGS...]\n", argv[0]);
        return 1;
    }
    lua_State* L = lua_open();
    if (!L) {
        fprintf(stderr, "twlua: cannot create a script state\n");
        return 1;
    }
    int status = lua_cpcall(L, openlibs, nullptr);
    if (status == 0) {
        setargs(L, argc, argv);
        status = luaL_loadfile(L, argv[1]);
    }
    if (status == 0)
        status = lua_pcall(L, 0, 0, 0);
    if (status != 0) {
        const char* msg = lua_tostring(L, -1);
        fprintf(stderr, "%s\n", msg ? msg : "(error object is not a string)");
    }
    lua_close(L);
    fflush(stdout);
    return status == 0 ? 0 : 1;
}
