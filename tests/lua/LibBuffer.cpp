// The string builder in narrow and wide mode, and the wide-string check.
#include <string>

#include <gtest/gtest.h>

#include "tests/lua/support/LibState.h"

namespace {

// Adds 300 units one at a time to cross the block's limit once, and keeps the same text in `want`
// for comparison.
TEST(LibBuffer, WideBufferSpillsAndJoins)
{
    LibState state;
    lua_State* L = state.get();
    std::u16string want;
    luaL_Buffer b;
    luaL_wbuffinit(L, &b);
    for (int i = 0; i < 300; i++) {
        lua_WChar u = (lua_WChar)(0x2600 + i);
        want += u;
        luaL_addlwstring(&b, &u, 1);
        // Index 255 adds the 256th unit, which fills the block exactly. The spill comes only with
        // the next one, when the full block moves to the stack as a piece and lvl becomes 1.
        if (i == 255) {
            EXPECT_EQ(b.lvl, 0);  // the block holds 256 units
        }
        if (i == 256) {
            EXPECT_EQ(b.lvl, 1);
        }
    }
    // Joins the spilled piece with the 44 units still in the block and leaves one string in their
    // place.
    luaL_pushresult(&b);
    ASSERT_EQ(lua_type(L, -1), LUA_TWSTRING);
    EXPECT_EQ(wide(lua_towstring(L, -1), lua_strlen(L, -1)), want);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST(LibBuffer, NarrowBufferKeepsEveryByteAcrossPieces)
{
    LibState state;
    lua_State* L = state.get();
    std::string want;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 0; i < 5000; i++) {
        // Every seventh piece carries 700 extra characters, so short and long pieces meet the end
        // of the block at many different offsets.
        std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(700, 'x') : "");
        want += piece;
        luaL_addlstring(&b, piece.data(), piece.size());
        if (i % 11 == 0) {
            // luaL_addvalue takes its value from the top of the stack, above the pieces the buffer
            // keeps there, so the number is pushed right before the call.
            lua_pushnumber(L, i);
            luaL_addvalue(&b);
            want += std::to_string(i);
        }
    }
    luaL_pushresult(&b);
    EXPECT_EQ(std::string(lua_tostring(L, -1), lua_strlen(L, -1)), want);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST(LibBuffer, EmptyResultsKeepTheirKind)
{
    LibState state;
    lua_State* L = state.get();
    luaL_Buffer b;
    luaL_wbuffinit(L, &b);
    luaL_pushresult(&b);
    EXPECT_EQ(lua_type(L, -1), LUA_TWSTRING);
    EXPECT_EQ(lua_strlen(L, -1), 0u);
    // The same buffer is set up again in narrow mode, and nothing of the wide mode may remain in
    // it.
    luaL_buffinit(L, &b);
    luaL_pushresult(&b);
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
}

// A native function that adds its argument to a buffer of the given mode.
template <int Wide> int addvalue(lua_State* L)
{
    luaL_Buffer b;
    // The mode is a template argument, so each variant is a plain native function that can be
    // registered.
    if (Wide) {
        luaL_wbuffinit(L, &b);
    } else {
        luaL_buffinit(L, &b);
    }
    lua_pushvalue(L, 1);
    luaL_addvalue(&b);
    luaL_pushresult(&b);
    return 1;
}

TEST(LibBuffer, AddValueRefusesTheOtherKind)
{
    LibState state;
    lua_State* L = state.get();
    lua_register(L, "addnarrow", addvalue<0>);
    lua_register(L, "addwide", addvalue<1>);
    // Numbers are accepted in both modes and take the buffer's kind: 2 becomes L"2" in a wide one.
    // Only a string of the other kind is an error.
    EXPECT_EQ(state.run("assert(addnarrow('ab') == 'ab' and addnarrow(1.5) == '1.5')"), "");
    EXPECT_EQ(state.run("assert(addwide(L\"ab\") == L\"ab\" and addwide(2) == L\"2\")"), "");
    EXPECT_EQ(state.run("addnarrow(L\"ab\")"), "test:1: string expected, got wstring");
    EXPECT_EQ(state.run("addwide('ab')"), "test:1: wstring expected, got string");
}

int checkwide(lua_State* L)
{
    size_t n;
    const lua_WChar* w = luaL_checklwstring(L, 1, &n);
    lua_pushnumber(L, (lua_Number)n);
    lua_pushnumber(L, w[0]);
    // Pushed after the check, so the caller sees what the check left in the argument's slot.
    lua_pushvalue(L, 1);
    return 3;
}

TEST(LibBuffer, CheckWideStringConvertsNumbersInPlace)
{
    LibState state;
    lua_State* L = state.get();
    lua_register(L, "checkwide", checkwide);
    // The number 12 has become two units, the first being 49 for the digit 1, and the argument now
    // equals L"12", which a number would not.
    EXPECT_EQ(state.run("local n, u, v = checkwide(12)\n"
                        "assert(n == 2 and u == 49 and v == L\"12\")"),
              "");
    EXPECT_EQ(state.run("checkwide({})"), "test:1: bad argument #1 to `checkwide' (wstring expected, got table)");
    EXPECT_EQ(state.run("checkwide('s')"), "test:1: bad argument #1 to `checkwide' (wstring expected, got string)");
}

}  // namespace
