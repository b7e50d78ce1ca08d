/*
 * Evaluates the operations tied to the particle being updated: two read its elapsedMs and one
 * clears its alive flag. Nothing here sets that flag again, so a later expire test that finds 0
 * does not revive the particle.
 */
#include "core/anim/TimeOperations.h"

#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleInstance.h"

uint8_t FTimeScale::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FTimeScale::Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator)
{
    float step = float(particle.elapsedMs);
    // A step of 16 ms turns 50 into 0.8; in the init stream the step is 0, so finite values become
    // 0.
    return evaluator.PushMapped([step](float x) { return float(x * step / 1000.0); });
}

uint8_t FAge::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FAge::Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator)
{
    if (evaluator.operandCount != 0)
        return false;
    float result = float(particle.elapsedMs);
    return evaluator.PushResult(&result, 1);
}

uint8_t FExpire::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FExpire::Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator)
{
    if (evaluator.operandCount != 1 || evaluator.GetOperandSize(0) != 1)
        return false;
    const float* c = evaluator.GetOperandFloats(0, 1);
    if (!c)
        return false;
    float result = 0.0f;
    if (*c != 0.0f) {
        particle.alive = 0;
        result = 1.0f;
    }
    return evaluator.PushResult(&result, 1);
}
