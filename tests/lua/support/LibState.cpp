/*
 * Runs Lua chunks in one state, which keeps its globals between runs, and turns a failed load or
 * call into text.
 */
#include "tests/lua/support/LibState.h"

static int openlibs(lua_State* L)
{
    luaopen_base(L);
    luaopen_table(L);
    luaopen_string(L);
    luaopen_math(L);
    return 0;
}

LibState::LibState() : L_(lua_open())
{
    lua_cpcall(L_, openlibs, nullptr);
    lua_settop(L_, 0);
}

LibState::~LibState() { lua_close(L_); }

std::string LibState::run(const std::string& code)
{
    int status = luaL_loadbuffer(L_, code.data(), code.size(), "=test");
    if (status == 0)
        status = lua_pcall(L_, 0, 0, 0);
    if (status == 0)
        return "";
    // An error value that is neither a string nor a number, such as a table, gives null here.
    const char* msg = lua_tostring(L_, -1);
    std::string text = msg ? msg : "(no message)";
    lua_pop(L_, 1);
    return text;
}

std::u16string wide(const lua_WChar* s, size_t n) { return std::u16string(s, n); }
