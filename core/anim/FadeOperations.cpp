/*
 * Computes values that move with time. FFade walks its keys by subtracting durations from the time
 * operand, while both cycles go through EvaluateCycle, which turns a step counter into a value and
 * then advances the counter. That counter belongs to the operation object, not to the particle, so
 * particles run through the same stream entry push one sweep along together.
 */
#include "core/anim/FadeOperations.h"

#include "core/anim/ParticleEvaluator.h"

namespace {

// The cycles' shared step: the divisor is c less the gap (0 open, 1 closed).
// A cycle whose divisor is not positive has no sweep and stays at a.
bool EvaluateCycle(TParticleEvaluator& evaluator, uint32_t& step, float gap)
{
    if (evaluator.operandCount != 3 || evaluator.GetOperandSize(0) != evaluator.GetOperandSize(1))
        return false;
    const float* a = evaluator.GetOperandFloats(0, 1);
    const float* b = evaluator.GetOperandFloats(1, 1);
    const float* c = evaluator.GetOperandFloats(2, 1);
    if (!a || !b || !c)
        return false;
    float divisor = *c - gap;
    float result = *a;
    // With a = 0, b = 10 and c = 5 the open cycle gives 0, 2, 4, 6, 8 and the closed one 0, 2.5,
    // 5, 7.5, 10.
    if (divisor > 0.0f)
        result = *a + (*b - *a) * (float(step) / divisor);
    uint32_t next = step + 1;
    step = float(next) < *c ? next : 0;
    return evaluator.PushResult(&result, 1);
}

}  // namespace

uint8_t FFade::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 1);
}

bool FFade::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    uint32_t count = evaluator.operandCount;
    if (count < 2 || count % 2 != 0)
        return false;
    uint32_t n = evaluator.GetOperandSize(1);
    const float* time = evaluator.GetOperandFloats(0, 1);
    if (!time)
        return false;
    float x = *time >= 0.0f ? *time : 0.0f;

    // Operand k is the current value; k + 1 the next duration, k + 2 the
    // value after it.
    uint32_t k = 1;
    float duration = 0.0f;
    // For x = 3 and the operands 10, 2, 20, 3, 5 the first duration is used up, leaving x = 1 at
    // value 20; the next, 3, is longer, so the result is 20 + (5 − 20) · 1/3 = 15.
    for (; k + 2 < count; k += 2) {
        const float* d = evaluator.GetOperandFloats(k + 1, 1);
        if (!d)
            return false;
        duration = *d;
        // A zero duration is passed over, because x is at least 0; it makes a jump and does not
        // reach the division below.
        if (!(duration <= x))
            break;
        x -= duration;
    }
    const float* current = evaluator.GetOperandFloats(k, n);
    if (!current)
        return false;
    if (k + 2 >= count)
        return evaluator.PushResult(current, n);
    const float* next = evaluator.GetOperandFloats(k + 2, n);
    if (!next)
        return false;
    float result[TParticleEvaluator::kMaxComponents];
    for (uint32_t i = 0; i < n; ++i)
        result[i] = current[i] + (next[i] - current[i]) * (x / duration);
    return evaluator.PushResult(result, n);
}

uint8_t FOpenCycle::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FOpenCycle::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    return EvaluateCycle(evaluator, mStep, 0.0f);
}

uint8_t FClosedCycle::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FClosedCycle::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    return EvaluateCycle(evaluator, mStep, 1.0f);
}
