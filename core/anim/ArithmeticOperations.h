#pragma once
// The operators of particle expressions: arithmetic per component and the
// two comparisons. n is the component count of the first operand.

#include "core/anim/ParticleFunction.h"

// a + b over n components; b is read as the n floats that follow a, whatever
// its own size.
class FAdd : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FAdd)
    TW_PARTICLE_OPERATION
};

// a − b, read as FAdd reads them.
class FSub : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FSub)
    TW_PARTICLE_OPERATION
};

// a · s for a scalar s.
class FMul : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FMul)
    TW_PARTICLE_OPERATION
};

// a / s for a scalar s.
class FDiv : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FDiv)
    TW_PARTICLE_OPERATION
};

// −a.
class FUnm : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FUnm)
    TW_PARTICLE_OPERATION
};

// 1 when the scalar a is below the scalar b, else 0.
class FLt : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FLt)
    TW_PARTICLE_OPERATION
};

// 1 when the scalar a is at most the scalar b, else 0.
class FLe : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FLe)
    TW_PARTICLE_OPERATION
};
