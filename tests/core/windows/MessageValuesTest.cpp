// Messages as script values.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/LuaMessageWrapper.h"
#include "lua/lua.h"
#include "tests/core/support/ScriptFixture.h"

namespace {

class MessageValues : public ScriptFixture {
protected:
    // The metatable has to be in the Lua state before a test pushes its first message.
    void SetUp() override { TLuaMessageWrapper::InstallMetatable(L); }
};

// Counts the messages alive.
class CountedMessage : public TMessage {
public:
    // The counter's address doubles as the message's data, which gives the tests a known pointer
    // to compare. The counter must outlive the message, since the destructor writes to it.
    CountedMessage(int32_t type, const char* name, int& alive) : TMessage(type, name, &alive), mAlive(alive)
    {
        ++mAlive;
    }
    ~CountedMessage() override { --mAlive; }

private:
    int& mAlive;
};

TEST_F(MessageValues, ScriptsReadAMessagesTypeAndNameAndTheCollectorDeletesIt)
{
    int alive = 0;
    lua_pushstring(L, "m");
    TLuaMessageWrapper::PushObject(L, new CountedMessage(kButtonPress, "ok", alive));
    lua_settable(L, LUA_GLOBALSINDEX);
    // The data reads as nil in the script although the message carries a pointer.
    Push("tostring(m.type) .. ' ' .. m.name .. ' ' .. tostring(m.data)");
    EXPECT_STREQ(lua_tostring(L, -1), "3 ok nil");
    lua_pop(L, 1);
    // Reading the fields leaves the message alive; it goes only once the global is cleared and the
    // collector has run.
    EXPECT_EQ(alive, 1);
    Run("m = nil");
    Collect();
    EXPECT_EQ(alive, 0);
}

TEST_F(MessageValues, AWrappedScriptMessageComesBackAsTheSameValue)
{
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

    // The raw comparison ignores metamethods, so it passes only for the very same userdata, not
    // for a second one around the same message.
    wrapper->GetScriptValue().PushSelf();
    Push("m");
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    // Values left on the stack would keep the message alive and hide whether the wrapper does.
    lua_settop(L, 0);

    Run("m = nil");
    Collect();
    // With the global gone, the wrapper's own reference still holds the message; destroying the
    // wrapper lets the next collection delete it.
    EXPECT_EQ(alive, 1);
    wrapper.reset();
    Collect();
    EXPECT_EQ(alive, 0);
}

TEST_F(MessageValues, OnlyMessageValuesAreReadAsMessages)
{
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
    // The userdata has the size of a pointer but no metatable, so size and content alone do not
    // make it a message.
    EXPECT_EQ(TLuaMessageWrapper::ToMessage(L, -1), nullptr);
    lua_pop(L, 1);
}

}  // namespace
