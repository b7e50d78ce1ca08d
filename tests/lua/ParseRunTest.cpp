// Compiled chunks run on the virtual machine: loop levels, `continue' with
// closures, operators and literals of the changed language.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/lua/ParseTestSupport.h"
#include "lua/lua.h"

using namespace parse_test;

namespace {

// Compiles chunks and runs them on a real state, so the generated code is judged by its results.
// run() turns the first result into text, or a failure into its status and message, and most tests
// compare that with a table of named cases. Each test has its own state, but the cases of one
// table share it, so a global set by one chunk would be seen by the next. The last test does not
// run its chunks; it dumps them and loads the dump again.
class ParseRun : public ::testing::Test {
protected:
    void SetUp() override { L = lua_open(); }
    void TearDown() override { lua_close(L); }

    // Loads and runs a chunk; its first result as text, or "error: message".
    std::string run(const std::string& text)
    {
        StringSource source{text, 4096};
        // Clears what the previous case left, so values do not pile up over a long table.
        lua_settop(L, 0);
        int status = lua_load(L, &StringSource::read, &source, "=run");
        if (status == 0)
            status = lua_pcall(L, 0, 1, 0);
        // Covers loading and running alike. An error value need not be a string, in which case
        // lua_tostring gives null and "?" takes its place.
        if (status != 0)
            return "error " + std::to_string(status) + ": " + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        switch (lua_type(L, -1)) {
        case LUA_TNIL:
            return "nil";
        case LUA_TBOOLEAN:
            return lua_toboolean(L, -1) ? "true" : "false";
        case LUA_TNUMBER: {
            char text[64];
            // Fourteen digits hide the rounding noise of doubles, and whole numbers print without
            // a decimal point.
            std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, -1));
            return text;
        }
        case LUA_TSTRING:
            return lua_tostring(L, -1);
        // Tables, functions and wide strings are reported by type name only.
        default:
            return lua_typename(L, lua_type(L, -1));
        }
    }

    lua_State* L = nullptr;
};

struct Case {
    const char* name;
    std::string text;
    std::string result;
};

}  // namespace

TEST_F(ParseRun, LoopLevels)
{
    // Levels count enclosing loops of every kind from the inside out. With continue 2 only j = 1
    // is counted in each of the three outer rounds, giving 3; with break 2 everything stops after
    // the first count, giving 1. In a repeat, continue must go to the until condition: a jump to
    // the top would never end there. In the for loops the skipped value is missing from the sum:
    // 15 - 3 = 12 and 10 - 2 = 8.
    const Case cases[] = {
        {"continue 2 steps the outer loop",
         "local n = 0 for i = 1, 3 do for j = 1, 3 do if j == 2 then continue 2 end n = n + 1 end end return n", "3"},
        {"break 2 leaves both loops",
         "local n = 0 for i = 1, 3 do for j = 1, 3 do if j == 2 then break 2 end n = n + 1 end end return n", "1"},
        {"break 1 is break", "local n = 0 while true do n = n + 1 if n == 4 then break 1 end end return n", "4"},
        {"continue in while tests the condition", "local n = 0 while n < 3 do n = n + 1 continue end return n", "3"},
        {"continue in repeat tests the condition", "local n = 0 repeat n = n + 1 continue until true return n", "1"},
        {"continue in numeric for steps",
         "local s = 0 for i = 1, 5 do if i == 3 then continue end s = s + i end return s", "12"},
        {"continue in generic for steps",
         "local function iter(t, i) i = i + 1 if t[i] then return i, t[i] end end "
         "local s = 0 for i, v in iter, {1, 2, 3, 4}, 0 do if v == 2 then continue end s = s + v end return s",
         "8"},
        {"continue 2 from a while inside a repeat",
         "local n, m = 0, 0 repeat n = n + 1 while true do m = m + 1 continue 2 end until n == 3 return n * 10 + m",
         "33"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.text), c.result) << c.name;
}

TEST_F(ParseRun, ContinueClosesTheIterationsUpvalues)
{
    // A jump out of a block must close the upvalues made from its locals, or closures would share
    // a register that is used again. With separate copies of j the first case gives 1 + 20 + 300 =
    // 321. In the second the closure comes after the continue in the source, so the need to close
    // is not yet known when the jump is compiled. In the third y takes over the register of x, and
    // an upvalue left open would return 99 instead of 1.
    const Case cases[] = {
        {"level 1",
         "local fs = {} for i = 1, 3 do local j = i fs[i] = function() return j end "
         "if i < 3 then continue end end return fs[1]() + fs[2]() * 10 + fs[3]() * 100",
         "321"},
        {"level 2, captured after the continue in an earlier inner iteration",
         "local fs = {} for i = 1, 2 do local x = i for j = 1, 2 do if j == 2 then continue 2 end "
         "fs[i] = function() return x end end end return fs[1]() * 10 + fs[2]()",
         "12"},
        {"break 2 likewise: the register reused after the loop is not the closure's",
         "local f while true do local x = 1 repeat if f then break 2 end f = function() return x end until false end "
         "local y = 99 return f()",
         "1"},
        {"while loop",
         "local fs, i = {}, 0 while i < 2 do i = i + 1 local x = i * 5 fs[i] = function() return x end continue end "
         "return fs[1]() + fs[2]()",
         "15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.text), c.result) << c.name;
}

TEST_F(ParseRun, ExpressionsAndStatements)
{
    // Several results are chosen so that a wrong order of evaluation shows. In i, t[i] = i + 1, 20
    // the key uses the old i, so t[1] is 20 and i is 2, which gives 22. The vararg case adds a =
    // 1, arg.n = 2 and arg[2] = 20 to get 23. The loop from 10 down by 3 adds 10, 7, 4 and 1. A
    // number joined to an empty string must really be converted, or it would still equal a.
    const Case cases[] = {
        {"& binds tighter than +", "return 1 + 2 & 3", "3"},
        {"^ is exclusive or", "return 2 ^ 3", "1"},
        {"shifts and or", "return 1 << 4 | 1", "17"},
        {"hex literal", "return 0xffffffff", "4294967295"},
        {"escapes", "return '\\x41\\66\\67'", "ABC"},
        {"wide literals are interned", "return L\"abc\" == L\"abc\"", "true"},
        {"wide and narrow differ", "return L\"abc\" == \"abc\"", "false"},
        {"and/or values", "local a, b = nil, 5 return (a and 1 or b) + (b and 2 or 3)", "7"},
        {"a jump joining a constant's jump yields the constant, not the tested value",
         "local a, d = 1, false local n = 4 return d or not a and (n == 4) or true or d", "true"},
        {"not yields booleans whatever its operand's jumps carry", "local a return not not ('s' or a ~= nil)", "true"},
        {"and/or keep constant operands", "return (nil and 1) == nil and (false or nil) == nil and (1 and 'k') == 'k'",
         "true"},
        {"comparisons", "local a = 3 return (a > 2) == not (a <= 2) and a ~= 4", "true"},
        {"varargs in arg", "local function f(a, ...) return a + arg.n + arg[2] end return f(1, 10, 20)", "23"},
        {"multiple assignment swaps", "local a, b = 1, 2 a, b = b, a return a * 10 + b", "21"},
        {"assignment keys are read before any store", "local t, i = {}, 1 i, t[i] = i + 1, 20 return t[1] + i", "22"},
        {"missing values are nil", "local t = {} t.x, t.y = 5 local a, b, c = 1, 2 return t.y == nil and c == nil",
         "true"},
        {"constants beyond the RK range go through registers",
         [] {
             // 300 field names and 300 numbers make 600 constants, more than a nine-bit operand
             // can hold, so late ones must be loaded into registers first. The result is 299 + 0.5
             // + 3 = 302.5.
             std::string s = "local t = {} ";
             for (int i = 0; i < 300; i++)
                 s += "t.k" + std::to_string(i) + " = " + std::to_string(i) + " ";
             return s + "return t.k299 + 0.5 + t.k3";
         }(),
         "302.5"},
        {"method calls", "local o = {v = 4} function o:get(k) return self.v * k end return o:get(3)", "12"},
        {"open results into a constructor", "local function f() return 1, 2, 3 end local t = {&0 &4, f()} return t[3]",
         "3"},
        {"long list constructor",
         "local t = {" +
             [] {
                 // List items are stored in batches of 32, so element 33 is the first of the
                 // second batch and element 100 lies in the last, partly filled one: 1 + 33 + 100
                 // = 134.
                 std::string s;
                 for (int i = 1; i <= 100; i++)
                     s += std::to_string(i) + ",";
                 return s;
             }() +
             "} return t[1] + t[33] + t[100]",
         "134"},
        {"recursion through an upvalue",
         "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(15)", "610"},
        {"tail calls do not grow the stack",
         "local function loop(n) if n == 0 then return 'done' end return loop(n - 1) end return loop(100000)", "done"},
        {"size hints do not change contents", "local t = {&8 &8, 1, 2, a = 3} return t[2] + t.a", "5"},
        {"numeric for with step", "local s = 0 for i = 10, 1, -3 do s = s + i end return s", "22"},
        {"concatenation", "local a = 'x' return a .. 1 .. 'y' .. 2.5", "x1y2.5"},
        {"concatenation of numbers alone", "local a, b = 1, -0.5 return a .. 2 .. b .. ''", "12-0.5"},
        {"a number joined to an empty string becomes a string", "local a = 1e100 return (a .. '') == a", "false"},
        {"a number joined to an empty string keeps its text", "local a = 1e100 return a .. ''", "1e+100"},
        {"syntax error status and message", "x = = 1", "error 3: run:1: unexpected symbol near `='"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.text), c.result) << c.name;
}

TEST_F(ParseRun, Utf16ChunkRuns)
{
    // lua_load finds the byte order mark itself and switches to 16-bit units; no flag is passed.
    // The sum binds tighter than the concatenation, so 'a' is joined with 3.
    EXPECT_EQ(run("\xFF\xFE" + utf16le(u"local s = 'a' return s .. 1 + 2")), "a3");
    EXPECT_EQ(run("\xFF\xFE" + utf16le(u"return x +")), "error 3: run:1: unexpected symbol near `<eof>'");
}

TEST_F(ParseRun, DumpedCodePassesTheVerifier)
{
    // Binary chunks are checked when loaded: the code generator's output must
    // meet every rule of the verifier (register room, jump targets, open calls).
    const std::string chunks[] = {
        "local t = {} for k, v in next, t do t[k] = v end",
        "for a, b, c, d, e in f do end",
        "local function f(...) return arg, f(unpack(arg)) end return {f()}, f(1, 2)",
        "local x = 0 while x < 10 and (x ~= 5 or y) do x = x + 1 if x == 3 then continue end end",
        "repeat local a = 1 g = function() return a end if a then break end until not a",
        "for i = 1, 3 do for j = 1, 3 do if j == 2 then continue 2 end if i == j then break 2 end end end",
        "local a, b, c = (x and y or z) == 1, not (p < q), -r .. s .. t",
        "local t = {&8 &8, 1, 2, 3, a = L\"w\", [1 + 2] = 4, f()}",
        "local o = {} function o:m(a) return self, a end return o:m(1):m(2)",
        "t[nil == x] = y ~= nil",
    };
    for (const std::string& chunk : chunks) {
        StringSource source{chunk, 4096};
        // Loading compiles without running, so the chunks may use globals such as f and p that do
        // not exist.
        ASSERT_EQ(lua_load(L, &StringSource::read, &source, "=chunk"), 0) << chunk;
        std::string binary;
        // lua_dump writes the function on top of the stack, so nothing may be pushed between the
        // load and this call.
        ASSERT_TRUE(lua_dump(
            L,
            [](lua_State*, const void* p, size_t size, void* ud) {
                // Appended by length, because a dump contains zero bytes that would cut a C string
                // short.
                static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
                return 0;
            },
            &binary));
        StringSource reload{binary, 4096};
        // The dump starts with the escape byte, so the same loader takes it as binary and checks
        // the code. If that fails, the message on top of the stack says which rule was broken.
        EXPECT_EQ(lua_load(L, &StringSource::read, &reload, "=binary"), 0) << chunk << ": " << lua_tostring(L, -1);
        // Drops the compiled function and its reloaded copy before the next chunk.
        lua_settop(L, 0);
    }
}
