// The SDL backend on SDL's dummy video driver: a window is made and shown,
// and since no one could ever close a headless window it is asked to close
// through the ordinary close message; timers arrive as messages.

#include "host/window/ClipboardSdl.h"
#include "host/window/SdlDisplayProbe.h"
#include "host/window/SdlWindowSystem.h"
#include "host/window/WindowText.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>

namespace {

std::vector<uint32_t> gMessagesSeenByProc;

// Answers 0 to every message and acts on none, so a WM_CLOSE dispatched here does not destroy the
// window. The test does that itself.
LRESULT Proc(HWND, uint32_t message, WPARAM, LPARAM)
{
    gMessagesSeenByProc.push_back(message);
    return 0;
}

TEST(SdlWindowSystemHeadless, AShownWindowIsAskedToCloseAndTimersTick)
{
    // SDL reads this variable when video starts, so it has to be set before Create.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // A value left in the environment would change when the close request comes. The fixture below
    // uses the same variable to put it off by ten minutes.
    unsetenv("TARNWICK_AUTOCLOSE_MS");
    std::unique_ptr<TSdlWindowSystem> windows = TSdlWindowSystem::Create();
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(windows->IsHeadless());
    gMessagesSeenByProc.clear();
    ASSERT_TRUE(windows->RegisterClass("game", 0, &Proc));
    HWND window = windows->CreateWindow({0, "game", "Tarnwick", WS_MAIN_WINDOW, 0, 0, 320, 200, 0});
    ASSERT_NE(window, 0u);
    EXPECT_NE(windows->GetSdlWindow(window), nullptr);
    ASSERT_TRUE(windows->SetTimer(window, 0, 20));
    windows->ShowWindow(window, SW_SHOWNORMAL);

    bool closed = false, ticked = false;
    // The number of rounds is limited, so a message that never comes fails the test instead of
    // hanging it. Close and timer may arrive in either order.
    for (int i = 0; i < 200 && !(closed && ticked); ++i) {
        TMsg msg;
        if (!windows->PeekMessage(msg, 0, 0, 0, true)) {
            windows->WaitMessage(5);
            continue;
        }
        // The flags are gathered with |=, so a later message of another kind does not wipe out one
        // already seen.
        closed |= msg.message == WM_CLOSE;
        ticked |= msg.message == WM_TIMER;
        windows->DispatchMessage(msg);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(windows->DestroyWindow(window));
    // Once the window is destroyed its handle no longer leads to an SDL window.
    EXPECT_EQ(windows->GetSdlWindow(window), nullptr);
    unsetenv("SDL_VIDEODRIVER");
}

// A shown window on the dummy driver that is not asked to close while a test
// feeds it events.
class SdlHeadlessWindow : public ::testing::Test {
protected:
    // Both variables are set before Create, so they are in place when the window system starts.
    // When an ASSERT fails here, GoogleTest skips the test's body but still runs TearDown.
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("TARNWICK_AUTOCLOSE_MS", "600000", 1);
        windows = TSdlWindowSystem::Create();
        ASSERT_NE(windows, nullptr);
        ASSERT_TRUE(windows->RegisterClass("game", 0, &Proc));
        window = windows->CreateWindow({0, "game", "Tarnwick", WS_MAIN_WINDOW, 0, 0, 320, 200, 0});
        ASSERT_NE(window, 0u);
        // SDL events name their window by this number and not by the HWND, so each event made by
        // the tests has to carry it.
        id = SDL_GetWindowID(windows->GetSdlWindow(window));
    }

    // The window system goes first, while the settings it was made under still stand. The
    // variables are then removed so that they do not reach later tests in the same process.
    void TearDown() override
    {
        windows.reset();
        unsetenv("TARNWICK_AUTOCLOSE_MS");
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<TSdlWindowSystem> windows;
    HWND window = 0;
    Uint32 id = 0;
};

TEST_F(SdlHeadlessWindow, InputReachesTheQueuePastTheKeyboardHook)
{
    // Returning true swallows the key. Of the two keys pushed below, the left GUI key is VK_LWIN
    // and must not show up in the queue, while the Up key passes.
    windows->SetKeyboardHook([](uint32_t, uint32_t key) { return key == VK_LWIN; });

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.scancode = SDL_SCANCODE_LGUI;
    SDL_PushEvent(&e);
    e.key.keysym.scancode = SDL_SCANCODE_UP;
    SDL_PushEvent(&e);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    SDL_strlcpy(text.text.text, "\xF0\x9F\x98\x80", sizeof text.text.text);
    SDL_PushEvent(&text);

    std::vector<TMsg> got;
    TMsg msg;
    while (windows->PeekMessage(msg, 0, 0, 0, true))
        got.push_back(msg);
    // One key message and two characters: the four UTF-8 bytes are one character, U+1F600, which
    // needs two UTF-16 units. Less 0x10000 it is 0xF600, whose upper ten bits make 0xD83D and
    // lower ten 0xDE00.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, VK_UP);
    EXPECT_EQ(got[0].hwnd, window);
    // The arrow keys proper carry the extended bit, which tells them from the keypad's arrows.
    EXPECT_NE(static_cast<uint32_t>(got[0].lParam) & KF_EXTENDED_BIT, 0u);
    EXPECT_EQ(got[1].message, WM_CHAR);
    EXPECT_EQ(got[1].wParam, 0xD83Du);
    EXPECT_EQ(got[2].wParam, 0xDE00u);

    // Keys that type control characters get them on translation.
    TMsg enter{window, WM_KEYDOWN, VK_RETURN, 0};
    windows->TranslateMessage(enter);
    // TranslateMessage does not hand the character back. It puts a WM_CHAR in the queue, which the
    // next PeekMessage finds.
    ASSERT_TRUE(windows->PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(msg.message, WM_CHAR);
    EXPECT_EQ(msg.wParam, uint32_t('\r'));
}

TEST_F(SdlHeadlessWindow, ACharacterFromTranslationKeepsItsPlaceInTheTyping)
{

    // Backspace, then "c", typed before the game read either.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = id;
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    SDL_strlcpy(text.text.text, "c", sizeof text.text.text);
    SDL_PushEvent(&text);

    std::vector<WPARAM> typed;
    TMsg msg;
    // Both events are waiting before the first read, so "c" is already there when Backspace is
    // translated. A character simply added at the end of the queue would come out after "c", and
    // the game would delete the wrong letter.
    while (windows->PeekMessage(msg, 0, 0, 0, true)) {
        windows->TranslateMessage(msg);
        if (msg.message == WM_CHAR)
            typed.push_back(msg.wParam);
    }
    EXPECT_EQ(typed, (std::vector<WPARAM>{'\b', 'c'}));
}

// Makes a key event as SDL would send it. The modifiers are those in force just after the change,
// so a press of Shift includes Shift and its release does not.
SDL_Event KeyEvent(Uint32 type, Uint32 windowId, SDL_Scancode scancode, uint16_t mods)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.windowID = windowId;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mods;
    return e;
}

TEST_F(SdlHeadlessWindow, TheKeyStateIsThatOfTheMessageBeingRead)
{

    // Shift+Insert typed and let go before the game read any of it.
    SDL_Event events[] = {KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT),
                          KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_INSERT, KMOD_LSHIFT),
                          KeyEvent(SDL_KEYUP, id, SDL_SCANCODE_INSERT, KMOD_LSHIFT),
                          KeyEvent(SDL_KEYUP, id, SDL_SCANCODE_LSHIFT, 0)};
    for (SDL_Event& e : events)
        SDL_PushEvent(&e);
    std::vector<std::pair<WPARAM, bool>> read;  // key, Shift held as it was read
    TMsg msg;
    // GetKeyState has to be asked between two reads, because it answers for the message read last.
    // A state taken from the newest event would show Shift as up for all four, since its release
    // is already queued.
    while (windows->PeekMessage(msg, 0, 0, 0, true))
        read.emplace_back(msg.wParam, windows->GetKeyState(VK_SHIFT) < 0);
    // Shift counts as held from its own press up to, but not including, its own release.
    EXPECT_EQ(read, (std::vector<std::pair<WPARAM, bool>>{
                        {VK_SHIFT, true}, {VK_INSERT, true}, {VK_INSERT, true}, {VK_SHIFT, false}}));
}

TEST_F(SdlHeadlessWindow, TheHookSeesEveryKeyHeldWithTheKeyItIsCalledFor)
{
    // Ctrl, then Delete, then Delete let go: each call sees the state with
    // its own key in it.
    std::vector<std::pair<uint32_t, bool>> seen;  // key, Ctrl and Delete held
    // The hook is called with VK_CONTROL for either Ctrl key, while the state is asked for the
    // left one. It returns false so that it swallows nothing.
    windows->SetKeyboardHook([&](uint32_t message, uint32_t key) {
        if (message == WM_KEYDOWN || message == WM_KEYUP)
            seen.emplace_back(key, windows->GetKeyState(VK_LCONTROL) < 0 && windows->GetKeyState(VK_DELETE) < 0);
        return false;
    });
    SDL_Event events[] = {KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_LCTRL, KMOD_LCTRL),
                          KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_DELETE, KMOD_LCTRL),
                          KeyEvent(SDL_KEYUP, id, SDL_SCANCODE_DELETE, KMOD_LCTRL)};
    for (SDL_Event& e : events)
        SDL_PushEvent(&e);
    TMsg msg;
    // The loop only empties the queue. What the test checks is what the hook noted on the way.
    while (windows->PeekMessage(msg, 0, 0, 0, true)) {
    }
    // At the press of Ctrl, Delete is not down yet. At the press of Delete both are held, and at
    // its release it already counts as up.
    EXPECT_EQ(seen,
              (std::vector<std::pair<uint32_t, bool>>{{VK_CONTROL, false}, {VK_DELETE, true}, {VK_DELETE, false}}));
}

TEST_F(SdlHeadlessWindow, AClickIsJudgedByWhenItHappenedNotWhenItWasRead)
{

    // Focus, and a click well after it, both waiting while the game was busy:
    // the click did not activate the window.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    focus.window.windowID = id;
    SDL_PushEvent(&focus);
    // The pause makes the click 20 ms too late to count as the one that activated the window. SDL
    // stamps each event with the time it is pushed.
    SDL_Delay(TSdlEventTranslator::kActivatingClickAfterFocusMs + 20);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = id;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    std::vector<uint32_t> messages;
    TMsg msg;
    while (windows->PeekMessage(msg, 0, 0, 0, true))
        messages.push_back(msg.message);
    // There is no WM_MOUSEACTIVATE before the button message. Timed by the reading, focus and
    // click would lie next to each other and the click would be taken for an activating one.
    EXPECT_EQ(messages, (std::vector<uint32_t>{WM_ACTIVATEAPP, WM_LBUTTONDOWN}));
}

TEST_F(SdlHeadlessWindow, LeaveAndHoverComeOnlyOnceEachWhileTracked)
{
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    leave.window.windowID = id;
    // Empties the queue and returns the messages in order, so each check below sees only what came
    // since the one before.
    auto taken = [&] {
        std::vector<uint32_t> messages;
        TMsg msg;
        while (windows->PeekMessage(msg, 0, 0, 0, true))
            messages.push_back(msg.message);
        return messages;
    };

    SDL_PushEvent(&leave);
    // A leave event makes no message unless tracking was asked for.
    EXPECT_TRUE(taken().empty());
    ASSERT_TRUE(windows->TrackMouseEvent(window, TME_LEAVE, 0));
    SDL_PushEvent(&leave);
    // The message uses up the request: the same event pushed again gives nothing until
    // TrackMouseEvent is called anew.
    EXPECT_EQ(taken(), std::vector<uint32_t>{WM_MOUSELEAVE});
    SDL_PushEvent(&leave);
    EXPECT_TRUE(taken().empty());

    ASSERT_TRUE(windows->TrackMouseEvent(window, TME_HOVER, 1));
    Uint32 armed = SDL_GetTicks();
    // SDL's ticks are whole milliseconds, so waiting for a difference of 2 guarantees that at
    // least the 1 ms asked for has passed.
    while (SDL_GetTicks() - armed < 2)
        SDL_Delay(1);
    EXPECT_EQ(taken(), std::vector<uint32_t>{WM_MOUSEHOVER});
    SDL_Delay(2);
    // Still resting on the spot, the mouse gives no second hover, for that request is used up as
    // well.
    EXPECT_TRUE(taken().empty());
}

// The desktop ending the session (SIGHUP) closes the window as SIGTERM
// does, through the close message, so that the game saves before it ends.
TEST_F(SdlHeadlessWindow, AHangUpClosesTheWindowAsATerminationDoes)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // By default either signal ends the process, so getting past this line already shows that
        // the window system handles it.
        ASSERT_EQ(raise(signal), 0);
        bool closed = false;
        TMsg msg;
        // WM_CLOSE is read but not dispatched, so the window stays and serves the second signal
        // too. The limit on rounds turns a lost signal into a failure instead of a hang.
        for (int i = 0; i < 100 && !closed; ++i) {
            if (windows->PeekMessage(msg, 0, 0, 0, true))
                closed = msg.message == WM_CLOSE && msg.hwnd == window;
            else
                windows->WaitMessage(5);
        }
        EXPECT_TRUE(closed);
    }
}

// Without a display, and no driver asked for, no window system is made and
// the terminal is told why: a game no one sees would end by itself and
// write its player's files.
TEST(SdlWindowSystemHeadless, WithoutADisplayNoneIsMadeAndTheTerminalIsTold)
{
    std::map<std::string, std::string> kept;
    // Each value is copied before unsetenv, which may make the pointer from getenv useless. Names
    // that were not set are not noted, so they stay unset afterwards.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name))
            kept[name] = value;
        unsetenv(name);
    }
    testing::internal::CaptureStderr();
    std::unique_ptr<TSdlWindowSystem> windows = TSdlWindowSystem::Create("Tarnwick Trail");
    const std::string said = testing::internal::GetCapturedStderr();
    // The environment is put back before the checks, so a failure there cannot leave later tests
    // without a display.
    for (const auto& [name, value] : kept)
        setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(windows, nullptr);
    // Only the start is compared, up to the bracket, so the test does not depend on the wording of
    // the reason inside it.
    EXPECT_NE(said.find("Tarnwick Trail needs a display: no display was found ("), std::string::npos) << said;
}

TEST(SdlWindowSystemHeadless, EndingOneWindowSystemLeavesVideoToAnother)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<TSdlWindowSystem> first = TSdlWindowSystem::Create();
    std::unique_ptr<TSdlWindowSystem> second = TSdlWindowSystem::Create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // SDL counts how often its video part was started, so ending the first system must give back
    // only its own start. Video stays up, and the second can still make a window.
    first.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_TRUE(second->RegisterClass("game", 0, &Proc));
    HWND window = second->CreateWindow({0, "game", "Tarnwick", WS_MAIN_WINDOW, 0, 0, 320, 200, 0});
    EXPECT_NE(second->GetSdlWindow(window), nullptr);
    second.reset();
    // With the last system gone the count is back at zero and video is off.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlWindowSystemHeadless, ClipboardTextRoundTripsInBothForms)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL's clipboard belongs to its video part, so a window system has to be alive while the
    // clipboard is used.
    std::unique_ptr<TSdlWindowSystem> windows = TSdlWindowSystem::Create();
    ASSERT_NE(windows, nullptr);
    TClipboardSdl clipboard;
    // Data is refused before Open, and a second Open is refused while the first still holds.
    EXPECT_FALSE(clipboard.SetData(CF_TEXT, "closed"));
    ASSERT_TRUE(clipboard.Open());
    EXPECT_FALSE(clipboard.Open());
    ASSERT_TRUE(clipboard.SetData(CF_UNICODETEXT, WindowUtf8ToUnicodeText("caf\xC3\xA9")));
    // Only the Unicode form was set, yet the text form is offered too and comes back as the same
    // UTF-8 bytes.
    EXPECT_TRUE(clipboard.IsFormatAvailable(CF_TEXT));
    EXPECT_EQ(clipboard.GetData(CF_TEXT), std::optional<std::string>("caf\xC3\xA9"));
    EXPECT_EQ(clipboard.GetData(CF_UNICODETEXT), WindowUtf8ToUnicodeText("caf\xC3\xA9"));
    EXPECT_FALSE(clipboard.IsFormatAvailable(CF_BITMAP));
    clipboard.Close();
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

TEST(SdlWindowSystemHeadless, TheDisplayProbeSeesTheDummyDesktop)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The probe asks SDL about its displays, which needs video running, so the window system is
    // kept for the whole test.
    std::unique_ptr<TSdlWindowSystem> windows = TSdlWindowSystem::Create();
    ASSERT_NE(windows, nullptr);
    TSdlDisplayProbe probe;
    const auto device = probe.PrimaryDevice();
    ASSERT_TRUE(device.has_value());
    EXPECT_TRUE(device->attachedToDesktop);
    const auto desktop = probe.DesktopMode(device->name);
    ASSERT_TRUE(desktop.has_value());
    // SDL's dummy driver has one desktop of 1024 by 768. That size is accepted as a mode, while
    // 1280 by 800, which it does not offer, is a bad mode and not some other failure.
    EXPECT_EQ(desktop->width, 1024u);
    EXPECT_EQ(desktop->height, 768u);
    EXPECT_EQ(probe.TestMode(device->name, 1024, 768), IDisplayProbe::ETest::Accepted);
    EXPECT_EQ(probe.TestMode(device->name, 1280, 800), IDisplayProbe::ETest::BadMode);
    unsetenv("SDL_VIDEODRIVER");
}
