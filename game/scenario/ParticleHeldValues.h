#pragma once
// Values the game writes from outside a particle script and the script reads
// as data members: each pushes its value unchanged, whatever its operands.

#include <cstdint>
#include <type_traits>

#include "core/anim/ParticleFunction.h"
#include "core/base/Vector.h"

// Pushes value as a result of N floats.
template <uint8_t N> class THeldValue : public TParticleFunction {
public:
    using TValue = std::conditional_t<N == 1, float, TVec2>;

    uint8_t GetResultSize(uint8_t, const uint8_t*) override { return N; }
    bool Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator) override;

    TValue value{};
};

// Where the effect stands on the screen.
class TEmitterLocus : public THeldValue<2> {
public:
    TW_PARTICLE_CLASS(TEmitterLocus)
    TEmitterLocus() { value = TVec2(400, 300); }
};

// The effect's up direction on the screen.
class TEmitterUp : public THeldValue<2> {
public:
    TW_PARTICLE_CLASS(TEmitterUp)
    TEmitterUp() { value = TVec2(0, -1); }
};

class TPosition : public THeldValue<2> {
public:
    TW_PARTICLE_CLASS(TPosition)
};

class TRadius : public THeldValue<1> {
public:
    TW_PARTICLE_CLASS(TRadius)
};

class TMaxPartNum : public THeldValue<1> {
public:
    TW_PARTICLE_CLASS(TMaxPartNum)
};
