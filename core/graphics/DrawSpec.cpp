/*
 * Builds drawing parameters and composes a child's with its parent's into a new value, leaving
 * both inputs unchanged.
 */
#include "core/graphics/DrawSpec.h"

namespace {

constexpr uint32_t kMirrorFlags = TDrawSpec::kMirrorX | TDrawSpec::kMirrorY;

}  // namespace

TDrawSpec::TDrawSpec(const TVec2& position, float alpha_, float scale, uint32_t flags_) : alpha(alpha_), flags(flags_)
{
    if (scale != 1.0f)
        transform.Scale(scale);
    transform.m[2][0] = position.x;
    transform.m[2][1] = position.y;
    transform.m[2][2] = 1;
}

TDrawSpec TDrawSpec::GetRelative(const TDrawSpec& parent) const
{
    TDrawSpec relative = *this;
    // Row vectors: these parameters' transform applies first, then the parent's.
    relative.transform = MultiplyMat3(transform, parent.transform);
    relative.alpha = parent.alpha * alpha;
    // Two mirrors cancel out: a mirrored child in a mirrored parent is drawn unmirrored. The mask
    // keeps the parent's source rectangle and origin flags from reaching the child.
    relative.flags = flags ^ (parent.flags & kMirrorFlags);
    if (blendMode == kKeepBlendMode)
        relative.blendMode = parent.blendMode;
    return relative;
}
