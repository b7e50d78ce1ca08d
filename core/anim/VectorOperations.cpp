/*
 * Builds and measures small vectors. Operand floats lie one after another, so an operation can
 * read several operands through a single pointer. When the evaluator hands back null, Evaluate
 * returns false with nothing pushed.
 */
#include "core/anim/VectorOperations.h"

#include <cmath>

#include "core/anim/ParticleEvaluator.h"

uint8_t FVec::GetResultSize(uint8_t operandCount, const uint8_t*) { return operandCount; }

bool FVec::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    uint32_t n = evaluator.operandCount;
    if (n == 0 || n > TParticleEvaluator::kMaxComponents)
        return false;
    // Three scalars 1, 2 and 3 already lie side by side, so they can be pushed as the vector (1,
    // 2, 3).
    const float* values = evaluator.GetOperandFloats(0, n);
    return values && evaluator.PushResult(values, n);
}

uint8_t FDistance::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FDistance::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    uint32_t n;
    const float* a = evaluator.GetOperandPair(n);
    if (!a)
        return false;
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        // The second operand starts at a[n]. (0, 0) and (3, 4) sum to 9 + 16 = 25, hence 5.
        float d = a[i] - a[n + i];
        sum += d * d;
    }
    float result = std::sqrt(sum);
    return evaluator.PushResult(&result, 1);
}

uint8_t FAlpha::GetResultSize(uint8_t, const uint8_t*) { return 4; }

bool FAlpha::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    uint32_t n = evaluator.GetOperandSize(0);
    if (n < 3)
        return false;
    const float* rgb = evaluator.GetOperandFloats(0, n + 1);
    if (!rgb)
        return false;
    // rgb[n] is the float right after the colour: a 4-component colour loses its own alpha,
    // rgb[3], and takes rgb[4].
    const float result[4] = {rgb[0], rgb[1], rgb[2], rgb[n]};
    return evaluator.PushResult(result, 4);
}

uint8_t F2dRotation::GetResultSize(uint8_t, const uint8_t*) { return 2; }

bool F2dRotation::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    if (evaluator.GetOperandSize(0) != 1)
        return false;
    const float* angle = evaluator.GetOperandFloats(0, 1);
    if (!angle)
        return false;
    // The angle is in radians; 0 gives (1, 0).
    const float result[2] = {std::cos(*angle), std::sin(*angle)};
    return evaluator.PushResult(result, 2);
}
