// Style look-ups through the default style chain.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/windows/WindowStyle.h"
#include "lua/lua.h"
#include "tests/core/support/ScriptFixture.h"

namespace {

// Style pushes the table, wraps it in a handle and builds the style over that handle. The two
// members own both, so the returned reference is good only until the next call of Style, which
// replaces them.
class WindowStyles : public ScriptFixture {
protected:
    // The style of the table expression; every look-up must leave the stack
    // as it found it.
    TWindowStyle& Style(const std::string& table)
    {
        Push(table);
        mTable = std::make_unique<TLuaTable>(L);
        mStyle = std::make_unique<TWindowStyle>(mTable.get());
        return *mStyle;
    }

    // Runs while the handles still live. An empty stack proves that building the handle took the
    // pushed table and that no look-up left a value behind.
    void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

private:
    // Declared before mStyle so that it is destroyed after it: the style holds a bare pointer to
    // this table.
    std::unique_ptr<TLuaTable> mTable;
    std::unique_ptr<TWindowStyle> mStyle;
};

TEST_F(WindowStyles, MissingKeysComeFromTheDefaultStyleAndItsParents)
{
    Run("gCurrentDefaultStyle = { font = 'a', parent = { size = 12, parent = { x = 99 } } }");
    TWindowStyle& style = Style("{ x = 10, parent = { y = 5 } }");
    EXPECT_EQ(style.GetString("font", "none"), "a");
    EXPECT_EQ(style.GetInt("size", 0), 12);
    // The key is also in the outermost default parent, as 99. The style's own table is asked
    // first, so 10 wins.
    EXPECT_EQ(style.GetInt("x", 0), 10);
    // The style's own parent is not followed.
    EXPECT_EQ(style.GetInt("y", -1), -1);
}

TEST_F(WindowStyles, TheChainEndsAtAParentThatIsNotATable)
{
    // The parent is the string 'p', which happens to name a global table with a size. It is not
    // resolved by name, so the fallback 7 comes back instead of 12.
    Run("p = { size = 12 }; gCurrentDefaultStyle = { parent = 'p' }");
    EXPECT_EQ(Style("{}").GetInt("size", 7), 7);
    Run("gCurrentDefaultStyle = nil");
    EXPECT_EQ(Style("{}").GetString("font", "none"), "none");
}

TEST_F(WindowStyles, AParentCycleEndsWithTheKeyMissing)
{
    Run("a = { font = 'a' }; b = { parent = a, size = 3 }; a.parent = b; gCurrentDefaultStyle = a");
    TWindowStyle& style = Style("{}");
    EXPECT_EQ(style.GetString("missing", "none"), "none");
    // A key one step into the cycle is still found, in b.
    EXPECT_EQ(style.GetInt("size", 0), 3);
    // Here the new table's parent is a, and a.parent is turned from b to the new table, so the
    // cycle runs through a fresh starting table.
    Run("gCurrentDefaultStyle = { parent = gCurrentDefaultStyle }; gCurrentDefaultStyle.parent.parent = "
        "gCurrentDefaultStyle");
    EXPECT_EQ(Style("{}").GetNumber("missing", 1.5), 1.5);
}

TEST_F(WindowStyles, ValuesConvertAsTheGettersSay)
{
    TWindowStyle& style = Style("{ a = 2.9, b = -2.9, c = '12', zero = 0, yes = true, nan = 0/0, s = 'true', t = {} }");
    // Conversion cuts towards zero: 2.9 gives 2, and -2.9 gives -2 where rounding down would give
    // -3.
    EXPECT_EQ(style.GetInt("a", 0), 2);
    EXPECT_EQ(style.GetInt("b", 0), -2);
    EXPECT_EQ(style.GetInt("c", 0), 12);
    EXPECT_EQ(style.GetString("a", ""), "2.9");
    // In the checks of present keys the fallback is the opposite of the expected answer, so
    // falling back cannot pass for reading the value.
    EXPECT_FALSE(style.GetBool("zero", true));
    EXPECT_TRUE(style.GetBool("yes", false));
    EXPECT_TRUE(style.GetBool("nan", false));
    EXPECT_TRUE(style.GetBool("missing", true));
    EXPECT_TRUE(log.Messages().empty());
    // A string reads as false whatever it says, and the fallback is not used. Only this and the
    // table below are logged; type 5 is Lua's number for a table.
    EXPECT_FALSE(style.GetBool("s", true));
    EXPECT_FALSE(style.GetBool("t", true));
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"PopBool used on lua string true",
                                        "PopBool used on a type that isn't a number, a boolean, or nil. (type: 5)"}));
}

TEST_F(WindowStyles, TablesAndFunctionsComeAsNewHandles)
{
    Run("gCurrentDefaultStyle = { command = function() picked = 'default' end }");
    TWindowStyle& style = Style("{ font = { name = 'f' } }");
    // GetTable and GetFunction hand over a new object that the caller must delete, or null when
    // the key is missing.
    std::unique_ptr<TLuaTable> font(style.GetTable("font"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetString("name", ""), "f");
    EXPECT_EQ(style.GetTable("missing"), nullptr);
    std::unique_ptr<TLuaFunction> command(style.GetFunction("command"));
    ASSERT_NE(command, nullptr);
    command->CallFunction();
    Push("picked");
    EXPECT_STREQ(lua_tostring(L, -1), "default");
    lua_pop(L, 1);
    EXPECT_EQ(style.GetFunction("missing"), nullptr);
}

TEST_F(WindowStyles, AListOfStringsReadsInOrderAndIsEmptyWhenMissingOrNoTable)
{
    Run("gCurrentDefaultStyle = { inherited = { 'x' } }");
    TWindowStyle& style = Style("{ items = { 'a', 'b', 3 }, word = 'w' }");
    // Numbers in the list come as text, so 3 reads as "3".
    EXPECT_EQ(style.GetStrings("items"), (std::vector<TString>{"a", "b", "3"}));
    EXPECT_EQ(style.GetStrings("inherited"), (std::vector<TString>{"x"}));
    EXPECT_TRUE(style.GetStrings("missing").empty());
    EXPECT_TRUE(style.GetStrings("word").empty());
}

}  // namespace
