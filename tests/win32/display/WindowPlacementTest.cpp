// Where the game's window goes on its monitor, and when it is too large for
// the desktop.

#include "tests/support/DisplayFixture.h"
#include "win32/display/WindowPlacement.h"

namespace {

class WindowPlacement : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        OpenDisplay();
        windows.workArea = RECT{0, 0, 1024, 728};
    }
    // Places the window by its outer rectangle and moves it onto the monitor.
    RECT Placed(RECT outer, uint32_t flags)
    {
        windows.SetWindowPos(main, 0, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                             SWP_NOZORDER);
        CenterWindowOnMonitor(windows, main, flags);
        RECT placed;
        windows.GetWindowRect(main, placed);
        return placed;
    }
};

TEST_F(WindowPlacement, WindowsAreCentredOrPulledInsideTheirArea)
{
    EXPECT_EQ(Placed(RECT{0, 0, 400, 300}, kCentreWindow), (RECT{312, 234, 712, 534}));
    EXPECT_EQ(Placed(RECT{0, 0, 400, 300}, kCentreWindow | kUseWorkArea), (RECT{312, 214, 712, 514}));
    EXPECT_EQ(Placed(RECT{900, -20, 1300, 280}, 0), (RECT{624, 0, 1024, 300}));
    EXPECT_EQ(Placed(RECT{-50, 600, 350, 900}, kUseWorkArea), (RECT{0, 428, 400, 728}));
    // Larger than the area: left where it is.
    EXPECT_EQ(Placed(RECT{10, 10, 1110, 410}, kCentreWindow), (RECT{10, 10, 1110, 410}));
}

TEST_F(WindowPlacement, AWindowIsTooLargeWhenItsFrameDoesNotFitBesideIt)
{
    windows.metrics[SM_CXEDGE] = windows.metrics[SM_CYEDGE] = 2;
    TDXContext& context = data->GetContext();
    // 4 frame and 2 edge pixels beside, 20 caption pixels more above.
    EXPECT_FALSE(IsWindowLargerThanDesktop(context, windows, 1018, 742));
    EXPECT_TRUE(IsWindowLargerThanDesktop(context, windows, 1019, 742));
    EXPECT_TRUE(IsWindowLargerThanDesktop(context, windows, 1018, 743));
}

}  // namespace
