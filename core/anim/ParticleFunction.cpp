/*
 * Supplies the base class's id and a guarded lookup of operand sizes.
 */
#include "core/anim/ParticleFunction.h"

TParticleClassId TParticleFunction::ClassId()
{
    return reinterpret_cast<TParticleClassId>(&TParticleFunction::ClassId);
}

uint8_t TParticleFunction::SizeOfOperand(uint8_t operandCount, const uint8_t* operandSizes, int k)
{
    // Null sizes give 0 for any k.
    if (!operandSizes || k >= operandCount)
        return 0;
    return operandSizes[k];
}
