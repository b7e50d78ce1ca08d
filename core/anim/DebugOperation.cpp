#include "core/anim/DebugOperation.h"

#include <cstdio>

#include "core/anim/ParticleEvaluator.h"
#include "core/base/Failure.h"

namespace {

constexpr char kPrefix[] = "Particle Values: ";
// "%f" of a float takes at most 47 characters (-FLT_MAX has 39 digits before
// the point); each is followed by "," or ")", and each operand adds "(" and
// a blank (and ")" when it has no component).
constexpr size_t kLongestFloat = 47;
constexpr size_t kTextRoom =
    sizeof kPrefix + TParticleEvaluator::kStackFloats * (kLongestFloat + 1) + TParticleEvaluator::kStackSlots * 3;

}  // namespace

uint8_t FDebug::GetResultSize(uint8_t, const uint8_t*) { return 0; }

bool FDebug::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    uint32_t total = 0;
    for (uint32_t k = 0; k < evaluator.operandCount; ++k)
        total += evaluator.GetOperandSize(k);
    const float* values = evaluator.GetOperandFloats(0, total);
    if (!values)
        return false;

    // Built on the stack: evaluation allocates nothing.
    char text[kTextRoom];
    size_t length = std::snprintf(text, sizeof text, "%s", kPrefix);
    for (uint32_t k = 0; k < evaluator.operandCount; ++k) {
        uint32_t n = evaluator.GetOperandSize(k);
        text[length++] = '(';
        for (uint32_t i = 0; i < n; ++i) {
            if (i > 0)
                text[length++] = ',';
            length += std::snprintf(text + length, sizeof text - length, "%f", *values++);
        }
        length += std::snprintf(text + length, sizeof text - length, ") ");
    }
    TFailure::GetInstance().Message(text);
    return true;
}
