// Sprite trees drawn by the renderer on the soft device, and their
// pixel-accurate hit tests: a point hits exactly where the tree drew
// something, and the picture itself is pinned by a golden image.

#include "core/graphics/Sprite.h"
#include "core/settings/Config.h"
#include "tests/support/SoftRenderFixture.h"

#include <cmath>

namespace {

constexpr uint32_t kBackdrop = 0xFF000000;
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kAmber = 0xFFF0A020;
constexpr uint32_t kTeal = 0xFF20A0A0;
constexpr uint32_t kRose = 0xFFE04070;

class GoldenSprites : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(kWidth, kHeight);
        // Point sampling: a pixel is drawn or not, with no filtered fringe
        // of partial alpha.
        Renderer().SetTextureFilter(0);
    }
    static const TDrawSpec& Root()
    {
        static const TDrawSpec root(TVec2(0, 0), 1, 1, 0);
        return root;
    }
    // An opaque square of the colour with its top-right quarter clear.
    TTexturePtr Notched(int side, uint32_t colour)
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                pixels.push_back(x >= side / 2 && y < side / 2 ? kClear : colour);
        return MakeTexture(side, side, pixels);
    }
    void DrawOnBackdrop(const TSpritePtr& root)
    {
        ASSERT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, kBackdrop));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            root->Draw(Root(), -1);
        }));
    }

    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;
};

TEST_F(GoldenSprites, HitsFallExactlyWhereTheTreeIsDrawn)
{
    // A notched amber square; under it a teal one turned by 30 degrees, over
    // it a rose one mirrored.
    TSpritePtr root = TSprite::Create(0, Notched(24, kAmber));
    root->spec = TDrawSpec(TVec2(40, 30), 1, 1, 0);
    TSpritePtr under = TSprite::Create(-1, Notched(16, kTeal));
    under->spec = TDrawSpec(TVec2(16, 10), 1, 1, 0);
    under->spec.transform.Rotate(float(M_PI / 6));
    TSpritePtr over = TSprite::Create(1, Notched(12, kRose));
    over->spec = TDrawSpec(TVec2(-10, 14), 1, 1, TDrawSpec::kMirrorX);
    root->AddChild(over);
    root->AddChild(under);

    DrawOnBackdrop(root);
    ExpectFrameGolden("sprite_tree");
    const TArgbImage frame = Frame();

    // Inside the shapes and around them the two agree exactly; on the slanted
    // and scaled edges the screen and the probe may round a pixel apart, so
    // a disagreement is allowed only where the picture itself changes.
    auto drawn = [&](int32_t x, int32_t y) { return frame.At(x, y) != kBackdrop; };
    auto onEdge = [&](int32_t x, int32_t y) {
        return drawn(x - 1, y) != drawn(x, y) || drawn(x + 1, y) != drawn(x, y) || drawn(x, y - 1) != drawn(x, y) ||
               drawn(x, y + 1) != drawn(x, y);
    };
    TRect bounds;
    root->GetBoundingRect(bounds, Root(), -1);
    int hits = 0, edgeDisagreements = 0;
    for (int32_t y = bounds.top - 1; y <= bounds.bottom; ++y)
        for (int32_t x = bounds.left - 1; x <= bounds.right; ++x) {
            const bool hit = root->HitTest(TPoint(x, y), Root(), 128, -1);
            hits += hit;
            if (hit == drawn(x, y))
                continue;
            EXPECT_TRUE(onEdge(x, y)) << x << "," << y;
            ++edgeDisagreements;
        }
    EXPECT_GT(hits, 600);
    EXPECT_LT(edgeDisagreements, 24);
    // Only the root alone: the children's pixels no longer count.
    TPoint teal(-1, -1);
    for (int32_t y = 0; y < kHeight && teal.x < 0; ++y)
        for (int32_t x = 0; x < kWidth && teal.x < 0; ++x)
            if (frame.At(x, y) == kTeal && frame.At(x + 1, y) == kTeal && frame.At(x, y + 1) == kTeal)
                teal = TPoint(x, y);
    ASSERT_GE(teal.x, 0);
    EXPECT_TRUE(root->HitTest(teal, Root(), 128, -1));
    EXPECT_FALSE(root->HitTest(teal, Root(), 128, 0));
}

TEST_F(GoldenSprites, ClearPixelsInsideTheRectangleMissUnlessOnlyTheRectangleCounts)
{
    TSpritePtr sprite = TSprite::Create(0, Notched(8, kAmber));
    sprite->spec = TDrawSpec(TVec2(20, 20), 1, 1, 0);
    // (22, 17) lies in the clear quarter.
    EXPECT_FALSE(sprite->HitTest(TPoint(22, 17), Root(), 128, -1));
    EXPECT_TRUE(sprite->HitTest(TPoint(22, 17), Root(), -1, -1));
    EXPECT_TRUE(sprite->HitTest(TPoint(17, 17), Root(), 255, -1));
    sprite->SetVisible(false);
    EXPECT_FALSE(sprite->HitTest(TPoint(17, 17), Root(), -1, -1));
}

TEST_F(GoldenSprites, SpritesWithoutATextureAreHitThroughTheirChildrenWhenAsked)
{
    TSpritePtr group = TSprite::Create(0);
    TSpritePtr child = TSprite::Create(0, Notched(8, kTeal));
    child->spec = TDrawSpec(TVec2(20, 20), 1, 1, 0);
    group->AddChild(child);
    EXPECT_FALSE(group->HitTest(TPoint(17, 21), Root(), 128, -1));
    SetConfig("hittestchildren", "1");
    EXPECT_TRUE(group->HitTest(TPoint(17, 21), Root(), 128, -1));
    EXPECT_FALSE(group->HitTest(TPoint(22, 17), Root(), 128, -1));
}

// The alphas of a sprite's rectangle read in one drawing are those the hit
// test reads pixel by pixel: a sprite of graded alpha, turned, over a
// notched one.
TEST_F(GoldenSprites, TheDrawnAlphasOfAnAreaAreThoseTheHitTestReads)
{
    std::vector<uint32_t> graded;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x)
            graded.push_back(uint32_t(x * 17 + y) << 24 | 0x00F0A020u);
    TSpritePtr root = TSprite::Create(0, Notched(12, kTeal));
    root->spec = TDrawSpec(TVec2(30, 24), 1, 1, 0);
    TSpritePtr child = TSprite::Create(1, MakeTexture(16, 10, graded));
    child->spec = TDrawSpec(TVec2(6, 3), 1, 1, 0);
    child->spec.transform.Rotate(float(M_PI / 5));
    root->AddChild(child);
    TRect area;
    root->GetBoundingRect(area, Root(), -1);
    const std::vector<uint8_t> alphas = root->DrawnAlphas(area, Root(), -1);
    const int32_t width = area.right - area.left;
    ASSERT_EQ(alphas.size(), size_t(width * (area.bottom - area.top)));
    int partial = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            const int32_t alpha = alphas[size_t((y - area.top) * width + (x - area.left))];
            partial += alpha > 0 && alpha < 255;
            for (const int32_t threshold : {1, 100, 200, 255})
                EXPECT_EQ(alpha >= threshold, root->HitTest(TPoint(x, y), Root(), threshold, -1))
                    << x << "," << y << " at " << threshold;
        }
    EXPECT_GT(partial, 20);
    EXPECT_TRUE(root->DrawnAlphas(TRect(5, 5, 5, 9), Root(), -1).empty());
}

// On a 16-bit display the probe keeps four bits of alpha: an opaque pixel
// reads back as 240, which the highest thresholds must still accept.
class GoldenSprites16 : public GoldenSprites {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        SetDesktop(1024, 768, 16);
        StartRenderer(kWidth, kHeight);
        ASSERT_EQ(Renderer().GetOption("16bitmode"), "1");
    }
};

TEST_F(GoldenSprites16, TheHighestThresholdsAreLowered)
{
    TSpritePtr sprite = TSprite::Create(0, Notched(8, kAmber));
    sprite->spec = TDrawSpec(TVec2(20, 20), 1, 1, 0);
    for (int32_t threshold : {240, 241, 255})
        EXPECT_TRUE(sprite->HitTest(TPoint(17, 17), Root(), threshold, -1)) << threshold;
    EXPECT_FALSE(sprite->HitTest(TPoint(22, 17), Root(), 1, -1));
}

}  // namespace
