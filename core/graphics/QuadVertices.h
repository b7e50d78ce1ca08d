#pragma once

#include "core/graphics/Vertex.h"

// The four corners of an upright rectangle (left, top, right, bottom) in the
// order of a triangle fan, the texture coordinates spread from uv's (x, y)
// at the top left to its (z, w) at the bottom right; rhw 1, opaque black
// specular.
inline void BuildQuad(TVertex (&corners)[4], const TVec4& rect, TColor32 diffuse, const TVec4& uv = TVec4(0, 0, 1, 1))
{
    const float xs[4] = {rect.x, rect.z, rect.z, rect.x}, ys[4] = {rect.y, rect.y, rect.w, rect.w};
    const float us[4] = {uv.x, uv.z, uv.z, uv.x}, vs[4] = {uv.y, uv.y, uv.w, uv.w};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = TVec3(xs[i], ys[i], 0);
        corners[i].rhw = 1;
        corners[i].diffuse = diffuse;
        corners[i].specular = TColor32(0xFF000000u);
        corners[i].uv = TVec2(us[i], vs[i]);
    }
}
