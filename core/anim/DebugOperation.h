#pragma once

#include "core/anim/ParticleFunction.h"

// Logs its operands as "Particle Values: (1.000000,2.000000) (3.000000) "
// and pushes nothing, so that they are consumed. The components are read as
// consecutive floats from the first operand on.
class FDebug : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FDebug)
    TW_PARTICLE_OPERATION
};
