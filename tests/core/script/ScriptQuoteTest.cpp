/*
 * Checks that a quoted text, put into Lua source and run, gives back the same bytes with either
 * quote character. Several of the texts would close the string and set x if they were not escaped,
 * so x is looked at last.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/script/ScriptQuote.h"
#include "lua/lua.h"
#include "tests/core/support/ScriptFixture.h"

namespace {

using ScriptQuote = ScriptFixture;

TEST_F(ScriptQuote, QuotedTextReadsBackAsItWasAndRunsNothing)
{
    // A long text of every byte but NUL, as a name read from a damaged store.
    std::string everyByte(100000, ' ');
    // Runs through 1 to 255 and starts over, so the byte 0 does not occur.
    for (size_t i = 0; i < everyByte.size(); ++i)
        everyByte[i] = char(1 + i % 255);
    // A digit after a control character matters because Lua reads up to three decimal digits in an
    // escape: a tab written as \9 before "0" would read as \90.
    const std::string texts[] = {everyByte,
                                 "plain",
                                 "a ]] b [[",
                                 "say \"hi\"; x = 1 --",
                                 "it's'; x = 1 --",
                                 "back\\slash",
                                 "tab\t0",
                                 "line\nend\r",
                                 "\x7f"
                                 "1",
                                 "caf\xC3\xA9"};
    for (const char quote : {'"', '\''}) {
        for (const std::string& text : texts) {
            const TString quoted = QuoteScriptString(TString(text.data(), int(text.size())), quote);
            EXPECT_EQ(quoted.CharAt(0), quote);
            Run(std::string("quoted = ") + quoted.CStr());
            Push("quoted");
            // Compares by length, so a text cut short would show.
            EXPECT_EQ(std::string(lua_tostring(L, -1), lua_strlen(L, -1)), text) << quote;
            lua_pop(L, 1);
        }
    }
    Push("x");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

}  // namespace
