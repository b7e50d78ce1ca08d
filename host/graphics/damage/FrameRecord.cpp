#include "host/graphics/damage/FrameRecord.h"

#include "host/graphics/pixels/SurfaceBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Commands looked past on each side to pair the frames again after one
// differs.
constexpr size_t kLookAhead = 16;

template <class T> bool SameBytes(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameState(const TDrawState& a, const TDrawState& b)
{
    return (a.depth != nullptr) == (b.depth != nullptr) && SameRect(a.scissor, b.scissor) &&
           a.magLinear == b.magLinear && a.minLinear == b.minLinear && a.colorOp == b.colorOp &&
           a.colorArg1 == b.colorArg1 && a.colorArg2 == b.colorArg2 && a.alphaOp == b.alphaOp &&
           a.alphaArg1 == b.alphaArg1 && a.alphaArg2 == b.alphaArg2 && a.textureFactor == b.textureFactor &&
           a.specular == b.specular && a.alphaTest == b.alphaTest && a.alphaFunc == b.alphaFunc &&
           a.alphaRef == b.alphaRef && a.blend == b.blend && a.srcBlend == b.srcBlend && a.destBlend == b.destBlend &&
           a.depthTest == b.depthTest && a.depthWrite == b.depthWrite && a.depthFunc == b.depthFunc && a.simd == b.simd;
}

bool SameTransform(const TTransformState& a, const TTransformState& b, bool transformed)
{
    if (a.flat != b.flat || a.cull != b.cull)
        return false;
    // Vertices given in screen places pass the matrices, the viewport and
    // the lighting by: a projection left over from another draw must not
    // make a screen-wide quad look changed.
    if (transformed)
        return true;
    // Matrices, viewport and material are plain floats and words: their
    // bytes tell them apart (a negative zero counts as different, which only
    // costs a redraw).
    return SameBytes(a.world, b.world) && SameBytes(a.view, b.view) && SameBytes(a.projection, b.projection) &&
           SameBytes(a.viewport, b.viewport) && SameBytes(a.material, b.material) && a.ambient == b.ambient &&
           a.lighting == b.lighting && a.colorVertex == b.colorVertex && a.clipping == b.clipping &&
           a.diffuseSource == b.diffuseSource && a.ambientSource == b.ambientSource &&
           a.emissiveSource == b.emissiveSource;
}

bool SameAreas(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameRect);
}

}  // namespace

uint64_t Fingerprint(const TFrameCommand& command)
{
    // Eight bytes at a time, each word mixed in by a multiply and a shift;
    // long runs (a text's thousands of vertices) in four lanes, whose
    // multiplies need not wait for each other, folded together at the end.
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    auto mixWord = [](uint64_t& lane, uint64_t word) {
        lane = (lane ^ word) * 0xFF51AFD7ED558CCDull;
        lane ^= lane >> 32;
    };
    auto mix = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        size_t i = 0;
        if (size >= 64) {
            uint64_t lanes[4] = {hash, hash + 1, hash + 2, hash + 3};
            for (; i + 32 <= size; i += 32)
                for (int k = 0; k < 4; ++k) {
                    uint64_t word;
                    std::memcpy(&word, bytes + i + 8 * k, 8);
                    mixWord(lanes[k], word);
                }
            for (uint64_t lane : lanes)
                mixWord(hash, lane);
        }
        for (; i < size; i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, std::min<size_t>(8, size - i));
            mixWord(hash, word);
        }
    };
    if (command.clear) {
        mix(&command.colour, sizeof(command.colour));
        mix(command.areas.data(), command.areas.size() * sizeof(RECT));
        return hash;
    }
    if (command.vertices)
        mix(command.vertices->data(), command.vertices->size());
    mix(command.indices.data(), command.indices.size() * sizeof(uint16_t));
    mix(&command.textureVersion, sizeof(command.textureVersion));
    mix(&command.state.textureFactor, sizeof(command.state.textureFactor));
    return hash;
}

bool SameCommand(const TFrameCommand& a, const TFrameCommand& b)
{
    if (a.clear != b.clear || a.fingerprint != b.fingerprint)
        return false;
    if (a.clear)
        return a.clearFlags == b.clearFlags && a.colour == b.colour && a.depthValue == b.depthValue &&
               SameAreas(a.areas, b.areas);
    return SameDrawSettings(a, b) && a.indices == b.indices &&
           (a.vertices == b.vertices || (a.vertices && b.vertices && *a.vertices == *b.vertices));
}

bool SameDrawSettings(const TFrameCommand& a, const TFrameCommand& b)
{
    return !a.clear && !b.clear && a.type == b.type && a.vertexFormat == b.vertexFormat &&
           a.vertexCount == b.vertexCount && a.indexed == b.indexed && a.textureVersion == b.textureVersion &&
           a.addressU == b.addressU && a.addressV == b.addressV && SameState(a.state, b.state) &&
           SameTransform(a.transform, b.transform, a.layout.transformed);
}

namespace {

// Screen positions beyond this are cut to the scissor anyway.
constexpr float kFar = 1e8f;

int32_t PixelOf(float c) { return int32_t(std::floor(std::clamp(c, -kFar, kFar))); }

// The pixels whose sample points lie in the box around the vertices (those
// listed, or the first 'count'), a pixel wider on each side.
RECT PixelsAround(const std::vector<TScreenVertex>& screen, const uint32_t* listed, size_t count)
{
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t k = 0; k < count; ++k) {
        const TScreenVertex& s = screen[listed ? listed[k] : k];
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return RECT{PixelOf(minX) - 1, PixelOf(minY) - 1, PixelOf(maxX) + 2, PixelOf(maxY) + 2};
}

// Where along one side of an upright quad the texture's texels [first, end)
// of 'size' can be sampled: texel i is read by the samples whose coordinate
// times the size lies in [i - 0.5, i + 1.5) (its bilinear footprint, which
// holds the point sample), and the frame's texels -1 and 'size' hold the
// texels the addressing mode gives. From the coordinates c0 at p0 and c1 at
// p1 to screen positions [low, high]; false when the side samples beyond
// the texture.
bool TexelSpan(int first, int end, int size, uint32_t mode, float c0, float c1, float p0, float p1, float& low,
               float& high)
{
    if (!(c0 >= 0 && c0 <= 1 && c1 >= 0 && c1 <= 1 && c0 != c1))
        return false;
    double lo = first, hi = end - 1;
    const int before = AddressTexel(-1, size, mode), after = AddressTexel(size, size, mode);
    if (before >= first && before < end)
        lo = -1;
    if (after >= first && after < end)
        hi = size;
    const double t0 = (lo - 0.5) / size, t1 = (hi + 1.5) / size;
    const double scale = (double(p1) - p0) / (double(c1) - c0);
    const double a = p0 + (t0 - c0) * scale, b = p0 + (t1 - c0) * scale;
    low = float(std::min(a, b));
    high = float(std::max(a, b));
    return true;
}

// Whether four screen vertices make an upright quad: a fan from the top-left
// corner round to the bottom-left, u across and v down, one rhw.
bool Upright(const std::vector<TScreenVertex>& q)
{
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x && q[0].u == q[3].u &&
           q[1].u == q[2].u && q[0].v == q[1].v && q[2].v == q[3].v && q[0].rhw == q[1].rhw && q[0].rhw == q[2].rhw &&
           q[0].rhw == q[3].rhw && q[0].x != q[1].x && q[0].y != q[2].y;
}

// The pixels an upright quad can change where only the texture's texels
// that are not clear change pixels; false for other shapes.
bool QuadTexels(const std::vector<TScreenVertex>& q, const TTextureView& view, RECT& out)
{
    if (!Upright(q))
        return false;
    if (view.left >= view.right || view.top >= view.bottom) {
        out = RECT{};  // every texel clear: nothing changes
        return true;
    }
    float left, right, top, bottom;
    if (!TexelSpan(view.left, view.right, view.width, view.addressU, q[0].u, q[1].u, q[0].x, q[1].x, left, right) ||
        !TexelSpan(view.top, view.bottom, view.height, view.addressV, q[0].v, q[3].v, q[0].y, q[3].y, top, bottom))
        return false;
    const RECT texels{PixelOf(left) - 1, PixelOf(top) - 1, PixelOf(right) + 2, PixelOf(bottom) + 2};
    out = IntersectRects(texels, PixelsAround(q, nullptr, 4));
    return true;
}

}  // namespace

void DrawReach(D3DPRIMITIVETYPE type, const std::vector<TScreenVertex>& screen, const uint16_t* indices,
               uint32_t indexCount, const RECT& scissor, const TTextureView* clearTexture, TRectList& reach)
{
    RECT texels;
    if (clearTexture && type == D3DPT_TRIANGLEFAN && !indices && screen.size() == 4 &&
        QuadTexels(screen, *clearTexture, texels)) {
        reach.Add(IntersectRects(texels, scissor));
        return;
    }
    // A list's triangles, each boxed on its own: scattered particles.
    const uint32_t listed = indices ? indexCount : uint32_t(screen.size());
    if (type == D3DPT_TRIANGLELIST && listed >= 6) {
        TRectList boxes;
        for (uint32_t i = 0; i + 2 < listed; i += 3) {
            const uint32_t corners[] = {indices ? indices[i] : i, indices ? indices[i + 1] : i + 1,
                                        indices ? indices[i + 2] : i + 2};
            boxes.Add(IntersectRects(PixelsAround(screen, corners, 3), scissor));
        }
        reach.Add(boxes);
        return;
    }
    if (!screen.empty())
        reach.Add(IntersectRects(PixelsAround(screen, nullptr, screen.size()), scissor));
}

namespace {

// Whether the alpha test lets an opaque pixel through.
bool OpaquePasses(const TDrawState& state)
{
    if (!state.alphaTest)
        return true;
    const uint32_t ref = state.alphaRef;
    switch (state.alphaFunc) {
    case D3DCMP_ALWAYS:
        return true;
    case D3DCMP_GREATEREQUAL:
        return 255 >= ref;
    case D3DCMP_GREATER:
        return 255 > ref;
    case D3DCMP_EQUAL:
        return ref == 255;
    case D3DCMP_NOTEQUAL:
        return ref != 255;
    case D3DCMP_LESSEQUAL:
        return 255 <= ref;
    case D3DCMP_LESS:
        return 255 < ref;
    default:
        return false;
    }
}

// The texels [first, end) of a side of 'size' that the samples between the
// screen places low and high read, the quad's side running from p0 (at
// coordinate c0) to p1 (at c1): a texel more on either side for filtering
// and rounding; false when they pass the texture's edge where the mode does
// not clamp.
bool SampledTexels(float low, float high, float p0, float p1, float c0, float c1, int size, uint32_t mode, int& first,
                   int& end)
{
    const double scale = (double(c1) - c0) * size / (double(p1) - p0);
    const double a = (double(c0) * size) + (low - p0) * scale, b = (double(c0) * size) + (high - p0) * scale;
    first = int(std::floor(std::min(a, b))) - 1;
    end = int(std::ceil(std::max(a, b))) + 2;
    if (first >= 0 && end <= size)
        return true;
    if (mode != D3DTADDRESS_CLAMP)
        return false;
    first = std::clamp(first, 0, size - 1);
    end = std::clamp(end, first + 1, size);
    return true;
}

}  // namespace

bool HidesArea(const TFrameCommand& draw, const TTextureView* view, const RECT& area)
{
    const TDrawState& s = draw.state;
    // Only vertices in screen places: projected ones may be clipped away.
    if (draw.clear || !draw.layout.transformed || draw.type != D3DPT_TRIANGLEFAN || draw.vertexCount != 4 ||
        draw.indexed || (s.depth && (s.depthTest || s.depthWrite)) || s.scissor.left > area.left ||
        s.scissor.top > area.top || s.scissor.right < area.right || s.scissor.bottom < area.bottom)
        return false;
    // Blending off, every pixel is set; blended over, only at alpha 255.
    const bool copies = !s.blend || (s.srcBlend == TBlendFactor::One && s.destBlend == TBlendFactor::Zero);
    const bool over = s.blend && s.srcBlend == TBlendFactor::SrcAlpha && s.destBlend == TBlendFactor::InvSrcAlpha;
    if (!copies && !over)
        return false;
    std::vector<TScreenVertex> q;
    if (!ProjectVertices(draw.transform, draw.vertices->data(), draw.layout, 4, q) || !Upright(q))
        return false;
    const float left = std::min(q[0].x, q[1].x), right = std::max(q[0].x, q[1].x);
    const float top = std::min(q[0].y, q[2].y), bottom = std::max(q[0].y, q[2].y);
    // The rasterizer samples pixel (i, j) at (i, j): the area's samples lie
    // half a pixel or more inside the quad (the quad of a whole screen, from
    // -0.5 to its size less 0.5, hides the rows and columns at its edges).
    if (left > float(area.left) - 0.5f || right < float(area.right) - 0.5f || top > float(area.top) - 0.5f ||
        bottom < float(area.bottom) - 0.5f)
        return false;
    const float turn = (q[1].x - q[0].x) * (q[2].y - q[0].y);
    const uint32_t cull = draw.transform.cull;
    if ((cull == D3DCULL_CW && turn > 0) || (cull == D3DCULL_CCW && turn < 0))
        return false;
    if (copies && !s.alphaTest)
        return true;
    if (!OpaquePasses(s))
        return false;
    auto opaqueArgument = [&](uint32_t argument) {
        switch (argument) {
        case D3DTA_DIFFUSE:
        case D3DTA_CURRENT:
            if (draw.layout.diffuse < 0)
                return true;  // no colours: opaque white
            for (uint32_t i = 0; i < 4; ++i) {
                uint32_t colour;
                std::memcpy(&colour, draw.vertices->data() + size_t(i) * draw.layout.stride + draw.layout.diffuse, 4);
                if ((colour >> 24) != 0xFF)
                    return false;
            }
            return true;
        case D3DTA_TFACTOR:
            return (s.textureFactor >> 24) == 0xFF;
        case D3DTA_TEXTURE: {
            if (!view)
                return true;  // no texture reads as opaque white
            int u0, u1, v0, v1;
            // The texels the area's first and last samples read, and a texel
            // more on either side.
            return SampledTexels(float(area.left), float(area.right - 1), q[0].x, q[1].x, q[0].u, q[1].u, view->width,
                                 view->addressU, u0, u1) &&
                   SampledTexels(float(area.top), float(area.bottom - 1), q[0].y, q[3].y, q[0].v, q[3].v, view->height,
                                 view->addressV, v0, v1) &&
                   OpaqueTexels(*view, u0, v0, u1, v1);
        }
        default:
            return false;
        }
    };
    switch (s.alphaOp) {
    case D3DTOP_SELECTARG1:
        return opaqueArgument(s.alphaArg1);
    case D3DTOP_SELECTARG2:
        return opaqueArgument(s.alphaArg2);
    case D3DTOP_MODULATE:
        return opaqueArgument(s.alphaArg1) && opaqueArgument(s.alphaArg2);
    default:
        return false;
    }
}

void AddDifferences(const TFrameRecord& now, const TFrameRecord& before, TRectList& damage)
{
    const std::vector<TFrameCommand>& a = now.commands;
    const std::vector<TFrameCommand>& b = before.commands;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (SameCommand(a[i], b[j])) {
            ++i, ++j;
            continue;
        }
        // The nearest pair further on where both go on alike: the commands
        // skipped on either side differ.
        bool found = false;
        for (size_t reach = 1; reach <= 2 * kLookAhead && !found; ++reach) {
            for (size_t skipA = 0; skipA <= reach && !found; ++skipA) {
                const size_t skipB = reach - skipA;
                if (i + skipA >= a.size() || j + skipB >= b.size() || !SameCommand(a[i + skipA], b[j + skipB]))
                    continue;
                for (size_t k = 0; k < skipA; ++k)
                    damage.Add(a[i + k].reach);
                for (size_t k = 0; k < skipB; ++k)
                    damage.Add(b[j + k].reach);
                i += skipA, j += skipB;
                found = true;
            }
        }
        if (!found)
            break;
    }
    for (; i < a.size(); ++i)
        damage.Add(a[i].reach);
    for (; j < b.size(); ++j)
        damage.Add(b[j].reach);
}
