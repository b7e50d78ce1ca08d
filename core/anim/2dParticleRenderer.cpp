/*
 * Turns particle records of ten floats into screen-space vertices and submits them to the
 * renderer. Draw sizes the shared arrays, chooses the part of the texture for each live particle,
 * has WriteParticle fill the next free slot and then sends what was accepted, as indexed batches
 * or as plain triangles. All renderers use the same arrays, which hold one vertex layout at a
 * time, so a draw relies on nothing from earlier ones but the prefilled fields and indices.
 * Nothing here locks them, so draws must not overlap.
 */
#include "core/anim/2dParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/anim/AnimatedTexture.h"
#include "core/base/Color.h"
#include "core/graphics/Renderer.h"
#include "core/settings/Config.h"

namespace {

struct TCorner {
    float ox, oy;
    float u, v;
};

// A quad of four vertices drawn through the index pattern below.
constexpr TCorner kQuadCorners[4] = {
    {-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {-0.5f, 0.5f, 0, 1}, {0.5f, 0.5f, 1, 1}};
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
// The same quad as two triangles, for adapters that draw indexed lists
// wrongly.
constexpr TCorner kTriangleCorners[6] = {{-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {-0.5f, 0.5f, 0, 1},
                                         {0.5f, -0.5f, 1, 0},  {0.5f, 0.5f, 1, 1},  {-0.5f, 0.5f, 0, 1}};

// In record order: position (0, 0), up (0, -1), which leaves the quad unturned, scale 1, four
// colour values of 1 and frame 0.
constexpr float kDefaultValues[T2dParticleRenderer::kDefaultValueCount] = {0, 0, 0, -1, 1, 1, 1, 1, 1, 0};

// Members: pPosition 0-1, pUp 2-3, pScale 4, pColor 5-8, pFrame 9.
constexpr int kPosition = 0;
constexpr int kUp = 2;
constexpr int kScale = 4;
constexpr int kColor = 5;
constexpr int kFrame = 9;

struct TSharedArrays {
    std::unique_ptr<TVertex[]> vertices;
    // Counted in vertices, not particles.
    uint32_t vertexCapacity = 0;
    // The vertices per particle the arrays were prefilled for.
    uint32_t verticesPerParticle = 0;
    std::unique_ptr<uint16_t[]> indices;
    int liveRenderers = 0;
};

TSharedArrays sShared;

const TCorner* CornersFor(uint32_t verticesPerParticle)
{
    return verticesPerParticle == 6 ? kTriangleCorners : kQuadCorners;
}

// pFrame truncated toward zero; -1 (no frame) when it is no number an
// integer can hold.
int32_t FrameNumber(float frame)
{
    // Written as a negated test so that NaN, which fails both comparisons, is caught too; the cast
    // below is undefined for it and for values out of range. 2.9 gives 2 and -0.5 gives 0.
    if (!(frame > -2147483648.0f && frame < 2147483648.0f))
        return -1;
    return int32_t(frame);
}

// The frames of an animated texture as particles show them.
class TFrameSheet {
public:
    TFrameSheet(const TAnimatedTexture& sheet, bool ownSizes) : mSheet(sheet), mOwnSizes(ownSizes)
    {
        int32_t width = 0, height = 0;
        sheet.GetSurfaceSize(width, height);
        mSurfaceWidth = float(width);
        mSurfaceHeight = float(height);
        const TRect first = sheet.GetFrameRect(0);
        // Widened to 64 bits so that extreme edges cannot overflow the subtraction.
        mFirstWidth = int64_t(first.right) - first.left;
        mFirstHeight = int64_t(first.bottom) - first.top;
        sheet.GetFrameOffset(0, mFirstRegX, mFirstRegY);
    }

    // The part of the sheet that shows the particle's frame. With own sizes
    // the particle is also drawn at its frame's size, moved by the
    // difference of its frame's registration point and size to frame 0's.
    T2dParticleRenderer::TUvRect Place(const float* record, float* origin, TVec2& size) const
    {
        const int32_t frame = FrameNumber(record[kFrame]);
        const TRect rect = mSheet.GetFrameRect(frame);
        if (mOwnSizes) {
            const int64_t width = int64_t(rect.right) - rect.left;
            const int64_t height = int64_t(rect.bottom) - rect.top;
            int32_t regX = 0, regY = 0;
            mSheet.GetFrameOffset(frame, regX, regY);
            const float scale = record[kScale];
            // The quad is laid out around its centre, so a change of size has to be balanced as
            // well. If frame 0 is 40 wide with registration x 20 and this frame is 60 wide with
            // 25, the shift at scale 1 is (20 - 25) + (60 - 40) / 2 = 5: the left edge lands at 5
            // - 30 = -25 and the registration point at 0, as for frame 0. The halving is done in
            // integers, so a difference of 3 counts as 1.
            origin[0] += float(int64_t(mFirstRegX) - regX) * scale + float((width - mFirstWidth) / 2) * scale;
            origin[1] += float(int64_t(mFirstRegY) - regY) * scale + float((height - mFirstHeight) / 2) * scale;
            size = TVec2(float(width), float(height));
        }
        // A surface without a size would mean dividing by zero, so all corners get the same
        // texture coordinate instead.
        if (mSurfaceWidth <= 0 || mSurfaceHeight <= 0)
            return {0, 0, 0, 0};
        return {float(rect.left) / mSurfaceWidth, float(rect.top) / mSurfaceHeight, float(rect.right) / mSurfaceWidth,
                float(rect.bottom) / mSurfaceHeight};
    }

private:
    // Borrowed, not owned: the texture must outlive this object. In Draw the local sheet pointer
    // sees to that.
    const TAnimatedTexture& mSheet;
    bool mOwnSizes;
    float mSurfaceWidth, mSurfaceHeight;
    int64_t mFirstWidth, mFirstHeight;
    int32_t mFirstRegX = 0, mFirstRegY = 0;
};

}  // namespace

T2dParticleRenderer::T2dParticleRenderer()
{
    // Read once per renderer, so a later change of the setting reaches only renderers constructed
    // after it.
    mIndicesUnusable = GetConfig("brokenindexedverts").ToInt() != 0;
    ++sShared.liveRenderers;
}

T2dParticleRenderer::~T2dParticleRenderer()
{
    // The fresh value frees both arrays and also zeroes the capacity and layout, which makes the
    // next renderer's first draw allocate again.
    if (--sShared.liveRenderers == 0)
        sShared = TSharedArrays();
}

void T2dParticleRenderer::EnsureCapacity(uint32_t particles, uint32_t verticesPerParticle)
{
    // A change of layout rebuilds even when there is room, because the indices exist only for four
    // vertices per particle. The product is taken in 64 bits so that it cannot wrap and pass as
    // small.
    if (sShared.verticesPerParticle == verticesPerParticle &&
        sShared.vertexCapacity >= uint64_t(verticesPerParticle) * particles)
        return;
    // Twice the need, so that growth is rare: 100 particles of 4 vertices allocate 800, and later
    // calls for up to 200 particles return above.
    uint32_t capacity = 2 * verticesPerParticle * particles;
    sShared.vertices.reset(new TVertex[capacity]());
    sShared.vertexCapacity = capacity;
    sShared.verticesPerParticle = verticesPerParticle;
    // Texture coordinates are written with every particle: one system's
    // frame rectangles must not stay behind for the next system's quads.
    for (uint32_t i = 0; i < capacity; ++i) {
        // These two fields are the same for every particle, and WriteParticle does not set them.
        sShared.vertices[i].rhw = 0.5f;
        sShared.vertices[i].specular = TColor32(0xFFFFFFFFu);
    }
    sShared.indices.reset();
    if (verticesPerParticle == 6)
        return;
    // Every indexed draw starts at its own first vertex, so the indices of
    // the first quads serve all of them.
    uint32_t quads = std::min(2 * particles, kQuadsPerIndexedDraw);
    // The cap keeps the highest index within 16 bits: the last of 16384 quads ends at 4 * 16383 +
    // 3 = 65535.
    sShared.indices.reset(new uint16_t[size_t(quads) * 6]);
    for (uint32_t q = 0; q < quads; ++q) {
        for (int i = 0; i < 6; ++i)
            sShared.indices[q * 6 + i] = uint16_t(4 * q + kQuadIndices[i]);
    }
}

bool T2dParticleRenderer::WriteParticle(const float* record, const float* origin, const TVec2& size, const TUvRect& uv,
                                        float alphaFactor, TVertex* out) const
{
    const uint32_t count = mIndicesUnusable ? 6 : 4;
    const TCorner* corners = CornersFor(count);
    const float sx = size.x * record[kScale];
    const float sy = size.y * record[kScale];
    const float cx = record[kPosition] + origin[0];
    const float cy = record[kPosition + 1] + origin[1];
    const float ux = record[kUp];
    const float uy = record[kUp + 1];
    bool finite = true;
    for (uint32_t i = 0; i < count; ++i) {
        const TCorner& corner = corners[i];
        // The up vector is not normalised, so its length scales the quad too. Up (0, -1) gives cx
        // + ox * sx and cy + oy * sy, the upright quad. With up (1, 0) the top left corner of a 10
        // by 10 quad lands at (+5, -5) from the centre, a quarter turn.
        float x = cx - corner.ox * sx * uy - corner.oy * sy * ux;
        float y = cy - corner.oy * sy * uy + corner.ox * sx * ux;
        finite = finite && std::isfinite(x) && std::isfinite(y);
        out[i].position = TVec3(x, y, origin[2]);
        out[i].uv = TVec2(corner.u ? uv.right : uv.left, corner.v ? uv.bottom : uv.top);
    }
    // The rejected vertices stay in the slot, but Draw does not advance past it: the next accepted
    // particle overwrites them, or they lie behind the submitted range.
    if (!finite)
        return false;
    TColor32 color(TVec4(record[kColor], record[kColor + 1], record[kColor + 2], record[kColor + 3]));
    // Floored, then limited to 0 to 255 before the narrowing cast: 255 at factor 0.7 becomes 178.
    // A NaN fails the comparison below and gives 0.
    float alpha = std::floor(color.GetAlpha() * alphaFactor);
    color.SetAlpha(alpha > 0 ? uint8_t(std::min(alpha, 255.0f)) : 0);
    for (uint32_t i = 0; i < count; ++i)
        out[i].diffuse = color;
    return true;
}

void T2dParticleRenderer::Draw(const float* origin, float alphaFactor, const TParticleCollection::TRecordList& live,
                               int32_t capacity)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (capacity <= 0 || !renderer)
        return;
    const uint32_t perParticle = mIndicesUnusable ? 6 : 4;
    EnsureCapacity(uint32_t(capacity), perParticle);
    renderer->SetTexture(mTexture);
    renderer->SetBlendMode(mBlendMode);

    // The shift of half a pixel left and up is applied once here for all particles; depth passes
    // unchanged.
    const float drawOrigin[3] = {origin[0] - 0.5f, origin[1] - 0.5f, origin[2]};
    // The live list never holds more records than the collection has, but
    // the arrays are bounded here all the same.
    const uint32_t room = sShared.vertexCapacity / perParticle;
    // Counts accepted particles, not visited ones, so that skipped particles leave no gap in the
    // vertices.
    uint32_t written = 0;
    auto write = [&](const float* record, const float* at, const TVec2& size, const TUvRect& uv) {
        if (WriteParticle(record, at, size, uv, alphaFactor, &sShared.vertices[written * perParticle]))
            ++written;
    };
    const TAnimatedTexturePtr sheet = TAnimatedTexture::CastFromTexture(mTexture);
    if (!sheet) {
        for (auto it = live.begin(); it != live.end() && written < room; ++it)
            write(*it, drawOrigin, mSize, kWholeTexture);
    } else {
        const TFrameSheet frames(*sheet, IsEnabled("animatedparticles"));
        for (auto it = live.begin(); it != live.end() && written < room; ++it) {
            // Fresh copies for each particle, because Place adds to the origin and may replace the
            // size; reusing them would pile up the shifts.
            float at[3] = {drawOrigin[0], drawOrigin[1], drawOrigin[2]};
            TVec2 size = mSize;
            const TUvRect uv = frames.Place(*it, at, size);
            write(*it, at, size, uv);
        }
    }

    if (mIndicesUnusable) {
        if (written > 0)
            renderer->DrawVertices(TRenderer::kTriangleList,
                                   TVertexSet{TVertexSet::kLit, sShared.vertices.get(), written * 6});
    } else {
        // Each batch passes a later first vertex with the same indices: 20000 quads go out as
        // 16384 and then 3616 starting at vertex 65536.
        for (uint32_t first = 0; first < written; first += kQuadsPerIndexedDraw) {
            uint32_t quads = std::min(written - first, kQuadsPerIndexedDraw);
            renderer->DrawIndexedVertices(TRenderer::kTriangleList,
                                          TVertexSet{TVertexSet::kLit, &sShared.vertices[first * 4], quads * 4},
                                          sShared.indices.get(), quads * 6);
        }
    }
    // The blend mode stays set in the shared renderer, so it is put back to normal for whatever
    // draws next.
    renderer->SetBlendMode(TRenderer::kBlendNormal);
}

void T2dParticleRenderer::SetTexture(const TTexturePtr& texture)
{
    mTexture = texture;
    if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0)
        mSize = TVec2(float(uint32_t(texture->GetWidth())), float(uint32_t(texture->GetHeight())));
}

void T2dParticleRenderer::SetOption(const TString& name, const float* values)
{
    // The tests come before the cast because converting NaN or a value beyond 32 bits is
    // undefined. A refused value leaves the mode as it was.
    if (name == "blendmode" && values && std::isfinite(values[0]) && std::fabs(values[0]) < 2147483648.0f)
        mBlendMode = int32_t(values[0]);
}

const float* T2dParticleRenderer::GetDefaultValues() const { return kDefaultValues; }

TString T2dParticleRenderer::GetMemberScript() const
{
    // The order and sizes must agree with the k offsets and kDefaultValues above: 2 + 2 + 1 + 4 +
    // 1 makes the 10 values of a record.
    return "pPosition = Allocate(2);\npUp = Allocate(2);\npScale = Allocate(1);\npColor = Allocate(4);\n"
           "pFrame = Allocate(1);\n";
}
