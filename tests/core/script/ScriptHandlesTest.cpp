// Native handles on script values.

#include <memory>

#include <gtest/gtest.h>

#include "core/script/LuaObjectWrapper.h"
#include "core/script/LuaTable.h"
#include "lua/lua.h"
#include "tests/core/support/ScriptFixture.h"

namespace {

class ScriptHandles : public ScriptFixture {
protected:
    // A userdata whose collection the test sees.
    void PushCollectable()
    {
        *static_cast<int**>(lua_newuserdata(L, sizeof(int*))) = &collected;
        // The metatable's __gc gets the userdata as its argument and follows the stored pointer to
        // count the collection.
        lua_newtable(L);
        lua_pushstring(L, "__gc");
        lua_pushcclosure(
            L,
            [](lua_State* state) {
                ++**static_cast<int**>(lua_touserdata(state, 1));
                return 0;
            },
            0);
        lua_rawset(L, -3);
        // Takes the metatable off the stack and leaves the userdata on top, ready for a handle to
        // take.
        lua_setmetatable(L, -2);
    }

    int collected = 0;
};

TEST_F(ScriptHandles, TableGettersTakeOnlyNilForAbsent)
{
    Push("{ s = 'text', half = 12.5, num = 7, f = false, t = {}, [1] = 'first', [2] = '2' }");
    // The handle takes the value off the stack, so top is the level without the table, and the
    // getters must leave it there.
    TLuaTable table(L);
    const int top = lua_gettop(L);
    EXPECT_EQ(table.GetString("s", "default"), "text");
    EXPECT_EQ(table.GetString("num", "default"), "7");
    // False is a value that is present, so the default does not apply; having no text, it reads as
    // empty. In the same way 'text' read as a number gives 0, not the default 5.
    EXPECT_EQ(table.GetString("f", "default"), "");
    EXPECT_EQ(table.GetString("t", "default"), "");
    EXPECT_EQ(table.GetString("missing", "default"), "default");
    EXPECT_EQ(table.GetNumber("half", 0), 12.5);
    EXPECT_EQ(table.GetNumber("f", 5), 0);
    EXPECT_EQ(table.GetNumber("s", 5), 0);
    EXPECT_EQ(table.GetNumber("missing", 5), 5);
    EXPECT_EQ(table.GetStringAt(1, "default"), "first");
    // The text '2' is converted to a number.
    EXPECT_EQ(table.GetNumberAt(2, 0), 2);
    EXPECT_EQ(table.GetStringAt(3, "default"), "default");
    EXPECT_EQ(table.GetTableAt(1), nullptr);
    EXPECT_EQ(table.GetTable("s"), nullptr);
    EXPECT_EQ(table.GetTable("missing"), nullptr);
    // The getter hands over a new handle, which the caller has to delete.
    std::unique_ptr<TLuaTable> inner(table.GetTable("t"));
    EXPECT_TRUE(inner && inner->IsTable());
    // The count covers entries 1 and 2, not the five named keys.
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(lua_gettop(L), top);

    // A value that is found is left on the stack for the caller to pop; for a missing one nothing
    // is pushed.
    ASSERT_TRUE(table.Get("s"));
    EXPECT_EQ(lua_gettop(L), top + 1);
    lua_pop(L, 1);
    EXPECT_FALSE(table.Get("missing"));
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptHandles, ColoursTakeTheDefaultForWhatIsMissing)
{
    Push("{ {0.5, 0.25}, 'not a table' }");
    TLuaTable table(L);
    const TVec4 fallback(1, 2, 3, 4);
    // The inner table has two numbers, so x and y come from it and z and w keep the 3 and 4 of the
    // fallback. An entry that is no table gives the whole fallback.
    const TVec4 partial = table.GetColorAt(1, fallback);
    EXPECT_EQ(partial.x, 0.5f);
    EXPECT_EQ(partial.y, 0.25f);
    EXPECT_EQ(partial.z, 3);
    EXPECT_EQ(partial.w, 4);
    const TVec4 whole = table.GetColorAt(2, fallback);
    EXPECT_EQ(whole.x, 1);
    EXPECT_EQ(whole.w, 4);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptHandles, AHandleOnAnotherValueAnswersAsAnEmptyTable)
{
    // A handle on a number can be made and takes it off the stack as well; its getters then act as
    // if no key were there.
    lua_pushnumber(L, 3);
    TLuaTable notATable(L);
    EXPECT_EQ(notATable.GetString("x", "default"), "default");
    EXPECT_EQ(notATable.GetCount(), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptHandles, AHandleTellsTablesAndFunctions)
{
    const struct {
        const char* value;
        bool table;
        bool function;
    } cases[] = {{"{}", true, false}, {"print", false, true}, {"'text'", false, false}, {"nil", false, false}};
    for (const auto& c : cases) {
        Push(c.value);
        const TLuaObjectWrapper handle(L);
        EXPECT_EQ(handle.IsTable(), c.table) << c.value;
        EXPECT_EQ(handle.IsFunction(), c.function) << c.value;
    }
    Run("answer = 42");
    std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(L));
    EXPECT_EQ(globals->GetNumber("answer", 0), 42);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptHandles, AValueLivesWhileAnyHandleOnItLives)
{
    PushCollectable();
    auto first = std::make_unique<TLuaObjectWrapper>(L);
    EXPECT_EQ(lua_gettop(L), 0);
    Collect();
    EXPECT_EQ(collected, 0);
    // Puts the same value back on the stack so that a second handle can take hold of it. Releasing
    // the first handle must then not free it.
    first->PushSelf();
    auto second = std::make_unique<TLuaObjectWrapper>(L);
    first.reset();
    Collect();
    EXPECT_EQ(collected, 0);
    EXPECT_NE(second->GetRegisteredUserData(), nullptr);
    second.reset();
    Collect();
    // Exactly 1: the value goes once the last handle is gone, and its finaliser runs a single
    // time.
    EXPECT_EQ(collected, 1);
}

TEST_F(ScriptHandles, CallingAFunctionLeavesTheStackAsItWas)
{
    Run("calls = 0; alerts = 0; function _ALERT(m) alerts = alerts + 1 end");
    // A marker below everything else: it must still be the one value left after the three calls,
    // so the returned 'result' has been dropped.
    lua_pushnumber(L, 42);
    Push("function() calls = calls + 1; return 'result' end");
    TLuaObjectWrapper counting(L);
    Push("function() error('broken') end");
    TLuaObjectWrapper failing(L);
    Push("{}");
    TLuaObjectWrapper table(L);
    counting.CallFunction();
    failing.CallFunction();
    table.CallFunction();
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_tonumber(L, 1), 42);
    // One good call and one alert give 1 * 10 + 1 = 11. The call on the table adds to neither
    // count, or the sum would differ.
    Push("calls * 10 + alerts");
    EXPECT_EQ(lua_tonumber(L, -1), 11);
}

}  // namespace
