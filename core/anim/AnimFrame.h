#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Matrix.h"
#include "core/base/String.h"

// A named point of a frame, in pixels relative to the frame's rectangle.
struct TAnimAnchor {
    TString name;
    int32_t x = 0;
    int32_t y = 0;
};

// One picture of an animation: a rectangle of the sheet with its origin
// point, anchors, an optional 2D transform and an alpha.
struct TAnimFrame {
    // The first transform value of a frame without a transform.
    static constexpr float kNoTransform = -10000000.0f;

    TString name;
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t regX = 0, regY = 0;
    std::vector<TAnimAnchor> anchors;
    // a, b, c, d, tx, ty: the rows (a, b, 0), (c, d, 0), (tx, ty, 1).
    float transform[6] = {kNoTransform, 0, 0, 0, 0, 0};
    float alpha = 1.0f;

    bool HasTransform() const { return transform[0] != kNoTransform; }
    TMat3 GetTransformMatrix() const
    {
        return TMat3(transform[0], transform[1], 0, transform[2], transform[3], 0, transform[4], transform[5], 1);
    }
};
