#pragma once
#include <cstdint>

#include "core/anim/ParticleFunction.h"
#include "core/anim/ParticleState.h"

class IParticleSystem;
struct TParticleInstance;

// Runs the operations of a stream over one evaluation stack, framing the
// operands of each. It lives for one pass (one update or one creation) and
// is reused for every particle of the pass; the stack is not cleared between
// particles.
//
// Operations reach their operands through GetOperandSize and
// GetOperandFloats, which never reach outside the stack, and push through
// PushResult, which refuses to pass its top.
class TParticleEvaluator {
public:
    static constexpr uint32_t kStackSlots = TParticleState::kMaxSlots;
    static constexpr uint32_t kMaxComponents = 4;
    static constexpr uint32_t kStackFloats = kStackSlots * kMaxComponents;

    // A fresh stack: every slot empty, every float 0.
    explicit TParticleEvaluator(IParticleSystem* owner = nullptr);
    TParticleEvaluator(const TParticleEvaluator&) = delete;
    TParticleEvaluator& operator=(const TParticleEvaluator&) = delete;

    // One entry of a stream: frames the top operandCount slots, evaluates the
    // operation, and drops what it consumed, so that its result (if any)
    // stands where its operands began. False ends the stream for the particle.
    bool Step(TParticleFunction& operation, uint8_t operandCount, TParticleInstance& particle);

    // Makes the top n slots the operands; changes nothing when fewer are on
    // the stack.
    void SetFrame(uint8_t n);
    // Writes n floats (1-4) as the slot at base; base and depth then follow
    // it. False, with nothing written, for another n or a full stack.
    bool PushResult(const float* values, uint32_t n);

    // The component count of operand k (from 0); 0 past the stack and for a
    // slot wider than a result can be.
    uint8_t GetOperandSize(uint32_t k) const;
    // count floats from the first of operand k on; they may run on into the
    // operands that follow. Null when they would pass the stack's storage.
    const float* GetOperandFloats(uint32_t k, uint32_t count) const;

    // For operations over two operands a and b where b is read as the n
    // floats that follow a, whatever b's own size (n is a's size): the 2n
    // floats. Null unless there are exactly two operands.
    const float* GetOperandPair(uint32_t& n) const;

    // For operations over the components of their one operand x: pushes
    // map(x[i]) for each. False unless there is exactly one operand.
    template <class Map> bool PushMapped(Map map);

    // The system's data member of that number; null when there is none.
    TParticleFunction* GetDataMember(int64_t number) const;

    IParticleSystem* system;
    TParticleState stack;
    // The first operand's slot; after a push, the slot after the result.
    uint8_t base = 0;
    // The slots on the stack.
    uint8_t depth = 0;
    uint8_t operandCount = 0;

private:
    float mStackData[kStackFloats] = {};
    uint8_t mStackSizes[kStackSlots] = {};
};

// The calls of every stream step, kept inline for the update's sake.
inline bool TParticleEvaluator::Step(TParticleFunction& operation, uint8_t operandCount, TParticleInstance& particle)
{
    SetFrame(operandCount);
    if (!operation.Evaluate(particle, *this))
        return false;
    depth = base;
    return true;
}

inline void TParticleEvaluator::SetFrame(uint8_t n)
{
    if (depth < n)
        return;
    base = depth - n;
    operandCount = n;
}

inline uint8_t TParticleEvaluator::GetOperandSize(uint32_t k) const
{
    uint64_t slot = uint64_t(base) + k;
    if (slot >= kStackSlots || stack.sizes[slot] > kMaxComponents)
        return 0;
    return stack.sizes[slot];
}

inline const float* TParticleEvaluator::GetOperandFloats(uint32_t k, uint32_t count) const
{
    uint64_t slot = uint64_t(base) + k;
    if (slot >= kStackSlots)
        return nullptr;
    uint32_t offset = stack.offsets[slot];
    if (offset > kStackFloats || count > kStackFloats - offset)
        return nullptr;
    return stack.data + offset;
}

inline bool TParticleEvaluator::PushResult(const float* values, uint32_t n)
{
    if (n < 1 || n > kMaxComponents || base >= kStackSlots)
        return false;
    uint32_t offset = stack.offsets[base];
    if (offset > kStackFloats - n)
        return false;
    stack.sizes[base] = uint8_t(n);
    stack.count = base + 1u;
    stack.offsets[base + 1] = offset + n;
    // A result may be one of the operands it replaces. Copied through a
    // local: a library call costs more than the four floats.
    float result[kMaxComponents];
    for (uint32_t i = 0; i < n; ++i)
        result[i] = values[i];
    for (uint32_t i = 0; i < n; ++i)
        stack.data[offset + i] = result[i];
    base = base + 1;
    depth = base;
    return true;
}

template <class Map> bool TParticleEvaluator::PushMapped(Map map)
{
    if (operandCount != 1)
        return false;
    uint32_t n = GetOperandSize(0);
    const float* x = GetOperandFloats(0, n);
    if (!x)
        return false;
    float result[kMaxComponents];
    for (uint32_t i = 0; i < n; ++i)
        result[i] = map(x[i]);
    return PushResult(result, n);
}
