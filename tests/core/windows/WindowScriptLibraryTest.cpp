/*
 * Runs Lua snippets that call the script library's helpers and reads the results back as text
 * through Lua globals. A snippet that returns a function starts a coroutine, which stops at its
 * waits. QueueMessage can resume it directly, while Pass moves time on and runs the next round of
 * events. A global that is not yet set reads as nil, so checking it before and after a step shows
 * when the coroutine went on.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/graphics/Texture.h"
#include "core/windows/Message.h"
#include "core/windows/WindowScript.h"
#include "tests/core/support/WindowScriptFixture.h"

namespace {

using WindowScriptLibrary = WindowScriptFixture;

TEST_F(WindowScriptLibrary, HelpersComputeTheirValues)
{
    // Positions split the dialog evenly: 400 / (3 + 1) gives steps of 100, and 300 / (1 + 1) gives
    // 150. Color divides by 255, FColor takes fractions as they are, and a missing alpha becomes
    // 1.
    Run("gDialogWidth = 400; gDialogHeight = 300\n"
        "local d = DistributeX( 3 ); x = d[1] .. ',' .. d[2] .. ',' .. d[3]\n"
        "y = DistributeY( 1 )[1]\n"
        "local c = Color( 255, 0, 0 ); red = c[1] .. ',' .. c[2] .. ',' .. c[3] .. ',' .. c[4]\n"
        "local f = FColor( 0.5, 0.5, 0.5 ); grey = f[1] .. ',' .. f[2] .. ',' .. f[3] .. ',' .. f[4]");
    EXPECT_EQ(Global("x"), "100,200,300");
    EXPECT_EQ(Global("y"), "150");
    EXPECT_EQ(Global("red"), "1,0,0,1");
    EXPECT_EQ(Global("grey"), "0.5,0.5,0.5,1");
}

TEST_F(WindowScriptLibrary, ItsMessageTypesAreTheNativeOnes)
{
    // Scripts see a message's type as a plain number, so these Lua globals must equal the native
    // values.
    const struct {
        const char* name;
        TMessageType type;
    } types[] = {
        {"kGeneric", kGeneric},
        {"kCloseWindow", kCloseWindow},
        {"kDefaultAction", kDefaultAction},
        {"kButtonPress", kButtonPress},
        {"kPressAnyKey", kPressAnyKey},
        {"kQuitNow", kQuitNow},
        {"kModalClosed", kModalClosed},
        {"kTextEditChanged", kTextEditChanged},
        {"kCommandOnly", kCommandOnly},
        {"kSliderValChanged", kSliderValChanged},
        {"kSliderMouseUp", kSliderMouseUp},
        {"kSliderPageUp", kSliderPageUp},
        {"kSliderPageDown", kSliderPageDown},
        {"kUserMessageBase", kUserMessageBase},
    };
    for (const auto& t : types)
        EXPECT_EQ(Global(t.name), std::to_string(t.type)) << t.name;
}

TEST_F(WindowScriptLibrary, StyleLookUpsFollowTheDefaultChainAndNeverLoop)
{
    // A look-up tries the style itself and then the default chain, not the style's own parent:
    // font is found, size is not. Were s made its own parent by the second AppendStyle, looking up
    // a missing tag would go round forever.
    Run("SetDefaultStyle( { parent = { font = 'serif' } } )\n"
        "local own = { parent = { size = 3 } }\n"
        "font = GetTag( own, 'font' ); size = GetTag( own, 'size' )\n"
        "local s = { colour = 'red' }\n"
        "AppendStyle( s )(); AppendStyle( s )()\n"
        "selfParent = s.parent == s; missing = GetTag( {}, 'missing' ); colour = GetTag( {}, 'colour' )");
    EXPECT_EQ(Global("font"), "serif");
    EXPECT_EQ(Global("size"), "nil");
    EXPECT_EQ(Global("selfParent"), "false");
    EXPECT_EQ(Global("missing"), "nil");
    EXPECT_EQ(Global("colour"), "red");
    // A failed snippet only logs and leaves its globals nil, which the checks for nil above would
    // accept.
    EXPECT_TRUE(LogLinesWith("Lua error").empty());
}

TEST_F(WindowScriptLibrary, APauseEndsOnAKeyAndKeepsTheOtherMessages)
{
    Run("return function() Pause( 100, true ); paused = GetTimer(); local m = WaitForMessage(); after = m.name end");
    const uint32_t start = host->now;
    Pass(10);
    // This does not end the pause but stays queued. The key ends it, at 10 of the 100, and the
    // wait that follows finds this message.
    script->QueueMessage(new TMessage(kButtonPress, "other", nullptr), nullptr);
    EXPECT_EQ(Global("paused"), "nil");
    script->QueueMessage(new TMessage(kPressAnyKey, "raw:a", nullptr), nullptr);
    EXPECT_EQ(Global("paused"), std::to_string(start + 10));
    EXPECT_EQ(Global("after"), "other");
}

TEST_F(WindowScriptLibrary, ACloseMessageThatCameEarlyIsRemembered)
{
    Run("return function() WaitForCloseMessage( 'B' ); first = true; WaitForCloseMessage( 'A' ); second = true end");
    script->QueueMessage(new TMessage(kModalClosed, "A", nullptr), nullptr);
    EXPECT_EQ(Global("first"), "nil");
    script->QueueMessage(new TMessage(kModalClosed, "B", nullptr), nullptr);
    EXPECT_EQ(Global("first"), "true");
    EXPECT_EQ(Global("second"), "nil");
    // The early A is kept, but the second wait still gives way once before it returns.
    Pass(0);
    EXPECT_EQ(Global("second"), "true");
}

TEST_F(WindowScriptLibrary, ASplashWithNothingToShowLeavesNoWindow)
{
    Run("return function() DisplaySplash( 'intro.swf', nil, 1000 ); depth = GetWindowDepth() end");
    EXPECT_EQ(Global("depth"), "1");
    Pass();
    EXPECT_EQ(manager->GetTopModal(), root);
}

// Without a movie control the movie does not start: the still picture
// shows for the splash's time instead.
TEST_F(WindowScriptLibrary, ASplashWhoseMovieCannotPlayShowsItsPictureForItsTime)
{
    auto picture = std::make_shared<TTexture>();
    picture->SetSize(64, 48);
    // Stored under the key the script will look up, so no image file is needed.
    assets.Store(TTexture::MakeAssetKey("splash.png", false, false, false), picture);
    Run("return function() DisplaySplash( 'intro.swf', 'splash.png', 1000 ); done = true end");
    // These rounds let the script give up on the movie and put up the picture.
    Pass(50);
    Pass(50);
    TWindow* shown = manager->GetTopModal()->FindChild("splashimage");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetWidth(), 64);
    EXPECT_EQ(Global("inMovie"), "false");
    // Half of the 1000 is not enough; the second half ends the splash.
    Pass(500);
    EXPECT_EQ(Global("done"), "nil");
    Pass(500);
    EXPECT_EQ(Global("done"), "true");
    Pass();
    EXPECT_EQ(manager->GetTopModal(), root);
}

TEST_F(WindowScriptLibrary, ADialogWithoutAScriptIsRefused)
{
    // Redefining DebugOut catches the message, and the fallback after DisplayDialog turns an empty
    // result into text.
    Run("function DebugOut( text ) said = text end; result = DisplayDialog{} or 'nothing'");
    EXPECT_EQ(Global("said"), "DisplayDialog called with empty script; aborting");
    EXPECT_EQ(Global("result"), "nothing");
    EXPECT_EQ(manager->GetTopModal(), root);
}

TEST_F(WindowScriptLibrary, FlushingDropsMessagesButRunsCommands)
{
    script->QueueMessage(new TMessage(kButtonPress, "stale", nullptr), nullptr);
    Run("return function() FlushMessages(); flushed = true; local m = WaitForMessage(); got = m.name end");
    EXPECT_EQ(Global("flushed"), "nil");
    // The flush is still waiting here, and text run meanwhile is executed inside that wait instead
    // of being dropped with the messages.
    Run("ranInFlush = true");
    EXPECT_EQ(Global("ranInFlush"), "true");
    Pass(1);
    EXPECT_EQ(Global("flushed"), "true");
    script->QueueMessage(new TMessage(kButtonPress, "fresh", nullptr), nullptr);
    EXPECT_EQ(Global("got"), "fresh");
}

TEST_F(WindowScriptLibrary, AModalFileReturnsTheValueItClosedWith)
{
    WriteAsset("scripts/ask.lua", "MakeDialog{ Window{ name = 'question', w = 50, h = 40 } }\n");
    Run("return function() answer = DoModal( 'scripts/ask.lua' ); depth = GetWindowDepth() end");
    TModalWindow* dialog = manager->GetTopModal();
    ASSERT_NE(dialog, root);
    EXPECT_EQ(dialog->GetName(), TString("scripts/ask.lua"));
    EXPECT_NE(dialog->FindChild("question"), nullptr);

    // Run while the file waits: the close message names the dialog.
    Run("CloseWindow( 'yes' )");
    EXPECT_EQ(Global("answer"), "nil");
    Pass();
    EXPECT_EQ(manager->GetTopModal(), root);
    // Its closing message goes out when it is deleted, at the next event.
    Pass();
    EXPECT_EQ(Global("answer"), "yes");
    EXPECT_EQ(Global("depth"), "1");
    // The value is cleared once handed over, so it cannot turn up as the answer of a later modal
    // file.
    EXPECT_EQ(Global("gReturnValue"), "nil");
}

TEST_F(WindowScriptLibrary, AMainWindowRunsUntilItIsPopped)
{
    WriteAsset("scripts/main.lua", "MakeDialog{ Window{ name = 'board', w = 50, h = 40 } }\n");
    Run("return function() DoMainWindow( 'scripts/main.lua' ); back = gLastMessage.type end");
    TModalWindow* main = manager->GetTopModal();
    ASSERT_NE(main, root);
    EXPECT_NE(main->FindChild("board"), nullptr);
    // An ordinary message leaves the main window running. Its loop ends on the closing message,
    // which is then the last one seen.
    script->QueueMessage(new TMessage(kButtonPress, "move", nullptr), nullptr);
    Pass();
    EXPECT_EQ(Global("back"), "nil");
    EXPECT_EQ(manager->GetTopModal(), main);

    manager->DoPopModal("scripts/main.lua");
    Pass();
    EXPECT_EQ(Global("back"), std::to_string(kModalClosed));
    EXPECT_EQ(manager->GetTopModal(), root);
}

}  // namespace
