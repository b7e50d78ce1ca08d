// Native code drives scripts through the C interface on every frame: calling
// script functions, reading and writing table fields, pushing strings. These
// are the paths the window and particle code will take.
#include <benchmark/benchmark.h>

#include <cstring>

#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

namespace {

// The script runs once here so that the globals it defines exist before timing starts. The state
// comes back with an empty stack and belongs to the caller, which ends it with lua_close; a script
// that fails to compile or run aborts the program.
lua_State* NewState(const char* script)
{
    lua_State* L = lua_open();
    luaopen_base(L);
    luaopen_table(L);
    luaopen_string(L);
    luaopen_math(L);
    // The library openers leave values on the stack. Clearing them makes a benchmark's first push
    // land at index 1, which the two table benchmarks count on.
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, script, std::strlen(script), "bench") != 0 || lua_pcall(L, 0, 0, 0) != 0)
        std::abort();
    return L;
}

void CallScriptFunction(benchmark::State& state)
{
    lua_State* L = NewState("function add(a, b) return a + b end");
    for (auto _ : state) {
        lua_pushstring(L, "add");
        lua_gettable(L, LUA_GLOBALSINDEX);
        lua_pushnumber(L, 1);
        lua_pushnumber(L, 2);
        // The call takes the function and both arguments off the stack and leaves one result, so a
        // single pop restores the height for the next iteration.
        lua_call(L, 2, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(CallScriptFunction);

int NativeAdd(lua_State* L)
{
    lua_pushnumber(L, lua_tonumber(L, 1) + lua_tonumber(L, 2));
    return 1;
}

void ScriptCallsNative(benchmark::State& state)
{
    lua_State* L = NewState("function loop(n) local s = 0 for i = 1, n do s = nadd(s, i) end return s end");
    // Registering after the script has run is early enough, because loop looks up nadd when it is
    // called.
    lua_register(L, "nadd", NativeAdd);
    for (auto _ : state) {
        lua_pushstring(L, "loop");
        lua_gettable(L, LUA_GLOBALSINDEX);
        lua_pushnumber(L, 1000);
        lua_call(L, 1, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    lua_close(L);
}
BENCHMARK(ScriptCallsNative);

void TableFieldsByName(benchmark::State& state)
{
    lua_State* L = NewState("style = { x = 1, y = 2, width = 100, height = 50, visible = true }");
    static const char* const kFields[] = {"x", "y", "width", "height", "visible"};
    lua_pushstring(L, "style");
    lua_gettable(L, LUA_GLOBALSINDEX);
    for (auto _ : state) {
        for (const char* field : kFields) {
            lua_pushstring(L, field);
            // The table stays at index 1 for the whole run; the lookup replaces the key on top
            // with the field's value.
            lua_gettable(L, 1);
            benchmark::DoNotOptimize(lua_type(L, -1));
            lua_pop(L, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * 5);
    lua_close(L);
}
BENCHMARK(TableFieldsByName);

void TableArrayReadWrite(benchmark::State& state)
{
    lua_State* L = NewState("");
    lua_newtable(L);
    for (int i = 1; i <= 256; ++i) {
        lua_pushnumber(L, i);
        lua_rawseti(L, 1, i);
    }
    for (auto _ : state) {
        for (int i = 1; i <= 256; ++i) {
            // The read pushes a value and the write pops it, so the stack stays level. With i = 1,
            // slot 1 is copied to slot 256.
            lua_rawgeti(L, 1, i);
            lua_rawseti(L, 1, 257 - i);
        }
    }
    state.SetItemsProcessed(state.iterations() * 256);
    lua_close(L);
}
BENCHMARK(TableArrayReadWrite);

}  // namespace
