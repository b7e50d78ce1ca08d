// Helpers for the runtime core tests: a state with the libraries open and
// chunks run from strings.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "lua/lua.h"
#include "lua/lualib.h"

namespace coretest {

struct StringSource {
    const char* data;
    size_t size;
};

inline const char* readString(lua_State*, void* ud, size_t* size)
{
    auto* src = static_cast<StringSource*>(ud);
    if (src->size == 0) {
        *size = 0;
        return nullptr;
    }
    *size = src->size;
    src->size = 0;
    return src->data;
}

inline int load(lua_State* L, const std::string& chunk, const char* name = "=test")
{
    StringSource src{chunk.data(), chunk.size()};
    return lua_load(L, readString, &src, name);
}

inline int writeVector(lua_State*, const void* p, size_t sz, void* ud)
{
    auto* out = static_cast<std::vector<char>*>(ud);
    out->insert(out->end(), static_cast<const char*>(p), static_cast<const char*>(p) + sz);
    return 0;
}

// A state with the base, table, string and math libraries.
struct State {
    lua_State* L;
    State() : L(lua_open())
    {
        luaopen_base(L);
        luaopen_table(L);
        luaopen_string(L);
        luaopen_math(L);
        lua_settop(L, 0);
    }
    ~State() { lua_close(L); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Runs a chunk; returns "" on success or the error message. The chunk's
    // results are left on the stack.
    std::string run(const std::string& chunk)
    {
        lua_settop(L, 0);
        int status = load(L, chunk);
        if (status == 0)
            status = lua_pcall(L, 0, LUA_MULTRET, 0);
        if (status == 0)
            return "";
        const char* msg = lua_tostring(L, -1);
        return msg ? msg : "(no message)";
    }

    // The first result of `return <expr>' as text (tostring), or the error.
    std::string eval(const std::string& expr)
    {
        const std::string err = run("return tostring(" + expr + ")");
        if (!err.empty())
            return "error: " + err;
        const char* s = lua_tostring(L, -1);
        return s ? s : "(nil)";
    }
};

}  // namespace coretest
