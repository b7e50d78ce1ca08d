// Frames begun on the device, and a display that lost its surfaces: restored
// in place when it had been working, rebuilt otherwise, and while the
// cooperative-level test fails, tried again before either.

#include <vector>

#include "core/settings/Config.h"
#include "win32/display/DXContext.h"
#include "win32/display/Display.h"
#include "tests/support/DisplayFixture.h"

namespace {

class DeviceLoss : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        OpenDisplay();
        ASSERT_TRUE(platform->SetDisplayMode(800, 600, false));
        Control().SetCallLog(true);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(data->BeginScene(false));
            data->GetDevice()->EndScene();
        }
    }
    int Builds() { return Control().CountCalls("IDirect3D7::CreateDevice"); }
};

TEST_F(DeviceLoss, ADisplayLostSoonAfterItsBuildIsRebuilt)
{
    // The vector drawer's calibration and the pixel-offset probe drew the
    // first two frames, each into its render target.
    Control().LoseAllSurfaces();
    data->Restore();
    EXPECT_TRUE(Logged("TPlatformData::Restore: Working count too small (2). Calling SetDisplay()"));
    EXPECT_EQ(Builds(), 1);
    EXPECT_TRUE(data->IsReady());
}

TEST_F(DeviceLoss, AWorkingDisplayGetsItsSurfacesAndPicturesBack)
{
    TTexturePtr image = CursorTexture(2, 1, {0xFF102030, 0x80405060});
    ASSERT_TRUE(image);
    Frames(3);
    Control().LoseAllSurfaces();
    EXPECT_FALSE(data->BeginScene(false));
    EXPECT_FALSE(data->IsReady());  // lost in the foreground: broken
    data->Restore();
    EXPECT_EQ(Builds(), 0);
    EXPECT_EQ(Control().CountCalls("IDirectDraw7::RestoreAllSurfaces"), 1);
    EXPECT_TRUE(data->IsReady());
    EXPECT_EQ(GetConfig("dxbroken"), "0");
    // The restored surfaces hold garbage: the picture was loaded again.
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    ASSERT_TRUE(image->Lock(pixels, stride));
    EXPECT_EQ(pixels[0], 0xFF102030u);
    EXPECT_EQ(pixels[1], 0x80405060u);
    image->Unlock();
    Frames(1);
}

TEST_F(DeviceLoss, AWindowThatIsNotActiveGivesUpAfterOneTry)
{
    Frames(3);
    Control().LoseAllSurfaces(DDERR_NOEXCLUSIVEMODE);
    windows.SendMessage(main, WM_SIZE, SIZE_MINIMIZED, 0);
    host.Clock().SetSleepAdvances(false);
    unsigned sleeps = host.Clock().SleepCount();
    data->Restore();
    EXPECT_EQ(Control().CountCalls("IDirectDraw7::TestCooperativeLevel"), 1);
    EXPECT_EQ(host.Clock().SleepCount(), sleeps);
    EXPECT_EQ(Builds(), 0);
}

TEST_F(DeviceLoss, AFailedCooperativeTestWhileActiveIsTriedFiveTimesAndOnSuccessTheModeIsSetAgain)
{
    // Each attempt sleeps 100 ms; only "no exclusive mode" asks for the
    // exclusive mode again, and its answer is the next attempt's.
    const struct {
        HRESULT answer;
        int refusals;  // of the exclusive mode asked for again
        unsigned sleeps;
        int cooperativeCalls;
        bool rebuilt;
    } cases[] = {
        {DDERR_GENERIC, 0, 5, 0, false},
        {DDERR_NOEXCLUSIVEMODE, 4, 5, 4, false},
        {DDERR_EXCLUSIVEMODEALREADYSET, 0, 1, 0, false},
        {DDERR_NOEXCLUSIVEMODE, 2, 3, 3, true},
    };
    host.Clock().SetSleepAdvances(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.answer << " refused " << c.refusals);
        Frames(3);
        Control().LoseAllSurfaces(c.answer);
        if (c.refusals)
            Control().FailCall("IDirectDraw7::SetCooperativeLevel", 1, DDERR_NOEXCLUSIVEMODE, c.refusals);
        Control().ClearCalls();
        const unsigned sleeps = host.Clock().SleepCount();
        data->Restore();
        EXPECT_EQ(Control().CountCalls("IDirectDraw7::TestCooperativeLevel"), 1);
        EXPECT_EQ(Builds(), c.rebuilt ? 1 : 0);
        EXPECT_EQ(Logged("Restore: Test Cooperative level failed. Calling SetDisplay"), c.rebuilt);
        if (c.rebuilt)
            continue;
        EXPECT_EQ(host.Clock().SleepCount() - sleeps, c.sleeps);
        EXPECT_EQ(Control().CountCalls("IDirectDraw7::SetCooperativeLevel"), c.cooperativeCalls);
        // The display is not restored behind the failed test.
        EXPECT_EQ(Control().CountCalls("IDirectDraw7::RestoreAllSurfaces"), 0);
        Control().ClearFaults();
        Control().SetCooperativeAnswer(DD_OK);
        data->Restore();
        ASSERT_TRUE(data->IsReady());
    }
}

TEST_F(DeviceLoss, AWrongModeRebuildsAtOnce)
{
    Frames(3);
    Control().LoseAllSurfaces(DDERR_WRONGMODE);
    unsigned sleeps = host.Clock().SleepCount();
    data->Restore();
    EXPECT_EQ(Control().CountCalls("IDirectDraw7::TestCooperativeLevel"), 1);
    EXPECT_EQ(host.Clock().SleepCount(), sleeps);
    EXPECT_EQ(Builds(), 1);
    EXPECT_TRUE(data->IsReady());
}

TEST_F(DeviceLoss, TheFramesAfterARestoreDrawOverBlackNeverOverLeftovers)
{
    // A frame may draw over what the back buffer holds (a picture fading
    // in): the restored buffers' leftovers must not be there. Full screen,
    // the front buffer becomes the back one at the next flip; until then
    // the screen keeps the last frame rather than a black one.
    const uint32_t kShown = 0xFF3060C0;
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        ASSERT_TRUE(platform->SetDisplayMode(800, 600, fullScreen));
        CDisplay& display = data->GetContext().GetDisplay();
        DDBLTFX fill;
        fill.dwFillColor = kShown & 0xFFFFFF;
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(data->BeginScene(false));
            data->GetDevice()->EndScene();
            display.GetBackBuffer()->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fill);
            ASSERT_TRUE(SUCCEEDED(display.Present()));
        }
        const TArgbImage shown = Control().Screenshot();
        ASSERT_EQ(shown.At(400, 300), kShown);

        const int restores = Control().CountCalls("IDirectDraw7::RestoreAllSurfaces");
        Control().LoseAllSurfaces();
        EXPECT_FALSE(data->BeginScene(false));
        data->Restore();
        ASSERT_TRUE(data->IsReady());
        // Restored in place, not made again.
        EXPECT_EQ(Control().CountCalls("IDirectDraw7::RestoreAllSurfaces"), restores + 1);
        EXPECT_EQ(Control().Screenshot().pixels, shown.pixels);
        for (int present = 0; present < 2; ++present) {
            SCOPED_TRACE(present);
            const TArgbImage back = Control().ReadPixels(display.GetBackBuffer());
            ASSERT_FALSE(back.pixels.empty());
            EXPECT_EQ(back.pixels, std::vector<uint32_t>(back.pixels.size(), 0xFF000000));
            ASSERT_TRUE(SUCCEEDED(display.Present()));
        }
    }
}

TEST_F(DeviceLoss, AFrameWaitsForAFlipInSilence)
{
    Control().SetStillDrawing(TStillDrawing::FlipStatus, 1);
    EXPECT_FALSE(data->BeginScene(false));
    EXPECT_FALSE(Logged("DX Error"));
    EXPECT_TRUE(data->IsReady());
    EXPECT_TRUE(data->BeginScene(false));
    data->GetDevice()->EndScene();
}

TEST_F(DeviceLoss, ALostDisplayInTheBackgroundIsNotMarkedBroken)
{
    windows.SetForegroundDirect(0);
    Control().LoseAllSurfaces();
    EXPECT_FALSE(data->BeginScene(false));
    EXPECT_TRUE(data->IsReady());
}

}  // namespace
