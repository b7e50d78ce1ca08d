/*
 * Fixes the conventions of the small math types by worked numbers. Points are row vectors
 * multiplied from the left, so a matrix keeps its translation in row two, and the matrix tests
 * turn on which operations touch that row. The colour and rectangle tests settle channel order,
 * truncation and which edges belong to a rectangle. Comparisons are exact where the arithmetic is,
 * and use a tolerance where rounding enters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/base/Color.h"
#include "core/base/Matrix.h"
#include "core/base/Rect.h"
#include "core/base/Vector.h"

namespace {

// The tolerance is needed because the sine and cosine of a float pi / 2 do not come out as exactly
// 1 and 0.
void ExpectMatrix(const TMat3& m, const float (&expected)[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-5f) << "m" << r << c;
}

TEST(Vector, ArithmeticAndNormalize)
{
    TVec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5);
    EXPECT_FLOAT_EQ(Dot(v, TVec2(2, -1)), 2);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    // A zero vector has no direction; it must stay zero instead of becoming NaN through a division
    // by its length.
    TVec2 zero;
    zero.Normalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);

    const float raw[2] = {1.5f, -2};
    // a runs through (2.5, -1), (5, -2) and (5, -3) to (1, -0.6). The sum in b is then (2, -1.6),
    // negated and doubled to (-4, 3.2).
    TVec2 a(raw);
    a += TVec2(1, 1);
    a *= 2;
    a -= TVec2(0, 1);
    a /= 5;
    TVec2 b = -(a + TVec2(1, 1) - TVec2(0, 2)) * 2;
    EXPECT_FLOAT_EQ(a.x, 1);
    EXPECT_FLOAT_EQ(a.y, -0.6f);
    EXPECT_FLOAT_EQ(b.x, -4);
    EXPECT_FLOAT_EQ(b.y, 3.2f);

    TVec3 c = TVec3(TVec2(1, 2), 3) + TVec3(1, 1, 1);
    c += TVec3(0, 0, 1);
    EXPECT_EQ(c.x, 2);
    EXPECT_EQ(c.y, 3);
    EXPECT_EQ(c.z, 5);
    TVec4 d;
    EXPECT_EQ(d.x + d.y + d.z + d.w, 0);
}

TEST(Matrix, RotationAndScaleKeepTheTranslation)
{
    TMat3 m(1, 0, 0, 0, 1, 0, 5, 7, 1);
    m.Rotate(std::numbers::pi_v<float> / 2);
    ExpectMatrix(m, {{0, 1, 0}, {-1, 0, 0}, {5, 7, 1}});
    // Scaling multiplies column 0 by 2 and column 1 by 3 in the upper two rows only, so it acts
    // after the rotation and leaves the (5, 7) alone.
    m.Scale(2, 3);
    ExpectMatrix(m, {{0, 3, 0}, {-2, 0, 0}, {5, 7, 1}});
    m.Scale(0.5f);
    ExpectMatrix(m, {{0, 1.5f, 0}, {-1, 0, 0}, {5, 7, 1}});

    TVec2 p = TransformPoint(TVec2(1, 0), TMat3::MakeRotation(std::numbers::pi_v<float> / 2));
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
    // x = 2 * 0 + 1 * -1 + 5 = 4 and y = 2 * 1.5 + 1 * 0 + 7 = 10.
    TVec2 q = TransformPoint(TVec2(2, 1), m);
    EXPECT_NEAR(q.x, 4, 1e-6f);
    EXPECT_NEAR(q.y, 10, 1e-6f);
}

TEST(Matrix, FullAndLinearProductsDifferInRowTwo)
{
    TMat3 a(1, 2, 0, 3, 4, 0, 5, 6, 1);
    TMat3 b(2, 0, 0, 0, 3, 0, 10, 20, 1);
    // The full product carries a's translation through b: 5 * 2 + 10 = 20 and 6 * 3 + 20 = 38. The
    // linear one keeps a's (5, 6).
    ExpectMatrix(MultiplyMat3(a, b), {{2, 6, 0}, {6, 12, 0}, {20, 38, 1}});
    ExpectMatrix(MultiplyLinearMat3(a, b), {{2, 6, 0}, {6, 12, 0}, {5, 6, 1}});
    ExpectMatrix(TMat3(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

TEST(Matrix, Perspective)
{
    TMat4 m;
    m.SetPerspective(1, 101, std::numbers::pi_v<float> / 2, 2, TVec2(0, 0));
    // Depth comes out as (1.01 z - 1.01) / z: 0 at the near plane z = 1 and 1 at the far plane z =
    // 101.
    const float expected[4][4] = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.01f, 1}, {0, 0, -1.01f, 0}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-5f) << "m" << r << c;

    m.SetPerspective(1, 101, std::numbers::pi_v<float> / 2, 2, TVec2(1, 0.5f));
    // An x offset of 1 and a y offset of -1 both give a fixed -10000, so these two are compared
    // exactly.
    EXPECT_EQ(m.m[2][0], -10000);
    EXPECT_FLOAT_EQ(m.m[2][1], 1);  // no minus sign on the y term
    m.SetPerspective(1, 101, std::numbers::pi_v<float> / 2, 2, TVec2(0.5f, -1));
    EXPECT_FLOAT_EQ(m.m[2][0], -1);
    EXPECT_EQ(m.m[2][1], -10000);
}

TEST(Color, PackingAndChannels)
{
    EXPECT_EQ(TColor32(TVec4(1, 0.5f, 0, 1)).argb, 0xFFFF7F00u);  // 127.5 truncates
    // Arguments come as red, green, blue, alpha, but alpha is packed into the top byte.
    EXPECT_EQ(TColor32(0x12, 0x34, 0x56, 0x78).argb, 0x78123456u);
    EXPECT_EQ(TColor32().argb, 0u);
    TColor32 c(0xFF000000u);
    c.SetRed(0x12);
    EXPECT_EQ(c.argb, 0xFF120000u);
    c.SetBlue(0xAB);
    c.SetGreen(0xCD);
    c.SetAlpha(0x01);
    EXPECT_EQ(c.argb, 0x0112CDABu);
    EXPECT_EQ(c.GetAlpha(), 0x01);
    EXPECT_EQ(c.GetRed(), 0x12);
    EXPECT_EQ(c.GetGreen(), 0xCD);
    EXPECT_EQ(c.GetBlue(), 0xAB);
}

TEST(Rect, ContainsExcludesTheRightAndBottomEdges)
{
    TRect r(0, 0, 10, 10);
    struct Case {
        int x, y;
        bool inside;
    };
    // With the far edges left out, two rectangles that share an edge never both contain a point on
    // it.
    const Case cases[] = {{0, 0, true}, {9, 9, true}, {10, 5, false}, {5, 10, false}, {-1, 5, false}, {5, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(TPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    EXPECT_TRUE(TPoint(3, 4) == TPoint(3, 4));
    EXPECT_FALSE(TPoint(3, 4) == TPoint(4, 3));
}

}  // namespace
