/*
 * Maintains a tree of sprites and walks it with draw specs composed from parent to child. Parents
 * hold children through shared pointers while children point back with plain ones, so a change of
 * membership has to update both sides. Adding a child or changing its layer re-sorts the list that
 * drawing follows.
 */
#include "core/anim/SpriteNode.h"

#include <algorithm>
#include <cmath>

#include "core/base/Matrix.h"

TSpriteNode::~TSpriteNode()
{
    // A child can outlive its parent when others share it, so its back pointer must not be left
    // dangling.
    for (const TSpriteNodePtr& child : mChildren)
        child->mParent = nullptr;
}

void TSpriteNode::Draw(const TDrawSpec& parent, int32_t depth)
{
    if (depth == 0)
        return;
    const TDrawSpec composed = spec.GetRelative(parent);
    for (const TSpriteNodePtr& child : mChildren)
        child->Draw(composed, depth - 1);
}

bool TSpriteNode::RemoveChild(const TSpriteNodePtr& child)
{
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (found == mChildren.end())
        return false;
    // Done before the erase, since child may refer to the list's own element, which the erase
    // destroys.
    child->mParent = nullptr;
    mChildren.erase(found);
    return true;
}

void TSpriteNode::GetBoundingRect(TRect& result, const TDrawSpec& parent, int32_t depth)
{
    const TDrawSpec composed = spec.GetRelative(parent);
    // The edges are inverted so that min and max against them keep the other rectangle: a child
    // without a texture adds nothing to the union.
    result = TRect(10000000, 10000000, -10000000, -10000000);
    if (mTexture) {
        const bool useSource = (composed.flags & TDrawSpec::kUseSourceRect) != 0;
        const float w = float(useSource ? composed.sourceRect.right - composed.sourceRect.left : mTexture->GetWidth());
        const float h = float(useSource ? composed.sourceRect.bottom - composed.sourceRect.top : mTexture->GetHeight());
        // Without an origin the texture is centred: 64 by 32 gives corners from (-32, -16) to (32,
        // 16) before the transform.
        const TVec2 pivot = (composed.flags & TDrawSpec::kUseOrigin) ? TVec2(-composed.origin.x, -composed.origin.y)
                                                                     : TVec2(-w / 2, -h / 2);
        float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const TVec2& corner : {pivot, TVec2(pivot.x + w, pivot.y), TVec2(pivot.x, pivot.y + h),
                                    TVec2(pivot.x + w, pivot.y + h)}) {
            const TVec2 point = TransformPoint(corner, composed.transform);
            left = std::min(left, point.x);
            top = std::min(top, point.y);
            right = std::max(right, point.x);
            bottom = std::max(bottom, point.y);
        }
        result = TRect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    }
    if (depth == 0)
        return;
    for (const TSpriteNodePtr& child : mChildren) {
        TRect childRect;
        child->GetBoundingRect(childRect, composed, depth - 1);
        result = TRect(std::min(result.left, childRect.left), std::min(result.top, childRect.top),
                       std::max(result.right, childRect.right), std::max(result.bottom, childRect.bottom));
    }
}

void TSpriteNode::AddChild(const TSpriteNodePtr& child)
{
    if (!child || child.get() == this)
        return;
    if (child->mParent)
        child->mParent->RemoveChild(child);
    child->mParent = this;
    mChildren.push_back(child);
    SortChildren();
}

void TSpriteNode::SetLayer(int32_t layer)
{
    if (layer == mLayer)
        return;
    mLayer = layer;
    if (mParent)
        mParent->SortChildren();
}

void TSpriteNode::SortChildren()
{
    // The list's sort is stable, so children of equal layer keep their order and one just appended
    // lands behind its equals.
    mChildren.sort([](const TSpriteNodePtr& a, const TSpriteNodePtr& b) { return a->mLayer < b->mLayer; });
}
