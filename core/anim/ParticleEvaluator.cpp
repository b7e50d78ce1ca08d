#include "core/anim/ParticleEvaluator.h"

#include <cstring>

#include "core/anim/ParticleFunction.h"
#include "core/anim/ParticleSystem.h"

TParticleEvaluator::TParticleEvaluator(IParticleSystem* owner) : system(owner)
{
    stack.data = mStackData;
    stack.sizes = mStackSizes;
    stack.count = kStackSlots;
}

bool TParticleEvaluator::Step(TParticleFunction& operation, uint8_t operandCount, TParticleInstance& particle)
{
    SetFrame(operandCount);
    if (!operation.Evaluate(particle, *this))
        return false;
    depth = base;
    return true;
}

void TParticleEvaluator::SetFrame(uint8_t n)
{
    if (depth < n)
        return;
    base = depth - n;
    operandCount = n;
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
    // A result may be one of the operands it replaces.
    std::memmove(stack.data + offset, values, n * sizeof(float));
    base = base + 1;
    depth = base;
    return true;
}

uint8_t TParticleEvaluator::GetOperandSize(uint32_t k) const
{
    uint64_t slot = uint64_t(base) + k;
    if (slot >= kStackSlots || stack.sizes[slot] > kMaxComponents)
        return 0;
    return stack.sizes[slot];
}

const float* TParticleEvaluator::GetOperandFloats(uint32_t k, uint32_t count) const
{
    uint64_t slot = uint64_t(base) + k;
    if (slot >= kStackSlots)
        return nullptr;
    uint32_t offset = stack.offsets[slot];
    if (offset > kStackFloats || count > kStackFloats - offset)
        return nullptr;
    return stack.data + offset;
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
