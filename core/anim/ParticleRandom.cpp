/*
 * Keeps the shared generator pointer and turns raw 32-bit draws into floats.
 */
#include "core/anim/ParticleRandom.h"

#include "core/base/Random.h"

namespace {

TRandom* sRandom = nullptr;

constexpr double kUniformScale = 2.3283063671497593e-10;  // 1 / 4294967424

}  // namespace

TRandom* GetParticleRandom() { return sRandom; }

void SetParticleRandom(TRandom* random) { sRandom = random; }

// The largest draw, 4294967295, gives about 0.99999997, which rounds to the float just below 1.
float DrawParticleUniform(TRandom& random) { return static_cast<float>(random.NextUInt32() * kUniformScale); }
