// The mouse rules of the pump: the click that activated the window is
// dropped, relative mode reports movements from the centre, and hover and
// leave tracking are armed by moves.

#include "tests/support/PlatformFixture.h"

namespace {

using E = TPlatformEvent;

// Posts window messages into the pump one at a time and checks both the event that comes out and
// the calls that reached the fake window system. Post queues a message, Next takes a single event,
// and the fake clock moves only when a test advances it, so the time limits are met to the
// millisecond. Start comes before any message in each test.
class MouseInput : public PlatformFixture {};

TEST_F(MouseInput, TheActivatingClickIsDropped)
{
    Start();
    Post(WM_MOUSEACTIVATE);
    EXPECT_EQ(Next().type, E::Nothing);
    host.Clock().Advance(100);
    Post(WM_LBUTTONDOWN);
    EXPECT_EQ(Next().type, E::Nothing);
    host.Clock().Advance(50);
    // The release that belongs to a dropped press is swallowed too; otherwise the game would see a
    // button go up that never went down.
    Post(WM_LBUTTONUP);
    EXPECT_EQ(Next().type, E::Nothing);
    EXPECT_FALSE(windows.Called("SetCapture"));
    // This press comes 160 ms after the activation and counts: it takes the mouse capture, and its
    // release gives the capture back.
    host.Clock().Advance(10);
    Post(WM_LBUTTONDOWN);
    EXPECT_EQ(Next().type, E::LeftButtonDown);
    EXPECT_EQ(windows.GetCapture(), main);
    Post(WM_LBUTTONUP);
    EXPECT_EQ(Next().type, E::LeftButtonUp);
    EXPECT_EQ(windows.GetCapture(), 0u);
}

TEST_F(MouseInput, AClickLaterThanTheActivationWindowCounts)
{
    Start();
    Post(WM_MOUSEACTIVATE);
    Next();
    // Advancing by exactly the limit tests the boundary: a press at that very moment is already
    // late enough to count.
    host.Clock().Advance(TEventPump::kActivationClickDropMs);
    Post(WM_RBUTTONDOWN);
    EXPECT_EQ(Next().type, E::OtherButton);
}

TEST_F(MouseInput, AnEmbeddedGameIgnoresMouseActivation)
{
    Start("--axtest");
    Post(WM_MOUSEACTIVATE);
    Next();
    // The clock has not moved since the activation, so only the embedded mode explains why this
    // press gets through.
    Post(WM_LBUTTONDOWN);
    EXPECT_EQ(Next().type, E::LeftButtonDown);
}

TEST_F(MouseInput, RelativeModeReportsMovementsFromTheCentre)
{
    Start();
    windows.clientOriginX = 1000;
    windows.clientOriginY = 2000;
    platform->SetMouseMode(TPlatform::kMouseRelative);  // centre of 800 x 600
    windows.calls.clear();
    // A move to the exact centre gives no event and does not set the cursor again. Putting the
    // cursor back causes such a move itself, so answering it would never end.
    Post(WM_MOUSEMOVE, 0, MakePointLParam(400, 300));
    EXPECT_EQ(Next().type, E::Nothing);
    EXPECT_FALSE(windows.Called("SetCursorPos"));
    // 410 - 400 gives 10 and 290 - 300 gives -10. The cursor then returns to the centre in screen
    // coordinates: 1000 + 400 and 2000 + 300.
    Post(WM_MOUSEMOVE, 0, MakePointLParam(410, 290));
    TPlatformEvent e = Next();
    EXPECT_EQ(e.type, E::MouseMove);
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.y, -10);
    EXPECT_TRUE(windows.Called("SetCursorPos 1400 2300"));
}

TEST_F(MouseInput, MovesArmHoverAndLeaveTrackingOnce)
{
    Start();
    Post(WM_MOUSEMOVE, 0, MakePointLParam(1, 1));
    Post(WM_MOUSEMOVE, 0, MakePointLParam(2, 2));
    Next();
    Next();
    // One call arms hover and one arms leave, both from the first move; the second move adds none.
    EXPECT_EQ(windows.CountCalls("TrackMouseEvent"), 2);
    EXPECT_TRUE(windows.HoverArmed());
    EXPECT_TRUE(windows.LeaveArmed());
    // A hover ends hover tracking; a leave ends both.
    Post(WM_MOUSEHOVER);
    // Only hover has to be armed again here, so the count goes from 2 to 3.
    Post(WM_MOUSEMOVE, 0, MakePointLParam(3, 3));
    Next();
    Next();
    EXPECT_EQ(windows.CountCalls("TrackMouseEvent"), 3);
    Post(WM_MOUSELEAVE);
    // After the leave both are armed again, which takes the count from 3 to 5.
    Post(WM_MOUSEMOVE, 0, MakePointLParam(4, 4));
    EXPECT_EQ(TypesUntilIdle(), (std::vector<uint32_t>{E::Nothing, E::MouseLeft, E::MouseMove}));
    EXPECT_EQ(windows.CountCalls("TrackMouseEvent"), 5);
}

TEST_F(MouseInput, AMoveUpdatesTheDisplaysMousePosition)
{
    Start();
    Post(WM_MOUSEMOVE, 0, MakePointLParam(120, 80));
    Next();
    // A hover reports the display's mouse position, not its message's point.
    Post(WM_MOUSEHOVER, 0, MakePointLParam(0, 0));
    TPlatformEvent e = Next();
    EXPECT_EQ(e.type, E::MouseHover);
    EXPECT_EQ(e.x, 120);
    EXPECT_EQ(e.y, 80);
    EXPECT_GE(display->mouseImageUpdates, 1);
}

}  // namespace
