// The window table and message queue every backend shares, seen through the
// fake: dispatch reaches the window procedure, the quit message comes last,
// a filtered peek takes only what it asks for, timers do not pile up.

#include "host/window/WindowSystemFake.h"

#include <gtest/gtest.h>

namespace {

// Message numbers in the order RecordingProc received them. The procedure is a plain function with
// no test object to write to, so the record lives here, and SetUp clears it for each test.
std::vector<uint32_t> gSeen;

// Returns 7 so that a test can recognise the procedure's own result when DispatchMessage hands it
// back.
LRESULT RecordingProc(HWND, uint32_t message, WPARAM, LPARAM)
{
    gSeen.push_back(message);
    return 7;
}

class WindowSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSeen.clear();
        ASSERT_TRUE(windows.RegisterClass("game", CS_HREDRAW, &RecordingProc));
        TWindowCreateParams params{0, "game", "title", WS_MAIN_WINDOW, 0, 0, 480, 360, 0};
        window = windows.CreateWindow(params);
        ASSERT_NE(window, 0u);
        // Drops whatever creating the window delivered to the procedure, so that tests can compare
        // the whole of gSeen exactly.
        gSeen.clear();
    }
    TWindowSystemFake windows;
    HWND window = 0;
};

TEST_F(WindowSystem, ClassesAndWindowsAreChecked)
{
    // SetUp has already registered "game", so a second registration is refused even with a
    // different style.
    EXPECT_FALSE(windows.RegisterClass("game", 0, &RecordingProc));
    EXPECT_EQ(windows.CreateWindow({0, "missing", "", 0, 0, 0, 1, 1, 0}), 0u);
    // 0x12345 is the handle of no window, and creation fails when the last field names such a
    // handle.
    EXPECT_EQ(windows.CreateWindow({0, "game", "", 0, 0, 0, 1, 1, 0x12345}), 0u);
    EXPECT_EQ(windows.FindWindow("game"), window);
    EXPECT_EQ(windows.FindWindowByTitle("title"), window);
    // "game" is the class name, not the title, which shows that the two lookups do not mix their
    // keys.
    EXPECT_EQ(windows.FindWindowByTitle("game"), 0u);
    EXPECT_FALSE(windows.PostMessage(0x12345, WM_PAINT, 0, 0));
}

TEST_F(WindowSystem, DispatchCallsTheWindowProcedure)
{
    windows.PostMessage(window, WM_PAINT, 0, 0);
    TMsg msg;
    // Zero for the window and for both ends of the range means no filter. The final true removes
    // the message, which is why the second peek finds nothing.
    ASSERT_TRUE(windows.PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(windows.DispatchMessage(msg), 7);
    EXPECT_EQ(gSeen, std::vector<uint32_t>{WM_PAINT});
    EXPECT_FALSE(windows.PeekMessage(msg, 0, 0, 0, true));
}

TEST_F(WindowSystem, QuitComesAfterTheQueueAndAFilterTakesOnlyIt)
{
    windows.PostMessage(window, WM_KEYDOWN, 'A', 0);
    windows.PostQuitMessage(3);
    TMsg msg;
    // The range runs from WM_QUIT to WM_QUIT, so the quit message is taken although the key
    // message was posted before it.
    ASSERT_TRUE(windows.PeekMessage(msg, 0, WM_QUIT, WM_QUIT, true));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    // The filtered peek left the key message in place. The quit message was used up, so the peek
    // after this one fails.
    ASSERT_TRUE(windows.PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_FALSE(windows.PeekMessage(msg, 0, 0, 0, true));

    // Without a filter the order turns round: the posted paint message is returned first and the
    // quit message only once the queue is empty.
    windows.PostMessage(window, WM_PAINT, 0, 0);
    windows.PostQuitMessage(0);
    ASSERT_TRUE(windows.PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(msg.message, WM_PAINT);
    ASSERT_TRUE(windows.PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(WindowSystem, DestroyTellsTheWindowAndForgetsIt)
{
    // The window holds the capture when it is destroyed, so destruction has to clear that as well
    // as the table entry.
    windows.SetCapture(window);
    EXPECT_TRUE(windows.DestroyWindow(window));
    // WM_DESTROY reaches the procedure during DestroyWindow itself, with no peek or dispatch in
    // between.
    EXPECT_EQ(gSeen, std::vector<uint32_t>{WM_DESTROY});
    EXPECT_FALSE(windows.IsWindow(window));
    EXPECT_EQ(windows.GetCapture(), 0u);
    EXPECT_FALSE(windows.DestroyWindow(window));
}

TEST_F(WindowSystem, ATimerWaitsOnceInTheQueue)
{
    ASSERT_TRUE(windows.SetTimer(window, 0, 250));
    windows.RunTimers(1000);  // starts counting
    // 1249 is 249 after the start at 1000, one short of the interval of 250, so nothing is queued
    // yet.
    windows.RunTimers(1249);
    EXPECT_EQ(windows.QueueSize(), 0u);
    windows.RunTimers(1250);
    // A second interval has passed, but the first timer message is still waiting, so the queue
    // stays at one.
    windows.RunTimers(1500);
    EXPECT_EQ(windows.QueueSize(), 1u);
    EXPECT_TRUE(windows.KillTimer(window, 0));
    EXPECT_FALSE(windows.KillTimer(window, 0));
}

TEST_F(WindowSystem, CaptureTakenByAnotherWindowIsReported)
{
    HWND other = windows.CreateWindow({0, "game", "other", 0, 0, 0, 1, 1, 0});
    windows.SetCapture(window);
    // Giving up the capture queues nothing. Only the takeover by another window below does.
    windows.ReleaseCapture();
    EXPECT_EQ(windows.QueueSize(), 0u);
    windows.SetCapture(window);
    windows.SetCapture(other);
    TMsg msg;
    ASSERT_TRUE(windows.PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(msg.message, WM_CAPTURECHANGED);
    // The message goes to the window that lost the capture, and lParam names the one that took it.
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(static_cast<HWND>(msg.lParam), other);
}

TEST_F(WindowSystem, TheKeyboardHookMaySwallowKeys)
{
    windows.SetKeyboardHook([](uint32_t, uint32_t key) { return key == VK_LWIN; });
    EXPECT_TRUE(windows.HookSwallows(WM_KEYDOWN, VK_LWIN));
    EXPECT_FALSE(windows.HookSwallows(WM_KEYDOWN, 'A'));

    // A pressed key: held first, then hooked, then queued unless swallowed.
    bool heldWhenHooked = false;
    windows.SetKeyboardHook([&](uint32_t, uint32_t key) {
        // A negative key state means the key is down, so this records whether the state was
        // updated before the hook ran.
        heldWhenHooked = windows.GetKeyState(key) < 0;
        return key == VK_LWIN;
    });
    windows.PressKey(window, VK_LWIN);
    EXPECT_TRUE(heldWhenHooked);
    EXPECT_EQ(windows.QueueSize(), 0u);
    windows.PressKey(window, 'A');
    windows.ReleaseKey(window, 'A');
    // The hook also runs on release, after the key is marked as up, so it has overwritten the
    // value stored when 'A' was pressed.
    EXPECT_FALSE(heldWhenHooked);
    TMsg msg;
    ASSERT_TRUE(windows.PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    ASSERT_TRUE(windows.PeekMessage(msg, 0, 0, 0, true));
    EXPECT_EQ(msg.message, WM_KEYUP);
}

}  // namespace
