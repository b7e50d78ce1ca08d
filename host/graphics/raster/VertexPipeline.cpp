/*
 * Turns vertices in the caller's byte layout into points, lines, triangles and rectangles for the
 * rasteriser. Draw has Transform fill mVertices and mTransformed first, since the drawing methods
 * read both, and then walks the primitives by vertex index. Untransformed vertices stay in clip
 * space until they are tested or cut; only then does Project divide by w. Vertices that arrive in
 * screen space skip those tests. ProjectVertices is a separate, lighter route that yields only
 * positions and texture coordinates.
 */
#include "host/graphics/raster/VertexPipeline.h"

#include "host/graphics/raster/ColourMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Clip-space w below this counts as behind the eye.
constexpr double kMinW = 1e-6;

// Copying the bytes avoids any demand on the alignment of p, which a cast to a float pointer would
// make.
float ReadFloat(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

uint32_t ReadWord(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

using TMatrix = double[4][4];

// Relies on the matrix's sixteen floats lying in a row from _11 on, row by row: float 6 becomes
// out[1][2].
void ToMatrix(const D3DMATRIX& m, TMatrix& out)
{
    const float* f = &m._11;
    for (int i = 0; i < 16; ++i)
        out[i / 4][i % 4] = f[i];
}

// out is written while a and b are still being read, so it must be neither of them.
void Multiply(const TMatrix& a, const TMatrix& b, TMatrix& out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c] + a[r][3] * b[3][c];
}

// Takes channels on a 0..1 scale and packs them with alpha in the top byte, then red, green and
// blue.
uint32_t PackColour(double r, double g, double b, double a)
{
    return ChannelFrom(a * 255) << 24 | ChannelFrom(r * 255) << 16 | ChannelFrom(g * 255) << 8 | ChannelFrom(b * 255);
}

D3DCOLORVALUE ToValue(uint32_t argb)
{
    return D3DCOLORVALUE{ChannelOf(argb, 16) / 255.0f, ChannelOf(argb, 8) / 255.0f, ChannelOf(argb, 0) / 255.0f,
                         ChannelOf(argb, 24) / 255.0f};
}

// Vertices are row vectors multiplied from the left, so the matrix applied first stands leftmost:
// world, then view, then projection.
void WorldViewProjection(const TTransformState& state, TMatrix& all)
{
    TMatrix world, view, projection, worldView;
    ToMatrix(state.world, world);
    ToMatrix(state.view, view);
    ToMatrix(state.projection, projection);
    Multiply(world, view, worldView);
    Multiply(worldView, projection, all);
}

void ToClip(const TMatrix& all, double x, double y, double z, double& cx, double& cy, double& cz, double& cw)
{
    cx = x * all[0][0] + y * all[1][0] + z * all[2][0] + all[3][0];
    cy = x * all[0][1] + y * all[1][1] + z * all[2][1] + all[3][1];
    cz = x * all[0][2] + y * all[1][2] + z * all[2][2] + all[3][2];
    cw = x * all[0][3] + y * all[1][3] + z * all[2][3] + all[3][3];
}

void ToScreen(const D3DVIEWPORT7& vp, double x, double y, double rhw, float& sx, float& sy)
{
    sx = float(vp.dwX + (1.0 + x * rhw) * vp.dwWidth * 0.5);
    sy = float(vp.dwY + (1.0 - y * rhw) * vp.dwHeight * 0.5);
}

}  // namespace

// Stops at the first vertex it cannot place, so out may be only partly filled when the result is
// false.
bool ProjectVertices(const TTransformState& state, const uint8_t* vertices, const TVertexLayout& layout,
                     uint32_t vertexCount, std::vector<TScreenVertex>& out)
{
    out.resize(vertexCount);
    TMatrix all;
    if (!layout.transformed)
        WorldViewProjection(state, all);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const uint8_t* p = vertices + size_t(i) * layout.stride;
        TScreenVertex& s = out[i];
        if (layout.texture >= 0) {
            s.u = ReadFloat(p + layout.texture);
            s.v = ReadFloat(p + layout.texture + 4);
        }
        if (layout.transformed) {
            s.x = ReadFloat(p);
            s.y = ReadFloat(p + 4);
            s.rhw = ReadFloat(p + 12);
        } else {
            double x, y, z, w;
            ToClip(all, ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8), x, y, z, w);
            // Written as a negated comparison so that a NaN w fails too. z is not tested because
            // the screen place does not use it.
            if (!(w >= kMinW) || !std::isfinite(x) || !std::isfinite(y))
                return false;
            s.rhw = float(1.0 / w);
            ToScreen(state.viewport, x, y, 1.0 / w, s.x, s.y);
        }
        // Checked again because narrowing to float can overflow, and because transformed positions
        // come straight from the caller.
        if (!std::isfinite(s.x) || !std::isfinite(s.y))
            return false;
    }
    return true;
}

// Offsets add up in the fixed order of the fields in a flexible vertex. XYZRHW with diffuse and
// one texture set gives diffuse at 16, texture at 20 and a stride of 28. A rejected format leaves
// layout as it was.
bool ParseVertexFormat(uint32_t format, TVertexLayout& layout)
{
    constexpr uint32_t kKnown =
        0x00E | D3DFVF_NORMAL | D3DFVF_RESERVED1 | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK;
    uint32_t position = format & 0x00E;
    uint32_t textures = (format & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // Any bit outside kKnown is refused, as its field would shift the offsets of what follows.
    if ((format & ~kKnown) || (position != D3DFVF_XYZ && position != D3DFVF_XYZRHW) || textures > 8 ||
        (position == D3DFVF_XYZRHW && (format & D3DFVF_NORMAL)))
        return false;
    layout = TVertexLayout();
    layout.transformed = position == D3DFVF_XYZRHW;
    uint32_t offset = layout.transformed ? 16 : 12;
    if (format & D3DFVF_NORMAL) {
        layout.normal = int(offset);
        offset += 12;
    }
    // The reserved word is skipped, but it still takes its place in the vertex.
    if (format & D3DFVF_RESERVED1)
        offset += 4;
    if (format & D3DFVF_DIFFUSE) {
        layout.diffuse = int(offset);
        offset += 4;
    }
    if (format & D3DFVF_SPECULAR) {
        layout.specular = int(offset);
        offset += 4;
    }
    if (textures > 0)
        layout.texture = int(offset);
    // Each texture set is two floats. Only the first set's offset is kept; the others just widen
    // the stride.
    layout.stride = offset + 8 * textures;
    return true;
}

// Vertices left over are dropped: 7 in a triangle list make 2 triangles. The strips and fans
// compare before subtracting because the count is unsigned and would wrap.
uint32_t PrimitiveCount(D3DPRIMITIVETYPE type, uint32_t count)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return count / 2;
    case D3DPT_LINESTRIP:
        return count > 1 ? count - 1 : 0;
    case D3DPT_TRIANGLELIST:
        return count / 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count > 2 ? count - 2 : 0;
    }
    return 0;
}

// Fills one entry for each vertex, so that the primitives sharing a vertex need not transform it
// again.
void TVertexPipeline::Transform(const uint8_t* vertices, const TVertexLayout& layout, uint32_t vertexCount)
{
    mTransformed = layout.transformed;
    mVertices.resize(vertexCount);
    TMatrix all;
    if (!mTransformed)
        WorldViewProjection(mState, all);
    const D3DMATERIAL7& material = mState.material;
    D3DCOLORVALUE ambientLight = ToValue(mState.ambient);

    for (uint32_t i = 0; i < vertexCount; ++i) {
        const uint8_t* p = vertices + size_t(i) * layout.stride;
        TClipVertex& out = mVertices[i];
        TRasterVertex& r = out.raster;
        // The vector is reused from draw to draw, so values from an earlier one must be cleared
        // before the optional fields are read.
        r = TRasterVertex();
        if (layout.diffuse >= 0)
            r.diffuse = ReadWord(p + layout.diffuse);
        if (layout.specular >= 0)
            r.specular = ReadWord(p + layout.specular);
        if (layout.texture >= 0) {
            r.u = ReadFloat(p + layout.texture);
            r.v = ReadFloat(p + layout.texture + 4);
        }
        double x = ReadFloat(p), y = ReadFloat(p + 4), z = ReadFloat(p + 8);
        if (layout.transformed) {
            r.x = float(x);
            r.y = float(y);
            r.z = float(z);
            r.rhw = ReadFloat(p + 12);
            // The clip-space fields are not set for screen-space vertices, so nothing may read
            // them while mTransformed is true.
            continue;
        }
        ToClip(all, x, y, z, out.x, out.y, out.z, out.w);
        if (mState.lighting) {
            // No lights: the emissive colour plus the ambient light on the
            // ambient colour, with the diffuse colour's alpha.
            auto source = [&](uint32_t which, const D3DCOLORVALUE& fromMaterial) {
                // A vertex colour serves as source only when colorVertex is on and the format has
                // that colour; otherwise the material's is used.
                if (which == D3DMCS_COLOR1 && mState.colorVertex && layout.diffuse >= 0)
                    return ToValue(r.diffuse);
                if (which == D3DMCS_COLOR2 && mState.colorVertex && layout.specular >= 0)
                    return ToValue(r.specular);
                return fromMaterial;
            };
            // The sources are fetched before r.diffuse is overwritten, since they may read the
            // vertex's own colour from it.
            D3DCOLORVALUE diffuse = source(mState.diffuseSource, material.diffuse);
            D3DCOLORVALUE ambient = source(mState.ambientSource, material.ambient);
            D3DCOLORVALUE emissive = source(mState.emissiveSource, material.emissive);
            r.diffuse = PackColour(emissive.r + ambientLight.r * ambient.r, emissive.g + ambientLight.g * ambient.g,
                                   emissive.b + ambientLight.b * ambient.b, diffuse.a);
            r.specular = 0;
        }
    }
}

// A NaN or infinity would spread through the cutting arithmetic, so primitives with such a vertex
// are dropped whole.
bool TVertexPipeline::Finite(const TClipVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Only w and, with clipping on, depth are tested: 0 <= z <= w is the range between the near and
// far planes. x and y play no part.
bool TVertexPipeline::Inside(const TClipVertex& v) const
{
    return v.w >= kMinW && (!mState.clipping || (v.z >= 0 && v.z <= v.w));
}

// An untransformed vertex must have passed Inside or been cut first, or the division by w could
// meet zero or a negative value.
TRasterVertex TVertexPipeline::Project(const TClipVertex& v) const
{
    if (mTransformed)
        return v.raster;
    const D3DVIEWPORT7& vp = mState.viewport;
    TRasterVertex r = v.raster;
    double rhw = 1.0 / v.w;
    ToScreen(vp, v.x, v.y, rhw, r.x, r.y);
    // Depth is spread over the viewport's range: z / w = 0.5 between 0.2 and 0.6 gives 0.4.
    r.z = float(vp.dvMinZ + v.z * rhw * (vp.dvMaxZ - vp.dvMinZ));
    r.rhw = float(rhw);
    return r;
}

// The colours come from mVertices and not from the corners passed in, because cutting may have
// removed the provoking vertex.
void TVertexPipeline::Flatten(TRasterVertex* vertices, int count, uint32_t provoking) const
{
    if (!mState.flat)
        return;
    const TRasterVertex& from = mVertices[provoking].raster;
    for (int i = 0; i < count; ++i) {
        vertices[i].diffuse = from.diffuse;
        vertices[i].specular = from.specular;
    }
}

namespace {

// A clip-space half space: x * X + y * Y + z * Z + w * W + offset >= 0.
struct TClipPlane {
    // The offset moves a plane off the origin: {0, 0, 0, 1, -kMinW} stands for w - kMinW >= 0.
    double x, y, z, w, offset;
};

}  // namespace

// The point at t from p (t = 0) to q (t = 1). Mixing happens before the division by w, where
// texture coordinates vary linearly with position. The raster position is left as p's, since
// Project sets it later.
TVertexPipeline::TClipVertex TVertexPipeline::Mix(const TClipVertex& p, const TClipVertex& q, double t)
{
    TClipVertex m = p;
    m.x = p.x + (q.x - p.x) * t;
    m.y = p.y + (q.y - p.y) * t;
    m.z = p.z + (q.z - p.z) * t;
    m.w = p.w + (q.w - p.w) * t;
    m.raster.u = float(p.raster.u + (q.raster.u - p.raster.u) * t);
    m.raster.v = float(p.raster.v + (q.raster.v - p.raster.v) * t);
    m.raster.diffuse = LerpColour(p.raster.diffuse, q.raster.diffuse, t);
    m.raster.specular = LerpColour(p.raster.specular, q.raster.specular, t);
    return m;
}

// Triangles wholly inside go straight to the rasteriser. The others are cut as a polygon against
// one plane after another, each plane working on what the last one left.
void TVertexPipeline::DrawTriangle(uint32_t a, uint32_t b, uint32_t c, uint32_t provoking)
{
    const TClipVertex* v[3] = {&mVertices[a], &mVertices[b], &mVertices[c]};
    if (!mTransformed && !(Finite(*v[0]) && Finite(*v[1]) && Finite(*v[2])))
        return;
    if (mTransformed || (Inside(*v[0]) && Inside(*v[1]) && Inside(*v[2]))) {
        TRasterVertex r[3] = {Project(*v[0]), Project(*v[1]), Project(*v[2])};
        Flatten(r, 3, provoking);
        mRasterizer.Triangle(r[0], r[1], r[2], mState.cull);
        return;
    }
    std::vector<TClipVertex> polygon = {*v[0], *v[1], *v[2]};
    // The w plane applies even with clipping off, because Project has to divide by w.
    std::vector<TClipPlane> planes = {{0, 0, 0, 1, -kMinW}};
    if (mState.clipping) {
        planes.push_back({0, 0, 1, 0, 0});   // z >= 0
        planes.push_back({0, 0, -1, 1, 0});  // z <= w
    }
    for (const TClipPlane& plane : planes) {
        auto distance = [&plane](const TClipVertex& p) {
            return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w * p.w + plane.offset;
        };
        std::vector<TClipVertex> out;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const TClipVertex& p = polygon[i];
            const TClipVertex& q = polygon[(i + 1) % polygon.size()];
            double dp = distance(p), dq = distance(q);
            if (dp >= 0)
                out.push_back(p);
            // The edge crosses the plane where the distance reaches zero: dp = 3 and dq = -1 give
            // t = 3 / 4. The signs differ here, so the divisor is not zero.
            if ((dp >= 0) != (dq >= 0))
                out.push_back(Mix(p, q, dp / (dp - dq)));
        }
        polygon.swap(out);
        // Fewer than three corners enclose no area, so nothing of the triangle is left.
        if (polygon.size() < 3)
            return;
    }
    std::vector<TRasterVertex> projected;
    for (const TClipVertex& p : polygon)
        projected.push_back(Project(p));
    Flatten(projected.data(), int(projected.size()), provoking);
    // The cut polygon is convex, so a fan from its first corner covers it: 5 corners make 3
    // triangles. They keep the winding of the original, which culling depends on.
    for (size_t i = 2; i < projected.size(); ++i)
        mRasterizer.Triangle(projected[0], projected[i - 1], projected[i], mState.cull);
}

// Cuts by narrowing a range of t along the segment, so no corner list is needed.
void TVertexPipeline::DrawLine(uint32_t a, uint32_t b, uint32_t provoking)
{
    TClipVertex p = mVertices[a], q = mVertices[b];
    if (!mTransformed && !(Finite(p) && Finite(q)))
        return;
    if (!mTransformed && !(Inside(p) && Inside(q))) {
        // Cut the segment to the planes by its parameter range.
        double t0 = 0, t1 = 1;
        auto cut = [&](double dp, double dq) {
            // With both ends outside, t0 = 2 lies beyond any t1, and the test after the cuts drops
            // the line. With one end outside, dp = -1 and dq = 3 raise t0 to 0.25.
            if (dp < 0 && dq < 0)
                t0 = 2;
            else if (dp < 0)
                t0 = std::max(t0, dp / (dp - dq));
            else if (dq < 0)
                t1 = std::min(t1, dp / (dp - dq));
        };
        cut(p.w - kMinW, q.w - kMinW);
        if (mState.clipping) {
            cut(p.z, q.z);
            cut(p.w - p.z, q.w - q.z);
        }
        if (t0 > t1)
            return;
        // Both ends are worked out from the original p and q before either is replaced.
        TClipVertex from = Mix(p, q, t0), to = Mix(p, q, t1);
        p = from;
        q = to;
    }
    TRasterVertex r[2] = {Project(p), Project(q)};
    Flatten(r, 2, provoking);
    mRasterizer.Line(r[0], r[1]);
}

// A point has no extent to cut, so it is drawn whole or dropped.
void TVertexPipeline::DrawPoint(uint32_t a)
{
    const TClipVertex& v = mVertices[a];
    if (mTransformed || (Finite(v) && Inside(v)))
        mRasterizer.Point(Project(v));
}

bool TVertexPipeline::DrawRectangle(const std::array<uint32_t, 4>& round, const std::array<uint32_t, 3>& first)
{
    // Under flat shading the two triangles may take their colours from different provoking
    // vertices, which one rectangle could not show.
    if (mState.flat)
        return false;
    TRasterVertex corners[4], triangle[3];
    for (size_t k = 0; k < 4; ++k) {
        const TClipVertex& v = mVertices[round[k]];
        if (!mTransformed && !(Finite(v) && Inside(v)))
            return false;
        corners[k] = Project(v);
    }
    for (size_t k = 0; k < 3; ++k)
        triangle[k] = corners[std::find(round.begin(), round.end(), first[k]) - round.begin()];
    return mRasterizer.Rectangle(corners, triangle, mState.cull);
}

// Tries the rectangle route first where the primitive type allows it, and falls back to separate
// primitives when DrawRectangle returns false.
void TVertexPipeline::Draw(D3DPRIMITIVETYPE type, const uint8_t* vertices, const TVertexLayout& layout,
                           uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount)
{
    Transform(vertices, layout, vertexCount);
    uint32_t count = indices ? indexCount : vertexCount;
    auto at = [indices](uint32_t k) { return indices ? uint32_t(indices[k]) : k; };
    if (type == D3DPT_TRIANGLEFAN && count == 4 && DrawRectangle({at(0), at(1), at(2), at(3)}, {at(0), at(1), at(2)}))
        return;
    uint32_t primitives = PrimitiveCount(type, count);
    // A list of quads, each two triangles (a, b, c), (b, d, c) round a
    // rectangle a, b, d, c, as particles are drawn.
    const bool quads = type == D3DPT_TRIANGLELIST && primitives % 2 == 0;
    for (uint32_t p = 0; p < primitives; ++p) {
        // Indices 0, 1, 2, 1, 3, 2 match and give the round 0, 1, 3, 2. An even count of
        // primitives ensures that the second triangle's indices exist when p is even.
        if (quads && p % 2 == 0 && at(3 * p + 3) == at(3 * p + 1) && at(3 * p + 5) == at(3 * p + 2) &&
            DrawRectangle({at(3 * p), at(3 * p + 1), at(3 * p + 4), at(3 * p + 2)},
                          {at(3 * p), at(3 * p + 1), at(3 * p + 2)})) {
            // Skips the second triangle, which the rectangle has already covered.
            ++p;
            continue;
        }
        switch (type) {
        case D3DPT_POINTLIST:
            DrawPoint(at(p));
            break;
        case D3DPT_LINELIST:
            DrawLine(at(2 * p), at(2 * p + 1), at(2 * p));
            break;
        case D3DPT_LINESTRIP:
            DrawLine(at(p), at(p + 1), at(p));
            break;
        case D3DPT_TRIANGLELIST:
            DrawTriangle(at(3 * p), at(3 * p + 1), at(3 * p + 2), at(3 * p));
            break;
        case D3DPT_TRIANGLESTRIP:
            // Winding alternates along a strip, so odd triangles swap their first two corners to
            // face the same way: p = 1 draws 2, 1, 3. The provoking vertex is still at(p).
            if (p % 2 == 0)
                DrawTriangle(at(p), at(p + 1), at(p + 2), at(p));
            else
                DrawTriangle(at(p + 1), at(p), at(p + 2), at(p));
            break;
        case D3DPT_TRIANGLEFAN:
            // The provoking vertex is the first one after the hub, as the hub is shared by the
            // whole fan.
            DrawTriangle(at(0), at(p + 1), at(p + 2), at(p + 1));
            break;
        }
    }
}
