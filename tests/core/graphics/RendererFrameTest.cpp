/*
 * Drives whole frames through the renderer with a settable timer and a display that records its
 * calls, then checks what the renderer measures, draws and refuses. A frame is BeginDraw followed
 * by EndDraw; the frame rate and the debug overlay are brought up to date at its end. The
 * remaining tests cover begins that fail and the textures accepted as render target or for
 * capture, where a refusal must leave the earlier state as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics/TextBlock.h"
#include "core/settings/Config.h"
#include "tests/core/graphics/support/RendererFixture.h"

namespace {

using TStrings = std::vector<std::string>;

class RendererFrame : public RendererFixture {
protected:
    // One frame ending at the timer's time, which then moves on by step.
    void Frame(uint32_t step)
    {
        // A failed assertion leaves only this helper, not the test that called it; the timer then
        // stays where it was.
        ASSERT_TRUE(renderer.BeginDraw(false));
        renderer.EndDraw(true);
        timer.now += step;
    }
};

TEST_F(RendererFrame, FrameRateIsMeasuredOverFifteenFramesOnceEveryFifteenAcrossTheTimerWrap)
{
    // 96 ms before the 32-bit timer wraps. Frames end 10 ms apart, so the 11th, 100 ms after the
    // first, already reads a small number, and only an unsigned difference still gives the right
    // span.
    timer.now = 0xFFFFFFA0u;
    for (int frame = 1; frame <= 14; ++frame)
        Frame(10);
    EXPECT_EQ(renderer.GetFramesPerSecond(), 0.0f);
    // The 15th frame ends 140 ms after the first, past the wrap of the timer.
    Frame(20);
    EXPECT_FLOAT_EQ(renderer.GetFramesPerSecond(), 15000.0f / 140.0f);
    // The old figure has to stand until 15 new frames are complete. The new span runs from the end
    // of frame 16 to that of frame 30, 14 steps of 20 ms or 280 ms; the gap between frames 15 and
    // 16 belongs to neither measurement.
    for (int frame = 16; frame <= 29; ++frame)
        Frame(20);
    EXPECT_FLOAT_EQ(renderer.GetFramesPerSecond(), 15000.0f / 140.0f);
    // Frames 16 to 30 are 20 ms apart.
    Frame(20);
    EXPECT_FLOAT_EQ(renderer.GetFramesPerSecond(), 15000.0f / 280.0f);
}

TEST_F(RendererFrame, DebugOverlayFillsItsCornerAndSetsItsTextAtTheEndOfEachFrame)
{
    // The result tells whether the overlay is now hidden: after false the next frame draws it,
    // after true it does not.
    EXPECT_FALSE(renderer.ToggleDebugOverlay());
    SetConfig("current_sprite_count", "7");
    SetConfig("texture_ram_allocated", "5120");
    // Sizes are given in bytes and shown in kB, rounded toward zero: -2047 / 1024 gives -1, where
    // a shift would give -2.
    SetConfig("max_texture_ram_allocated", "-2047");
    // Narrower than the overlay's usual 300, so the filled rectangle has to shrink to 200.
    display.viewport = TRect(0, 0, 200, 600);

    Frame(10);
    EXPECT_EQ(display.calls, (TStrings{"BeginFrame(0)", "Begin2d", "FillRect(0, 0, 200, 64, 0, 0, 0, 0, none)", "End2d",
                                       "EndFrame(1)"}));
    ASSERT_NE(renderer.GetOverlayText(), nullptr);
    EXPECT_STREQ(renderer.GetOverlayText()->GetText().CStr(),
                 "Quillmarsh Version 4.0.25.1<br>0.000000 FPS<tab pos='150'>Sprites: 7<br>Mem: 0kB<tab "
                 "pos='150'>TexMem: 5kB<br>MaxMem: 0kB<tab pos='150'>MaxTexMem: -1kB<br>");
    EXPECT_EQ(renderer.GetOverlayText()->GetPointSize(), 16);

    EXPECT_TRUE(renderer.ToggleDebugOverlay());
    display.calls.clear();
    Frame(10);
    EXPECT_EQ(display.calls, (TStrings{"BeginFrame(0)", "EndFrame(1)"}));
}

// The overlay's own Begin2d is refused here, which accounts for the log line. It still fills its
// corner, but must not call End2d for a block it did not open.
TEST_F(RendererFrame, DebugOverlayLeavesTwoDimensionalDrawingOpenedByTheFrameOpen)
{
    renderer.ToggleDebugOverlay();
    ASSERT_TRUE(renderer.BeginDraw(false));
    ASSERT_TRUE(renderer.Begin2d());
    renderer.EndDraw(true);
    EXPECT_TRUE(renderer.IsIn2d());
    EXPECT_EQ(display.calls,
              (TStrings{"BeginFrame(0)", "Begin2d", "FillRect(0, 0, 300, 64, 0, 0, 0, 0, none)", "EndFrame(1)"}));
    EXPECT_EQ(LogMessages(), TStrings{"Begin2d called when already in Begin2d state"});
}

TEST_F(RendererFrame, RefusedFrameOrRenderTargetLeavesNothingOpen)
{
    display.frameResult = false;
    EXPECT_FALSE(renderer.BeginDraw(true));
    EXPECT_FALSE(renderer.InDrawBlock());

    // The display is asked again, which shows that the refused frame did not count as open; a
    // render target inside a frame would be turned down before reaching it.
    display.renderTargetResult = false;
    EXPECT_FALSE(renderer.BeginRenderTarget(MakeTexture(32, 32), 4));
    EXPECT_FALSE(renderer.InDrawBlock());
    EXPECT_FALSE(renderer.Begin2d());
    EXPECT_EQ(display.calls, (TStrings{"BeginFrame(1)", "BeginRenderTarget(32x32, 4)"}));
}

// Both are turned down before the display is asked, and without a log line.
TEST_F(RendererFrame, SimpleOrEmptyTexturesAreNoRenderTargets)
{
    EXPECT_FALSE(renderer.BeginRenderTarget(MakeTexture(32, 32, TTexture::kSimple), 0));
    EXPECT_FALSE(renderer.BeginRenderTarget(nullptr, 0));
    EXPECT_FALSE(renderer.InDrawBlock());
    EXPECT_TRUE(display.calls.empty());
    EXPECT_TRUE(LogMessages().empty());
}

TEST_F(RendererFrame, CaptureTextureMustHaveTheRootWindowsSize)
{
    const TTexturePtr screen = MakeTexture(800, 600);
    // No root window yet: no size matches.
    renderer.SetCaptureTexture(screen);
    EXPECT_EQ(renderer.GetCaptureTexture(), nullptr);

    // The window does not start at the origin, so the size has to come from the differences: 810 -
    // 10 = 800 and 620 - 20 = 600.
    TRenderer::SetRootRectQuery([] { return TRect(10, 20, 810, 620); });
    renderer.SetCaptureTexture(screen);
    EXPECT_EQ(renderer.GetCaptureTexture(), screen);
    // One pixel off in either direction is enough for a refusal, and the texture set before stays.
    // Only null, below, clears it.
    for (const TTexturePtr& other : {MakeTexture(800, 601), MakeTexture(799, 600)}) {
        renderer.SetCaptureTexture(other);
        EXPECT_EQ(renderer.GetCaptureTexture(), screen);
    }
    renderer.SetCaptureTexture(nullptr);
    EXPECT_EQ(renderer.GetCaptureTexture(), nullptr);
}

}  // namespace
