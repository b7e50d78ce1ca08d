// Members offered to scripts through their owner, and native failures as
// script errors.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/OwnedScriptFunctions.h"
#include "core/script/ScriptError.h"
#include "lua/lua.h"
#include "tests/core/support/ScriptFixture.h"

namespace {

// Its members cover the signatures bound below: text and number arguments, results of several
// types, no result, and a raw Lua function.
class Door {
public:
    bool Open(const TString& how)
    {
        opened = how;
        return true;
    }
    int32_t Count(int32_t step) { return step * 2; }
    TString Name() { return "front"; }
    void Knock() { ++knocks; }
    int Raw(lua_State*) { return 0; }

    TString opened;
    int knocks = 0;
    // Ends with the door, which is what turns later script calls into calls without an owner.
    TOwnedScriptFunctions functions;
};

using ScriptBinding = ScriptFixture;

// The script's view of a value: its type and text.
std::string Shown(lua_State* L)
{
    // The type is read before the text because lua_tostring turns a number on the stack into a
    // string in place. For nil it gives null, so the type stands alone.
    const std::string type = lua_typename(L, lua_type(L, -1));
    const char* text = lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : lua_tostring(L, -1);
    const std::string shown = type + (text ? std::string(" ") + text : std::string());
    lua_pop(L, 1);
    return shown;
}

TEST_F(ScriptBinding, MembersAnswerWhileTheirOwnerLivesAndGiveEmptyValuesAfterwards)
{
    auto door = std::make_unique<Door>();
    door->functions.Bind<&Door::Open>(L, "Open", door.get());
    door->functions.Bind<&Door::Count>(L, "Count", door.get());
    door->functions.Bind<&Door::Name>(L, "Name", door.get());
    door->functions.Bind<&Door::Knock>(L, "Knock", door.get());
    door->functions.Bind<&Door::Raw>(L, "Raw", door.get());
    const struct {
        const char* call;
        const char* whileAlive;
        const char* afterwards;
    } cases[] = {
        {"Open( 'slowly' )", "boolean true", "boolean false"},
        {"Count( 21 )", "number 42", "number 0"},
        {"Name()", "string front", "string "},
        {"Knock()", "nil", "nil"},
        {"Raw()", "nil", "nil"},
    };
    for (const auto& c : cases) {
        // Push runs the call and leaves its result on the stack, where Shown takes it off again.
        Push(c.call);
        EXPECT_EQ(Shown(L), c.whileAlive) << c.call;
    }
    EXPECT_EQ(door->opened, "slowly");
    EXPECT_EQ(door->knocks, 1);

    // The script functions stay registered after this. Calling them now gives the empty value of
    // each result type: false, 0, an empty text or nil.
    door.reset();
    for (const auto& c : cases) {
        Push(c.call);
        EXPECT_EQ(Shown(L), c.afterwards) << c.call;
    }
    // One message for each of the five calls in the second loop; the calls made while the door
    // lived logged none.
    EXPECT_EQ(log.MessagesWith("called after the object it belongs to was destroyed").size(), 5u);
    EXPECT_EQ(log.MessagesWith("Count: called after").size(), 1u);
}

// Counts its instances, to show that a native function's objects go when
// it raises a script error.
struct Counted {
    Counted() { ++alive; }
    ~Counted() { --alive; }
    static int alive;
};
int Counted::alive = 0;

int FailingDoor(lua_State* L)
{
    // Alive while the error is raised, so the count of 0 at the end shows that its destructor
    // still ran.
    const Counted held;
    return RaiseScriptError(L, "no door named %s (%d)", lua_tostring(L, 1), 3);
}

TEST_F(ScriptBinding, ANativeFailureIsAScriptErrorAtTheCallingLine)
{
    lua_register(L, "FailingDoor", FailingDoor);
    // The call stands on the second line of the chunk, which gives "test:2:" in the message. pcall
    // returns false and the message instead of letting the error out.
    Run("ok, message = pcall( function()\n return FailingDoor( 'cellar' )\n end )");
    Push("message");
    EXPECT_EQ(Shown(L), "string test:2: no door named cellar (3)");
    Push("ok");
    EXPECT_EQ(Shown(L), "boolean false");
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
