// Wide strings: interning, equality, table keys, conversions and concatenation.
#include <gtest/gtest.h>

#include "tests/lua/CoreTestSupport.h"
#include "lua/lobject.h"

using coretest::State;

TEST(CoreWideString, ExpressionsGiveTheirValuesOrErrors)
{
    struct Case {
        const char* expr;
        const char* want;
    };
    // Wide and narrow strings with the same text are different values and different table keys,
    // hence "12" from two separate entries. Numbers joined to a wide string become wide, and
    // tostring turns the result narrow for comparison. In the hex case 0x1.8 is 1.5, and p1
    // doubles it to 3.
    const Case cases[] = {
        {"L\"abc\" == L\"abc\"", "true"},
        {"L\"abc\" == \"abc\"", "false"},
        {"(function() local t = {} t[L\"k\"] = 1 t[\"k\"] = 2 return t[L\"k\"] .. t.k end)()", "12"},
        {"type(L\"x\" .. 1.5)", "wstring"},
        {"tostring(L\"x\" .. 1.5)", "x1.5"},
        {"tostring(1 .. L\"x\")", "1x"},
        {"tostring(1 .. 2 .. L\"x\")", "12x"},
        {"tostring(L\"ab\" .. L\"\")", "ab"},
        {"L\"0x1A\" + 0", "26"},
        {"L\"0x1.8p1\" + 0", "3"},
        {"L\"12 \" + 0", "12"},
        {"L\"-\" + 0", "0"},
        {"L\"1e2\" + 1", "101"},
    };
    State s;
    for (const Case& c : cases)
        EXPECT_EQ(s.eval(c.expr), c.want) << c.expr;
}

TEST(CoreWideString, MixingStringKindsOrBadNumbersFails)
{
    State s;
    EXPECT_NE(s.run("return \"a\" .. L\"b\"").find("attempt to concatenate"), std::string::npos);
    EXPECT_NE(s.run("return L\"a\" .. \"b\"").find("attempt to concatenate"), std::string::npos);
    // Without a point in the hex number the parser stops at the "p", and the "p1" left over makes
    // the conversion fail. A leading space is refused too, although a trailing one is accepted in
    // the cases above.
    EXPECT_NE(s.run("return L\"0x10p1\" + 0").find("perform arithmetic"), std::string::npos);
    EXPECT_NE(s.run("return L\" 12\" + 0").find("perform arithmetic"), std::string::npos);
}

TEST(CoreWideString, WideNumberParserReportsWhatItConsumed)
{
    struct Case {
        const char16_t* text;
        double value;
        size_t consumed;
    };
    // Consumed counts units from the start: "-2.5e1x" stops before the x after 6, and "+." takes
    // both units yet gives 0.
    const Case cases[] = {
        {u"0x1A", 26, 4}, {u"0x1.8p1", 3, 7}, {u"0x10p1", 16, 4}, {u"-2.5e1x", -25, 6},
        {u"+.", 0, 2},    {u"", 0, 0},        {u"12 ", 12, 2},    {u"0xffg", 255, 4},
    };
    for (const Case& c : cases) {
        // The parser must set end even for empty text, where it equals the start, because the
        // count below is taken from it.
        const lua_WChar* end = nullptr;
        EXPECT_DOUBLE_EQ(luaO_wstrtod(c.text, &end), c.value);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.consumed);
    }
}

TEST(CoreWideString, InterfaceReadsWideStringsAsUnitsNeverAsBytes)
{
    State s;
    lua_State* L = s.L;
    lua_pushwstring(L, u"h\u00e9llo");
    EXPECT_EQ(lua_type(L, -1), LUA_TWSTRING);
    EXPECT_STREQ(lua_typename(L, LUA_TWSTRING), "wstring");
    EXPECT_TRUE(lua_isstring(L, -1));
    // No narrow form is made of a wide string: the byte interface returns null, while the length
    // counts units, so the accented letter is one of 5.
    EXPECT_EQ(lua_tostring(L, -1), nullptr);
    EXPECT_EQ(lua_strlen(L, -1), 5u);
    EXPECT_EQ(std::u16string(lua_towstring(L, -1)), u"h\u00e9llo");
    // interned: the same units give the same object
    lua_pushlwstring(L, u"h\u00e9llo!", 5);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    // The second push passes length 5 and so leaves out the "!", which makes both strings equal
    // and their unit pointers the same.
    EXPECT_EQ(lua_towstring(L, -1), lua_towstring(L, -2));

    lua_pushnumber(L, 2.5);
    // Reading a number as a wide string changes the stack slot itself, as the type check after it
    // shows. A narrow string is not converted and gives null.
    EXPECT_EQ(std::u16string(lua_towstring(L, -1)), u"2.5");
    EXPECT_EQ(lua_type(L, -1), LUA_TWSTRING);
    lua_pushstring(L, "abc");
    EXPECT_EQ(lua_towstring(L, -1), nullptr);
    lua_pushwstring(L, nullptr);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pushlwstring(L, u"", 0);
    lua_pushlwstring(L, nullptr, 0);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));  // one shared empty wide string
    EXPECT_EQ(lua_wstrlen(u"four"), 4u);
}

TEST(CoreWideString, UnreferencedWideStringsAreFreed)
{
    State s;
    lua_State* L = s.L;
    // A threshold of 0 lies below the bytes in use, so setting it collects at once and the
    // starting count holds no garbage.
    lua_setgcthreshold(L, 0);
    const int before = lua_getgccount(L);
    std::u16string text(1000, u'x');
    for (int i = 0; i < 20000; i++) {
        // Each i below 20000 gives a different first unit, so every string is new and interning
        // cannot hand back an earlier one.
        text[0] = static_cast<char16_t>(i);
        lua_pushlwstring(L, text.data(), text.size());
        lua_pop(L, 1);
        if (i % 1000 == 0)
            lua_setgcthreshold(L, 0);
    }
    // The count is in kilobytes: had the strings been kept, it would have grown by about 39000.
    lua_setgcthreshold(L, 0);
    // 20000 strings of 2000 bytes were made; almost all of them are gone
    EXPECT_LT(lua_getgccount(L) - before, 1000);
}
