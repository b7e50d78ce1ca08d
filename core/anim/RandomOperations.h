#pragma once
// The operations that draw from the particle systems' random generator
// (GetParticleRandom); without a generator they reject their operands.

#include "core/anim/ParticleFunction.h"

// a + (b − a) · u per component, with a new uniform u in [0, 1) for each.
class FRange : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FRange)
    TW_PARTICLE_OPERATION
};

// One of its operands, chosen at random, unchanged.
class FPick : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FPick)
    TW_PARTICLE_OPERATION
};

// A point at the distance r from the origin in a random direction. A second
// operand, the centre, must have 2 components but does not move the point.
class F2dRadius : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(F2dRadius)
    TW_PARTICLE_OPERATION
};
