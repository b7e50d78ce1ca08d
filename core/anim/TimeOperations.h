#pragma once
// The operations that read the update's step and end a particle's life.

#include "core/anim/ParticleFunction.h"

// x scaled by the step in seconds.
class FTimeScale : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FTimeScale)
    TW_PARTICLE_OPERATION
};

// The step in milliseconds.
class FAge : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FAge)
    TW_PARTICLE_OPERATION
};

// Kills the particle when the scalar c is not 0 (a NaN counts as not 0) and
// pushes 1, else pushes 0; the rest of the stream still runs.
class FExpire : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FExpire)
    TW_PARTICLE_OPERATION
};
