#pragma once
#include <cstdint>

#include "core/anim/ParticleState.h"

// The particle an operation works on: its record of floats, laid out as its
// members, and what the pass knows of it.
struct TParticleInstance {
    // data points at the particle's record; the slots are its members, and
    // the record holds at least layout.GetFloatCount() floats.
    TParticleState layout;
    // The step of the current update; 0 while the init stream runs.
    uint32_t elapsedMs = 0;
    // 1 when the pass starts; cleared when the particle expires.
    uint8_t alive = 1;

    // count floats of the record from float first on; null when they do not
    // all lie inside it.
    const float* GetFloats(uint64_t first, uint64_t count) const;
    // Stores count values from float first on. A NaN is not stored, so that
    // it cannot stay in the particle: the float keeps its value. False, with
    // nothing written, when the floats do not all lie inside the record.
    bool SetFloats(uint64_t first, const float* values, uint32_t count);
};
