// The display state: building the display windowed or full screen, the
// modes it is forced into, the fallbacks with their messages, the
// low-video-memory mode remembered in "common:display.xml", and the ways
// out that end the game.

#include "core/settings/Config.h"
#include "core/settings/XmlNode.h"
#include "tests/support/DisplayFixture.h"

#include <fstream>

namespace {

// Drives the display state through the platform's SetDisplayMode, or through SetDisplay where a
// build has to be forced, and watches what the player would see: window styles, message boxes,
// settings and a posted quit. Each test prepares the desktop, the settings file and the command
// line first, opens the display, then makes chosen calls fail. The outcomes fall into three
// groups: the requested mode, the other mode with or without a box, or the end of the process,
// which arrives here as an exception.
constexpr char kWindowedFailed[] = "Failed to initialize windowed mode. Trying full screen.";
constexpr char kFallbackFailed[] =
    "Failed to initialize window. Please try running the game again. If that doesn't help, try changing the screen "
    "resolution and color depth. If that fails, then your video card does not support this game.";

class DisplayModes : public DisplayFixture {
protected:
    // The exit code of the call, or none when it returned.
    template <typename Call> std::optional<int> ExitOf(Call call)
    {
        // In these tests ending the process throws TProcessExit, so the code can be checked and
        // the test goes on. Any other exception passes through.
        try {
            call();
        } catch (const TProcessExit& exit) {
            return exit.code;
        }
        return std::nullopt;
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk when
    // this returns. Call it before OpenDisplay, which reads the file.
    void WriteSettingsFile(const std::string& text) { std::ofstream(host.Root() + "/program/display.xml") << text; }
    bool QuitPosted()
    {
        TMsg msg;
        // The filter's first and last message are both WM_QUIT, so other waiting messages cannot
        // give a false yes.
        return windows.PeekMessage(msg, 0, WM_QUIT, WM_QUIT, false);
    }
    // Counts attempts, including those that were made to fail. The tests that use it switch the
    // call log on first.
    int Builds() { return Control().CountCalls("IDirect3D7::CreateDevice"); }
};

TEST_F(DisplayModes, AWindowIsBuiltOnceForItsMode)
{
    OpenDisplay();
    // Switched on after opening, so that the counts below cover the builds asked for here.
    Control().SetCallLog(true);
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false));
    EXPECT_FALSE(data->IsFullScreen());
    EXPECT_EQ(GetConfig("dxbroken"), "0");
    EXPECT_EQ(GetConfig("monitorfrequency"), "60");
    EXPECT_EQ(data->GetDisplayDepth(), 32);
    EXPECT_EQ(data->GetOption("16bitmode"), "0");
    int width = 0, height = 0;
    // The client area must measure 800 x 600; the caption and the frame come on top of that.
    windows.GetClientSize(main, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(windows.GetStyle(main) & WS_CAPTION);
    EXPECT_FALSE(windows.GetExStyle(main) & WS_EX_TOPMOST);

    // The same mode again is only marked ready.
    data->SetDisplay(800, 600, false, false, false, false);
    EXPECT_TRUE(data->IsReady());
    EXPECT_EQ(Builds(), 1);
    // The fourth argument forces a build: the mode is the same as before, yet the count rises from
    // 1 to 2.
    data->SetDisplay(800, 600, false, true, false, false);
    EXPECT_EQ(Builds(), 2);
}

TEST_F(DisplayModes, FullScreenIsAPopupOnTop)
{
    OpenDisplay();
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, true));
    EXPECT_TRUE(data->IsFullScreen());
    // Compared for equality rather than by a bit, so a leftover caption or frame style fails the
    // test.
    EXPECT_EQ(windows.GetStyle(main), WS_POPUP);
    EXPECT_TRUE(windows.GetExStyle(main) & WS_EX_TOPMOST);
    // The size of the screen itself, which shows that the display mode changed and not just the
    // window.
    EXPECT_EQ(Control().Screenshot().width, 800);
}

// One reason for which a requested window is replaced by full screen before a window is tried. The
// reason is recognised by its log line, and the depth is the one the full-screen mode ends up
// with.
struct TForcing {
    const char* name;
    TDisplayMode desktop;
    const char* settingsFile;  // "common:display.xml", or null
    const char* logged;
    // 16 for low video memory; the other reasons keep 32, even on the 8-bit desktop.
    int depth;
};

// DisplayModes already brings in the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class ForcedFullScreen : public DisplayModes, public ::testing::WithParamInterface<TForcing> {};

TEST_P(ForcedFullScreen, ReplacesAWindow)
{
    const TForcing& c = GetParam();
    // The desktop and the settings file have to be ready before OpenDisplay, since the low-memory
    // flag is already known when it returns.
    SetDesktop(c.desktop.width, c.desktop.height, c.desktop.bitsPerPixel);
    if (c.settingsFile)
        WriteSettingsFile(c.settingsFile);
    OpenDisplay();
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false));
    EXPECT_TRUE(data->IsFullScreen());
    EXPECT_TRUE(Logged(c.logged)) << Log();
    EXPECT_EQ(data->GetDisplayDepth(), c.depth);
    // This change is made silently, unlike the one after a window build that failed.
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DisplayModes, ForcedFullScreen,
    ::testing::Values(
        // The caption and the frame do not fit beside 800 x 600 on a desktop of that size.
        TForcing{"desktop_no_larger_than_the_window",
                 {800, 600, 32, 60},
                 nullptr,
                 "SetDisplay Forcing Fullscreen (SMALL)",
                 32},
        TForcing{"palette_desktop", {1024, 768, 8, 60}, nullptr, "SetDisplay Forcing Fullscreen (PALLETTED)", 32},
        TForcing{"low_memory_video",
                 {1024, 768, 32, 60},
                 "<Settings LowMemoryVideo=\"1\"/>",
                 "SetDisplay Forcing Fullscreen (MEMORY)",
                 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayModes, TheLowMemoryModeIsReadOnlyFromItsSettingsElement)
{
    // The first element has the right attribute under the wrong name. Taking the attribute from
    // any element would switch the mode on.
    WriteSettingsFile("<Other LowMemoryVideo=\"1\"/><Settings LowMemoryVideo=\"0\"/>");
    OpenDisplay();
    EXPECT_FALSE(data->IsLowMemoryVideo());
    EXPECT_FALSE(Logged("Low memory video card setting enabled!"));
}

TEST_F(DisplayModes, RunningOutOfVideoMemoryRebuildsAt16BitsAndIsRemembered)
{
    OpenDisplay();
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, false));
    platform->ReportOutOfVideoMemory();
    platform->ReportOutOfVideoMemory();  // once only
    // The report itself only marks the display as unusable and saves the setting; the rebuild
    // waits until someone asks for the display.
    EXPECT_FALSE(data->IsReady());
    EXPECT_EQ(GetConfig("dxbroken"), "1");
    TXmlNode saved;
    // Loaded from disk before the rebuild, so the setting is kept even if the game does not get
    // that far.
    saved.Load("common:display.xml");
    ASSERT_NE(saved.FindChild("Settings"), nullptr);
    EXPECT_EQ(saved.FindChild("Settings")->GetAttribute("LowMemoryVideo"), "1");

    // The event pump's restore rebuilds, and says why first.
    EXPECT_TRUE(impl->IsDisplayReady());
    EXPECT_TRUE(Logged("OutOfVideoMemory triggered!"));
    EXPECT_TRUE(Logged("TPlatformData::Restore: mDirectDraw NULL. Calling SetDisplay()"));
    // One box for two reports, because the second was ignored.
    ASSERT_EQ(windows.messageBoxes.size(), 1u);
    EXPECT_EQ(windows.messageBoxes[0].caption, "Reconfiguring");
    EXPECT_EQ(windows.messageBoxes[0].owner, main);
    EXPECT_EQ(windows.messageBoxes[0].type, MB_ICONEXCLAMATION);
    EXPECT_EQ(windows.messageBoxes[0].text,
              "Your video card doesn't have enough memory in the current mode. Changing to another mode. This "
              "setting will be saved so you won't see this box again. This will take less than a minute. Press OK "
              "to continue.");
    EXPECT_TRUE(data->IsFullScreen());
    // The window was 800 x 600 at 32 bits; the low-memory mode changes both the depth and the
    // window.
    EXPECT_EQ(data->GetDisplayDepth(), 16);
    EXPECT_EQ(data->GetOption("16bitmode"), "1");
    // A window is refused from now on.
    EXPECT_FALSE(data->SetFullScreen(false));
}

TEST_F(DisplayModes, AFailedWindowIsRetriedFullScreenOnceThenTheGameEnds)
{
    OpenDisplay();
    Control().SetCallLog(true);
    // The last argument makes two calls in a row fail: the window's build and the full-screen
    // retry.
    Control().FailCall("IDirect3D7::CreateDevice", 1, E_FAIL, 2);
    // The result is not checked, since the boxes, the posted quit and the build count tell the
    // outcome.
    platform->SetDisplayMode(800, 600, false);
    // The retry really ran: a full-screen build after the window's.
    EXPECT_EQ(Builds(), 2);
    // Only a full-screen build sets the display mode, so one call here belongs to the retry.
    EXPECT_EQ(Control().CountCalls("IDirectDraw7::SetDisplayMode"), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{kWindowedFailed, kFallbackFailed}));
    // The first box has no owner window, while the final one belongs to the main window.
    EXPECT_EQ(windows.messageBoxes[0].owner, 0u);
    EXPECT_EQ(windows.messageBoxes[1].owner, main);
    EXPECT_EQ(windows.messageBoxes[1].type, MB_ICONHAND);
    EXPECT_TRUE(Logged("ERROR FALLBACK FAILED"));
    // The first failure posts a quit and returns, so that the message loop can end the game. A
    // further SetDisplay after it no longer returns but ends the process with -1.
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(ExitOf([&] { data->SetDisplay(800, 600, false, true, false, false); }), -1);
}

TEST_F(DisplayModes, AFailedWindowThatWorksFullScreenStaysThere)
{
    OpenDisplay();
    // A single failure, so the full-screen retry succeeds and the call reports success although
    // the mode is not the one asked for.
    Control().FailCall("IDirect3D7::CreateDevice", 1, E_FAIL);
    EXPECT_TRUE(platform->SetDisplayMode(800, 600, false));
    EXPECT_TRUE(data->IsFullScreen());
    EXPECT_EQ(Boxes(), std::vector<std::string>{kWindowedFailed});
}

TEST_F(DisplayModes, AFailedFullScreenIsRetriedInAWindowAndThenExplained)
{
    OpenDisplay();
    // The same single failure in the other direction: full screen fails, the window works, and the
    // box explains the change.
    Control().FailCall("IDirect3D7::CreateDevice", 1, E_FAIL);
    EXPECT_TRUE(platform->SetDisplayMode(800, 600, true));
    EXPECT_FALSE(data->IsFullScreen());
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Failed to initialize full screen mode. Your video card is not supported. Trying to run "
                           "in a window."});
}

// A cause that stops a window during its build, with the sentence the player should read. Either a
// call is made to fail, or failingCall is null and the desktop itself is the obstacle.
struct TObstacle {
    const char* name;
    // The command line, which can switch off the size check that would otherwise act before the
    // build.
    const char* arguments;
    TDisplayMode desktop;
    const char* failingCall;
    HRESULT failure;
    const char* reason;
};

class WindowObstacle : public DisplayModes, public ::testing::WithParamInterface<TObstacle> {};

// A window that could not be made for a reason the display knows goes full
// screen with that reason, and stays there.
TEST_P(WindowObstacle, SendsTheGameFullScreenWithItsReason)
{
    const TObstacle& c = GetParam();
    SetDesktop(c.desktop.width, c.desktop.height, c.desktop.bitsPerPixel);
    OpenDisplay(c.arguments);
    if (c.failingCall)
        Control().FailCall(c.failingCall, 1, c.failure);
    // The one failure hits the window's build, so the full-screen build that follows goes through
    // and the call succeeds.
    EXPECT_TRUE(platform->SetDisplayMode(800, 600, false));
    EXPECT_TRUE(data->IsFullScreen());
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.reason});
    // The reason is remembered: the injected failure is used up by now, yet a window is still
    // refused.
    EXPECT_FALSE(data->SetFullScreen(false));
}

INSTANTIATE_TEST_SUITE_P(
    DisplayModes, WindowObstacle,
    ::testing::Values(TObstacle{"video_memory",
                                "",
                                {1024, 768, 32, 60},
                                "IDirectDraw7::CreateSurface",
                                DDERR_OUTOFVIDEOMEMORY,
                                "Cannot run in a window: Insufficient video memory. Switching to full screen."},
                      TObstacle{"device_wants_a_palette",
                                "",
                                {1024, 768, 32, 60},
                                "IDirect3D7::CreateDevice",
                                DDERR_NOPALETTEATTACHED,
                                "Cannot run in 256 color mode or lower in a window. Switching to full screen."},
                      // Hosted by another process the size is not checked before the build.
                      TObstacle{"small_desktop",
                                "-pq=1",
                                {800, 600, 32, 60},
                                nullptr,
                                S_OK,
                                "Cannot run in a window when your desktop is set to 800x600 or lower resolution. "
                                "Switching to full screen."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayModes, AFailureInTheBackgroundOnlyMarksDirectXBroken)
{
    OpenDisplay();
    // With no window of the game in front, a failed build must not open boxes or take over the
    // screen.
    windows.SetForegroundDirect(0);
    Control().FailCall("IDirect3D7::CreateDevice", 1, E_FAIL);
    // The build fails once and no retry in the other mode follows, though it would have succeeded.
    // The broken mark leaves the display to be restored later.
    EXPECT_FALSE(platform->SetDisplayMode(800, 600, false));
    EXPECT_TRUE(Logged("SetDisplay marking DirectX Broken: ACTIVE, BACKGROUND"));
    EXPECT_EQ(GetConfig("dxbroken"), "1");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DisplayModes, APortalThatAsksForQuietGetsAWindowAndNoBoxes)
{
    OpenDisplay("-zylom");
    Control().FailCall("IDirect3D7::CreateDevice", 1, E_FAIL);
    // The failure is the same as in the full-screen test above that expects a box; with this
    // argument the fallback to a window happens without one.
    EXPECT_TRUE(platform->SetDisplayMode(800, 600, true));
    EXPECT_FALSE(data->IsFullScreen());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DisplayModes, ADesktopOf16ColoursEndsTheGame)
{
    // Four bits give 16 colours. Even full screen is refused here, whereas an 8-bit desktop still
    // allows it.
    SetDesktop(1024, 768, 4);
    OpenDisplay();
    // The box is shown first and the process ends inside the call, so nothing after SetDisplayMode
    // would run in the game.
    EXPECT_EQ(ExitOf([&] { platform->SetDisplayMode(800, 600, true); }), -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "DirectX requires that you have your screen set to 256 color mode or higher for any "
                           "DirectX application to run. Please go to your control panel and select 256 color mode "
                           "or install new video drivers to run this game. Exiting."});
    EXPECT_EQ(windows.messageBoxes[0].type, MB_OK);
}

TEST_F(DisplayModes, TheLowMemoryFileIsNotReadWhenHostedByAnotherProcess)
{
    // The same file forces 16-bit full screen in the low_memory_video case; with this argument it
    // has no effect.
    WriteSettingsFile("<Settings LowMemoryVideo=\"1\"/>");
    OpenDisplay("-pq=1");
    EXPECT_FALSE(data->IsLowMemoryVideo());
}

// A desktop or a memory shortage that rules out a window for a hosted game, and the text it ends
// with.
struct THostedEnd {
    const char* name;
    TDisplayMode desktop;
    // Set when the cause is a failed build and not the desktop; the test then needs one call to
    // fail and a second one to end the game.
    bool windowRanOutOfMemory;
    const char* text;
};

class HostedEnd : public DisplayModes, public ::testing::WithParamInterface<THostedEnd> {};

// Inside a parent window a game that cannot have a window cannot go full
// screen either: it says why and ends.
TEST_P(HostedEnd, SaysWhyAndEnds)
{
    const THostedEnd& c = GetParam();
    SetDesktop(c.desktop.width, c.desktop.height, c.desktop.bitsPerPixel);
    OpenDisplay("-wnd=1");
    HWND parent = windows.CreateWindow(TWindowCreateParams{0, impl->GetWindowClassName(), "host", 0, 0, 0, 800, 600});
    // The parent has to be set before SetDisplay, because it is what rules out the switch to full
    // screen.
    impl->GetPortalLink().SetParentWindow(parent);
    if (c.windowRanOutOfMemory) {
        Control().FailCall("IDirectDraw7::CreateSurface", 1, DDERR_OUTOFVIDEOMEMORY);
        // The build runs out of memory and the call returns, leaving the display marked broken but
        // the game still running.
        data->SetDisplay(800, 600, false, true, false, true);
        EXPECT_EQ(GetConfig("dxbroken"), "1");
        // A hosted display ignores SetDisplay for 1000 ms after it broke, so without this step the
        // next call would return and not exit.
        host.Clock().Advance(1000);
    }
    EXPECT_EQ(ExitOf([&] { data->SetDisplay(800, 600, false, true, false, true); }), -1);
    // Exactly one box, so in the memory case the first, failed build stayed silent.
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.text});
    EXPECT_EQ(windows.messageBoxes[0].type, MB_ICONEXCLAMATION);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayModes, HostedEnd,
    ::testing::Values(
        THostedEnd{"palette_desktop",
                   {1024, 768, 8, 60},
                   false,
                   "You cannot run this application when your video mode is 8 bits or less. Change your display "
                   "settings and run again."},
        THostedEnd{"small_desktop",
                   {800, 600, 32, 60},
                   false,
                   "You cannot run this application at your current screen resolution. Change your display settings "
                   "and run again."},
        THostedEnd{"no_video_memory_for_a_window",
                   {1024, 768, 32, 60},
                   true,
                   "You cannot run this application at your current screen resolution or bit depth (out of memory). "
                   "Change your display settings and run again. Closing other applications might also help."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayModes, AWindowIsRefusedOnAPaletteDesktop)
{
    SetDesktop(1024, 768, 8);
    OpenDisplay();
    // Full screen can be built from the 8-bit desktop, so the refusal that follows concerns the
    // window alone.
    ASSERT_TRUE(platform->SetDisplayMode(800, 600, true));
    EXPECT_FALSE(data->SetFullScreen(false));
    EXPECT_TRUE(data->IsFullScreen());
    // Asking for the mode already in use succeeds.
    EXPECT_TRUE(data->SetFullScreen(true));
}

TEST_F(DisplayModes, AnInactiveWindowIsNotBuiltUnlessForced)
{
    OpenDisplay();
    // Minimising makes the window inactive, which is what holds the build back.
    windows.SendMessage(main, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(platform->SetDisplayMode(800, 600, false));
    // No device exists, so the request was turned down before or without a build, not merely
    // reported as failed.
    EXPECT_EQ(data->GetContext().GetDevice(), nullptr);
    // The forced build ignores the inactive state and gets the display ready.
    data->SetDisplay(800, 600, false, true, false, false);
    EXPECT_TRUE(data->IsReady());
}

TEST_F(DisplayModes, AHostedDisplayWaitsASecondAfterBreaking)
{
    OpenDisplay("-wnd=1");
    HWND parent = windows.CreateWindow(TWindowCreateParams{0, impl->GetWindowClassName(), "host", 0, 0, 0, 800, 600});
    // With a parent set, the main window becomes its child: the style is exactly a visible child,
    // without caption or popup.
    impl->GetPortalLink().SetParentWindow(parent);
    Control().SetCallLog(true);
    data->SetDisplay(800, 600, false, true, false, true);
    ASSERT_TRUE(data->IsReady());
    EXPECT_EQ(windows.GetParent(main), parent);
    EXPECT_EQ(windows.GetStyle(main), WS_CHILD | WS_VISIBLE);

    // Starts the waiting time. At 999 ms even a forced call builds nothing, and one millisecond
    // later, at exactly 1000, it builds again.
    data->MarkBroken();
    host.Clock().Advance(999);
    data->SetDisplay(800, 600, false, true, false, true);
    EXPECT_EQ(Builds(), 1);
    host.Clock().Advance(1);
    data->SetDisplay(800, 600, false, true, false, true);
    EXPECT_EQ(Builds(), 2);
    EXPECT_TRUE(data->IsReady());
}

TEST_F(DisplayModes, BrokenMarksFromTexturesComeAtMostEvery250Ms)
{
    OpenDisplay();
    data->MarkBrokenThrottled();
    EXPECT_EQ(GetConfig("dxbroken"), "1");
    // Reset by hand, so that a mark made by the next call would be visible.
    SetConfig("dxbroken", "0");
    host.Clock().Advance(100);
    data->MarkBrokenThrottled();
    EXPECT_EQ(GetConfig("dxbroken"), "0");
    // This is 300 ms after the first mark but only 200 after the suppressed call. The mark goes
    // through, so the 250 ms count from the last mark that took effect, and suppressed calls do
    // not extend the wait.
    host.Clock().Advance(200);
    data->MarkBrokenThrottled();
    EXPECT_EQ(GetConfig("dxbroken"), "1");
}

}  // namespace
