// References, the per-type tables published in the registry, and the
// registry slots read directly.
#include <gtest/gtest.h>

#include "tests/lua/support/LibState.h"

namespace {

// Checks what the library keeps in the registry and how it builds function tables: references, the
// table of each type, and libraries opened with upvalues. Each test opens its own LibState, so the
// stack starts empty and nothing registered in one test reaches another. What scripts can see is
// checked by running asserts, where an empty string from run() means success.
TEST(LibRegistry, ReferencesAreReusedAndReadDirectly)
{
    LibState state;
    lua_State* L = state.get();
    lua_pushliteral(L, "first");
    int r1 = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushliteral(L, "second");
    int r2 = luaL_ref(L, LUA_REGISTRYINDEX);
    EXPECT_NE(r1, r2);
    EXPECT_GT(r1, 0);
    // lua_refindex turns the reference into an index that lua_pushvalue accepts, so the slot is
    // read without lua_rawgeti.
    lua_pushvalue(L, lua_refindex(r2));
    EXPECT_STREQ(lua_tostring(L, -1), "second");
    lua_pop(L, 1);
    luaL_unref(L, LUA_REGISTRYINDEX, r1);
    lua_pushliteral(L, "third");
    // The slot freed by r1 is handed out again, so a reference must not be used after luaL_unref:
    // r1 now names "third".
    EXPECT_EQ(luaL_ref(L, LUA_REGISTRYINDEX), r1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, r1);
    EXPECT_STREQ(lua_tostring(L, -1), "third");
    lua_pushnil(L);
    // Nil takes no slot; it gets a fixed reference and is still popped, which leaves just "third"
    // on the stack.
    EXPECT_EQ(luaL_ref(L, LUA_REGISTRYINDEX), LUA_REFNIL);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST(LibRegistry, TypeTablesArePublishedByName)
{
    LibState state;
    lua_State* L = state.get();
    const struct {
        const char* name;
        int tag;
    } cases[] = {{"_boolean", LUA_TBOOLEAN},   {"_lightuserdata", LUA_TLIGHTUSERDATA},
                 {"_number", LUA_TNUMBER},     {"_string", LUA_TSTRING},
                 {"_table", LUA_TTABLE},       {"_function", LUA_TFUNCTION},
                 {"_userdata", LUA_TUSERDATA}, {"_thread", LUA_TTHREAD},
                 {"_wstring", LUA_TWSTRING}};
    for (const auto& c : cases) {
        lua_pushstring(L, c.name);
        lua_rawget(L, LUA_REGISTRYINDEX);
        lua_gettypetable(L, c.tag);
        EXPECT_EQ(lua_type(L, -2), LUA_TTABLE) << c.name;
        // Raw equality shows that the registry entry and the type table are the same object, not
        // two tables with equal contents.
        EXPECT_TRUE(lua_rawequal(L, -1, -2)) << c.name;
        lua_pop(L, 2);
    }
    lua_pushliteral(L, "_nil");
    lua_rawget(L, LUA_REGISTRYINDEX);
    EXPECT_TRUE(lua_isnil(L, -1));
}

int upvalueplus(lua_State* L)
{
    // Without an upvalue the index is not valid and lua_tonumber gives 0, so the function returns
    // its argument unchanged.
    lua_pushnumber(L, lua_tonumber(L, lua_upvalueindex(1)) + luaL_checknumber(L, 1));
    return 1;
}

TEST(LibRegistry, OpenLibSharesUpvalues)
{
    LibState state;
    lua_State* L = state.get();
    const luaL_reg funcs[] = {{"plus", upvalueplus}, {"plus2", upvalueplus}, {nullptr, nullptr}};
    lua_pushnumber(L, 100);
    luaL_openlib(L, "mylib", funcs, 1);
    EXPECT_EQ(lua_gettop(L), 1);  // the library table, upvalues removed
    EXPECT_EQ(lua_type(L, 1), LUA_TTABLE);
    lua_pop(L, 1);
    // Starting at funcs + 1 replaces plus2 with a closure that has no upvalue and leaves plus
    // alone. So plus(1) is 100 + 1 = 101 and plus2(1) is 0 + 1 = 1.
    luaL_openlib(L, "mylib", funcs + 1, 0);  // adds to the existing table
    lua_pop(L, 1);
    EXPECT_EQ(state.run("assert(mylib.plus(1) == 101 and mylib.plus2(1) == 1)"), "");
}

TEST(LibRegistry, StringTypeTableIsTheStringLibrary)
{
    LibState state;
    EXPECT_EQ(state.run("assert(getmetatable('') == string and ('%d'):format(7) == '7')"), "");
}

TEST(LibRegistry, ArgumentErrorsNameTheFunction)
{
    LibState state;
    // In a method call self is not counted: the table in s:rep({}) is the second parameter of rep
    // but is reported as #1, and a wrong self gets a message of its own.
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"string.rep()", "test:1: bad argument #1 to `rep' (string expected, got no value)"},
        {"local s = 'x' s:rep({})", "test:1: bad argument #1 to `rep' (number expected, got table)"},
        {"local t = {f = string.rep} t:f()", "test:1: calling `f' on bad self (string expected, got table)"},
        {"setmetatable(1, {})", "test:1: bad argument #1 to `setmetatable' (table expected, got number)"},
        {"string.format('%d', 'x')", "test:1: bad argument #2 to `format' (number expected, got string)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(state.run(c.code), c.message) << c.code;
}

}  // namespace
