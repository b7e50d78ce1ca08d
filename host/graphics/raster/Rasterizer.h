#pragma once
// Turns screen-space points, lines and triangles into spans of covered
// pixels (the rules are in the folder's README): each pixel sampled at its
// integer coordinates, vertices snapped to 1/256 pixel, the top-left fill
// convention walked with exact integer edge steps, and everything cut to the
// scissor rectangle.

#include "host/graphics/raster/SpanRenderer.h"

#include <cstdint>

// A vertex after transformation: screen position, depth 0..1, reciprocal
// of w, texture coordinates and colours.
struct TRasterVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    float u = 0, v = 0;
    uint32_t diffuse = 0xFFFFFFFF, specular = 0;
};

class TRasterizer {
public:
    explicit TRasterizer(const TDrawState& state);

    // Culling by the winding on screen: D3DCULL_CW drops clockwise
    // triangles, D3DCULL_CCW counter-clockwise ones (y grows downwards).
    void Triangle(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c, uint32_t cull);
    // Two triangles that share a diagonal of four corners, as the renderer
    // draws quads (a fan, or a list of two): when the corners, in order
    // round them, make an upright rectangle (top-left, top-right,
    // bottom-right, bottom-left) with u across, v down and one colour, depth
    // and rhw, it is drawn in one pass, with the very pixels and values of
    // the two triangles, the first of which ('first', its three corners as
    // drawn) gives the planes and the culling; false (nothing drawn)
    // otherwise.
    bool Rectangle(const TRasterVertex* corners, const TRasterVertex* first, uint32_t cull);
    void Line(const TRasterVertex& a, const TRasterVertex& b);
    void Point(const TRasterVertex& a);

private:
    struct TSnapped {
        int64_t x, y;  // 24.8 fixed point
    };

    void SnappedTriangle(const TRasterVertex* v, uint32_t cull);
    void SetUp(const TRasterVertex* v, const TSnapped* p, int count);
    void Pixel(int x, int y) { Run(y, x, x + 1); }
    void Run(int y, int x0, int x1);

    const TDrawState& mState;
    TSpanRenderer mSpans;
};
