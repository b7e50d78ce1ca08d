/*
 * Computes sines, oval points and line points for particle scripts. Each Evaluate checks its
 * operand count, reads the operands as floats and pushes one result of the size that GetResultSize
 * gives. Both oval functions find their point about the origin and leave the turning to
 * PushRotated. The push's own answer is returned, so a result the stack does not take counts as a
 * failure.
 */
#include "game/scenario/ParticlePathFunctions.h"

#include <cmath>

#include "core/anim/ParticleEvaluator.h"
#include "core/base/Vector.h"
#include "core/script/ScriptValues.h"
#include "game/scenario/GameRandom.h"

namespace {

// sin or cos of the one operand's first component.
template <float (*Function)(float)> bool PushOfFirstComponent(TParticleEvaluator& evaluator)
{
    // The size is checked before the read; an operand of several components is accepted and the
    // rest are ignored.
    if (evaluator.operandCount != 1 || evaluator.GetOperandSize(0) < 1)
        return false;
    const float* x = evaluator.GetOperandFloats(0, 1);
    if (!x)
        return false;
    const float result = Function(*x);
    return evaluator.PushResult(&result, 1);
}

float Sin(float x) { return std::sin(x); }
float Cos(float x) { return std::cos(x); }

// (x, y) turned by rot.
bool PushRotated(TParticleEvaluator& evaluator, float x, float y, float rot)
{
    // The angle is in radians: a quarter turn takes (1, 0) to (0, 1).
    const float c = std::cos(rot), s = std::sin(rot);
    const float result[2] = {x * c - y * s, y * c + x * s};
    return evaluator.PushResult(result, 2);
}

// The first two floats of the operand, or (0, 0) when it has fewer.
TVec2 PointOperand(const TParticleEvaluator& evaluator, uint32_t k)
{
    // Checking the size first keeps a one-float operand from being read on into the next one.
    const float* xy = evaluator.GetOperandSize(k) >= 2 ? evaluator.GetOperandFloats(k, 2) : nullptr;
    return xy ? TVec2(xy) : TVec2(0, 0);
}

// The first float of the operand, or the fallback when it has none.
float ScalarOperand(const TParticleEvaluator& evaluator, uint32_t k, float fallback)
{
    const float* x = evaluator.GetOperandSize(k) >= 1 ? evaluator.GetOperandFloats(k, 1) : nullptr;
    return x ? *x : fallback;
}

}  // namespace

uint8_t CfSin::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool CfSin::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator) { return PushOfFirstComponent<Sin>(evaluator); }

uint8_t CfCos::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool CfCos::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator) { return PushOfFirstComponent<Cos>(evaluator); }

uint8_t CfOvalPath::GetResultSize(uint8_t, const uint8_t*) { return 2; }

bool CfOvalPath::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    // Four operands are read as one run of four floats, so each is expected to be a single float.
    const float* v = evaluator.operandCount == 4 ? evaluator.GetOperandFloats(0, 4) : nullptr;
    if (!v)
        return false;
    // With rot 0, t = 0 gives (rx, 0) and a quarter turn gives (0, ry).
    const float t = v[0], rx = v[1], ry = v[2], rot = v[3];
    return PushRotated(evaluator, std::cos(t) * rx, std::sin(t) * ry, rot);
}

uint8_t CfRandPointsInOval::GetResultSize(uint8_t, const uint8_t*) { return 2; }

bool CfRandPointsInOval::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    const float* v = evaluator.operandCount == 3 ? evaluator.GetOperandFloats(0, 3) : nullptr;
    if (!v)
        return false;
    // The radii lose their fractions before the draw: 40.7 counts as 40.
    const int32_t a = ScriptNumberToInt(v[0]), b = ScriptNumberToInt(v[1]);
    const float rot = v[2];
    // The angle is cut to whole degrees before it becomes radians, so 90.8 is used as 90.
    const float degrees = float(ScriptNumberToInt(GameRandomFloat(360, true, false)));
    const float theta = degrees * 3.1415927f / 180.0f;
    // Each axis draws a distance of its own, so the point need not lie on the ray at theta.
    // Separate statements fix the order of the random draws: angle, x, then y.
    const float rhoX = GameRandomFloat(a, true, false);
    const float rhoY = GameRandomFloat(b, true, false);
    return PushRotated(evaluator, std::cos(theta) * rhoX, std::sin(theta) * rhoY, rot);
}

uint8_t CfLinePath::GetResultSize(uint8_t, const uint8_t*) { return 2; }

// Only the number of operands can fail here; operands that are too short take their fallbacks.
bool CfLinePath::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    if (evaluator.operandCount != 4)
        return false;
    const TVec2 from = PointOperand(evaluator, 0);
    const TVec2 to = PointOperand(evaluator, 1);
    const float count = ScalarOperand(evaluator, 2, 0.0f);
    // The index is cut to a whole number, so 2.7 stays at step 2. A missing one gives -1, one step
    // behind the start.
    const float index = float(ScriptNumberToInt(ScalarOperand(evaluator, 3, -1.0f)));
    // No steps to take (or no number of them): the start of the line.
    if (!(count > 0)) {
        const float start[2] = {from.x, from.y};
        return evaluator.PushResult(start, 2);
    }
    TVec2 direction = to - from;
    // The length must be taken before Normalize changes the vector. From (0, 0) to (100, 0) with
    // count 4 and index 3, step is 75 and the point (75, 0). The index is not limited: 5 gives
    // (125, 0), beyond the end.
    const float step = direction.Length() / count * index;
    direction.Normalize();
    const float result[2] = {from.x + direction.x * step, from.y + direction.y * step};
    return evaluator.PushResult(result, 2);
}
