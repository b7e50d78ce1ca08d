#pragma once
// The operations that build and measure vectors.

#include "core/anim/ParticleFunction.h"

// One vector of 1-4 components from as many operands, read as consecutive
// floats from the first operand on.
class FVec : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FVec)
    TW_PARTICLE_OPERATION
};

// The distance from a to b over n components; b is read as the n floats
// that follow a.
class FDistance : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FDistance)
    TW_PARTICLE_OPERATION
};

// A colour of at least 3 components with its alpha replaced by the float
// that follows them.
class FAlpha : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FAlpha)
    TW_PARTICLE_OPERATION
};

// The unit vector at the angle a (radians).
class F2dRotation : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(F2dRotation)
    TW_PARTICLE_OPERATION
};
