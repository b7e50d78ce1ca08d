/*
 * Drives the game state through the functions registered in a Lua state and compares the results
 * with what native code reads back. The fixture makes the game state, gives it one scripted
 * handler and opens Lua with its base library. Eval runs a piece of Lua and flattens the result
 * into text, so values, types and errors can all be compared as strings. Scripts and native calls
 * share one game state, so a value set in one Eval is still there in the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/runtime/GameStateHandler.h"
#include "core/runtime/GameStateScript.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"

namespace {

class ScriptedHandler : public TGameStateHandler {
public:
    bool SetState(const char*, const char*) override { return false; }
    const char* GetState(const char* name, const char* value) override
    {
        // With an empty rewrite, or for another name, the value passes through unchanged.
        // Otherwise the pointer is into the member string and holds until rewrite is next changed.
        return rewrite.empty() || std::string(name) != rewriteName ? value : rewrite.c_str();
    }
    bool QueryRestartMode() override { return restart; }
    bool QueryJumpToMenu() override { return jump; }
    bool QueryMuteGame() override { return mute; }

    std::string rewriteName, rewrite;
    bool restart = false, jump = false, mute = false;
};

class GameStateScriptTest : public ::testing::Test {
protected:
    GameStateScriptTest()
    {
        // GetInstance gives null until creation is allowed, so this has to come first.
        TGameState::AllowCreation(true);
        state = TGameState::GetInstance();
        TGameState::AddHandler(handler);
        L = lua_open();
        luaopen_base(L);
        // Drops whatever opening the library left, so that Eval starts on an empty stack.
        lua_settop(L, 0);
        RegisterGameStateScriptFunctions(L);
    }

    ~GameStateScriptTest() override
    {
        lua_close(L);
        TGameState::DestroyInstance();
        TGameState::AllowCreation(false);
    }

    // Runs the statements, then gives the value of the expression: a string
    // as it is, other values in angle brackets, a failure as "error: ...".
    std::string Eval(const std::string& statements, const std::string& expression)
    {
        const std::string chunk = statements + "\nreturn " + expression;
        int status = luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test");
        // Asks for exactly one result, so an expression that gives no value reads as nil.
        if (status == 0)
            status = lua_pcall(L, 0, 1, 0);
        std::string result;
        if (status != 0)
            result = std::string("error: ") + lua_tostring(L, -1);
        else if (lua_type(L, -1) == LUA_TSTRING)
            result = lua_tostring(L, -1);
        else if (lua_isboolean(L, -1))
            result = lua_toboolean(L, -1) ? "<true>" : "<false>";
        else
            result = std::string("<") + lua_typename(L, lua_type(L, -1)) + ">";
        lua_settop(L, 0);
        return result;
    }

    std::string Stored(const char* name) { return state->GetState(name).CStr(); }

    TGameState* state = nullptr;
    ScriptedHandler* handler = new ScriptedHandler;  // the handler list owns it
    lua_State* L = nullptr;
};

TEST_F(GameStateScriptTest, ValuesCrossAsNarrowText)
{
    struct Case {
        const char* statements;
        const char* name;  // read back natively
        const char* stored;
    };
    // A leading ++ counts up from the stored value, an unset one counting as 0: two calls give 2,
    // and the second argument is ignored. Numbers become text, wide strings become UTF-8 (U+00E9
    // is C3 A9), and a missing value stores an empty text.
    const Case cases[] = {
        {"_SetState('level', 'three')", "level", "three"},
        {"_SetState('++count') _SetState('++count', 'ignored')", "count", "2"},
        {"_SetState('score', 12.5)", "score", "12.5"},
        {"_SetState(7, 'seven')", "7", "seven"},
        {"_SetState(L\"caf\\x00e9\", L\"\\x4e2d\")", "caf\xC3\xA9", "\xE4\xB8\xAD"},
        {"_SetState('cleared', 'x') _SetState('cleared')", "cleared", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        EXPECT_EQ(Eval(c.statements, "GetState('" + std::string(c.name) + "')"), c.stored);
        EXPECT_EQ(Stored(c.name), c.stored);
    }
    // Reads what the wide-string case of the loop stored under this name.
    EXPECT_EQ(Eval("", "GetState(L\"caf\\x00e9\")"), "\xE4\xB8\xAD");
    EXPECT_EQ(Eval("", "GetState('unset')"), "");
    // In Lua 5.0 arg.n is the number of variable arguments, so 0 means that _SetState returns no
    // value at all, not even nil.
    EXPECT_EQ(Eval("function count(...) return arg.n end", "tostring(count(_SetState('a', 'b')))"), "0");
}

TEST_F(GameStateScriptTest, AHandlerRewritesWhatScriptsReadButNotTheStoredValue)
{
    handler->rewriteName = "title";
    handler->rewrite = "hosted";
    EXPECT_EQ(Eval("_SetState('title', 'plain')", "GetState('title')"), "hosted");
    handler->rewrite.clear();
    EXPECT_EQ(Eval("", "GetState('title')"), "plain");
}

TEST_F(GameStateScriptTest, QueriesAnswerBooleans)
{
    EXPECT_EQ(Eval("", "QueryMuteGame()"), "<false>");
    EXPECT_EQ(Eval("", "QueryRestartMode()"), "<false>");
    EXPECT_EQ(Eval("", "QueryJumpToMenu()"), "<false>");

    EXPECT_EQ(Eval("_SetState('mute', '1')", "QueryMuteGame()"), "<true>");
    EXPECT_EQ(Eval("_SetState('mute', '0')", "QueryMuteGame()"), "<false>");
    // The stored "mute" is "0" here, so the answer true comes from the handler alone.
    handler->mute = handler->restart = handler->jump = true;
    EXPECT_EQ(Eval("", "QueryMuteGame()"), "<true>");
    EXPECT_EQ(Eval("", "QueryRestartMode()"), "<true>");
    EXPECT_EQ(Eval("", "QueryJumpToMenu()"), "<true>");
}

TEST_F(GameStateScriptTest, AValueThatIsNoTextIsRefused)
{
    EXPECT_EQ(Eval("_SetState('a', {})", "nil"),
              "error: test:1: bad argument #2 to `_SetState' (string expected, got table)");
    EXPECT_EQ(Eval("", "GetState(true)"),
              "error: test:2: bad argument #1 to `GetState' (string expected, got boolean)");
    EXPECT_EQ(Stored("a"), "");
}

TEST_F(GameStateScriptTest, WithoutAGameStateReadsAreEmptyAndChangesSkipped)
{
    EXPECT_EQ(Eval("_SetState('kept', 'yes')", "GetState('kept')"), "yes");
    // Deletes the handler too, so neither handler nor state may be used from here on. Creation is
    // then forbidden, or the next GetInstance would make a new game state.
    TGameState::DestroyInstance();
    TGameState::AllowCreation(false);

    EXPECT_EQ(Eval("_SetState('lost', 'yes')", "GetState('kept')"), "");
    EXPECT_EQ(Eval("", "QueryMuteGame()"), "<false>");

    TGameState::AllowCreation(true);
    state = TGameState::GetInstance();
    // The change made in between was dropped, not kept for the next instance.
    EXPECT_EQ(Stored("lost"), "");
}

}  // namespace
