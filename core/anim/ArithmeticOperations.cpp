/*
 * Evaluates the arithmetic and comparison functions of particle expressions on the evaluator's
 * operands. Shared helpers check the operands' shapes, combine them with a small lambda from each
 * function and push the result; operands of the wrong shape return false before anything is
 * pushed. GetResultSize works from the operand sizes alone and has to agree with the width
 * Evaluate pushes, so the two change together.
 */
#include "core/anim/ArithmeticOperations.h"

#include "core/anim/ParticleEvaluator.h"

namespace {

template <class Combine> bool EvaluatePairwise(TParticleEvaluator& evaluator, Combine combine)
{
    uint32_t n;
    const float* a = evaluator.GetOperandPair(n);
    if (!a)
        return false;
    float result[TParticleEvaluator::kMaxComponents];
    // The second operand follows the first in a, n floats each: for n = 3, a[0] goes with a[3] and
    // a[2] with a[5].
    for (uint32_t i = 0; i < n; ++i)
        result[i] = combine(a[i], a[n + i]);
    return evaluator.PushResult(result, n);
}

// A vector and a scalar.
template <class Combine> bool EvaluateScaled(TParticleEvaluator& evaluator, Combine combine)
{
    // The scalar has to be the second operand: a vector of 3 and a scalar pass, a scalar and a
    // vector of 3 do not.
    if (evaluator.operandCount != 2 || evaluator.GetOperandSize(1) != 1)
        return false;
    uint32_t n = evaluator.GetOperandSize(0);
    const float* a = evaluator.GetOperandFloats(0, n);
    const float* s = evaluator.GetOperandFloats(1, 1);
    if (!a || !s)
        return false;
    float result[TParticleEvaluator::kMaxComponents];
    for (uint32_t i = 0; i < n; ++i)
        result[i] = combine(a[i], *s);
    return evaluator.PushResult(result, n);
}

// Two scalars.
template <class Compare> bool EvaluateComparison(TParticleEvaluator& evaluator, Compare compare)
{
    if (evaluator.operandCount != 2 || evaluator.GetOperandSize(0) != 1 || evaluator.GetOperandSize(1) != 1)
        return false;
    const float* a = evaluator.GetOperandFloats(0, 1);
    const float* b = evaluator.GetOperandFloats(1, 1);
    if (!a || !b)
        return false;
    // A truth value is an ordinary float, 1 or 0. A NaN on either side makes both comparisons used
    // here give 0.
    float result = compare(*a, *b) ? 1.0f : 0.0f;
    return evaluator.PushResult(&result, 1);
}

}  // namespace

uint8_t FAdd::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FAdd::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    return EvaluatePairwise(evaluator, [](float a, float b) { return a + b; });
}

uint8_t FSub::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FSub::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    return EvaluatePairwise(evaluator, [](float a, float b) { return a - b; });
}

uint8_t FMul::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FMul::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    return EvaluateScaled(evaluator, [](float a, float s) { return a * s; });
}

uint8_t FDiv::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FDiv::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    // A zero divisor gives an infinity, or NaN for 0 / 0, and the result is pushed like any other.
    return EvaluateScaled(evaluator, [](float a, float s) { return a / s; });
}

uint8_t FUnm::GetResultSize(uint8_t operandCount, const uint8_t* operandSizes)
{
    return SizeOfOperand(operandCount, operandSizes, 0);
}

bool FUnm::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    // Negation has one operand, so it uses the evaluator's own mapping instead of the helpers
    // above.
    return evaluator.PushMapped([](float a) { return -a; });
}

// One float whatever the operands are; Evaluate is what turns down operands that are not scalars.
uint8_t FLt::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FLt::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    return EvaluateComparison(evaluator, [](float a, float b) { return a < b; });
}

uint8_t FLe::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FLe::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    // Equal operands give 1 here and 0 in FLt.
    return EvaluateComparison(evaluator, [](float a, float b) { return a <= b; });
}
