#pragma once

#include <cstddef>

#include "core/base/Color.h"
#include "core/base/Vector.h"

// The one vertex record of all drawing, in the byte layout of the graphics
// device's transformed and lit vertex; the device reads the same 32 bytes as
// its other two formats, where the fourth word is a reserved word or the
// normal's first component.
struct TVertex {
    TVec3 position;
    // The reciprocal of the homogeneous w; the texture draw writes 0.5.
    float rhw = 0;
    TColor32 diffuse;
    TColor32 specular;
    TVec2 uv;
};

static_assert(sizeof(TVertex) == 32, "the device reads 32-byte vertices");
static_assert(offsetof(TVertex, rhw) == 12 && offsetof(TVertex, diffuse) == 16 && offsetof(TVertex, specular) == 20 &&
                  offsetof(TVertex, uv) == 24,
              "the device reads position, rhw, diffuse, specular, texture coordinates");
