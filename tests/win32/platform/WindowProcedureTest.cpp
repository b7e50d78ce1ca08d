// The main window: how it is made, and what its window procedure does with
// the messages the pump does not turn into events itself.

#include "tests/support/PlatformFixture.h"

namespace {

// Sends messages straight to a fake window system and checks three things: the result of the
// platform's window procedure, what it writes into structures passed by pointer, and the calls the
// fake has recorded. Tests on the fixture call Start first, since it builds the platform and opens
// the window they address as main. One test builds its own platforms instead, to compare two
// command lines.
class WindowProcedure : public PlatformFixture {};

TEST_F(WindowProcedure, TheMainWindowIsMadeAsTheGameExpects)
{
    windows.calls.clear();
    Start();
    EXPECT_EQ(GetConfig("hwnd"), TString::Format("%d", static_cast<int>(main)));
    EXPECT_EQ(windows.GetExStyle(main), WS_EX_APPWINDOW);
    // Word 0 of the window holds the address of the TPlatform itself, not of its TPlatformImpl.
    EXPECT_EQ(windows.GetWindowWord(main, 0), reinterpret_cast<std::uintptr_t>(platform.get()));
    EXPECT_EQ(windows.GetForegroundWindow(), main);
}

TEST_F(WindowProcedure, SystemMenuSizingIsGreyedAndStaysSo)
{
    Start();
    windows.SendMessage(main, WM_INITMENUPOPUP, 0, 0);
    EXPECT_EQ(windows.CountCalls("EnableSystemMenuItem"), 1);
}

TEST(MainWindow, IsMadeWithItsTitleMenuAndSize)
{
    // The second line sets embeddedTest, which doubles both sides of the client area and has the
    // window shown during creation.
    for (const char* line : {"x", "x --axtest"}) {
        ClearConfig();
        TFakeHost host;
        TWindowSystemFake windows;
        TClipboardFake clipboard;
        TShellFake shell;
        TRunOptions options = ReadRunOptions(line);
        TPlatform platform(std::make_unique<TPlatformImpl>(
            TPlatformDeps{host.Services(), windows, clipboard, shell, {}, {}, {}, {}}, line, options, true));
        ASSERT_TRUE(platform.CreateMainWindow());
        auto& impl = static_cast<TPlatformImpl&>(platform.GetImpl());
        HWND main = impl.GetMainWindow();
        EXPECT_TRUE(windows.Called("CreateWindow " + impl.GetWindowClassName() + " Tessarine")) << line;
        EXPECT_EQ(windows.CountCalls("EnableSystemMenuItem"), 5) << line;
        int width = 0, height = 0;
        windows.GetClientSize(main, width, height);
        bool testMode = options.embeddedTest;
        EXPECT_EQ(width, testMode ? 960 : 480) << line;
        EXPECT_EQ(height, testMode ? 720 : 360) << line;
        EXPECT_EQ(windows.Called("ShowWindow"), testMode) << line;
    }
    ClearConfig();
}

TEST_F(WindowProcedure, SizingKeepsTheWindowAtTheDisplaysSize)
{
    Start();
    WINDOWPOS pos{main, 0, 0, 0, 300, 200, 0};
    windows.SendMessage(main, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // The 300 by 200 asked for is overwritten in place: 808 wide and 628 high. The 4 counts on
    // both sides, the 20 in the height alone.
    EXPECT_EQ(pos.cx, 800 + 2 * 4);
    EXPECT_EQ(pos.cy, 600 + 2 * 4 + 20);
    // SWP_NOSIZE marks cx and cy as unused, so a plain move must leave them as they were.
    WINDOWPOS move{main, 0, 5, 5, 300, 200, SWP_NOSIZE};
    windows.SendMessage(main, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&move));
    EXPECT_EQ(move.cx, 300);
}

TEST_F(WindowProcedure, AnEmbeddedWindowMaySize)
{
    Start("--axtest");
    WINDOWPOS pos{main, 0, 0, 0, 300, 200, 0};
    windows.SendMessage(main, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_EQ(pos.cx, 300);
}

// Kept at file level because HostProc is a plain function and has no object to record into.
std::vector<std::pair<uint32_t, WPARAM>> gHostMessages;

LRESULT HostProc(HWND, uint32_t message, WPARAM wParam, LPARAM)
{
    gHostMessages.emplace_back(message, wParam);
    return 0;
}

TEST_F(WindowProcedure, HostMessages)
{
    Start("-pq=1");
    gHostMessages.clear();
    windows.RegisterClass("host", 0, &HostProc);
    HWND hostWindow = windows.CreateWindow({0, "host", "host", 0, 0, 0, 640, 480, 0});
    impl->GetPortalLink().SetParentWindow(hostWindow);
    // Cleared again, so that anything sent while the parent was being set does not count below.
    gHostMessages.clear();
    EXPECT_EQ(windows.SendMessage(main, WM_HOST_FULLSCREEN, 42, 0), 1);
    EXPECT_EQ(TGameState::GetInstance()->GetState("windowmessage"), TString("42"));
    EXPECT_EQ(windows.SendMessage(main, WM_HOST_PASSTHROUGH, 7, 0), 1);
    // Exactly one entry: the passthrough reached the host with its wParam, the fullscreen message
    // before it did not.
    EXPECT_EQ(gHostMessages, (std::vector<std::pair<uint32_t, WPARAM>>{{WM_HOST_PASSTHROUGH, 7}}));
    EXPECT_EQ(windows.SendMessage(main, WM_HOST_IGNORED, 0, 0), 1);
    EXPECT_EQ(windows.SendMessage(main, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(windows.SendMessage(main, WM_TIMER, 0, 0), 0);
}

TEST_F(WindowProcedure, DestroyingTheWindowPostsTheQuit)
{
    Start();
    windows.SendMessage(main, WM_DESTROY, 0, 0);
    EXPECT_EQ(Next().type, TPlatformEvent::Quit);
}

}  // namespace
