// Sprite trees: drawing in layer order, membership, bounding rectangles and
// the pixel-accurate hit test. The hit test draws into its probe through a
// display that samples the textures it is given (point sampling, pixel
// centres at .5), so a hit map can be checked against the texture's pixels.

#include "core/graphics/Renderer.h"
#include "core/graphics/Sprite.h"
#include "core/settings/Config.h"
#include "tests/core/support/RecordingDisplay.h"
#include "tests/win32/support/TextureFixture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Records like RecordingDisplay, and draws triangle fans of the current
// texture and rectangle fills into the open render target.
class SamplingDisplay : public RecordingDisplay {
public:
    // Keeps the target so that Paint can write into it until EndRenderTarget lets it go; the base
    // class still records the call.
    bool BeginRenderTarget(const TTexturePtr& texture, int32_t mode) override
    {
        mTarget = texture;
        return RecordingDisplay::BeginRenderTarget(texture, mode);
    }
    void EndRenderTarget() override
    {
        mTarget.reset();
        RecordingDisplay::EndRenderTarget();
    }
    void SetTexture(const TTexturePtr& texture) override
    {
        mTexture = texture;
        RecordingDisplay::SetTexture(texture);
    }
    void FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture) override
    {
        RecordingDisplay::FillRect(rect, color, texture);
        // Left and top count as inside, right and bottom don't, so with centres at .5 a rectangle
        // from 0 to 2 fills pixels 0 and 1. The colour replaces the pixel, alpha included, without
        // blending.
        Paint([&](float x, float y, uint32_t& pixel) {
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                pixel = TColor32(color).argb;
        });
    }
    void DrawVertices(int32_t primitiveType, const TVertexSet& set) override
    {
        RecordingDisplay::DrawVertices(primitiveType, set);
        // Other draws are only recorded. A fan of four vertices with a texture set is the one
        // shape painted here.
        if (!mTexture || primitiveType != 6 || set.count != 4)
            return;
        uint32_t* texels = nullptr;
        uint32_t texelStride = 0;
        if (!mTexture->Lock(texels, texelStride))
            return;
        const TTextureData& data = *mTexture->GetData();
        const TVertex* v = set.vertices;
        Paint([&](float x, float y, uint32_t& pixel) {
            // A fan of four corners is two triangles that share the edge from corner 0 to corner
            // 2.
            for (const std::array<int, 3>& t : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                const TVertex &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
                // Twice the triangle's signed area. Both weights below are divided by it, so the
                // sign cancels and either winding works; a triangle without area is skipped before
                // the division.
                const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                   (c.position.x - a.position.x) * (b.position.y - a.position.y);
                if (area == 0)
                    continue;
                // The weights of corners b and c at this pixel centre; corner a has the rest, 1 -
                // wb - wc. The centre is inside when none of the three is negative.
                const float wb = ((x - a.position.x) * (c.position.y - a.position.y) -
                                  (c.position.x - a.position.x) * (y - a.position.y)) / area;
                const float wc = ((b.position.x - a.position.x) * (y - a.position.y) -
                                  (x - a.position.x) * (b.position.y - a.position.y)) / area;
                if (wb < 0 || wc < 0 || wb + wc > 1)
                    continue;
                const float u = a.uv.x + wb * (b.uv.x - a.uv.x) + wc * (c.uv.x - a.uv.x);
                const float w = a.uv.y + wb * (b.uv.y - a.uv.y) + wc * (c.uv.y - a.uv.y);
                // Texture coordinates span the surface, which can be larger than the image, so
                // they are scaled by the surface and then held to the image's last texel. On a
                // surface 8 wide, u = 0.3125 gives 2.5 and so texel 2. Negative values are raised
                // to 0 first, as converting them to unsigned is undefined.
                const uint32_t tx = std::min(uint32_t(std::max(0.0f, u * data.surfaceWidth)), data.width - 1);
                const uint32_t ty = std::min(uint32_t(std::max(0.0f, w * data.surfaceHeight)), data.height - 1);
                const uint32_t texel = texels[ty * texelStride + tx];
                // The texel's alpha times that of the fan's first vertex, laid over what the pixel
                // has: alpha + below * (1 - alpha). A texel of 0x7F under an opaque vertex gives
                // 127 on an empty pixel. The colour bits stay as they were, since a hit map is
                // about alpha.
                const float alpha = float(texel >> 24) / 255 * float(a.diffuse.GetAlpha()) / 255;
                const float below = float(pixel >> 24) / 255;
                pixel = (pixel & 0xFFFFFF) | uint32_t(std::lround((alpha + below * (1 - alpha)) * 255)) << 24;
                // Leaves only this pixel's call, so a centre on the shared edge isn't blended
                // twice and the texture is still unlocked below.
                return;
            }
        });
        mTexture->Unlock();
    }

private:
    // Calls shade with the centre and the stored value of each pixel in the open target, and
    // paints nothing if no target is open or it can't be locked.
    template <typename Shade> void Paint(Shade shade)
    {
        uint32_t* pixels = nullptr;
        uint32_t stride = 0;
        if (!mTarget || !mTarget->Lock(pixels, stride))
            return;
        // Rows lie stride pixels apart, which need not be the target's width.
        for (int32_t y = 0; y < mTarget->GetHeight(); ++y)
            for (int32_t x = 0; x < mTarget->GetWidth(); ++x)
                shade(float(x) + 0.5f, float(y) + 0.5f, pixels[size_t(y) * stride + size_t(x)]);
        mTarget->Unlock();
    }

    TTexturePtr mTarget;
    TTexturePtr mTexture;
};

class Sprites : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        // The factory is set before the renderer is asked for, so that it gets a SamplingDisplay.
        // The fixture keeps only a plain pointer to it, which is no longer valid once the display
        // is destroyed.
        TRenderer::SetDisplayFactory([this]() -> std::unique_ptr<IRenderDisplay> {
            auto made = std::make_unique<SamplingDisplay>();
            display = made.get();
            return made;
        });
        ASSERT_NE(TRenderer::GetInstance(), nullptr);
    }
    void TearDown() override
    {
        // The renderer goes while the fixture is still whole; then the factory is cleared, because
        // it captured this fixture and must not run after it.
        TRenderer::Destroy();
        TRenderer::SetDisplayFactory(nullptr);
        TextureFixture::TearDown();
    }
    // An opaque square image of that side, told apart by its size.
    TTexturePtr Square(uint32_t side)
    {
        const std::string name = "square" + std::to_string(side) + ".png";
        AddPng(name, side, side, Pattern);
        return TTexture::Get(name.c_str());
    }
    // The sizes of the textures drawn, in order.
    std::vector<std::string> DrawTree(const TSpritePtr& root, int32_t depth)
    {
        // Drops the calls of earlier draws, so the list holds this tree's textures alone.
        display->calls.clear();
        TRenderer& renderer = *TRenderer::GetInstance();
        EXPECT_TRUE(renderer.BeginDraw(false));
        EXPECT_TRUE(renderer.Begin2d());
        root->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0), depth);
        renderer.End2d();
        renderer.EndDraw(false);
        std::vector<std::string> drawn;
        // "SetTexture(" is 11 characters and the closing bracket one more, so "SetTexture(8x8)"
        // leaves "8x8".
        for (const std::string& call : display->calls)
            if (call.rfind("SetTexture(", 0) == 0)
                drawn.push_back(call.substr(11, call.size() - 12));
        return drawn;
    }
    // A depth of -1 takes in the whole tree, 0 the sprite alone.
    static TRect Bounds(const TSpritePtr& sprite, int32_t depth = -1)
    {
        TRect rect;
        sprite->GetBoundingRect(rect, TDrawSpec(TVec2(0, 0), 1, 1, 0), depth);
        return rect;
    }
    static const TDrawSpec& Root()
    {
        static const TDrawSpec root(TVec2(0, 0), 1, 1, 0);
        return root;
    }

    SamplingDisplay* display = nullptr;
};

using TNames = std::vector<std::string>;

TEST_F(Sprites, TreesDrawInLayerOrder)
{
    // Children below layer 0 come before the parent's own image, the others after it. Children on
    // the same layer keep the order they were added in, so 3x3 comes before 4x4.
    TSpritePtr parent = TSprite::Create(0, Square(8));
    parent->AddChild(TSprite::Create(2, Square(1)));
    parent->AddChild(TSprite::Create(-1, Square(2)));
    parent->AddChild(TSprite::Create(0, Square(3)));
    TSpritePtr same = TSprite::Create(0, Square(4));
    parent->AddChild(same);
    EXPECT_EQ(DrawTree(parent, -1), (TNames{"2x2", "8x8", "3x3", "4x4", "1x1"}));
    EXPECT_EQ(DrawTree(parent, 0), (TNames{"8x8"}));

    // Changing the layer of a child already in the tree moves it to its new place in the order.
    same->SetLayer(-5);
    EXPECT_EQ(DrawTree(parent, -1), (TNames{"4x4", "2x2", "8x8", "3x3", "1x1"}));
    same->SetVisible(false);
    EXPECT_EQ(DrawTree(parent, -1), (TNames{"2x2", "8x8", "3x3", "1x1"}));
    // Hiding the parent hides its children too, although they are still visible themselves.
    parent->SetVisible(false);
    EXPECT_EQ(DrawTree(parent, -1), TNames{});
}

TEST_F(Sprites, ChildrenHaveOneParentAndNoCycles)
{
    TSpritePtr first = TSprite::Create(0), second = TSprite::Create(0), child = TSprite::Create(1);
    first->AddChild(child);
    first->AddChild(child);
    EXPECT_EQ(first->GetChildren().size(), 1u);
    // Adding a child to a second parent takes it out of the first, which then has nothing to
    // remove.
    second->AddChild(child);
    EXPECT_TRUE(first->GetChildren().empty());
    EXPECT_EQ(child->GetParent(), second.get());
    EXPECT_FALSE(first->RemoveChild(child));

    // A sprite put under its own descendant would draw without end.
    child->AddChild(second);
    child->AddChild(child);
    EXPECT_TRUE(child->GetChildren().empty());

    // The test's own pointer keeps the child alive past its parent. GetParent is a plain pointer,
    // so it has to be cleared when the parent goes.
    second.reset();
    EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(Sprites, BoundingRectanglesJoinTheTree)
{
    TSpritePtr empty = TSprite::Create(0);
    // Nothing to bound gives an inside-out rectangle: joined with a real one by minimum and
    // maximum, it leaves that one unchanged.
    EXPECT_EQ(Bounds(empty), TRect(10000000, 10000000, -10000000, -10000000));

    TSpritePtr parent = TSprite::Create(0, Square(8));
    parent->spec = TDrawSpec(TVec2(20, 20), 1, 1, 0);
    // The image is centred on its position: 20 - 4 = 16 to 20 + 4 = 24.
    EXPECT_EQ(Bounds(parent), TRect(16, 16, 24, 24));
    TSpritePtr child = TSprite::Create(0, Square(2));
    child->spec = TDrawSpec(TVec2(10, -1), 1, 3, 0);  // 6 x 6 around (30, 19)
    parent->AddChild(child);
    parent->SetVisible(false);
    // The child spans 27 to 33 across and 16 to 22 down, so only the right edge grows. Being
    // hidden doesn't shrink the bounds, unlike drawing.
    EXPECT_EQ(Bounds(parent), TRect(16, 16, 33, 24));
    EXPECT_EQ(Bounds(parent, 0), TRect(16, 16, 24, 24));

    TSpritePtr turned = TSprite::Create(0, Square(4));
    turned->spec = TDrawSpec(TVec2(0, 0), 1, 1, 0);
    turned->spec.transform.Rotate(float(M_PI / 4));
    // The diagonal 2 * sqrt(8) = 5.66 across, truncated toward zero.
    EXPECT_EQ(Bounds(turned), TRect(-2, -2, 2, 2));
}

TEST_F(Sprites, HitsFollowTheDrawnPixels)
{
    // Transparent in the top-right quadrant, half transparent at (1, 6).
    AddPng("holed.png", 8, 8, [](uint32_t x, uint32_t y) {
        if (x >= 4 && y < 4)
            return 0x00FFFFFFu;
        return x == 1 && y == 6 ? 0x7FFFFFFFu : 0xFF808080u;
    });
    TTexturePtr texture = TTexture::Get("holed.png");
    ASSERT_NE(texture, nullptr);
    const std::vector<uint32_t> texels = Pixels(texture);
    TSpritePtr sprite = TSprite::Create(0, texture);
    sprite->spec = TDrawSpec(TVec2(20, 20), 1, 1, 0);

    // The sprite covers 16 to 23 both ways; the loops go two pixels past it on each side to catch
    // hits outside.
    for (int32_t y = 14; y < 26; ++y)
        for (int32_t x = 14; x < 26; ++x) {
            const bool inside = x >= 16 && x < 24 && y >= 16 && y < 24;
            const uint32_t alpha = inside ? texels[size_t(y - 16) * 8 + size_t(x - 16)] >> 24 : 0;
            // A threshold of -1 asks about the rectangle alone, so transparent pixels count as
            // hits.
            EXPECT_EQ(sprite->HitTest(TPoint(x, y), Root(), -1, -1), inside) << x << "," << y;
            EXPECT_EQ(sprite->HitTest(TPoint(x, y), Root(), 128, -1), inside && alpha >= 128) << x << "," << y;
        }
    // Point (17, 22) is texel (1, 6) with alpha 0x7F = 127: a hit at 127, though the loop above
    // saw it miss at 128.
    EXPECT_TRUE(sprite->HitTest(TPoint(17, 22), Root(), 127, -1));
}

TEST_F(Sprites, SixteenBitDisplaysLowerTheHighestThresholds)
{
    // Alpha 0xF5 is 245, one below the lower threshold, so both miss until the display reports
    // 16-bit mode.
    AddPng("faint.png", 2, 2, [](uint32_t, uint32_t) { return 0xF5FFFFFFu; });
    TSpritePtr sprite = TSprite::Create(0, TTexture::Get("faint.png"));
    for (int32_t threshold : {246, 255})
        EXPECT_FALSE(sprite->HitTest(TPoint(0, 0), Root(), threshold, -1)) << threshold;
    display->options["16bitmode"] = "1";
    for (int32_t threshold : {246, 255})
        EXPECT_TRUE(sprite->HitTest(TPoint(0, 0), Root(), threshold, -1)) << threshold;
}

TEST_F(Sprites, SpritesWithoutATextureAreHitThroughTheirChildrenWhenAsked)
{
    TSpritePtr group = TSprite::Create(0);
    group->AddChild(TSprite::Create(0, Square(4)));
    // A sprite without a texture isn't hit through its children by default. With the setting on it
    // is, but a depth of 0 still leaves the children out.
    EXPECT_FALSE(group->HitTest(TPoint(0, 0), Root(), 128, -1));
    SetConfig("hittestchildren", "1");
    EXPECT_TRUE(group->HitTest(TPoint(0, 0), Root(), 128, -1));
    EXPECT_FALSE(group->HitTest(TPoint(0, 0), Root(), 128, 0));
    group->SetVisible(false);
    EXPECT_FALSE(group->HitTest(TPoint(0, 0), Root(), -1, -1));
}

TEST_F(Sprites, TheCountOfLiveSpritesIsASetting)
{
    {
        // The inner block destroys both sprites before the last checks. The hit test runs inside
        // it so that a sprite left behind by it would show in the count.
        TSpritePtr a = TSprite::Create(0, Square(2)), b = TSprite::Create(0);
        EXPECT_EQ(GetConfig("current_sprite_count"), "2");
        a->HitTest(TPoint(0, 0), Root(), 1, -1);
    }
    EXPECT_EQ(GetConfig("current_sprite_count"), "0");
    EXPECT_EQ(TSprite::GetCount(), 0);
}

}  // namespace
