// Syntax errors and compiler limits: exact messages, and no crash on
// deeply nested or oversized source.
#include <gtest/gtest.h>

#include "tests/lua/ParseTestSupport.h"

using namespace parse_test;

namespace {

// A count of zero or less gives an empty string.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; i++)
        out += s;
    return out;
}

// The separator goes between items only: prefix "a", count 3 and a comma give a0,a1,a2, and an
// empty prefix gives plain numbers. No two items are alike, so each one makes a name or constant
// of its own.
std::string numbered(const std::string& prefix, int n, const std::string& separator)
{
    std::string out;
    for (int i = 0; i < n; i++)
        out += (i ? separator : "") + prefix + std::to_string(i);
    return out;
}

}  // namespace

TEST(ParseSyntaxErrors, Messages)
{
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"x = = 1", "test:1: unexpected symbol near `='"},
        {"if x then", "test:1: `end' expected near `<eof>'"},
        {"if x then\n\nfoo()", "test:3: `end' expected (to close `if' at line 1) near `<eof>'"},
        {"local 1", "test:1: <name> expected near `1'"},
        {"function f(a, 1) end", "test:1: <name> or `...' expected near `1'"},
        {"x.y:z", "test:1: function arguments expected near `<eof>'"},
        {"f\n(g)", "test:2: ambiguous syntax (function call x new statement) near `('"},
        {"for x do end", "test:1: `=' or `in' expected near `do'"},
        {"(a) = 1", "test:1: syntax error near `='"},
        {"return 1 x = 2", "test:1: <eof> expected near `x'"},
        {"x = {1, 2", "test:1: `}' expected near `<eof>'"},
        {"x = ...", "test:1: unexpected symbol near `...'"},
        {"x = 'a' 'b'", "test:1: unexpected symbol near `'b''"},
        // a wide literal is no call argument
        {"f L\"x\"", "test:1: function arguments expected near `L\"x\"'"},
        // `continue' is a reserved word
        {"local continue = 1", "test:1: <name> expected near `continue'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compileError(c.text), c.message) << c.text;
}

TEST(ParseSyntaxErrors, Limits)
{
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"local " + numbered("a", 201, ","), "test:1: too many local variables (limit=200) near `<eof>'"},
        {numbered("local a", 33, " = 1\n") + " = 1\nreturn function() return " + numbered("a", 33, ",") + " end",
         "test:34: too many upvalues (limit=32) near `end'"},
        {"function f(" + numbered("p", 101, ",") + ") end", "test:1: too many parameters (limit=100) near `)'"},
        {"f(" + repeat("1,", 260) + "1)", "test:1: function or expression too complex near `1'"},
        {"while " + numbered("a", 60, " and ") + " do end", "test:1: `while' condition too complex near `do'"},
        {"x = {" + numbered("", 270000, ",") + "}", "test:1: constant table overflow near `262143'"},
        {"while x do\n" + repeat("a = 1\n", 70000) + "end", "test:70002: control structure too long near `end'"},
    };
    // Only the start of the source is printed, as the constant table row alone is over a million
    // characters long.
    for (const auto& c : cases)
        EXPECT_EQ(compileError(c.text), c.message) << c.text.substr(0, 60);
    // local variables may come up to the limit
    EXPECT_EQ(compileError("local " + numbered("a", 200, ",")), "");
    // One upvalue fewer than in the failing row, a0 to a31, still compiles.
    EXPECT_EQ(compileError(numbered("local a", 32, " = 1\n") + " = 1\nreturn function() return " +
                           numbered("a", 32, ",") + " end"),
              "");
}

TEST(ParseSyntaxErrors, DeepNestingFailsCleanly)
{
    const std::string levels = "too many syntax levels";
    // The operator `^' is right-associative, so in the last row each one opens a further level.
    // The `while' row has no `end' at all: the level limit must stop the parser before the end of
    // the text does.
    const std::string cases[] = {
        "x = " + repeat("(", 100000) + "1" + repeat(")", 100000),
        "x = " + repeat("{", 100000) + repeat("}", 100000),
        "x = " + repeat("not ", 100000) + "1",
        repeat("function f() ", 10000) + repeat("end ", 10000),
        repeat("do ", 100000) + repeat("end ", 100000),
        repeat("while 1 do ", 100000),
        "x = " + numbered("a", 100000, " ^ "),
    };
    for (const auto& text : cases) {
        // Source that compiles gives an empty message, so it fails this check too.
        EXPECT_NE(compileError(text).find(levels), std::string::npos) << text.substr(0, 40);
    }
    // Long flat sequences are no nesting.
    EXPECT_EQ(compileError("x = " + numbered("a", 100000, " + ")), "");
    // A field or call suffix applies to the value of all that stands before it, so a chain holds
    // no inner expression to descend into.
    EXPECT_EQ(compileError("x = " + repeat("a.", 100000) + "b"), "");
    EXPECT_EQ(compileError("f" + repeat("()", 100000)), "");
    // So many assignment targets exhaust the registers, not the native stack.
    EXPECT_EQ(compileError(repeat("a, ", 100000) + "a = 1"), "test:1: function or expression too complex near `<eof>'");
}
