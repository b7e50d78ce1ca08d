// Pictures of the renderer's states on the soft device: the blend modes,
// clip rectangles and nested viewports, render targets copied back into
// their textures, and what the pixel-offset probe chose.

#include "tests/host/graphics/support/GoldenImage.h"
#include "tests/support/SoftRenderFixture.h"
#include "win32/display/RenderStates.h"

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

    // The texture drawn whole over the rectangle.
    void DrawTexture(const TTexturePtr& texture, float left, float top, float right, float bottom)
    {
        Renderer().SetTexture(texture);
        DrawFan(Quad(left, top, right, bottom, 0xFFFFFFFF));
        Renderer().SetTexture(nullptr);
    }
    // Drawing into the texture in the mode.
    void DrawInto(const TTexturePtr& texture, int32_t mode, const std::function<void()>& draw)
    {
        ASSERT_TRUE(Renderer().BeginRenderTarget(texture, mode));
        ASSERT_TRUE(Renderer().Begin2d());
        draw();
        Renderer().End2d();
        Renderer().EndRenderTarget();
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

TEST_F(GoldenRenderer, RenderTargetsCopiedBackInEachKindOfMode)
{
    // Mode 0: what was drawn, opaque. Mode 2: over the screen's picture.
    // Mode 4: the drawn alpha as the texture's mask, its colours kept.
    TTexturePtr plain = MakeTexture(64, 48, 0x00000000);
    TTexturePtr overScreen = MakeTexture(64, 48, 0x00000000);
    TTexturePtr mask = MakeTexture(64, 48, 0x003050F0);
    ASSERT_TRUE(plain && overScreen && mask);
    ASSERT_TRUE(DrawFrame([this] { Backdrop(); }));
    // Targets are drawn on the screen's target: the one over the screen
    // comes first.
    DrawInto(overScreen, 2, [this] { DrawFan(Quad(16, 8, 56, 40, kHalfOrange)); });
    DrawInto(plain, 0, [this] {
        DrawFan(Quad(0, 0, 64, 48, 0xFF206020));
        DrawFan(Quad(16, 8, 56, 40, kHalfOrange));
    });
    DrawInto(mask, 4, [this] {
        DrawFan(Quad(4, 4, 36, 36, 0xFFFFFFFF));
        DrawFan(Quad(28, 20, 60, 44, 0x80FFFFFF));
    });
    ASSERT_TRUE(DrawFrame([&] {
        Backdrop();
        DrawTexture(plain, 16, 24, 80, 72);
        DrawTexture(overScreen, 96, 24, 160, 72);
        DrawTexture(mask, 176, 24, 240, 72);
    }));
    ExpectFrameGolden("renderer_render_targets");
}

TEST_F(GoldenRenderer, TheProbesTrialOffsets)
{
    // White with black corner texels, drawn unscaled at each trial offset:
    // the probe keeps the first whose corners land on whole pixels.
    std::vector<uint32_t> marked(16 * 16, 0xFFFFFFFF);
    marked.front() = marked.back() = 0xFF000000;
    TTexturePtr texture = MakeTexture(16, 16, marked);
    ASSERT_TRUE(texture);
    TRenderStates& states = data->GetRenderStates();
    const float chosen = states.GetPixelOffset();
    EXPECT_FLOAT_EQ(chosen, -0.5f);
    ASSERT_TRUE(DrawFrame([&] {
        Backdrop();
        Renderer().SetTextureFilter(0);
        for (int trial = 0; trial < 10; ++trial) {
            states.SetPixelOffset(float(trial) * 0.1f - 0.5f);
            const float left = float(8 + 24 * trial);
            DrawTexture(texture, left, 8, left + 16, 24);
        }
        states.SetPixelOffset(chosen);
    }));
    ExpectFrameGolden("renderer_probe_offsets");
}

}  // namespace
