/*
 * Checks how a TDrawSpec is built from position, alpha and scale, and how GetRelative composes a
 * child with its parent. Transform and alpha combine, the mirror flags toggle, and an unset blend
 * mode comes from the parent; colour, origin and source rectangle stay the child's.
 */
#include "core/graphics/DrawSpec.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

void ExpectMatrix(const TMat3& actual, const TMat3& expected)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(actual.m[row][column], expected.m[row][column]) << "row " << row << ", column " << column;
    }
}

TEST(DrawSpec, ScaleOfExactlyOneKeepsTheIdentityAndThePositionIsTheTranslation)
{
    const TDrawSpec plain(TVec2(30, 40), 0.5f, 1.0f, TDrawSpec::kUseOrigin);
    // The translation sits in the third row, as points are multiplied from the left. The scale of
    // 2 below does not touch it.
    ExpectMatrix(plain.transform, TMat3(1, 0, 0, 0, 1, 0, 30, 40, 1));
    const TDrawSpec doubled(TVec2(30, 40), 0.5f, 2.0f, 0);
    ExpectMatrix(doubled.transform, TMat3(2, 0, 0, 0, 2, 0, 30, 40, 1));

    EXPECT_EQ(plain.alpha, 0.5f);
    EXPECT_EQ(plain.flags, TDrawSpec::kUseOrigin);
    EXPECT_EQ(plain.blendMode, -1);
    EXPECT_EQ(plain.sourceRect, TRect());
    EXPECT_EQ(plain.origin.x, 0.0f);
    // White is four parts of 1, which add up to 4.
    EXPECT_EQ(plain.color.x + plain.color.y + plain.color.z + plain.color.w, 4.0f);
}

TEST(DrawSpec, ChildIsPlacedInItsParentsFrameChildTransformFirst)
{
    TDrawSpec parent(TVec2(100, 100), 0.5f, 1.0f, 0);
    // The quarter turn keeps the parent at (100, 100) and takes the child's (10, 0) to (0, 10),
    // giving (100, 110). In the opposite order the result would be (110, 100).
    parent.transform.Rotate(float(M_PI / 2));
    const TDrawSpec child(TVec2(10, 0), 0.5f, 1.0f, 0);
    const TDrawSpec placed = child.GetRelative(parent);
    // The child's origin is 10 along the parent's x axis, which points down.
    const TVec2 origin = TransformPoint(TVec2(0, 0), placed.transform);
    EXPECT_NEAR(origin.x, 100, 1e-4);
    EXPECT_NEAR(origin.y, 110, 1e-4);
    EXPECT_EQ(placed.alpha, 0.25f);
}

TEST(DrawSpec, ComposedFlagsToggleOnlyTheMirrorsAndAnUnsetBlendModeIsInherited)
{
    struct Case {
        uint32_t childFlags, parentFlags, flags;
        int32_t childBlend, parentBlend, blend;
    };
    // In the first case both mirror in x, which cancels out and leaves the parent's y. In the
    // second the parent's kUseOrigin is not passed on, but its mirror is.
    const std::vector<Case> cases = {
        {TDrawSpec::kMirrorX, TDrawSpec::kMirrorX | TDrawSpec::kMirrorY, TDrawSpec::kMirrorY, 2, 1, 2},
        {TDrawSpec::kUseSourceRect, TDrawSpec::kUseOrigin | TDrawSpec::kMirrorX,
         TDrawSpec::kUseSourceRect | TDrawSpec::kMirrorX, -1, 1, 1},
        {TDrawSpec::kUseOrigin, TDrawSpec::kUseSourceRect, TDrawSpec::kUseOrigin, -1, -1, -1},
    };
    for (const Case& c : cases) {
        TDrawSpec parent(TVec2(0, 0), 1, 1, c.parentFlags);
        parent.blendMode = c.parentBlend;
        parent.color = TVec4(0, 0, 1, 1);
        parent.sourceRect = TRect(1, 2, 3, 4);
        TDrawSpec child(TVec2(0, 0), 1, 1, c.childFlags);
        child.blendMode = c.childBlend;
        child.color = TVec4(1, 0, 0, 1);
        child.origin = TVec2(5, 6);
        const TDrawSpec placed = child.GetRelative(parent);
        EXPECT_EQ(placed.flags, c.flags) << c.childFlags << " under " << c.parentFlags;
        EXPECT_EQ(placed.blendMode, c.blend) << c.childBlend << " under " << c.parentBlend;
        // The child's red stays as it is; multiplied by the parent's blue it would be 0.
        EXPECT_EQ(placed.color.x, 1.0f);
        EXPECT_EQ(placed.color.z, 0.0f);
        EXPECT_EQ(placed.origin.x, 5.0f);
        EXPECT_EQ(placed.sourceRect, TRect());
    }
}

}  // namespace
