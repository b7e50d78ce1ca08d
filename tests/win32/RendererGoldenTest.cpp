// Pictures of the renderer's states on the soft device: the blend modes,
// clip rectangles and nested viewports, render targets copied back into
// their textures, and what the pixel-offset probe chose.

#include "tests/host/graphics/support/GoldenImage.h"
#include "tests/win32/support/SoftRenderFixture.h"

namespace {

constexpr uint32_t kNavy = 0xFF203C78;
constexpr uint32_t kPaper = 0xFFE8E4D8;
constexpr uint32_t kHalfOrange = 0x80FF8020;

class GoldenRenderer : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(kWidth, kHeight);
    }
    // Navy above, paper below, opaque over the whole display.
    void Backdrop()
    {
        Renderer().SetBlendMode(TRenderer::kBlendOpaque);
        DrawFan(Quad(0, 0, kWidth, kHeight / 2, kNavy));
        DrawFan(Quad(0, kHeight / 2, kWidth, kHeight, kPaper));
        Renderer().SetBlendMode(TRenderer::kBlendNormal);
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 96;
};

TEST_F(GoldenRenderer, EachBlendModeOverTwoBackdrops)
{
    ASSERT_TRUE(DrawFrame([this] {
        Backdrop();
        for (int mode = TRenderer::kBlendNormal; mode <= TRenderer::kBlendMultiplicative; ++mode) {
            Renderer().SetBlendMode(mode);
            const float left = float(64 * mode + 8);
            DrawFan(Quad(left, 16, left + 48, 80, kHalfOrange));
        }
    }));
    ExpectFrameGolden("renderer_blend_modes");
}

TEST_F(GoldenRenderer, ClipRectanglesAndNestedViewports)
{
    ASSERT_TRUE(DrawFrame([this] {
        Backdrop();
        // The first clip rectangle stays below all others.
        Renderer().PushClipRect(TRect(0, 0, kWidth, kHeight));
        Renderer().PushClipRect(TRect(8, 8, 120, 88));
        DrawFan(Quad(0, 0, 320, 96, 0xFF40A040));
        Renderer().PopClipRect();
        // Viewports: drawing is relative to the viewport and cut to it.
        Renderer().PushViewport(TRect(168, 8, 312, 88));
        DrawFan(Quad(0, 0, 400, 400, 0xFFC03030));
        Renderer().PushViewport(TRect(184, 24, 232, 72));
        DrawFan(Quad(8, 8, 400, 400, 0xFFF0D040));
        Renderer().PopViewport();
        DrawFan(Quad(96, 40, 136, 72, 0xFF3070E0));
        Renderer().PopViewport();
    }));
    ExpectFrameGolden("renderer_clip_viewports");
}

}  // namespace
