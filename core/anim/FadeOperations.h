#pragma once
// The operations that move between values: a keyframed fade and two cycles.

#include "core/anim/ParticleFunction.h"

// Operands x, value0, then pairs (duration, value): the value at the time x
// (a negative or NaN x counts as 0), linear between the keys and the last
// value after them. Rejects fewer than two operands and an unpaired
// duration.
class FFade : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FFade)
    TW_PARTICLE_OPERATION
};

// Sweeps from a to b in c steps, one step per evaluation of any particle:
// a + (b − a) · k / c for k = 0 .. c − 1, then again from a.
class FOpenCycle : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FOpenCycle)
    TW_PARTICLE_OPERATION

private:
    uint32_t mStep = 0;
};

// As FOpenCycle, reaching b: a + (b − a) · k / (c − 1).
class FClosedCycle : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FClosedCycle)
    TW_PARTICLE_OPERATION

private:
    uint32_t mStep = 0;
};
