// The DirectDraw display object: full-screen creation over the display
// devices in turn with its depth choice, windowed creation with the window
// fitted, further surfaces, and presenting.

#include "core/base/Log.h"
#include "host/graphics/device/SoftGraphicsDevice.h"
#include "host/system/TempFolder.h"
#include "host/window/WindowSystemFake.h"
#include "tests/support/FileContents.h"
#include "win32/display/Display.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Runs a CDisplay against a simulated graphics device and a fake window system. The fixture points
// the log at a temporary folder, makes a 480 x 360 window and turns on the device's call log
// before each test body runs. A test then sets up modes or faults through Control(), asks for a
// display, and judges the outcome by the returned code, the recorded device calls, the log text
// and the state of the fake windows. Ignore only serves as the procedure that the window class
// needs.
LRESULT Ignore(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

class DisplayObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(logs.Path().c_str());
        windows.RegisterClass("game", 0, &Ignore);
        TWindowCreateParams params;
        params.className = "game";
        params.style = WS_MAIN_WINDOW;
        params.width = 480;
        params.height = 360;
        window = windows.CreateWindow(params);
        Control().SetCallLog(true);
    }
    // The log folder is reset here, while the temporary folder that the fixture owns still exists.
    void TearDown() override { SetLogFolder(nullptr); }

    TSoftDeviceControl& Control() { return device.Control(); }
    std::string Log() { return FileContents(logs.Path() + "/logfile.txt"); }
    // Finds the nth recorded call of a method, counted from 0. The && lets nth go down only on a
    // matching call: with nth = 1 the first match leaves it at 0 and the second match returns. Too
    // few calls give "none".
    std::string ArgsOf(const std::string& method, int nth = 0)
    {
        for (const TCallRecord& call : Control().Calls())
            if (call.method == method && nth-- == 0)
                return call.args;
        return "none";
    }
    // Only these modes, at 800 x 600.
    void OnlyModes(const std::vector<int>& depths)
    {
        // The adapter's own modes go first, so that a depth can only be chosen from the list
        // given.
        Control().Adapter().modes.clear();
        for (int bits : depths)
            Control().Adapter().modes.push_back(TDisplayMode{800, 600, bits, 60});
    }

    TTempFolder logs;
    TWindowSystemFake windows;
    TSoftGraphicsDevice device;
    // Built from the device and the windows, so it must stay declared after them. Members are
    // destroyed in reverse order, which ends the display first.
    CDisplay display{device, windows};
    HWND window = 0;
};

TEST_F(DisplayObject, AModeTheDefaultDeviceRefusesIsSetOnTheNextDevice)
{
    TSoftAdapter second = DefaultSoftAdapter();
    // The GUID tells the two devices apart in the call log: the default one is opened with null,
    // this one with its GUID.
    second.hasGuid = true;
    second.guid = GUID{7, 7, 7, {}};
    Control().Config().adapters.push_back(second);
    // Only one call fails, so the same mode goes through on the second device.
    Control().FailCall("IDirectDraw7::SetDisplayMode", 1, DDERR_INVALIDMODE);

    EXPECT_EQ(display.CreateFullScreenDisplay(window, 800, 600, 32, 0), S_OK);
    EXPECT_EQ(ArgsOf("DirectDrawCreateEx", 0), "null");
    EXPECT_EQ(ArgsOf("DirectDrawCreateEx", 1), "guid");
    EXPECT_NE(Log().find("Failed to create screen at 32 bpp."), std::string::npos);
    EXPECT_NE(Log().find("Created screen at 32 bpp."), std::string::npos);
    EXPECT_FALSE(display.IsWindowed());
    EXPECT_EQ(display.GetWindowRect(), (RECT{0, 0, 800, 600}));
    EXPECT_TRUE(windows.messageBoxes.empty());
}

TEST_F(DisplayObject, WhenNoDeviceCanTheFirstBringUpSaysSo)
{
    // With kEveryCall the fault lasts until ClearFaults, so no device in the list can set a mode.
    Control().FailCall("IDirectDraw7::SetDisplayMode", 1, DDERR_INVALIDMODE, TCallGate::kEveryCall);
    EXPECT_EQ(display.CreateFullScreenDisplay(window, 800, 600, 32, 0), E_FAIL);
    EXPECT_NE(Log().find("Failed to create a DirectDraw device after trying all GUIDs"), std::string::npos);
    // An ASSERT, because the lines below index the first message box.
    ASSERT_EQ(windows.messageBoxes.size(), 1u);
    EXPECT_EQ(windows.messageBoxes[0].caption, "Error");
    EXPECT_EQ(windows.messageBoxes[0].type, MB_ICONHAND);
    EXPECT_EQ(windows.messageBoxes[0].owner, 0u);
    EXPECT_EQ(windows.messageBoxes[0].text,
              "Sorry, but this product isn't compatible with your display. Try using a different display (for "
              "instance, the main display in your laptop), if you have the option.");

    // Once a display was made, a later failure is only logged.
    Control().ClearFaults();
    ASSERT_EQ(display.CreateFullScreenDisplay(window, 800, 600, 32, 0), S_OK);
    Control().FailCall("IDirectDraw7::SetDisplayMode", 1, DDERR_INVALIDMODE, TCallGate::kEveryCall);
    EXPECT_EQ(display.CreateFullScreenDisplay(window, 800, 600, 32, 0), E_FAIL);
    // Still the one box from the first attempt.
    EXPECT_EQ(windows.messageBoxes.size(), 1u);
}

// One adapter and the depth expected from it. The order of modes matters: some cases list the
// expected depth first and others last.
struct TDepthCase {
    const char* name;
    int asked;
    std::vector<int> modes;
    uint32_t videoMemory;
    int set;
};

class DepthChoice : public DisplayObject, public ::testing::WithParamInterface<TDepthCase> {};

// The depth set is the one the log names.
TEST_P(DepthChoice, IsSetAndLogged)
{
    const TDepthCase& c = GetParam();
    OnlyModes(c.modes);
    Control().Adapter().videoMemory = c.videoMemory;
    ASSERT_EQ(display.CreateFullScreenDisplay(window, 800, 600, c.asked, 0), S_OK);
    // After the size and depth come the refresh rate and the flags, both 0.
    EXPECT_EQ(ArgsOf("IDirectDraw7::SetDisplayMode"), "800 600 " + std::to_string(c.set) + " 0 0");
    EXPECT_NE(Log().find("Created screen at " + std::to_string(c.set) + " bpp."), std::string::npos);
}

// With 32 asked, 16 wins over 24 although 24 is listed first and is nearer. In the last case 32 is
// listed too, but with 12u << 20 of video memory instead of 128u << 20 the depth falls to 16.
INSTANTIATE_TEST_SUITE_P(DisplayObject, DepthChoice,
                         ::testing::Values(TDepthCase{"only_deeper_modes", 16, {24, 32}, 128u << 20, 24},
                                           TDepthCase{"asked_listed_last", 32, {24, 16, 32}, 128u << 20, 32},
                                           TDepthCase{"a_16_bit_mode_beats_another", 32, {24, 16}, 128u << 20, 16},
                                           TDepthCase{"little_video_memory", 32, {16, 32}, 12u << 20, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayObject, AnAntialiasingHintTheDriverRefusesIsDropped)
{
    // The refusal costs only the hint: creation still succeeds, with a back buffer, and the log
    // keeps the failed attempt.
    Control().Adapter().refusesAntialiasHint = true;
    EXPECT_EQ(display.CreateFullScreenDisplay(window, 800, 600, 32, CDisplay::kAntialiasHint), S_OK);
    EXPECT_NE(Log().find("FAILED to create front buffer with DDSCAPS2_ENABLEALPHACHANNEL"), std::string::npos);
    ASSERT_NE(display.GetBackBuffer(), nullptr);
}

TEST_F(DisplayObject, AWindowedDisplayFitsTheWindowAndClipsToIt)
{
    windows.workArea = RECT{0, 40, 1024, 768};
    // A second window, so that the clipper's handle shows which of the two was used.
    HWND clip = windows.CreateWindow(TWindowCreateParams{0, "game", "clip", 0, 0, 0, 10, 10, 0});
    ASSERT_EQ(display.CreateWindowedDisplay(window, clip, 640, 480, false, 0), S_OK);
    int width = 0, height = 0;
    windows.GetClientSize(window, width, height);
    // The size asked for is that of the client area; the window started at 480 x 360.
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_TRUE(windows.GetStyle(window) & WS_THICKFRAME);
    RECT outer;
    windows.GetWindowRect(window, outer);
    EXPECT_EQ(outer.top, 40);  // moved down onto the work area
    EXPECT_EQ(ArgsOf("IDirectDrawClipper::SetHWnd"), "0 " + std::to_string(clip));
    // The back buffer: off-screen, for Direct3D, wherever memory is.
    EXPECT_EQ(ArgsOf("IDirectDraw7::CreateSurface", 1), "7 640 480 8256 0 0 0 0");
    EXPECT_TRUE(display.IsWindowed());
    EXPECT_EQ(display.GetWindowRect().right - display.GetWindowRect().left, 640);

    // Asked to keep the window, the display leaves it where it is.
    windows.SetWindowPos(window, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // With 0 for the clip window, the clipper takes the main window instead.
    ASSERT_EQ(display.CreateWindowedDisplay(window, 0, 640, 480, true, CDisplay::kKeepWindow), S_OK);
    windows.GetWindowRect(window, outer);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(ArgsOf("IDirectDrawClipper::SetHWnd", 1), "0 " + std::to_string(window));
    // Each display makes two surfaces here, so calls 0 and 1 belong to the first display and call
    // 3 is the back buffer of the second.
    EXPECT_EQ(ArgsOf("IDirectDraw7::CreateSurface", 3), "7 640 480 24640 0 0 0 0");
}

TEST_F(DisplayObject, AFailedSurfaceLeavesNoHolder)
{
    ASSERT_EQ(display.CreateWindowedDisplay(window, 0, 640, 480, false, 0), S_OK);
    std::unique_ptr<CSurface> surface;
    ASSERT_EQ(display.CreateSurface(surface, 16, 16, nullptr, nullptr), S_OK);
    // The holder must be full first, or finding it empty after the failure would prove nothing.
    ASSERT_TRUE(surface);
    Control().FailCall("IDirectDraw7::CreateSurface", 1, DDERR_OUTOFMEMORY);
    EXPECT_EQ(display.CreateSurface(surface, 16, 16, nullptr, nullptr), DDERR_OUTOFMEMORY);
    // The earlier surface is gone as well: a failed call does not leave the old one in the holder.
    EXPECT_FALSE(surface);
}

TEST_F(DisplayObject, PresentingWaitsOutAFlipAndRestoresLostBuffers)
{
    ASSERT_EQ(display.CreateFullScreenDisplay(window, 800, 600, 32, 0), S_OK);
    Control().SetStillDrawing(TStillDrawing::Flip, 2);
    EXPECT_EQ(display.Present(), S_OK);
    // Two flips are answered with "still drawing" and the third succeeds.
    EXPECT_EQ(Control().CountCalls("IDirectDrawSurface7::Flip"), 3);

    Control().LoseAllSurfaces();
    // The loss is reported even though both buffers are restored by then, since restoring a
    // DirectDraw surface does not bring back its contents.
    EXPECT_EQ(display.Present(), DDERR_SURFACELOST);
    EXPECT_EQ(display.GetFrontBuffer()->IsLost(), DD_OK);
    EXPECT_EQ(display.GetBackBuffer()->IsLost(), DD_OK);
}

}  // namespace
