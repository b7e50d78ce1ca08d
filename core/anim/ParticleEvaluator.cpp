/*
 * Binds the stack view to the evaluator's own arrays and serves operations their operand pairs and
 * data members.
 */
#include "core/anim/ParticleEvaluator.h"

#include "core/anim/ParticleFunction.h"
#include "core/anim/ParticleSystem.h"

TParticleEvaluator::TParticleEvaluator(IParticleSystem* owner) : system(owner)
{
    stack.data = mStackData;
    stack.sizes = mStackSizes;
    stack.count = kStackSlots;
}

const float* TParticleEvaluator::GetOperandPair(uint32_t& n) const
{
    if (operandCount != 2)
        return nullptr;
    n = GetOperandSize(0);
    // For n = 3, six floats from a's offset must fit the storage.
    return GetOperandFloats(0, 2 * n);
}

TParticleFunction* TParticleEvaluator::GetDataMember(int64_t number) const
{
    return system ? system->GetDataMember(number) : nullptr;
}
