// Sprite trees: drawing in layer order (recorded), membership, bounding
// rectangles, and the sprite count.

#include "core/graphics/Renderer.h"
#include "core/graphics/Sprite.h"
#include "core/runtime/AssetManager.h"
#include "core/settings/Config.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/support/TextureFixture.h"

#include <cmath>

namespace {

// Draws sprite trees on a recording renderer. The recorded calls name a texture by its size alone,
// so the tests give each sprite of a tree a different size to tell them apart.
class Sprites : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        // The display's renderer gives way to one that records.
        TRenderer::Destroy();
        // Made after the old renderer is destroyed. The display pointer taken from it is valid
        // just as long as this object lives.
        recording = std::make_unique<RecordingRenderer>();
        display = &recording->Display();
    }
    void TearDown() override
    {
        // The recording renderer goes before the base fixture is taken down, the reverse of the
        // order in SetUp.
        recording.reset();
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
        // Removes the calls of earlier draws, so that a test can draw the same tree repeatedly.
        display->calls.clear();
        TRenderer& renderer = *TRenderer::GetInstance();
        // An ASSERT would not compile here, as it returns without a value and this method returns
        // a list.
        EXPECT_TRUE(renderer.BeginDraw(false));
        EXPECT_TRUE(renderer.Begin2d());
        root->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0), depth);
        renderer.End2d();
        renderer.EndDraw(false);
        std::vector<std::string> drawn;
        // The prefix is 11 characters long, and 12 less than the full length also drops the
        // closing bracket: SetTexture(8x8) has 15 characters and leaves 8x8.
        for (const std::string& call : display->calls)
            if (call.rfind("SetTexture(", 0) == 0)
                drawn.push_back(call.substr(11, call.size() - 12));
        return drawn;
    }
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

    std::unique_ptr<RecordingRenderer> recording;
    RecordingDisplay* display = nullptr;
};

using TNames = std::vector<std::string>;

TEST_F(Sprites, TreesDrawInLayerOrder)
{
    TSpritePtr parent = TSprite::Create(0, Square(8));
    parent->AddChild(TSprite::Create(2, Square(1)));
    parent->AddChild(TSprite::Create(-1, Square(2)));
    parent->AddChild(TSprite::Create(0, Square(3)));
    TSpritePtr same = TSprite::Create(0, Square(4));
    parent->AddChild(same);
    // Negative layers come before the parent's own picture and the others after it, in rising
    // order. The two children of layer 0 keep the order they were added in.
    EXPECT_EQ(DrawTree(parent, -1), (TNames{"2x2", "8x8", "3x3", "4x4", "1x1"}));
    // Depth 0 stops at the root, while -1 takes in the whole tree.
    EXPECT_EQ(DrawTree(parent, 0), (TNames{"8x8"}));

    // A new layer moves a child that is already in the tree: -5 now comes before -1.
    same->SetLayer(-5);
    EXPECT_EQ(DrawTree(parent, -1), (TNames{"4x4", "2x2", "8x8", "3x3", "1x1"}));
    same->SetVisible(false);
    EXPECT_EQ(DrawTree(parent, -1), (TNames{"2x2", "8x8", "3x3", "1x1"}));
    // Hiding the parent hides its children too, though they are still visible themselves.
    parent->SetVisible(false);
    EXPECT_EQ(DrawTree(parent, -1), TNames{});
}

TEST_F(Sprites, ChildrenHaveOneParentAndNoCycles)
{
    TSpritePtr first = TSprite::Create(0), second = TSprite::Create(0), child = TSprite::Create(1);
    first->AddChild(child);
    // Adding the same child again must not list it twice.
    first->AddChild(child);
    EXPECT_EQ(first->GetChildren().size(), 1u);
    // Adding a child elsewhere takes it from its old parent, which is why the removal from first
    // fails below.
    second->AddChild(child);
    EXPECT_TRUE(first->GetChildren().empty());
    EXPECT_EQ(child->GetParent(), second.get());
    EXPECT_FALSE(first->RemoveChild(child));

    // A sprite put under its own descendant would draw without end.
    child->AddChild(second);
    child->AddChild(child);
    EXPECT_TRUE(child->GetChildren().empty());

    // The child does not keep its parent alive; once the parent is gone, GetParent gives null
    // instead of a dangling pointer.
    second.reset();
    EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(Sprites, BoundingRectanglesJoinTheTree)
{
    TSpritePtr empty = TSprite::Create(0);
    // With nothing to enclose, the rectangle stays inside out, so that joining it with a real one
    // by minimum and maximum gives the real one.
    EXPECT_EQ(Bounds(empty), TRect(10000000, 10000000, -10000000, -10000000));

    TSpritePtr parent = TSprite::Create(0, Square(8));
    parent->spec = TDrawSpec(TVec2(20, 20), 1, 1, 0);
    // The sprite is centred on its position: 20 minus and plus half of 8 gives 16 and 24.
    EXPECT_EQ(Bounds(parent), TRect(16, 16, 24, 24));
    TSpritePtr child = TSprite::Create(0, Square(2));
    child->spec = TDrawSpec(TVec2(10, -1), 1, 3, 0);  // 6 x 6 around (30, 19)
    parent->AddChild(child);
    parent->SetVisible(false);
    // The child covers (27, 16, 33, 22), so the join widens just the right edge, from 24 to 33.
    // Hiding the parent does not take it or its child out of the bounds.
    EXPECT_EQ(Bounds(parent), TRect(16, 16, 33, 24));
    EXPECT_EQ(Bounds(parent, 0), TRect(16, 16, 24, 24));

    TSpritePtr turned = TSprite::Create(0, Square(4));
    turned->spec = TDrawSpec(TVec2(0, 0), 1, 1, 0);
    turned->spec.transform.Rotate(float(M_PI / 4));
    // The diagonal 2 * sqrt(8) = 5.66 across, truncated toward zero.
    EXPECT_EQ(Bounds(turned), TRect(-2, -2, 2, 2));
}

TEST_F(Sprites, TheCountOfLiveSpritesIsASettingAndTheProbeGoesWithTheLast)
{
    TTexturePtr square = Square(2);
    // Counted after the square is loaded, so the texture is part of the base figure and just the
    // probe can change it.
    const int assets = TAssetManager::GetInstance()->GetCount();
    {
        TSpritePtr a = TSprite::Create(0, square), b = TSprite::Create(0);
        EXPECT_EQ(GetConfig("current_sprite_count"), "2");
        // The probe is made by the first hit test, not when a sprite is created.
        a->HitTest(TPoint(0, 0), Root(), 1, -1);
        EXPECT_EQ(TAssetManager::GetInstance()->GetCount(), assets + 1);  // the probe
    }
    EXPECT_EQ(GetConfig("current_sprite_count"), "0");
    EXPECT_EQ(TSprite::GetCount(), 0);
    // The square is still held here, so a return to the base figure means that the probe was
    // released with the last sprite.
    EXPECT_EQ(TAssetManager::GetInstance()->GetCount(), assets);
}

}  // namespace
