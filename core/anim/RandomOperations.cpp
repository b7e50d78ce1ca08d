/*
 * Evaluates the operations whose results depend on chance. Each fetches the shared generator and
 * refuses a null one before drawing from it. The result goes back through the evaluator's
 * PushResult, whose answer becomes the operation's own.
 */
#include "core/anim/RandomOperations.h"

#include <algorithm>
#include <cmath>

#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

uint8_t FRange::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FRange::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    uint32_t n = evaluator.GetOperandSize(0);
    if (evaluator.operandCount != 2 || evaluator.GetOperandSize(1) != n)
        return false;
    const float* a = evaluator.GetOperandFloats(0, n);
    const float* b = evaluator.GetOperandFloats(1, n);
    TRandom* random = GetParticleRandom();
    if (!a || !b || !random)
        return false;
    float result[TParticleEvaluator::kMaxComponents];
    // Each component takes its own draw, so vectors spread over the whole box between a and b, not
    // just its diagonal. With a = 2, b = 6 and u = 0.25 the result is 3.
    for (uint32_t i = 0; i < n; ++i)
        result[i] = a[i] + (b[i] - a[i]) * DrawParticleUniform(*random);
    return evaluator.PushResult(result, n);
}

uint8_t FPick::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FPick::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    // Without an operand there is nothing to pick.
    uint32_t count = evaluator.operandCount;
    TRandom* random = GetParticleRandom();
    if (count == 0 || !random)
        return false;
    // A draw of 0.5 among 3 operands gives 1.5, cut to index 1; the clamp keeps the index on the
    // last operand should the product reach count.
    uint32_t j = std::min(uint32_t(random->GetReal53() * count), count - 1);
    uint32_t n = evaluator.GetOperandSize(j);
    const float* value = evaluator.GetOperandFloats(j, n);
    return value && evaluator.PushResult(value, n);
}

uint8_t F2dRadius::GetResultSize(uint8_t, const uint8_t*) { return 2; }

bool F2dRadius::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    if (evaluator.GetOperandSize(0) != 1 || (evaluator.operandCount == 2 && evaluator.GetOperandSize(1) != 2))
        return false;
    const float* r = evaluator.GetOperandFloats(0, 1);
    TRandom* random = GetParticleRandom();
    if (!r || !random)
        return false;
    // u = 0.25 gives an angle of pi / 2, so the point is about (0, r).
    float angle = 2.0f * DrawParticleUniform(*random) * kPi;
    const float result[2] = {*r * std::cos(angle), *r * std::sin(angle)};
    return evaluator.PushResult(result, 2);
}
