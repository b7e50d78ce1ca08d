#pragma once
#include <cstdint>

#include "core/anim/ParticleCollection.h"
#include "core/base/String.h"
#include "core/graphics/Texture.h"

// How a particle system's particles look: the renderer contributes the first
// members of every particle record (through its member script and their
// initial values) and draws the live records.
class TParticleRenderer {
public:
    virtual ~TParticleRenderer() = default;
    // origin: three floats x, y, z added to every particle's position;
    // alphaFactor scales every particle's alpha; capacity is the
    // collection's record count.
    virtual void Draw(const float* origin, float alphaFactor, const TParticleCollection::TRecordList& live,
                      int32_t capacity) = 0;
    virtual void SetTexture(const TTexturePtr& texture) = 0;
    virtual void SetOption(const TString& name, const float* values) = 0;
    // The initial values of the renderer's members, in member order.
    virtual const float* GetDefaultValues() const = 0;
    virtual int32_t GetDefaultValueCount() const = 0;
    // Script text that allocates the renderer's members.
    virtual TString GetMemberScript() const = 0;
};
