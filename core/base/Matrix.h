#pragma once

#include "core/base/Vector.h"

// Matrices take row vectors on the left: p' = p x M, element m[row][column].
// As a 2D transform, rows 0 and 1 of a TMat3 are the linear part and row 2
// the translation.
struct TMat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    TMat3() = default;
    TMat3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22);

    static TMat3 MakeRotation(float radians);
    // The rotation or scale applies after the present linear part; the
    // translation is kept.
    void Rotate(float radians);
    void Scale(float sx, float sy);
    void Scale(float s) { Scale(s, s); }
};

TVec2 TransformPoint(const TVec2& point, const TMat3& matrix);
// The full product A x B.
TMat3 MultiplyMat3(const TMat3& a, const TMat3& b);
// The product of the linear parts; the result keeps A's translation.
TMat3 MultiplyLinearMat3(const TMat3& a, const TMat3& b);

struct TMat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    TMat4() = default;

    // The 3D projection of the display; `offset` shifts the vanishing point,
    // an offset component of exactly +-1 gives -10000 in its place.
    void SetPerspective(float nearZ, float farZ, float fieldOfView, float aspect, const TVec2& offset);
};
