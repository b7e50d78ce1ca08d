/*
 * Builds and combines transforms for row vectors: a point multiplies from the left, and row 2 of a
 * TMat3 holds the translation. Rotate and Scale go through MultiplyLinearMat3, so they change the
 * axes and leave the position alone.
 */
#include "core/base/Matrix.h"

#include <cmath>

TMat3::TMat3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
    : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
{}

TMat3 TMat3::MakeRotation(float radians)
{
    float c = std::cos(radians), s = std::sin(radians);
    return TMat3(c, s, 0, -s, c, 0, 0, 0, 1);
}

void TMat3::Rotate(float radians) { *this = MultiplyLinearMat3(*this, MakeRotation(radians)); }

void TMat3::Scale(float sx, float sy) { *this = MultiplyLinearMat3(*this, TMat3(sx, 0, 0, 0, sy, 0, 0, 0, 1)); }

TVec2 TransformPoint(const TVec2& p, const TMat3& t)
{
    return TVec2(p.x * t.m[0][0] + p.y * t.m[1][0] + t.m[2][0], p.x * t.m[0][1] + p.y * t.m[1][1] + t.m[2][1]);
}

// The product applies a first, then b.
TMat3 MultiplyMat3(const TMat3& a, const TMat3& b)
{
    TMat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

TMat3 MultiplyLinearMat3(const TMat3& a, const TMat3& b)
{
    TMat3 r;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
        r.m[i][2] = 0;
    }
    // The translation comes from a alone; b's is dropped.
    for (int j = 0; j < 3; ++j)
        r.m[2][j] = a.m[2][j];
    return r;
}

void TMat4::SetPerspective(float nearZ, float farZ, float fieldOfView, float aspect, const TVec2& offset)
{
    // The cotangent of half the angle: 90 degrees gives 1, and 0 would divide by zero.
    float h = std::cos(fieldOfView / 2) / std::sin(fieldOfView / 2);
    *this = TMat4();
    m[0][0] = h / (1 / aspect);
    m[1][1] = h;
    float dx = std::fabs(offset.x), dy = std::fabs(offset.y);
    // An offset of 0.5 gives -1; at exactly 1 or -1 the divisor would be 0, hence the fixed value.
    m[2][0] = dx == 1 ? -10000.0f : -offset.x / (1 - dx);
    m[2][1] = dy == 1 ? -10000.0f : offset.y / (1 - dy);
    // With w taken from z, depth runs from 0 at nearZ to 1 at farZ; the two must differ.
    m[2][2] = farZ / (farZ - nearZ);
    m[2][3] = 1;
    m[3][2] = -nearZ * farZ / (farZ - nearZ);
    m[3][3] = 0;
}
