/*
 * Composes each sprite's drawing parameters with its parent's on the way down the tree, and uses
 * that recursion for drawing, measuring and picking. Picking narrows by the bounding rectangle
 * first, then draws the subtree into an offscreen target and reads alpha back, through the same
 * helper as the bulk alpha read. Live sprites share one count and one probe target. Child lists
 * own their sprites, while the plain pointer to the parent is cleared by hand whenever that link
 * ends.
 */
#include "core/graphics/Sprite.h"

#include "core/graphics/Renderer.h"
#include "core/graphics/TextureData.h"
#include "core/settings/Config.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t gSpriteCount = 0;
// The 4 by 4 render target every pixel test draws into, while sprites live.
TTexturePtr gHitTestProbe;

// Toward zero, held to the 32-bit range (NaN gives 0).
int32_t Truncate(float value)
{
    // The negated test also catches NaN, which fails every ordered comparison. The limit is the
    // largest float below 2^31; converting a value outside the 32-bit range would be undefined.
    if (!(std::fabs(value) < 2147483520.0f))
        return std::isnan(value) ? 0 : (value < 0 ? INT32_MIN : INT32_MAX);
    return int32_t(value);
}

}  // namespace

TSprite::TSprite(int32_t layer) : mLayer(layer)
{
    // Writing the setting here also makes the settings store outlive any
    // sprite held in a static.
    CountChanged(+1);
}

TSprite::~TSprite()
{
    // A child held elsewhere outlives this sprite, and its plain parent pointer would then dangle.
    for (const TSpritePtr& child : mChildren)
        child->mParent = nullptr;
    mChildren.clear();
    CountChanged(-1);
}

void TSprite::CountChanged(int32_t change)
{
    gSpriteCount += change;
    // The next hit test that needs the probe creates it again.
    if (gSpriteCount == 0)
        gHitTestProbe.reset();
    SetConfig("current_sprite_count", TString::Format("%d", gSpriteCount));
}

TSpritePtr TSprite::Create(int32_t layer, const TTexturePtr& texture)
{
    auto sprite = std::make_shared<TSprite>(layer);
    if (texture)
        sprite->SetTexture(texture);
    return sprite;
}

int32_t TSprite::GetCount() { return gSpriteCount; }

void TSprite::SetTexture(TTexturePtr texture) { mTexture = std::move(texture); }

void TSprite::SortChildren()
{
    // Draw relies on this ascending order to split the children into those under and those over
    // the texture.
    mChildren.sort([](const TSpritePtr& a, const TSpritePtr& b) { return a->mLayer < b->mLayer; });
}

void TSprite::SetLayer(int32_t layer)
{
    if (layer == mLayer)
        return;
    mLayer = layer;
    if (mParent)
        mParent->SortChildren();
}

void TSprite::AddChild(const TSpritePtr& child)
{
    if (!child || child->mParent == this)
        return;
    // A sprite under itself would draw and measure without end.
    for (const TSprite* ancestor = this; ancestor; ancestor = ancestor->mParent)
        if (ancestor == child.get())
            return;
    // Leaving the old parent first keeps the child in one list only; otherwise the old parent's
    // destructor would clear a link that by then belongs to this sprite.
    if (child->mParent)
        child->mParent->RemoveChild(child);
    // Added at the end, the child stays behind its equals in the stable sort, and so is drawn over
    // siblings of the same layer.
    mChildren.push_back(child);
    SortChildren();
    child->mParent = this;
}

bool TSprite::RemoveChild(const TSpritePtr& child)
{
    auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (!child || found == mChildren.end())
        return false;
    // The child is not touched after the erase, because the caller's reference may be the list's
    // own element.
    child->mParent = nullptr;
    mChildren.erase(found);
    return true;
}

void TSprite::Draw(const TDrawSpec& parent, int32_t depth)
{
    // A hidden sprite hides its whole subtree, since the children are drawn from here.
    if (!mVisible)
        return;
    const TDrawSpec own = spec.GetRelative(parent);
    // One iterator serves both passes: layers -2, -1, 0, 3 draw the first two, then the texture,
    // then the last two.
    auto child = mChildren.begin();
    if (depth != 0)
        for (; child != mChildren.end() && (*child)->mLayer < 0; ++child)
            (*child)->Draw(own, depth - 1);
    if (mTexture)
        mTexture->Draw(own);
    if (depth != 0)
        for (; child != mChildren.end(); ++child)
            (*child)->Draw(own, depth - 1);
}

void TSprite::GetBoundingRect(TRect& out, const TDrawSpec& parent, int32_t depth)
{
    const TDrawSpec own = spec.GetRelative(parent);
    out = TRect(kNoBound, kNoBound, -kNoBound, -kNoBound);
    TDrawSpec drawn = own;
    // When the texture gives no drawing parameters, it adds nothing to the rectangle.
    if (mTexture && mTexture->MakeDrawSpec(own, drawn)) {
        const bool useSource = (drawn.flags & TDrawSpec::kUseSourceRect) != 0;
        const float w = float(useSource ? drawn.sourceRect.right - drawn.sourceRect.left : mTexture->GetWidth());
        const float h = float(useSource ? drawn.sourceRect.bottom - drawn.sourceRect.top : mTexture->GetHeight());
        // Without an origin the image is centred: 64 by 32 pixels run from (-32, -16) to (32, 16)
        // before the transform.
        const TVec2 pivot = (drawn.flags & TDrawSpec::kUseOrigin) ? -drawn.origin : TVec2(-w / 2, -h / 2);
        // Under rotation any corner can become the extreme one, so all four are transformed.
        const TVec2 corners[4] = {pivot, pivot + TVec2(w, 0), pivot + TVec2(0, h), pivot + TVec2(w, h)};
        TVec2 least = TransformPoint(corners[0], drawn.transform), greatest = least;
        for (const TVec2& corner : corners) {
            const TVec2 p = TransformPoint(corner, drawn.transform);
            least = TVec2(std::min(least.x, p.x), std::min(least.y, p.y));
            greatest = TVec2(std::max(greatest.x, p.x), std::max(greatest.y, p.y));
        }
        out = TRect(Truncate(least.x), Truncate(least.y), Truncate(greatest.x), Truncate(greatest.y));
    }
    if (depth == 0)
        return;
    for (const TSpritePtr& child : mChildren) {
        TRect childRect;
        // Children get the sprite's own parameters, not the ones the texture adjusted for itself,
        // just as in Draw.
        child->GetBoundingRect(childRect, own, depth - 1);
        out = TRect::Bounding(out, childRect);
    }
}

bool TSprite::HitTest(const TPoint& point, const TDrawSpec& parent, int32_t threshold, int32_t depth)
{
    if (!mTexture && !IsEnabled("hittestchildren"))
        return false;
    if (!mVisible)
        return false;
    TRect bounds;
    // This costs no drawing, so points outside are refused before the renderer is needed.
    GetBoundingRect(bounds, parent, depth);
    if (!bounds.Contains(point))
        return false;
    // A negative threshold accepts the rectangle alone and works without a renderer.
    if (threshold < 0)
        return true;

    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return false;
    if (!gHitTestProbe)
        gHitTestProbe = TTexture::CreateRenderTarget(4, 4, true);
    // The point lands on the probe's pixel (1, 1).
    if (!gHitTestProbe ||
        !DrawIntoTarget(gHitTestProbe, TPoint(point.x - 1, point.y - 1), TRect(1, 1, 2, 2), parent, depth))
        return false;

    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!gHitTestProbe->Lock(pixels, stride))
        return false;
    // The stride counts pixels, so this index is row 1, column 1; alpha is the top byte.
    const int32_t alpha = int32_t(pixels[stride + 1] >> 24);
    // In this mode thresholds from 241 to 255 all become 240, while lower ones stay as they are.
    if (renderer->GetOption("16bitmode").ToInt() != 0 && threshold > 240)
        threshold &= ~0xF;
    gHitTestProbe->Unlock();
    return alpha >= threshold;
}

std::vector<uint8_t> TSprite::DrawnAlphas(const TRect& area, const TDrawSpec& parent, int32_t depth)
{
    constexpr int32_t kLargestSide = 1024;
    std::vector<uint8_t> alphas;
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || !TRenderer::GetInstance())
        return alphas;
    const TTexturePtr target = TTexture::CreateRenderTarget(int32_t(PowerOfTwoAtLeast(uint32_t(width))),
                                                            int32_t(PowerOfTwoAtLeast(uint32_t(height))), true);
    // The area's corner becomes the target's pixel (0, 0).
    if (!target || !DrawIntoTarget(target, TPoint(area.left, area.top), TRect(0, 0, width, height), parent, depth))
        return alphas;
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!target->Lock(pixels, stride))
        return alphas;
    alphas.reserve(size_t(width) * size_t(height));
    // The target may be wider than the area, so rows advance by the stride but only the area's
    // width is read. For an area from (10, 20) to (14, 22), point (12, 21) lands at index 1 * 4 +
    // 2 = 6.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            alphas.push_back(uint8_t(pixels[size_t(y) * stride + size_t(x)] >> 24));
    target->Unlock();
    return alphas;
}

bool TSprite::DrawIntoTarget(const TTexturePtr& target, const TPoint& origin, const TRect& cleared,
                             const TDrawSpec& parent, int32_t depth)
{
    // Used without a null test: both callers have already made sure there is a renderer.
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->BeginRenderTarget(target, 4))
        return false;
    // A clear fill must replace the pixels left by the last drawing, not
    // blend over them; the sprite is then drawn as it would be on the screen.
    renderer->SetBlendMode(TRenderer::kBlendOpaque);
    renderer->FillRect(cleared, TVec4(0, 0, 0, 0), nullptr);
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    {
        // The enclosing block makes the guard end 2D drawing before the render target is ended.
        TBegin2dGuard guard;
        TDrawSpec moved = parent;
        // Row 2 of the matrix holds the translation. A hit test at (50, 70) passes the origin (49,
        // 69), which brings that point to (1, 1).
        moved.transform.m[2][0] -= float(origin.x);
        moved.transform.m[2][1] -= float(origin.y);
        Draw(moved, depth);
    }
    renderer->EndRenderTarget();
    return true;
}

TBegin2dGuard::TBegin2dGuard()
{
    if (TRenderer* renderer = TRenderer::GetInstance())
        mBegan = renderer->Begin2d();
}

TBegin2dGuard::~TBegin2dGuard()
{
    // The renderer is fetched again rather than kept, so one that has gone in the meantime is not
    // called.
    if (mBegan)
        if (TRenderer* renderer = TRenderer::GetInstance())
            renderer->End2d();
    mBegan = false;
}
