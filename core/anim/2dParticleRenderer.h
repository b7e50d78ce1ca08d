#pragma once
#include <cstdint>

#include "core/anim/ParticleRenderer.h"
#include "core/base/Vector.h"
#include "core/graphics/Vertex.h"

// Draws each live particle as a textured screen-space quad, turned by its up
// vector, scaled and tinted, all in one draw with one blend mode. A record
// starts with pPosition (2), pUp (2), pScale (1), pColor (4) and pFrame (1).
//
// With an animated texture each particle shows its own frame (pFrame,
// truncated) out of the sheet, at the renderer's size. With the setting
// "animatedparticles" on, each particle is drawn at its frame's own size
// instead, moved so that its frame's registration point falls where frame
// 0's would: frames of different sizes then stay in place.
//
// The vertex and index arrays are shared by every renderer of this class and
// only grow, prefilled once per growth; the last renderer frees them.
class T2dParticleRenderer : public TParticleRenderer {
public:
    static constexpr int32_t kDefaultValueCount = 10;
    // The most quads one indexed draw can reach with 16-bit indices.
    static constexpr uint32_t kQuadsPerIndexedDraw = 16384;

    // Quads as two separate triangles (6 vertices, no indices) when the
    // setting "brokenindexedverts" is a non-zero number.
    T2dParticleRenderer();
    ~T2dParticleRenderer() override;
    T2dParticleRenderer(const T2dParticleRenderer&) = delete;
    T2dParticleRenderer& operator=(const T2dParticleRenderer&) = delete;

    void Draw(const float* origin, float alphaFactor, const TParticleCollection::TRecordList& live,
              int32_t capacity) override;
    // A texture with a size makes that size the quad's size at scale 1; an
    // empty one (or one without a size) keeps the size as it was.
    void SetTexture(const TTexturePtr& texture) override;
    // "blendmode": values[0] truncated is the blend mode; other names are
    // ignored.
    void SetOption(const TString& name, const float* values) override;
    const float* GetDefaultValues() const override;
    int32_t GetDefaultValueCount() const override { return kDefaultValueCount; }
    TString GetMemberScript() const override;

    int32_t GetBlendMode() const { return mBlendMode; }
    TVec2 GetSize() const { return mSize; }
    bool UsesIndices() const { return !mIndicesUnusable; }

    // Texture coordinates of the edges of the part of the texture drawn.
    struct TUvRect {
        float left, top, right, bottom;
    };

private:
    static constexpr TUvRect kWholeTexture{0, 0, 1, 1};

    static void EnsureCapacity(uint32_t particles, uint32_t verticesPerParticle);
    // Writes one particle's vertices at out, a quad of the size at scale 1
    // showing the part uv of the texture; false (nothing counted) when a
    // corner does not land on a finite position.
    bool WriteParticle(const float* record, const float* origin, const TVec2& size, const TUvRect& uv,
                       float alphaFactor, TVertex* out) const;

    int32_t mBlendMode = 0;
    TVec2 mSize{1, 1};
    TTexturePtr mTexture;
    bool mIndicesUnusable = false;
};
