// The vector drawer the platform makes with its first display mode and
// calibrates against the soft device's line rule: its runs light exactly the
// pixels they cover, and a calibration that could not draw is run again with
// the next display mode.

#include "core/graphics/QzMiniVecDraw.h"
#include "tests/support/SoftRenderFixture.h"

#include <set>
#include <utility>

namespace {

using LitPixels = std::set<std::pair<int, int>>;

class VecDrawCalibration : public SoftRenderFixture {
protected:
    // Runs of one quarter row each, {quarter row, first and last quarter
    // column}, from the origin (10, 20), drawn in white over black.
    struct TRun {
        int32_t row, x0, x1;
    };
    LitPixels DrawRuns(std::initializer_list<TRun> runs)
    {
        TQzMiniVecDraw* drawer = TQzMiniVecDraw::GetInstance();
        if (!drawer)
            return {};
        EXPECT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, 160, 120, 0xFF000000));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            drawer->SetColor(TQzMiniVecDraw::kFillStyle, TVec4(1, 1, 1, 1), 1.0f);
            drawer->BeginShape(10, 20, nullptr);
            for (const TRun& run : runs)
                drawer->DrawDirectRun(run.row, run.x0, run.x1);
            drawer->EndDrawing();
        }));
        LitPixels lit;
        const TArgbImage frame = Frame();
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.At(x, y) & 0x00FFFFFF)
                    lit.insert({x, y});
        return lit;
    }
};

TEST_F(VecDrawCalibration, RunsLightExactlyThePixelsTheyCover)
{
    StartRenderer(160, 120);
    ASSERT_NE(TQzMiniVecDraw::GetInstance(), nullptr);
    // Two whole pixels; a run from the middle of one pixel to the middle of
    // the fourth, a row further down; a run within one pixel.
    const LitPixels expected = {{10, 20}, {11, 20}, {10, 21}, {11, 21}, {12, 21}, {13, 21}, {15, 22}};
    EXPECT_EQ(DrawRuns({{0, 0, 7}, {4, 2, 13}, {8, 21, 22}}), expected);
}

TEST_F(VecDrawCalibration, ACalibrationThatCouldNotDrawRunsWithTheNextDisplayMode)
{
    // The calibration's render target is the first scene asked for.
    Control().FailCall("IDirect3DDevice7::BeginScene", 1, DDERR_GENERIC);
    StartRenderer(160, 120);
    // Uncalibrated, the soft device puts the drawer's runs a pixel to the
    // right.
    EXPECT_EQ(DrawRuns({{0, 0, 7}}), (LitPixels{{11, 20}, {12, 20}}));
    ASSERT_TRUE(platform->SetDisplayMode(160, 120, false));
    EXPECT_EQ(DrawRuns({{0, 0, 7}}), (LitPixels{{10, 20}, {11, 20}}));
}

}  // namespace
