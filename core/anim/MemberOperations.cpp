#include "core/anim/MemberOperations.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleInstance.h"
#include "core/base/Failure.h"
#include "lua/lnumber.h"

namespace {

// A particle member's first float: the low byte of the reference.
uint64_t MemberOffset(float reference) { return uint64_t(luai_toint64(reference)) & 0xFF; }

// The zero-based index of a one-based component number; numbers below 1
// give indices past any bound.
uint64_t ComponentIndex(float number) { return uint64_t(luai_toint64(number)) - 1; }

// Reports a failure with this file's name and the line given.
__attribute__((format(printf, 2, 3))) void Report(int line, const char* format, ...)
{
    char message[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    TFailure::GetInstance().Fail(message, line, __FILE__);
}

// Reads component index of the value that the data member pushes; 0 when it
// fails or leaves no value with that component. The stack is left as the
// member found it.
float ReadDataMember(TParticleFunction& member, uint64_t index, TParticleInstance& particle,
                     TParticleEvaluator& evaluator)
{
    uint8_t bottom = evaluator.depth;
    float value = 0.0f;
    if (member.Evaluate(particle, evaluator) && evaluator.depth > bottom) {
        evaluator.SetFrame(1);
        uint32_t n = evaluator.GetOperandSize(0);
        const float* pushed = evaluator.GetOperandFloats(0, n);
        if (pushed && index < n)
            value = pushed[index];
    }
    evaluator.base = bottom;
    evaluator.depth = bottom;
    return value;
}

}  // namespace

uint8_t FIndex::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FIndex::Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator)
{
    if (evaluator.operandCount != 2 || evaluator.GetOperandSize(0) != 1 || evaluator.GetOperandSize(1) != 1)
        return false;
    const float* reference = evaluator.GetOperandFloats(0, 1);
    const float* number = evaluator.GetOperandFloats(1, 1);
    if (!reference || !number)
        return false;
    int k = int(luai_toint64(*number));
    uint64_t index = ComponentIndex(*number);
    float value;
    if (*reference < 0.0f) {
        TParticleFunction* member = evaluator.GetDataMember(~luai_toint64(*reference));
        if (!member)
            return false;
        if (index >= member->GetResultSize(0, nullptr)) {
            Report(__LINE__, "Out of range parameter index [%d] when indexing %s", k, member->GetName().CStr());
            return false;
        }
        // The operands are spent; the member runs on an empty frame.
        evaluator.depth = evaluator.base;
        evaluator.SetFrame(0);
        value = ReadDataMember(*member, index, particle, evaluator);
    } else {
        // The bound is the whole record, not the member's own size.
        uint64_t floatCount = particle.layout.GetFloatCount();
        const float* floats = index < floatCount ? particle.GetFloats(MemberOffset(*reference) + index, 1) : nullptr;
        if (!floats) {
            Report(__LINE__, "Out of range parameter index [%d]", k);
            return false;
        }
        value = *floats;
    }
    return evaluator.PushResult(&value, 1);
}

uint8_t FVIndex::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FVIndex::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    if (evaluator.operandCount != 2)
        return false;
    uint32_t n = evaluator.GetOperandSize(0);
    const float* vector = evaluator.GetOperandFloats(0, n);
    const float* number = evaluator.GetOperandFloats(1, 1);
    if (!vector || !number)
        return false;
    uint64_t index = ComponentIndex(*number);
    return index < n && evaluator.PushResult(&vector[index], 1);
}

uint8_t FNewIndex::GetResultSize(uint8_t, const uint8_t*) { return 1; }

bool FNewIndex::Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator)
{
    if (evaluator.operandCount != 3)
        return false;
    const float* operands[3];
    for (uint32_t k = 0; k < 3; ++k) {
        operands[k] = evaluator.GetOperandFloats(k, 1);
        if (evaluator.GetOperandSize(k) != 1 || !operands[k])
            return false;
    }
    float reference = *operands[0];
    uint64_t index = ComponentIndex(*operands[1]);
    if (reference < 0.0f || index >= particle.layout.GetFloatCount())
        return false;
    uint64_t target = MemberOffset(reference) + index;
    if (!particle.SetFloats(target, operands[2], 1))
        return false;
    return evaluator.PushResult(particle.GetFloats(target, 1), 1);
}

uint8_t FAssign::GetResultSize(uint8_t, const uint8_t*) { return 0; }

bool FAssign::Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator)
{
    if (evaluator.operandCount != 3)
        return false;
    uint32_t n = evaluator.GetOperandSize(0);
    const float* value = evaluator.GetOperandFloats(0, n);
    const float* offset = evaluator.GetOperandFloats(1, 1);
    const float* memberSize = evaluator.GetOperandFloats(2, 1);
    if (!value || !offset || !memberSize)
        return false;
    int64_t first = luai_toint64(*offset);
    uint64_t floatCount = particle.layout.GetFloatCount();
    if (first < 0 || uint64_t(first) >= floatCount)
        return false;
    // A value longer than its member fills the member alone: the rest would
    // land in the members behind it, or be refused at the record's end.
    int64_t size = luai_toint64(*memberSize);
    uint64_t count = std::min<uint64_t>({n, size > 0 ? uint64_t(size) : 0, floatCount - uint64_t(first)});
    return particle.SetFloats(uint64_t(first), value, uint32_t(count));
}

uint8_t FGetParticleParam::GetResultSize(uint8_t, const uint8_t*) { return uint8_t(mHandle >> 16); }

bool FGetParticleParam::Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator)
{
    int16_t reference = int16_t(mHandle & 0xFFFF);
    if (reference < 0) {
        TParticleFunction* member = evaluator.GetDataMember(~int64_t(reference));
        return member && member->Evaluate(particle, evaluator);
    }
    uint32_t size = mHandle >> 16;
    const float* value = particle.GetFloats(uint64_t(reference) & 0xFF, size);
    return value && evaluator.PushResult(value, size);
}
