// print writes through the installed writer: tabs, a newline, wide strings
// as UTF-8.
#include <string>

#include <gtest/gtest.h>

#include "tests/lua/support/LibState.h"

namespace {

// Collects in out_ whatever print sends to its writer and compares it byte for byte. SetUp passes
// the writer the address of out_, and TearDown removes it before the fixture, and out_ with it, is
// destroyed.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        luaL_setprintwriter(
            [](void* ud, const char* text, size_t len) { static_cast<std::string*>(ud)->append(text, len); }, &out_);
    }
    void TearDown() override { luaL_setprintwriter(nullptr, nullptr); }

    LibState state_;
    std::string out_;
};

TEST_F(PrintTest, SeparatesWithTabsAndEndsTheLine)
{
    EXPECT_EQ(state_.run("print(1, 'a', nil, false) print()"), "");
    EXPECT_EQ(out_, "1\ta\tnil\tfalse\n\n");
}

TEST_F(PrintTest, WritesWideStringsAsUtf8)
{
    EXPECT_EQ(state_.run("print(L\"caf\\xe9 \\x263a\", L\"\\xd83d\\xde00\", L\"\\xd800x\")"), "");
    // The surrogate pair D83D DE00 joins into one four-byte character, while the lone D800 becomes
    // U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(out_, "caf\xc3\xa9 \xe2\x98\xba\t\xf0\x9f\x98\x80\t\xef\xbf\xbdx\n");
}

TEST_F(PrintTest, UsesTheConvertersOfTheGlobals)
{
    EXPECT_EQ(state_.run("tostring = function() return 'T' end print(1, L\"w\", {})"), "");
    // Wide strings go through towstring, so the replaced tostring does not touch them.
    EXPECT_EQ(out_, "T\tw\tT\n");
    EXPECT_EQ(state_.run("towstring = function() return {} end print(L\"w\")"),
              "test:1: `tostring' must return a string to `print'");
}

TEST_F(PrintTest, WritesEachPieceAsSoonAsItIsConverted)
{
    EXPECT_EQ(state_.run("local nested = setmetatable({}, {__tostring = function()\n"
                         "  print('inner') return 'x' end})\n"
                         "print(1, nested)"),
              "");
    // "1" is out before the second argument is converted, so the inner line lands between them;
    // the tab follows the conversion.
    EXPECT_EQ(out_, "1inner\n\tx\n");
    out_.clear();
    EXPECT_EQ(state_.run("print('kept', setmetatable({}, {__tostring = function() error('no', 0) end}))"), "no");
    EXPECT_EQ(out_, "kept");
}

}  // namespace
