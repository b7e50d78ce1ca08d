#pragma once
// From the caller's vertices to screen-space primitives: reads any flexible
// vertex format, transforms untransformed positions by world, view and
// projection and the viewport (lighting them with the ambient light and the
// material when lighting is on; there are no lights), clips them against
// w > 0 and, with clipping on, the near and far planes, applies flat shading,
// and hands points, lines and triangles to the rasteriser.

#include "host/graphics/api/Direct3DTypes.h"
#include "host/graphics/raster/Rasterizer.h"

#include <array>
#include <cstdint>
#include <vector>

struct TVertexLayout {
    uint32_t stride = 0;
    bool transformed = false;                                    // XYZRHW: screen positions already
    int normal = -1, diffuse = -1, specular = -1, texture = -1;  // byte offsets, -1 when absent
};

// False for formats the device cannot read.
bool ParseVertexFormat(uint32_t format, TVertexLayout& layout);
// Primitives of the type made from 'count' vertices (0 for an unknown type).
uint32_t PrimitiveCount(D3DPRIMITIVETYPE type, uint32_t count);

struct TTransformState {
    D3DMATRIX world, view, projection;
    D3DVIEWPORT7 viewport;
    D3DMATERIAL7 material;
    uint32_t ambient = 0;
    bool lighting = false, colorVertex = true, clipping = true, flat = false;
    uint32_t diffuseSource = D3DMCS_COLOR1, ambientSource = D3DMCS_MATERIAL, emissiveSource = D3DMCS_MATERIAL;
    uint32_t cull = D3DCULL_CCW;
};

// A vertex where the pipeline puts it on the screen, with its texture
// coordinates.
struct TScreenVertex {
    float x = 0, y = 0, rhw = 1, u = 0, v = 0;
};

// The screen places of the vertices; false when one is not finite or lies
// behind the eye (its primitives are cut, not projected whole).
bool ProjectVertices(const TTransformState& state, const uint8_t* vertices, const TVertexLayout& layout,
                     uint32_t vertexCount, std::vector<TScreenVertex>& out);

class TVertexPipeline {
public:
    TVertexPipeline(const TTransformState& state, TRasterizer& rasterizer) : mState(state), mRasterizer(rasterizer) {}

    // Draws the primitives of the vertices, taken in order or through the
    // indices (each below vertexCount: the caller checks).
    void Draw(D3DPRIMITIVETYPE type, const uint8_t* vertices, const TVertexLayout& layout, uint32_t vertexCount,
              const uint16_t* indices, uint32_t indexCount);

private:
    // A vertex in clip space (or on the screen, for transformed formats).
    struct TClipVertex {
        double x = 0, y = 0, z = 0, w = 1;
        TRasterVertex raster;  // colours and texture coordinates; the screen position once projected
    };

    static TClipVertex Mix(const TClipVertex& p, const TClipVertex& q, double t);
    void Transform(const uint8_t* vertices, const TVertexLayout& layout, uint32_t vertexCount);
    void DrawTriangle(uint32_t a, uint32_t b, uint32_t c, uint32_t provoking);
    // Two triangles round the corners 'round' (the first of them 'first')
    // drawn as one upright rectangle; false (nothing drawn) when they are
    // not one, or flat shading or clipping could tell them apart.
    bool DrawRectangle(const std::array<uint32_t, 4>& round, const std::array<uint32_t, 3>& first);
    void DrawLine(uint32_t a, uint32_t b, uint32_t provoking);
    void DrawPoint(uint32_t a);
    TRasterVertex Project(const TClipVertex& v) const;
    static bool Finite(const TClipVertex& v);
    bool Inside(const TClipVertex& v) const;
    // Colours of the provoking vertex for flat shading.
    void Flatten(TRasterVertex* vertices, int count, uint32_t provoking) const;

    const TTransformState& mState;
    TRasterizer& mRasterizer;
    bool mTransformed = false;
    std::vector<TClipVertex> mVertices;
};
