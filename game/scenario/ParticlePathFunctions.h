#pragma once
// The game's own particle functions: sines and the points of paths and ovals
// that effects move along or spread over. Each takes an exact number of
// operands and ends the particle's stream otherwise.

#include "core/anim/ParticleFunction.h"

// sin of the first component of its one operand (radians).
class CfSin : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(CfSin)
    TW_PARTICLE_OPERATION
};

// cos of the first component of its one operand (radians).
class CfCos : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(CfCos)
    TW_PARTICLE_OPERATION
};

// Operands t, rx, ry, rot (read as four consecutive floats): the point
// (rx cos t, ry sin t) of an oval, turned by rot.
class CfOvalPath : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(CfOvalPath)
    TW_PARTICLE_OPERATION
};

// Operands rx, ry, rot (three consecutive floats): a random point inside the
// oval of whole radii rx, ry, at a whole number of degrees, turned by rot.
class CfRandPointsInOval : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(CfRandPointsInOval)
    TW_PARTICLE_OPERATION
};

// Operands from, to, count, index: the index-th of count equal steps from
// from towards to. A from or to of fewer than two components counts as
// (0, 0), a missing count as 0, a missing index as -1; a count of 0 or less
// gives from.
class CfLinePath : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(CfLinePath)
    TW_PARTICLE_OPERATION
};
