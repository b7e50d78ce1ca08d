// The C interface: the push rule, stack limits, userdata kinds, table counts,
// direct registry slots, metatables and type tables.
#include <gtest/gtest.h>

#include "tests/lua/CoreTestSupport.h"

using coretest::State;

namespace {

// Pushes 5000 values without calling lua_checkstack, so the stack has to grow under the pushes
// themselves. The return value hands all of them to the caller as results.
int pushMany(lua_State* L)
{
    for (int i = 0; i < 5000; i++)
        lua_pushnumber(L, i);
    return 5000;
}

}  // namespace

TEST(CoreApi, NativeFunctionsPushWithoutReservingStack)
{
    State s;
    lua_State* L = s.L;
    lua_pushcfunction(L, pushMany);
    ASSERT_EQ(lua_pcall(L, 0, LUA_MULTRET, 0), 0);
    EXPECT_EQ(lua_gettop(L), 5000);
    // The loop counts from 0 while stack indexes start at 1, so index 5000 holds 4999.
    EXPECT_EQ(lua_tonumber(L, 5000), 4999);
    lua_settop(L, 0);
    // The stack is empty here, yet 3000 slots are refused although 5000 values were pushed before.
    // The limit tested here belongs to the explicit request, not to the pushes.
    EXPECT_EQ(lua_checkstack(L, 3000), 0);
    EXPECT_EQ(lua_checkstack(L, 100), 1);
}

TEST(CoreApi, UserdataGivesPayloadOrBoxedPointer)
{
    State s;
    lua_State* L = s.L;
    int target = 0;
    // For a boxed pointer lua_touserdata returns the stored address itself, while for
    // lua_newuserdata it returns the block that Lua allocated.
    lua_pushboxedpointer(L, &target);
    EXPECT_EQ(lua_touserdata(L, -1), &target);
    EXPECT_EQ(lua_type(L, -1), LUA_TUSERDATA);
    void* payload = lua_newuserdata(L, 1);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(lua_touserdata(L, -1), payload);
    EXPECT_NE(payload, static_cast<void*>(&target));
    // both start with the userdata type table as metatable
    ASSERT_TRUE(lua_getmetatable(L, -1));
    // Pushes the type table above the metatable, so the two can be compared as the top two values.
    lua_gettypetable(L, LUA_TUSERDATA);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
}

TEST(CoreApi, GetnCountsFieldNOrLargestNumericKey)
{
    struct Case {
        const char* table;
        int count;
    };
    // A numeric field n wins over the elements and is cut to an integer: {n = 2.9, 1, 2, 3} gives
    // 2, not 3. Without n the largest numeric key counts, so the hole in {1, 2, nil, 4} does not
    // shorten it and {[7] = true} gives 7.
    const Case cases[] = {
        {"{1, 2, nil, 4}", 4}, {"{n = 10}", 10}, {"{[7] = true}", 7}, {"{}", 0}, {"{n = 2.9, 1, 2, 3}", 2},
    };
    State s;
    for (const Case& c : cases) {
        ASSERT_EQ(s.run(std::string("return ") + c.table), "");
        EXPECT_EQ(lua_getn(s.L, -1), c.count) << c.table;
    }
}

TEST(CoreApi, DirectRegistrySlotsReadButNeverWrite)
{
    State s;
    lua_State* L = s.L;
    lua_pushstring(L, "referenced");
    lua_rawseti(L, LUA_REGISTRYINDEX, 7);
    // lua_refindex(7) addresses registry entry 7 as if it were a stack index, so nothing has to be
    // pushed to read it.
    EXPECT_STREQ(lua_tostring(L, lua_refindex(7)), "referenced");
    EXPECT_EQ(lua_type(L, lua_refindex(8)), LUA_TNIL);
    // writing through an absent slot must not change the shared nil
    lua_pushnumber(L, 1);
    lua_replace(L, lua_refindex(8));
    // The value is popped even though the write had no effect.
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(lua_type(L, lua_refindex(8)), LUA_TNIL);
    // Another absent slot, and below a missing key of a new table, would also read as 1 if the
    // shared nil had been overwritten.
    EXPECT_EQ(lua_type(L, lua_refindex(9)), LUA_TNIL);
    lua_newtable(L);
    lua_rawgeti(L, -1, 1);
    EXPECT_TRUE(lua_isnil(L, -1));
}

TEST(CoreApi, GlobalsCanOnlyBeReplacedByATable)
{
    State s;
    lua_State* L = s.L;
    lua_pushnumber(L, 1);
    // The number is popped but the globals stay as they were, which the evaluation below depends
    // on.
    lua_replace(L, LUA_GLOBALSINDEX);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(s.eval("\"2\" ^ 3"), "8");  // the power path reads the global __pow
    // The new globals hold only what this table lists, so tostring has to be carried over
    // explicitly.
    ASSERT_EQ(s.run("return {answer = 42, tostring = tostring}"), "");
    lua_replace(L, LUA_GLOBALSINDEX);
    EXPECT_EQ(s.eval("answer"), "42");
}

TEST(CoreApi, MetatablesAndTypeTables)
{
    State s;
    lua_State* L = s.L;
    lua_newtable(L);
    // A new table already has a metatable here: the type table for LUA_TTABLE, compared just
    // below.
    ASSERT_TRUE(lua_getmetatable(L, -1));
    lua_gettypetable(L, LUA_TTABLE);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_settop(L, 1);
    lua_pushnil(L);
    EXPECT_EQ(lua_setmetatable(L, 1), 1);  // nil installs the default metatable
    ASSERT_TRUE(lua_getmetatable(L, 1));
    ASSERT_TRUE(lua_getmetatable(L, -1));
    EXPECT_TRUE(lua_rawequal(L, -1, -2));  // the default metatable is its own
    lua_settop(L, 0);

    lua_pushnumber(L, 1);
    lua_pushnumber(L, 2);
    // The call is refused with 0 but still pops its argument, leaving one value.
    EXPECT_EQ(lua_setmetatable(L, 1), 0);
    EXPECT_EQ(lua_gettop(L), 1);

    // a non-table leaves the type table as it was
    lua_gettypetable(L, LUA_TNUMBER);
    lua_pushstring(L, "not a table");
    lua_settypetable(L, LUA_TNUMBER);
    // The table fetched before the attempt is still below this one, so the comparison shows that
    // it was not swapped.
    lua_gettypetable(L, LUA_TNUMBER);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    EXPECT_EQ(lua_type(L, -1), LUA_TTABLE);
}

TEST(CoreApi, ConcatAndStringConversions)
{
    State s;
    lua_State* L = s.L;
    // Joining zero values pushes an empty string instead of leaving the stack alone.
    lua_concat(L, 0);
    EXPECT_STREQ(lua_tostring(L, -1), "");
    lua_pushstring(L, "a");
    lua_pushnumber(L, 12);
    lua_pushstring(L, "b");
    lua_concat(L, 3);
    EXPECT_STREQ(lua_tostring(L, -1), "a12b");
    lua_pushnumber(L, 0.5);
    // Asking for the length turns the number into the string "0.5" in its stack slot, so its type
    // is a string afterwards.
    EXPECT_EQ(lua_strlen(L, -1), 3u);
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
    lua_pushstring(L, "0x10");
    EXPECT_FALSE(lua_isnumber(L, -1));  // decimal only
    lua_pushstring(L, " 1e3 ");
    // Spaces around a number and an exponent are accepted, unlike the hexadecimal text above and
    // "inf" below.
    EXPECT_EQ(lua_tonumber(L, -1), 1000);
    lua_pushstring(L, "inf");
    EXPECT_FALSE(lua_isnumber(L, -1));
    // %f uses Lua's own number format, so 1.5 does not become 1.500000.
    lua_pushfstring(L, "%s=%d %f %%", "x", 42, 1.5);
    EXPECT_STREQ(lua_tostring(L, -1), "x=42 1.5 %");
}
