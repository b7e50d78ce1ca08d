#pragma once
// The operations that read and write the members of a particle, and read the
// system's data members. A member reference r >= 0 is the first float of a
// particle member in the particle's record (its low byte counts); r < 0 names
// the data member number −r − 1. Every write stays inside the record.

#include "core/anim/ParticleFunction.h"

// Component k (from 1) of a member: operands r and k. For a particle member
// the bound is the whole record, not the member's own size; for a data
// member it is the member's size, and a data member that leaves no value
// gives 0. An index out of range is reported.
class FIndex : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FIndex)
    TW_PARTICLE_OPERATION
};

// Component k (from 1) of the vector v: operands v and k.
class FVIndex : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FVIndex)
    TW_PARTICLE_OPERATION
};

// Writes the scalar value into component k (from 1) of the particle member
// r and pushes what the component then holds: operands r, k and value.
class FNewIndex : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FNewIndex)
    TW_PARTICLE_OPERATION
};

// Copies value into the record from the float offset and pushes nothing:
// operands value, offset and the member's size. At most the member's size
// is copied, and never past the record.
class FAssign : public TParticleFunction {
public:
    TW_PARTICLE_CLASS(FAssign)
    TW_PARTICLE_OPERATION
};

// The value of a member, from a member handle: the low 16 bits are the
// signed reference, the high 16 bits the member's size. A data member pushes
// its own value.
class FGetParticleParam : public TParticleFunction {
public:
    explicit FGetParticleParam(uint32_t handle) : mHandle(handle) {}
    TW_PARTICLE_OPERATION

private:
    uint32_t mHandle;
};
