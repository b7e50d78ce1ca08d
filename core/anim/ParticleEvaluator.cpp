#include "core/anim/ParticleEvaluator.h"

#include "core/anim/ParticleFunction.h"
#include "core/anim/ParticleSystem.h"

TParticleEvaluator::TParticleEvaluator(IParticleSystem* owner) : system(owner)
{
    stack.data = mStackData;
    stack.sizes = mStackSizes;
    stack.count = kStackSlots;
}

bool TParticleEvaluator::PushResult(const float* values, uint32_t n)
{
    if (n < 1 || n > kMaxComponents || base >= kStackSlots)
        return false;
    uint32_t offset = stack.offsets[base];
    if (offset > kStackFloats - n)
        return false;
    stack.sizes[base] = uint8_t(n);
    stack.count = base + 1u;
    stack.offsets[base + 1] = offset + n;
    // A result may be one of the operands it replaces. Copied through a
    // local: a library call costs more than the four floats.
    float result[kMaxComponents];
    for (uint32_t i = 0; i < n; ++i)
        result[i] = values[i];
    for (uint32_t i = 0; i < n; ++i)
        stack.data[offset + i] = result[i];
    base = base + 1;
    depth = base;
    return true;
}

const float* TParticleEvaluator::GetOperandPair(uint32_t& n) const
{
    if (operandCount != 2)
        return nullptr;
    n = GetOperandSize(0);
    return GetOperandFloats(0, 2 * n);
}

TParticleFunction* TParticleEvaluator::GetDataMember(int64_t number) const
{
    return system ? system->GetDataMember(number) : nullptr;
}
