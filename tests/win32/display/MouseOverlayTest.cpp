// The mouse image drawn over the screen: into the front buffer as the
// pointer moves, with the background put back behind it; into each
// presented frame; cut at the window's edge; from the slot in use; without
// video memory; as a real cursor inside a portal; back after a loss; and
// the game's own through a switch to full screen and back.

#include "core/settings/Config.h"
#include "tests/support/DisplayFixture.h"

namespace {

// Checks the mouse image by reading pixels back from simulated surfaces. The image reaches the
// screen in two ways: UpdateMouseImage draws straight into the front buffer, and Mouse().Present()
// shows a frame with the image on it. UpdateMouseImage takes a game position, or -1, -1 to follow
// the fake system's pointer, and returns the rectangle drawn, with left at -1 when nothing is on
// screen. The display must be open and its mode set before the window rectangle is read, because
// FrontAt and PointerAt add its corner to game coordinates.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// Ignores alpha and lets red fall a little short, since blending loses some: an opaque 255 becomes
// 255 * 255 >> 8 = 254. Green and blue must be exactly 0.
bool IsRed(uint32_t argb) { return ((argb >> 16) & 0xFF) >= 0xF0 && (argb & 0xFFFF) == 0; }

bool IsBlue(uint32_t argb) { return (argb & 0xFF) >= 0xF0 && (argb & 0xFFFF00) == 0; }

class MouseOverlay : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        // A system that leaves drawing the pointer to the game.
        host.Process().SetWantsCursorThread(true);
        OpenDisplay();
        ASSERT_TRUE(platform->SetDisplayMode(800, 600, false));
        // Read after the mode is set. A test that changes the mode has to read it again.
        window = Context().GetDisplay().GetWindowRect();
        red = CursorTexture(8, 8, std::vector<uint32_t>(64, kRed));
    }
    TDXContext& Context() { return data->GetContext(); }
    TMouseOverlay& Mouse() { return Context().Mouse(); }
    // Reads the whole screen into an image, so an earlier copy can be compared with a later one.
    TArgbImage Front() { return Control().ReadPixels(Context().GetFrontBuffer()); }
    // Where a game point is on the screen.
    uint32_t FrontAt(int x, int y) { return Front().At(window.left + x, window.top + y); }
    // A pattern over the whole screen, so that a leftover shows.
    void PaintFront()
    {
        IDirectDrawSurface7* front = Context().GetFrontBuffer();
        DDSURFACEDESC2 desc;
        ASSERT_EQ(front->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        for (uint32_t y = 0; y < desc.dwHeight; ++y) {
            // Rows are lPitch bytes apart, which may be more than the width times four.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch);
            // Neighbours differ by 7 across and 13 down, so a background put back even one pixel
            // off shows: (10, 10) holds 200 and (11, 10) holds 207.
            for (uint32_t x = 0; x < desc.dwWidth; ++x)
                row[x] = (x * 7 + y * 13) & 0xFFFFFF;
        }
        front->Unlock(nullptr);
    }
    void FillBack(uint32_t colour)
    {
        DDBLTFX fill;
        fill.dwFillColor = colour;
        Context().GetBackBuffer()->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
    }
    void PointerAt(int x, int y)
    {
        // Moves only the fake system's pointer; nothing is drawn until an update or a present
        // follows.
        windows.cursorX = window.left + x;
        windows.cursorY = window.top + y;
    }
    int Blits() { return Control().CountCalls("IDirectDrawSurface7::Blt"); }

    RECT window;
    TTexturePtr red;
};

TEST_F(MouseOverlay, TheBackgroundComesBackWhereverThePointerWent)
{
    data->SetMouseImage(red, 0, 0, 0);
    PaintFront();
    TArgbImage before = Front();
    // The image is 8 x 8, so some moves overlap the last position, as from (10, 10) to (14, 13),
    // and others jump clear. On an overlap the old image must not be saved as background.
    for (auto [x, y] : {std::pair{10, 10}, {14, 13}, {100, 50}, {103, 52}, {96, 47}, {300, 200}}) {
        TMouseImageRect drawn = data->UpdateMouseImage(x, y);
        // The returned rectangle is in screen coordinates, not game ones.
        EXPECT_EQ(drawn.left, window.left + x);
        EXPECT_TRUE(IsRed(FrontAt(x + 1, y + 1))) << x << "," << y;
        EXPECT_TRUE(IsRed(FrontAt(x + 7, y + 7))) << x << "," << y;
    }
    Mouse().EraseMouseImage();
    EXPECT_TRUE(Front().pixels == before.pixels);
}

TEST_F(MouseOverlay, TheThreadRedrawsOnlyAMovedPointerAndNotTooOften)
{
    data->SetMouseImage(red, 0, 0, 0);
    Control().SetCallLog(true);
    data->UpdateMouseImage(50, 50);
    PointerAt(50, 50);
    // Waits past the 16 ms limit, so that only the unmoved pointer can explain the missing blits.
    host.Clock().Advance(20);
    Control().ClearCalls();
    EXPECT_NE(data->UpdateMouseImage(-1, -1).left, -1);  // still on screen
    EXPECT_EQ(Blits(), 0);

    PointerAt(60, 55);
    data->UpdateMouseImage(-1, -1);
    EXPECT_GT(Blits(), 0);
    EXPECT_TRUE(IsRed(FrontAt(61, 56)));

    PointerAt(70, 60);
    host.Clock().Advance(10);
    Control().ClearCalls();
    data->UpdateMouseImage(-1, -1);
    EXPECT_EQ(Blits(), 0);  // 16 ms have not passed since the last draw
    // 20 ms have now passed since the last real draw; the update that was skipped at 10 ms did not
    // restart the wait.
    host.Clock().Advance(10);
    data->UpdateMouseImage(-1, -1);
    EXPECT_GT(Blits(), 0);
    EXPECT_TRUE(IsRed(FrontAt(71, 61)));
}

TEST_F(MouseOverlay, TheImageIsCutAtTheWindowsEdgeAndLeavesWithThePointer)
{
    data->SetMouseImage(red, 0, 0, 0);
    PaintFront();
    TArgbImage before = Front();
    // Only the top-left 4 x 4 pixels of the image fit inside the 800 x 600 window.
    data->UpdateMouseImage(796, 596);
    EXPECT_TRUE(IsRed(FrontAt(799, 599)));
    EXPECT_EQ(FrontAt(800, 597), before.At(window.left + 800, window.top + 597));
    EXPECT_EQ(FrontAt(797, 600), before.At(window.left + 797, window.top + 600));

    // Outside the window nothing new is drawn, but the old image is still erased.
    data->UpdateMouseImage(900, 10);
    EXPECT_TRUE(Front().pixels == before.pixels);
}

TEST_F(MouseOverlay, APresentedFrameCarriesTheImageAndItsBackBufferStaysClean)
{
    data->SetMouseImage(red, 0, 0, 0);
    FillBack(kBlue & 0xFFFFFF);
    PointerAt(20, 30);
    uint32_t presents = Control().PresentCount();
    EXPECT_EQ(Mouse().Present(), DD_OK);
    EXPECT_EQ(Control().PresentCount(), presents + 1);
    TArgbImage shown = Control().Screenshot();
    // The screenshot is addressed in game coordinates, without the window's corner: the pointer at
    // (20, 30) covers (21, 31) but not (19, 31).
    EXPECT_TRUE(IsRed(shown.At(21, 31)));
    EXPECT_TRUE(IsBlue(shown.At(19, 31)));
    EXPECT_TRUE(IsBlue(Control().ReadPixels(Context().GetBackBuffer()).At(21, 31)));
}

TEST_F(MouseOverlay, TheSystemsArrowIsDrawnWithoutItsBackground)
{
    platform->InstallSystemCursorImage();
    // Once the system image is installed, a null texture in the first slot stands for it instead
    // of emptying the slot.
    platform->SetCursor(nullptr, 2, 2, 0);
    ASSERT_TRUE(Mouse().HasImage());
    FillBack(kBlue & 0xFFFFFF);
    PointerAt(100, 100);
    Mouse().Present();
    TArgbImage shown = Control().Screenshot();
    // The arrow's tip is its top-left pixel, two pixels up and left of the hot spot.
    EXPECT_EQ(shown.At(98, 98) & 0xFFFFFF, 0u);
    // White comes out as 0xFE in each channel because of the loss in blending.
    EXPECT_EQ(shown.At(99, 101) & 0xFFFFFF, 0xFEFEFEu);  // its white fill
    EXPECT_TRUE(IsBlue(shown.At(99, 98)));
    EXPECT_TRUE(IsBlue(shown.At(109, 98)));
}

TEST_F(MouseOverlay, TheSecondSlotWinsWhileSetWhicheverSlotIsSetLast)
{
    TTexturePtr blue = CursorTexture(8, 8, std::vector<uint32_t>(64, kBlue));
    data->SetMouseImage(blue, 0, 0, 1);
    EXPECT_FALSE(Mouse().HasImage());  // nothing until the first slot holds an image
    data->SetMouseImage(red, 0, 0, 0);
    ASSERT_TRUE(Mouse().HasImage());
    data->UpdateMouseImage(40, 40);
    EXPECT_TRUE(IsBlue(FrontAt(41, 41)));

    // Clearing the second slot uncovers the first, which did not have to be set again.
    data->SetMouseImage(nullptr, 0, 0, 1);
    data->UpdateMouseImage(60, 60);
    EXPECT_TRUE(IsRed(FrontAt(61, 61)));
}

TEST_F(MouseOverlay, WithoutVideoMemoryForItTheImageIsNeverDrawnAndFramesGoOn)
{
    Control().SetCallLog(true);
    // Two creations in a row fail: the first try, and the one repeated after managed textures were
    // evicted.
    Control().FailCall("IDirectDraw7::CreateSurface", 1, DDERR_OUTOFVIDEOMEMORY, 2);
    data->SetMouseImage(red, 0, 0, 0);
    EXPECT_EQ(Control().CountCalls("IDirect3D7::EvictManagedTextures"), 1);
    EXPECT_FALSE(Logged("DX Error"));
    EXPECT_FALSE(data->IsLowMemoryVideo());
    Control().ClearCalls();
    EXPECT_EQ(data->UpdateMouseImage(50, 50).left, -1);
    EXPECT_EQ(Blits(), 0);
    uint32_t presents = Control().PresentCount();
    Mouse().Present();
    EXPECT_EQ(Control().PresentCount(), presents + 1);
}

TEST_F(MouseOverlay, InsideAPortalTheSecondSlotIsARealCursor)
{
    SetConfig("activex", "1");
    data->SetMouseImage(red, 3, 4, 1);
    // The 8 x 8 image becomes a 32 x 32 cursor that keeps its hot spot.
    EXPECT_TRUE(windows.Called("CreateColorCursor 32x32 3 4"));
    HCURSOR icon = windows.ShownCursor();
    EXPECT_NE(icon, 0u);
    EXPECT_FALSE(Mouse().HasImage());
    EXPECT_TRUE(data->ApplyCursor(false));
    EXPECT_EQ(windows.ShownCursor(), 0u);
    data->ApplyCursor(true);
    // The same handle returns, so hiding the cursor does not destroy it.
    EXPECT_EQ(windows.ShownCursor(), icon);
    data->SetHardwareCursor(false);
    EXPECT_TRUE(windows.Called(TString::Format("SetClassCursor %lx 0", static_cast<unsigned long>(main)).CStr()));
}

TEST_F(MouseOverlay, AHiddenImageIsErasedAndNotDrawn)
{
    data->SetMouseImage(red, 0, 0, 0);
    PaintFront();
    TArgbImage before = Front();
    data->UpdateMouseImage(70, 70);
    // Erases at once, without waiting for the next update.
    data->SetHardwareCursor(false);
    EXPECT_TRUE(Front().pixels == before.pixels);
    data->UpdateMouseImage(80, 80);
    EXPECT_TRUE(Front().pixels == before.pixels);
    data->SetHardwareCursor(true);
    // The image was kept while hidden, so showing it needs no new SetMouseImage.
    data->UpdateMouseImage(90, 90);
    EXPECT_TRUE(IsRed(FrontAt(91, 91)));
}

TEST_F(MouseOverlay, AfterALossTheImageComesBackFromItsTexture)
{
    data->SetMouseImage(red, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(data->BeginScene(false));
        data->GetDevice()->EndScene();
    }
    data->UpdateMouseImage(30, 30);
    Control().LoseAllSurfaces();
    // The image's rectangle is not reported while the surfaces are lost.
    EXPECT_EQ(data->UpdateMouseImage(40, 40).left, -1);
    data->Restore();
    ASSERT_TRUE(data->IsReady());
    // Until a whole frame shows, the screen holds leftovers: a pointer
    // drawn now would save them under itself and put them back later.
    PaintFront();
    const TArgbImage leftovers = Front();
    EXPECT_EQ(data->UpdateMouseImage(45, 45).left, -1);
    EXPECT_TRUE(Front().pixels == leftovers.pixels);
    FillBack(0);
    PointerAt(50, 50);
    // Shows a whole frame, after which direct drawing into the front buffer works again.
    EXPECT_EQ(Mouse().Present(), DD_OK);
    EXPECT_TRUE(IsRed(Control().Screenshot().At(51, 51)));
    data->UpdateMouseImage(60, 60);
    EXPECT_TRUE(IsRed(FrontAt(61, 61)));
}

TEST_F(MouseOverlay, TheGamesPointerOutlivesASwitchToFullScreenAndBack)
{
    platform->InstallSystemCursorImage();
    platform->SetCursor(nullptr, 2, 2, 0);
    platform->SetCursor(red, 0, 0, 1);
    for (bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        ASSERT_TRUE(platform->SetFullScreen(fullScreen));
        // What the game does after each switch: its pointer again.
        platform->SetCursor(red, 0, 0, 1);
        ASSERT_TRUE(Mouse().HasImage());
        // The window's corner changes with the mode, and FrontAt depends on it.
        window = Context().GetDisplay().GetWindowRect();
        data->UpdateMouseImage(40, 40);
        EXPECT_TRUE(IsRed(FrontAt(41, 41)));
    }
}

}  // namespace
