// Native handles on script values, and messages as script values.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/LuaObjectWrapper.h"
#include "core/script/LuaTable.h"
#include "core/windows/LuaMessageWrapper.h"
#include "lua/lua.h"
#include "tests/core/windows/support/ScriptFixture.h"

namespace {

// Checks C++ handles on Lua values and the wrapping of native messages as script values. A test
// puts a value on the Lua stack, and constructing a handle takes it off again, so many checks
// compare the stack height before and after. Lifetime tests drop references one at a time, force a
// collection and read a counter that a finaliser or destructor changes.
class ScriptHandles : public ScriptFixture {
protected:
    // A userdata whose collection the test sees.
    void PushCollectable()
    {
        *static_cast<int**>(lua_newuserdata(L, sizeof(int*))) = &collected;
        // The userdata holds only the address of the counter, and this table becomes its
        // metatable, so collecting the userdata adds one to the counter.
        lua_newtable(L);
        lua_pushstring(L, "__gc");
        lua_pushcclosure(L, [](lua_State* state) {
            ++**static_cast<int**>(lua_touserdata(state, 1));
            return 0;
        }, 0);
        lua_rawset(L, -3);
        // Takes the metatable off the stack and leaves the userdata on top for the caller to wrap.
        lua_setmetatable(L, -2);
    }

    int collected = 0;
};

// Counts the messages alive.
class CountedMessage : public TMessage {
public:
    // The counter's address also goes to the base as the message's data, which gives tests a known
    // pointer to compare with GetData.
    CountedMessage(int32_t type, const char* name, int& alive) : TMessage(type, name, &alive), mAlive(alive)
    {
        ++mAlive;
    }
    ~CountedMessage() override { --mAlive; }

private:
    int& mAlive;
};

// Only nil counts as absent. A value of the wrong type gives an empty string or 0 instead of the
// default, while numbers and numeric strings convert: 7 reads as "7" and '2' as 2.
TEST_F(ScriptHandles, TableGettersTakeOnlyNilForAbsent)
{
    Push("{ s = 'text', half = 12.5, num = 7, f = false, t = {}, [1] = 'first', [2] = '2' }");
    TLuaTable table(L);
    const int top = lua_gettop(L);
    EXPECT_EQ(table.GetString("s", "default"), "text");
    EXPECT_EQ(table.GetString("num", "default"), "7");
    EXPECT_EQ(table.GetString("f", "default"), "");
    EXPECT_EQ(table.GetString("t", "default"), "");
    EXPECT_EQ(table.GetString("missing", "default"), "default");
    EXPECT_EQ(table.GetNumber("half", 0), 12.5);
    EXPECT_EQ(table.GetNumber("f", 5), 0);
    EXPECT_EQ(table.GetNumber("s", 5), 0);
    EXPECT_EQ(table.GetNumber("missing", 5), 5);
    EXPECT_EQ(table.GetStringAt(1, "default"), "first");
    EXPECT_EQ(table.GetNumberAt(2, 0), 2);
    EXPECT_EQ(table.GetStringAt(3, "default"), "default");
    EXPECT_EQ(table.GetTableAt(1), nullptr);
    // Only the entries at 1 and 2 count; the named keys do not.
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(lua_gettop(L), top);

    // Get leaves the value on the stack only when it finds one, so the caller pops after true and
    // must not pop after false.
    ASSERT_TRUE(table.Get("s"));
    EXPECT_EQ(lua_gettop(L), top + 1);
    lua_pop(L, 1);
    EXPECT_FALSE(table.Get("missing"));
    EXPECT_EQ(lua_gettop(L), top);
}

// The default applies to each component: {0.5, 0.25} supplies x and y, and z and w stay 3 and 4.
// An entry that is not a table gives the whole default.
TEST_F(ScriptHandles, ColoursTakeTheDefaultForWhatIsMissing)
{
    Push("{ {0.5, 0.25}, 'not a table' }");
    TLuaTable table(L);
    const TVec4 fallback(1, 2, 3, 4);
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
    lua_pushnumber(L, 3);
    TLuaTable notATable(L);
    EXPECT_EQ(notATable.GetString("x", "default"), "default");
    EXPECT_EQ(notATable.GetCount(), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptHandles, AValueLivesWhileAnyHandleOnItLives)
{
    PushCollectable();
    // The handle now holds the only reference to the userdata, so surviving the next collection is
    // its doing.
    auto first = std::make_unique<TLuaObjectWrapper>(L);
    EXPECT_EQ(lua_gettop(L), 0);
    Collect();
    EXPECT_EQ(collected, 0);
    // Puts the same value back on the stack for a second handle, made while the first still lives.
    first->PushSelf();
    auto second = std::make_unique<TLuaObjectWrapper>(L);
    first.reset();
    Collect();
    EXPECT_EQ(collected, 0);
    EXPECT_NE(second->GetRegisteredUserData(), nullptr);
    second.reset();
    Collect();
    EXPECT_EQ(collected, 1);
}

TEST_F(ScriptHandles, CallingAFunctionLeavesTheStackAsItWas)
{
    Run("calls = 0; alerts = 0; function _ALERT(m) alerts = alerts + 1 end");
    // A marker below everything else: a call that popped too much would remove it, and one that
    // left something behind would raise the height above 1.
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
    Push("calls * 10 + alerts");
    // One call and one alert give 1 * 10 + 1 = 11, so the failing function and the table that
    // cannot be called raise one alert between them.
    EXPECT_EQ(lua_tonumber(L, -1), 11);
}

TEST_F(ScriptHandles, ScriptsReadAMessagesTypeAndNameAndTheCollectorDeletesIt)
{
    TLuaMessageWrapper::InstallMetatable(L);
    int alive = 0;
    lua_pushstring(L, "m");
    TLuaMessageWrapper::PushObject(L, new CountedMessage(kButtonPress, "ok", alive));
    // Takes the name pushed above and the message off the stack and stores them as the global m,
    // the only reference to the message.
    lua_settable(L, LUA_GLOBALSINDEX);
    Push("tostring(m.type) .. ' ' .. m.name .. ' ' .. tostring(m.data)");
    // The type reads as the number 3. The data reads as nil although the message carries a
    // pointer, so scripts do not see it.
    EXPECT_STREQ(lua_tostring(L, -1), "3 ok nil");
    lua_pop(L, 1);
    EXPECT_EQ(alive, 1);
    Run("m = nil");
    Collect();
    EXPECT_EQ(alive, 0);
}

TEST_F(ScriptHandles, AWrappedScriptMessageComesBackAsTheSameValue)
{
    TLuaMessageWrapper::InstallMetatable(L);
    int alive = 0;
    auto* message = new CountedMessage(kUserMessageBase + 1, "custom", alive);
    lua_pushstring(L, "m");
    TLuaMessageWrapper::PushObject(L, message);
    lua_settable(L, LUA_GLOBALSINDEX);
    Push("m");
    auto wrapper = std::make_unique<TLuaMessageWrapper>(L);
    EXPECT_EQ(wrapper->GetType(), kUserMessageBase + 1);
    EXPECT_EQ(wrapper->GetName(), "custom");
    EXPECT_EQ(wrapper->GetData(), &alive);
    EXPECT_EQ(wrapper->GetScriptMessage(), message);
    EXPECT_TRUE(wrapper->IsKindOf(TMessage::ClassId()));
    EXPECT_FALSE(message->IsKindOf(TLuaMessageWrapper::ClassId()));
    EXPECT_STREQ(wrapper->GetClassName(), "TLuaMessageWrapper");

    wrapper->GetScriptValue().PushSelf();
    Push("m");
    // Raw equality of userdata is identity, so the wrapper gives back the very same value and not
    // a second one around the same message.
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_settop(L, 0);

    Run("m = nil");
    Collect();
    // With the global gone, the wrapper's reference alone keeps the message alive; dropping the
    // wrapper lets the next collection delete it.
    EXPECT_EQ(alive, 1);
    wrapper.reset();
    Collect();
    EXPECT_EQ(alive, 0);
}

TEST_F(ScriptHandles, OnlyMessageValuesAreReadAsMessages)
{
    TLuaMessageWrapper::InstallMetatable(L);
    int dummy = 0;
    const std::vector<std::string> others = {"nil", "{}", "'text'"};
    for (const std::string& value : others) {
        Push(value);
        TLuaMessageWrapper wrapper(L);
        EXPECT_EQ(wrapper.GetScriptMessage(), nullptr) << value;
        EXPECT_EQ(wrapper.GetType(), kGeneric) << value;
    }
    // A foreign userdata holding an address is not taken for a message.
    *static_cast<int**>(lua_newuserdata(L, sizeof(int*))) = &dummy;
    // This userdata has no metatable, so its contents alone do not make it pass for a message.
    EXPECT_EQ(TLuaMessageWrapper::ToMessage(L, -1), nullptr);
    lua_pop(L, 1);
}

}  // namespace
