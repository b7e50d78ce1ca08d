// The window manager: the modal stack, messages, capture, deletion between
// events, and its script bridge.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/script/LuaFunction.h"
#include "core/settings/Config.h"
#include "core/windows/ChildrenDelete.h"
#include "core/windows/Message.h"
#include "core/windows/MessageListener.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "tests/core/support/WindowFixture.h"

namespace {

using E = TPlatformEvent;

// While the display is unusable an idle event draws nothing, so the journals hold no draw lines.
// The script bridge test turns it on for the one draw it looks for.
class WindowManagerTest : public WindowFixture {
protected:
    WindowManagerTest() { host->displayUsable = false; }
};

TEST_F(WindowManagerTest, PushingAModalWindowEndsTheCaptureAndFocusesIt)
{
    ProbeWindow* button = AddProbe(root, "button", TRect(0, 0, 10, 10));
    // Added twice but held once: when the capture ends, the journal shows a single captureLost.
    manager->AddCapture(button);
    manager->AddCapture(button);
    ProbeModal* dialog = PushProbeModal("dialog");
    EXPECT_EQ(TakeJournal(), (TJournal{"button captureLost"}));
    EXPECT_TRUE(manager->GetCaptures().empty());
    EXPECT_EQ(manager->GetTopModal(), dialog);
    EXPECT_EQ(manager->GetFocus(), dialog);
    EXPECT_EQ(dialog->GetParent(), root);
    // Without a size of its own it takes the size of the window below.
    EXPECT_EQ(dialog->GetWidth(), 800);
    EXPECT_EQ(dialog->GetHeight(), 600);
    EXPECT_TRUE(root->GetClock().IsPaused());
    EXPECT_FALSE(dialog->GetClock().IsPaused());
}

TEST_F(WindowManagerTest, DoPopModalPopsEverythingDownToTheNamedWindow)
{
    ProbeModal* first = PushProbeModal("first");
    PushProbeModal("second");
    PushProbeModal("third");
    // A name that is not on the stack pops nothing: the root and the three dialogs still make
    // four.
    manager->DoPopModal("nobody");
    EXPECT_EQ(manager->GetModalStack().size(), 4u);
    manager->DoPopModal("second");
    EXPECT_EQ(manager->GetTopModal(), first);
    EXPECT_FALSE(first->GetClock().IsPaused());
    EXPECT_EQ(manager->GetFocus(), first);
    manager->DoPopModal(first->GetIdString());
    EXPECT_EQ(manager->GetTopModal(), root);
    // Popped windows leave the stack at once but are deleted at the next event, topmost first. The
    // journal is emptied here so that it then holds just the deletions.
    TakeJournal();
    Event(E::Idle);
    EXPECT_EQ(TakeJournal(), (TJournal{"third deleted", "second deleted", "first deleted"}));
}

TEST_F(WindowManagerTest, AClosingModalWindowPostsItsIdText)
{
    FakeScriptHost script;
    manager->SetScript(&script);
    ProbeModal* dialog = PushProbeModal("dialog");
    // Copied while the window still exists, because the idle event below deletes it.
    const std::string id = dialog->GetIdString().CStr();
    manager->PopModal();
    Event(E::Idle);
    EXPECT_EQ(script.messages, (std::vector<std::string>{"6 " + id}));
    // The host is a local that dies before the fixture's manager, so the manager must let go of it
    // first.
    manager->SetScript(nullptr);
}

TEST_F(WindowManagerTest, AMessageForADestroyedWindowGoesToTheFocusWindow)
{
    ProbeWindow* target = AddProbe(root, "target", TRect());
    ProbeWindow* field = AddProbe(root, "field", TRect());
    field->handles = {"message"};
    manager->SetFocus(field);
    manager->PostMessage(new TMessage(kButtonPress, "ok", target));
    // The message is already queued with this window as its target. The idle event deletes first
    // and delivers afterwards, so by then the manager must know that the target is gone.
    manager->DestroyWindow(target);
    TakeJournal();
    Event(E::Idle);
    EXPECT_EQ(TakeJournal(), (TJournal{"target deleted", "field message 3 ok"}));
}

TEST_F(WindowManagerTest, UntargetedMessagesGoToTheListenersFirst)
{
    class Taking : public TMessageListener {
    public:
        explicit Taking(int& taken) : mTaken(taken) {}
        // Returning true takes the message. The count starts at zero, so its incremented value is
        // nonzero and serves as true; for another name the count is left alone.
        bool OnMessage(TMessage* message) override { return message->GetName() == "mine" && ++mTaken; }

    private:
        int& mTaken;
    };
    int taken = 0;
    manager->AddListener(new Taking(taken));
    ProbeWindow* field = AddProbe(root, "field", TRect());
    field->handles = {"message"};
    manager->SetFocus(field);
    TakeJournal();
    manager->PostMessage(new TMessage(kGeneric, "mine", nullptr));
    manager->PostMessage(new TMessage(kGeneric, "other", nullptr));
    manager->DeliverMessages();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(TakeJournal(), (TJournal{"field message 0 other"}));
}

TEST_F(WindowManagerTest, AQuitMessageEndsTheProgram)
{
    manager->PostMessage(new TMessage(kQuitNow, "", nullptr));
    Event(E::Idle);
    EXPECT_EQ(host->quitCodes, (std::vector<int>{0}));
}

TEST_F(WindowManagerTest, AWindowDestroyedByItsOwnHandlerLivesUntilTheNextEvent)
{
    ProbeWindow* button = AddProbe(root, "button", TRect(0, 0, 100, 100));
    button->handles = {"up"};
    button->action = [this, button](const std::string&) {
        // The handler belongs to the window being destroyed, so deleting it here would free the
        // code that is running. The second call must not lead to a second deletion.
        manager->DestroyWindow(button);
        manager->DestroyWindow(button);
    };
    Event(E::LeftButtonUp, 10, 10);
    EXPECT_EQ(TakeJournal(), (TJournal{"button up 10,10"}));
    EXPECT_TRUE(root->GetChildren().empty());
    Event(E::MouseMove, 10, 10);
    EXPECT_EQ(TakeJournal(), (TJournal{"button deleted"}));
}

TEST_F(WindowManagerTest, AnEventHandledInsideAnotherDeletesNothingOfTheOuterOne)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect(0, 0, 100, 100));
    ProbeWindow* button = AddProbe(panel, "button", TRect(0, 0, 100, 100));
    button->action = [this, panel](const std::string& operation) {
        if (operation.rfind("up", 0) != 0)
            return;
        manager->DestroyWindow(panel);
        // The nested event must leave the panel alone, because the outer one still has to climb to
        // it: the button does not handle the release, so the panel is asked next.
        Event(E::Paint);
    };
    Event(E::LeftButtonUp, 10, 10);
    EXPECT_EQ(TakeJournal(), (TJournal{"button up 10,10", "panel up 10,10"}));
    Event(E::Paint);
    EXPECT_EQ(TakeJournal(), (TJournal{"panel deleted", "button deleted"}));
}

TEST_F(WindowManagerTest, AScreenSwappedFromItsOwnTickGoesBetweenEvents)
{
    ProbeModal* screen = PushProbeModal("screen");
    ProbeWindow* clock = AddProbe(screen, "clock", TRect());
    clock->StartTimer(10, true, true, false);
    screen->StartTimer(10, true, true, false);
    screen->onTimer = [this] {
        // This runs inside the screen's own timer callback, so the screen has to outlive the call.
        manager->DoPopModal("screen");
        PushProbeModal("next");
        return true;
    };
    TakeJournal();
    Idle(10);
    Idle(10);
    EXPECT_EQ(TakeJournal(),
              (TJournal{"clock timer", "screen timer", "clock popped", "screen deleted", "clock deleted"}));
    EXPECT_EQ(manager->GetTopModal()->GetName(), "next");
}

TEST_F(WindowManagerTest, TheCaptureWalkFollowsWhatHandlersDo)
{
    ProbeWindow* a = AddProbe(root, "a", TRect(0, 0, 100, 100));
    ProbeWindow* b = AddProbe(root, "b", TRect(200, 0, 300, 100));
    ProbeWindow* c = AddProbe(root, "c", TRect(0, 0, 300, 100));
    for (ProbeWindow* window : {a, b, c}) {
        window->handles = {"move", "up"};
        manager->AddCapture(window);
    }
    // Every capturing window gets the event in its own coordinates; one
    // that the point lies outside of first loses the capture, and is left
    // out once it lets it go.
    b->action = [this, b](const std::string& operation) {
        // At x = 50 the point is left of this window, which begins at 200. Letting go here changes
        // the capture list during the walk, and c must still get the event.
        if (operation == "captureLost")
            manager->ReleaseCapture(b);
    };
    Event(E::MouseMove, 50, 50);
    EXPECT_EQ(TakeJournal(), (TJournal{"a move 50,50", "b captureLost", "c move 50,50"}));

    // Releasing the next entry ends the walk before it.
    manager->AddCapture(b);
    // The order is now a, c, b. With c gone the walk stops after a, so b hears nothing of the move
    // either.
    a->action = [this, c](const std::string&) { manager->ReleaseCapture(c); };
    Event(E::MouseMove, 50, 50);
    EXPECT_EQ(TakeJournal(), (TJournal{"a move 50,50"}));

    // A new modal window ends it at once.
    manager->AddCapture(c);
    // The action also runs on captureLost, hence the test for the release: without it the push
    // would come again from inside the first one.
    a->action = [this](const std::string& operation) {
        if (operation.rfind("up", 0) == 0)
            PushProbeModal("dialog");
    };
    Event(E::LeftButtonUp, 50, 50);
    EXPECT_EQ(TakeJournal(), (TJournal{"a up 50,50", "a captureLost", "b captureLost", "c captureLost"}));
    a->action = nullptr;
}

TEST_F(WindowManagerTest, RelativeMouseMovesReachOnlyCapturingWindowsUnconverted)
{
    ProbeWindow* a = AddProbe(root, "a", TRect(100, 100, 200, 200));
    host->mouseMode = 1;
    Event(E::MouseMove, 3, -2);
    EXPECT_TRUE(TakeJournal().empty());
    manager->AddCapture(a);
    // These values are movements, not a position. Converted to the window's coordinates they would
    // become -97,-102.
    Event(E::MouseMove, 3, -2);
    EXPECT_EQ(TakeJournal(), (TJournal{"a move 3,-2"}));
}

TEST_F(WindowManagerTest, WithTheOverlayMouseOverlayWindowsAreAskedFirst)
{
    SetConfig("overlaymouse", "1");
    auto* overlay = new ProbeWindow("overlay", journal, TRect(0, 0, 50, 50));
    overlay->handles = {"down"};
    manager->AddOverlayWindow(overlay);
    AddProbe(root, "below", TRect(0, 0, 100, 100));
    FakeScriptHost script;
    manager->SetScript(&script);
    Event(E::LeftButtonDown, 10, 10);
    Event(E::LeftButtonDown, 60, 60);
    Event(E::LeftButtonUp, 60, 60);
    // An overlay window is asked whether the point lies on it or not.
    EXPECT_EQ(TakeJournal(),
              (TJournal{"overlay down 10,10", "overlay down 60,60", "overlay up 60,60", "below up 60,60"}));
    // Neither window handled the release, so it ends as a message to the script.
    EXPECT_EQ(script.messages, (std::vector<std::string>{"4 mouse:up"}));
    manager->SetScript(nullptr);
}

TEST_F(WindowManagerTest, AModalWindowDeletedWithoutBeingPoppedLeavesTheStack)
{
    ProbeModal* lower = PushProbeModal("lower");
    ProbeModal* upper = PushProbeModal("upper");
    // The focus sits inside the window about to go, so its deletion has to clear the focus as well
    // as the stack.
    upper->SetFocusWindow(AddProbe(upper, "field", TRect()));
    // A modal window is a child of the one below it, so this deletes the upper one without a pop.
    lower->DeleteChildren();
    Event(E::Idle);
    EXPECT_EQ(manager->GetTopModal(), lower);
    EXPECT_EQ(manager->GetModalStack().size(), 2u);
    // The key goes by the focus, the push and pop by the stack; a stale pointer in either would be
    // used here.
    Event(E::KeyDown, 0, 0, 'A');
    PushProbeModal("again");
    manager->PopModal();
}

TEST_F(WindowManagerTest, TheScriptBridgeRunsForAWindowAndOwnsWhatItIsSent)
{
    auto* script = new FakeScriptHost;
    EXPECT_FALSE(manager->SetScriptTextMode(true));
    manager->SetScript(script);
    EXPECT_EQ(script->currentWindows, (std::vector<TWindow*>{root}));
    EXPECT_EQ(host->adoptedTasks.size(), 1u);

    ProbeModal* dialog = PushProbeModal("dialog");
    // 21 is the length of the text. With this mode on, the next draw leaves out the root.
    EXPECT_EQ(luaL_loadbuffer(script->GetState(), "SetTopModalOnly(true)", 21, "=test"), 0);
    lua_call(script->GetState(), 0, 0);
    host->displayUsable = true;
    TakeJournal();
    Idle(TWindowManager::kBackgroundDrawPeriod);
    EXPECT_EQ(TakeJournal(), (TJournal{"dialog draw"}));
    host->displayUsable = false;

    EXPECT_EQ(script->currentWindows, (std::vector<TWindow*>{dialog}));
    // Code run for a window is wrapped in PushWindow and PopWindow, which restores the current
    // window. In the list below the first PushWindow root comes from SetScript, the second from
    // this call.
    manager->DoLuaString(root, "x = 1");
    EXPECT_TRUE(manager->RunScript(dialog, "screen.lua"));
    manager->RegisterWindowType("Gadget", &TWindow::Create);
    EXPECT_FALSE(manager->SetScriptTextMode(true));
    EXPECT_TRUE(manager->SetScriptTextMode(false));
    EXPECT_EQ(script->calls,
              (TJournal{"PushWindow root", "PushWindow root", "DoLuaString x = 1", "PopWindow", "PushWindow dialog",
                        "RunScript screen.lua", "PopWindow", "RegisterWindowType Gadget"}));
    manager->PopModal();
    EXPECT_EQ(script->currentWindows, (std::vector<TWindow*>{root}));
    Event(E::CloseRequested);
    EXPECT_EQ(script->calls.back(), "Resume");

    // The manager does not own the script: it is detached first and then deleted here.
    manager->SetScript(nullptr);
    delete script;
    // Without a script what it was sent is deleted.
    manager->SendScriptMessage(new TMessage(kGeneric, "lost", nullptr), nullptr);
}

}  // namespace
