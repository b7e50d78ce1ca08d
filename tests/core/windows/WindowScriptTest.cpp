/*
 * Tests the script host from its Lua side and its native side: argument conversion, window
 * constructors, the message queue, the coroutine's waits and the bound window functions. A
 * function returned by a snippet becomes the coroutine. While it waits for a message, QueueMessage
 * resumes it within the call; otherwise the message is kept for a later wait. A command is a Lua
 * function queued with or without a message, and the state of the script decides when it runs.
 * Windows made by a script go into the current window, which changes as modal windows are pushed
 * and popped.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/script/LuaFunction.h"
#include "core/windows/Message.h"
#include "core/windows/WindowScript.h"
#include "core/windows/WindowScriptBinding.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "tests/core/support/WindowScriptFixture.h"

namespace {

using WindowScript = WindowScriptFixture;

TString Echo(const TString& text, int32_t number, float real, bool flag, TMessage* message)
{
    const TString shown = message ? TString::Format("%d %s", message->GetType(), message->GetName().CStr()) : "null";
    return TString::Format("%s|%d|%g|%s|%s", text.CStr(), number, real, flag ? "true" : "false", shown.CStr());
}

// The added return leaves the function on the Lua stack, from where TLuaFunction picks it up.
TLuaFunction* Command(lua_State* L, const char* source)
{
    lua_dostring(L, (std::string("return ") + source).c_str());
    return new TLuaFunction(L);
}

TEST_F(WindowScript, ArgumentsConvertByParameterTypeWithoutScriptErrors)
{
    RegisterScriptFunction<&Echo>(script->GetState(), "Echo");
    // Wrong or missing arguments become empty values, not errors. -2.9 is cut toward zero to -2,
    // the string '3' reads as 3, 'x' as 0, and the number 0 counts as true, as it does in Lua. A
    // table gives an empty text or a null message.
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {"Echo( 'a', -2.9, 0.5, nil, nil )", "a|-2|0.5|false|null"},
        {"Echo( {}, '3', 'x', 0, CreateNamedMessage( 7, 'm' ) )", "|3|0|true|7 m"},
        {"Echo( 12 )", "12|0|0|false|null"},
        {"Echo( nil, {}, nil, false, {} )", "|0|0|false|null"},
    };
    for (const auto& c : cases) {
        Run(std::string("result = ") + c.call);
        EXPECT_EQ(Global("result"), c.expected) << c.call;
    }
}

TEST_F(WindowScript, AConstructorOnlyRecordsItsTypeUntilItsFunctionRuns)
{
    // The constructor returns a function and makes nothing yet. Calling it makes the panel, and
    // the inner window with the panel as its parent.
    Run("f = Window{ name = 'panel', w = 200, h = 100, Window{ name = 'inner', w = 10, h = 20 } }");
    EXPECT_EQ(root->FindChild("panel"), nullptr);
    EXPECT_EQ(Global("f.typename"), "nil");
    Run("kind = type( f )");
    EXPECT_EQ(Global("kind"), "function");

    Run("f()");
    TWindow* panel = root->FindChild("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidth(), 200);
    ASSERT_NE(panel->FindChild("inner"), nullptr);
    EXPECT_EQ(panel->FindChild("inner")->GetParent(), panel);
    // The last window made sets the size its children's code sees.
    EXPECT_EQ(Global("gDialogWidth"), "10");
    EXPECT_EQ(script->GetCurrentWindow(), root);

    // Unknown is not defined, so the expression yields the empty function, a child that makes no
    // window. An unregistered type makes none either, so the root keeps its one child.
    Run("MakeDialog{ Unknown and Unknown{} or function() end }");
    Run("GenericCreate{ typename = 'NoSuchType' }");
    EXPECT_EQ(root->GetChildren().size(), 1u);
}

TEST_F(WindowScript, MessagesWhileTheScriptRunsWaitForItsNextWaitNewestFirst)
{
    Run("got = ''");
    script->QueueMessage(new TMessage(kButtonPress, "first", nullptr), nullptr);
    script->QueueMessage(new TMessage(kButtonPress, "second", nullptr),
                         Command(script->GetState(), "function() ran = true end"));
    EXPECT_EQ(Global("ran"), "nil");

    Run("return function() while true do local m = WaitForMessage(); if m then got = got .. m.name .. ';' end end end");
    EXPECT_EQ(Global("got"), "second;first;");
    // A queued command runs once the wait that found no queued message ends.
    EXPECT_EQ(Global("ran"), "nil");
    Pass(0);
    EXPECT_EQ(Global("ran"), "true");
}

TEST_F(WindowScript, AWaitingScriptTakesMessagesAndCommandsAtOnce)
{
    Run("got = ''");
    Run("return function() while true do local m = WaitForMessage(); if m then got = got .. m.type .. ' ' .. m.name .. "
        "';' "
        "end end end");
    EXPECT_EQ(script->GetWaitState(), TWindowScript::kWaitingForMessage);

    // The script is waiting, so the call itself resumes it and the result can be read without a
    // Pass.
    script->QueueMessage(new TMessage(kButtonPress, "play", nullptr), nullptr);
    EXPECT_EQ(Global("got"), "3 play;");
    // A command alone wakes the script too, with a message of type 8 and an empty name. What the
    // command returns goes to gYieldResult.
    script->QueueMessage(nullptr, Command(script->GetState(), "function() return 'done' end"));
    EXPECT_EQ(Global("got"), "3 play;8 ;");
    EXPECT_EQ(Global("gYieldResult"), "done");

    // Text run by native code while the script waits runs inside its wait,
    // where it may wait in turn.
    Run("inner = 'started'; WaitForMessage( 1 ); inner = 'finished'");
    EXPECT_EQ(Global("inner"), "started");
    Pass(1);
    EXPECT_EQ(Global("inner"), "finished");
    EXPECT_TRUE(LogLinesWith("Lua error").empty());
    EXPECT_EQ(Global("got"), "3 play;8 ;");
}

TEST_F(WindowScript, NothingIsLostWhileTheScriptIsSuspendedOutsideAWait)
{
    Run("got = ''");
    Run("return function() Yield(); while true do local m = WaitForMessage(); if m then got = got .. m.name .. ';' end "
        "end "
        "end");
    ASSERT_TRUE(script->IsYielded());
    EXPECT_NE(script->GetWaitState(), TWindowScript::kWaitingForMessage);

    // Yield suspended the coroutine, not a wait, so it is not ready to be handed a message. The
    // call answers false, keeps the message and runs the command straight away.
    EXPECT_FALSE(script->QueueMessage(new TMessage(kButtonPress, "late", nullptr),
                                      Command(script->GetState(), "function() ranAtOnce = true end")));
    EXPECT_EQ(Global("ranAtOnce"), "true");
    EXPECT_EQ(Global("got"), "");
    // Text run meanwhile runs at once, outside the coroutine, where it cannot
    // wait.
    Run("direct = true; HandleGetMessage( 1 )");
    EXPECT_EQ(Global("direct"), "true");
    EXPECT_EQ(LogLinesWith("attempt to yield").size(), 1u);
    // The failed wait must not leave the state at waiting, or the next message would be handed to
    // a coroutine that is not ready for it.
    EXPECT_NE(script->GetWaitState(), TWindowScript::kWaitingForMessage);
    Pass();
    EXPECT_EQ(Global("got"), "late;");
}

TEST_F(WindowScript, FailingTextLeavesNothingOnTheStack)
{
    lua_State* L = script->GetState();
    const int top = lua_gettop(L);
    // Each round fails once in compiling and once in running; one value left behind each time
    // would raise the top by 80.
    for (int i = 0; i < 40; ++i) {
        Run("x = = 1");
        Run("error( 'again' )");
    }
    EXPECT_EQ(lua_gettop(L), top);
}

// Its Activate answers false, which makes the parent turn it down.
class RefusingWindow : public TWindow {
public:
    static TWindow* Create() { return new RefusingWindow; }
    bool Activate() override { return false; }
};

TEST_F(WindowScript, AWindowItsParentRefusesOrThatNothingCreatesIsNotKept)
{
    manager->RegisterWindowType("Refusing", &RefusingWindow::Create);
    manager->RegisterWindowType("Uncreated", nullptr);
    for (const char* type : {"Refusing", "Uncreated"}) {
        // With no window kept, the name and the child could fall to the current window, the root;
        // both must be dropped.
        Run(std::string("MakeDialog{ ") + type + "{ name = 'refused', Window{ name = 'orphan' } } }");
        EXPECT_EQ(root->FindChild("refused"), nullptr) << type;
        EXPECT_TRUE(root->GetChildren().empty()) << type;
        EXPECT_EQ(root->GetName(), TString("root")) << type;
        EXPECT_EQ(script->GetCurrentWindow(), root) << type;
    }
}

TEST_F(WindowScript, APostedMessageComesBackAsTheValueTheScriptPosted)
{
    // The message goes out through the manager and back, and rawequal shows that the script gets
    // the same object, not a new wrapper. The loop skips waits that end without a message.
    Run("return function() mine = CreateNamedMessage( 1000, 'hello' ); PostMessage( mine ); repeat m = "
        "WaitForMessage() until m; "
        "same = rawequal( m, mine ); name = m.name; data = m.data end");
    Pass();
    EXPECT_EQ(Global("same"), "true");
    EXPECT_EQ(Global("name"), "hello");
    EXPECT_EQ(Global("data"), "nil");
}

TEST_F(WindowScript, WaitsWithATimeOutEndAtTheirTime)
{
    // A wait that times out returns nil, which also is how an unset global reads, so firstDone
    // tells the two apart. A pass of 2 is short of the 5; the further 3 reaches it.
    Run("return function() first = WaitForMessage( 5 ); firstDone = true; WaitForMessage(); secondDone = true end");
    Pass(2);
    EXPECT_EQ(Global("firstDone"), "nil");
    Pass(3);
    EXPECT_EQ(Global("firstDone"), "true");
    EXPECT_EQ(Global("first"), "nil");
    Pass(0);
    EXPECT_EQ(Global("secondDone"), "true");
}

TEST_F(WindowScript, HotKeyLabels)
{
    // The character after the ampersand becomes the key. A doubled ampersand leaves one in the
    // label and is itself the key, a letter outside ASCII gives no key, and an ampersand at the
    // end is just removed.
    const struct {
        const char* label;
        const char* stripped;
        const char* key;
    } strips[] = {
        {"&File", "File", "@F"}, {"&&x", "&x", "@&"},
        {"plain", "plain", ""},  {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", ""},
        {"end&", "end", ""},
    };
    for (const auto& c : strips) {
        Run(std::string("label, key = StripKeyFromLabel( 'ignored', '") + c.label + "' )");
        EXPECT_EQ(Global("label"), c.stripped) << c.label;
        EXPECT_EQ(Global("key"), c.key) << c.label;
    }
    // The match ignores case and marks the first hit only: key L marks the first l of Fill.
    // Without a match or a key the label is unchanged.
    const struct {
        const char* key;
        const char* label;
        const char* tagged;
    } tags[] = {
        {"@f", "File", "<u>F</u>ile"},
        {"@L", "Fill", "Fi<u>l</u>l"},
        {"@x", "File", "File"},
        {"", "File", "File"},
    };
    for (const auto& c : tags) {
        Run(std::string("tagged = TagHotKey( '") + c.key + "', '" + c.label + "', 'ignored' )");
        EXPECT_EQ(Global("tagged"), c.tagged) << c.key << " " << c.label;
    }
}

TEST_F(WindowScript, ModalWindowsFromScripts)
{
    Run("depth = GetWindowDepth()");
    EXPECT_EQ(Global("depth"), "1");
    // The close message is made after the push, so it carries the new window's id.
    Run("id = PushModal( 'options' ); depth = GetWindowDepth(); close = CreateCloseMessage()");
    TModalWindow* options = manager->GetTopModal();
    ASSERT_NE(options, root);
    EXPECT_EQ(options->GetName(), TString("options"));
    EXPECT_EQ(Global("id"), options->GetIdString().CStr());
    EXPECT_EQ(Global("id").size(), 8u);
    EXPECT_EQ(Global("depth"), "2");
    EXPECT_EQ(script->GetCurrentWindow(), options);
    Run("closeName = close.name; closeType = close.type");
    EXPECT_EQ(Global("closeName"), Global("id"));
    EXPECT_EQ(Global("closeType"), "1");

    Run("MakeDialog{ Window{ name = 'gone', w = 5, h = 5 }, Window{ name = 'stays', w = 9, h = 9 } }");
    Run("DestroyWindow( 'gone' )");
    EXPECT_EQ(options->FindChild("gone"), nullptr);
    Run("ClearModalChildren()");
    EXPECT_TRUE(options->GetChildren().empty());
    EXPECT_EQ(options->GetWidth(), 0);

    Run("DoPopModal( id )");
    EXPECT_EQ(manager->GetTopModal(), root);
    EXPECT_EQ(script->GetCurrentWindow(), root);

    // Even the root can be popped, and the script still runs with an empty stack.
    manager->PopModal();
    Run("depth = GetWindowDepth()");
    EXPECT_EQ(Global("depth"), "0");
}

TEST_F(WindowScript, AMessageToTheParentCarriesTheTopModalWindowsParent)
{
    ProbeWindow* rootField = AddProbe(root, "rootField", TRect());
    rootField->handles = {"message"};
    // The pushed dialog takes the focus from this field, so the message can reach it only by way
    // of the root.
    root->SetFocusWindow(rootField);
    Run("PushModal( 'dialog' )");
    Run("PostMessage( CreateNamedMessage( kButtonPress, 'toFocus' ) ); "
        "PostMessageToParent( CreateNamedMessage( kButtonPress, 'toParent' ) )");
    TakeJournal();
    manager->DeliverMessages();
    // The first goes to the focus window, the dialog, and on to the script;
    // the second to the root, whose focus window takes it.
    EXPECT_EQ(TakeJournal(), (TJournal{"rootField message 3 toParent"}));
}

TEST_F(WindowScript, WindowLookUpsAndTheirAnswers)
{
    Run("MakeDialog{ Window{ name = 'below', w = 5, h = 5 } }");
    Run("PushModal( 'top' )");
    // Windows below the top modal one are found as well. A failed look-up answers with a text
    // built from the name or with false, not with an error, and GetString returns what follows a
    // leading # as it stands.
    Run("missing = GetLabel( 'nowhere' ); plain = GetLabel( 'top' ); shown = EnableWindow( 'below', false ); "
        "none = EnableWindow( 'nowhere', true ); literal = GetString( '#as is' ); hidden = GetButtonToggleState( 'top' "
        ")");
    EXPECT_EQ(Global("missing"), "nowhere_is_not_found");
    EXPECT_EQ(Global("plain"), "top_is_not_a_TText_window_or_TButton");
    EXPECT_EQ(Global("shown"), "true");
    EXPECT_EQ(root->FindChild("below")->GetFlags() & kWindowVisible, 0u);
    EXPECT_EQ(Global("none"), "false");
    EXPECT_EQ(Global("literal"), "as is");
    EXPECT_EQ(Global("hidden"), "false");

    // 80000 centres the window in the width of 800, and the negative y counts from the bottom: 600
    // - 10 = 590.
    Run("SetPosition( 'top', 80000, -10 )");
    TModalWindow* top = manager->GetTopModal();
    EXPECT_EQ(top->GetRect().left, 400 - top->GetWidth() / 2);
    EXPECT_EQ(top->GetRect().top, 590);
    // The far edges of the integers: past them the arithmetic would overflow.
    Run("SetPosition( 'top', 2147483647, -2147483648 )");
    // An x this large counts from the right edge, as x - 160000 + 800. Adding 800 first would pass
    // the 32-bit limit, so the expected value is computed in 64 bits; the result, 2147324447, fits
    // again.
    EXPECT_EQ(top->GetRect().left, 2147483647LL + 800 - 160000);
    EXPECT_EQ(top->GetRect().top, -2147483648LL + 600);
}

TEST_F(WindowScript, ItsEndFinalisesTheMessagesItsScriptsHold)
{
    class CountedMessage : public TMessage {
    public:
        CountedMessage(const char* name, int& alive) : TMessage(kButtonPress, name, nullptr), mAlive(alive)
        {
            ++mAlive;
        }
        ~CountedMessage() override { --mAlive; }

    private:
        int& mAlive;
    };
    // Declared before the script, because the messages count down through a reference to it when
    // the script's end destroys them.
    int alive = 0;
    auto other = std::make_unique<TWindowScript>();
    other->QueueMessage(new CountedMessage("kept", alive), nullptr);
    other->QueueMessage(new CountedMessage("dropped", alive), nullptr);
    // One message stays reachable from a global and the other becomes garbage that is not yet
    // collected. Destroying the script has to finalise both.
    other->DoLuaString("kept = table.remove( gMessageQueue, 1 ); gMessageQueue = {}");
    EXPECT_EQ(alive, 2);
    other.reset();
    EXPECT_EQ(alive, 0);
}

TEST_F(WindowScript, PopWindowKeepsTheLastEntry)
{
    script->PushWindow(root);
    // More pops than entries: the last one finds a single entry and leaves it.
    Run("PopWindow(); PopWindow(); PopWindow()");
    EXPECT_EQ(script->GetCurrentWindow(), root);
}

TEST_F(WindowScript, FillRectDrawsClippedToTheScreen)
{
    ASSERT_TRUE(recording.Renderer().BeginDraw(false));
    // Cleared after BeginDraw, so that the first recorded call is the one FillRect causes. The
    // right edge of 900 is cut to the screen's 800.
    recording.Display().calls.clear();
    Run("FillRect( { 700, 10, 900, 50 }, { 1, 0, 0 } )");
    recording.Renderer().EndDraw(true);
    const std::vector<std::string>& calls = recording.Display().calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "SetClipRect(700, 10, 800, 50)");
    EXPECT_EQ(calls[1], "FillRect(700, 10, 800, 50, 1, 0, 0, 0, none)");
}

}  // namespace
