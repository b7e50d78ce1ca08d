// Runs random particle streams (any operation with any operand count, any
// constants and member handles, and jumps of the stack's depth over stale
// slots) over a small particle record and a stack filled with random values.
// Nothing may be written outside the record, the stack's slots must stay
// well formed, and nothing may be read outside either (the sanitizers).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/anim/ArithmeticOperations.h"
#include "core/anim/DebugOperation.h"
#include "core/anim/FadeOperations.h"
#include "core/anim/MemberOperations.h"
#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleInstance.h"
#include "core/anim/ParticleRandom.h"
#include "core/anim/ParticleSystem.h"
#include "core/anim/PushOperation.h"
#include "core/anim/RandomOperations.h"
#include "core/anim/TimeOperations.h"
#include "core/anim/VectorOperations.h"
#include "core/base/Random.h"
#include "fuzz/input_reader_fuzz_support.h"

namespace {

constexpr float kCanary = -777.0f;
constexpr size_t kCanaryCount = 16;

const TParticleCreator kCreators[] = {
    FAdd::Create,       FSub::Create,         FMul::Create,       FDiv::Create,    FUnm::Create,
    FLt::Create,        FLe::Create,          FTimeScale::Create, FAge::Create,    FExpire::Create,
    FVec::Create,       FDistance::Create,    FRange::Create,     FPick::Create,   FFade::Create,
    FOpenCycle::Create, FClosedCycle::Create, FAlpha::Create,     FDebug::Create,  F2dRadius::Create,
    FIndex::Create,     FVIndex::Create,      FNewIndex::Create,  FAssign::Create, F2dRotation::Create,
};
constexpr uint32_t kCreatorCount = sizeof kCreators / sizeof kCreators[0];
// After the created operations: the four constants, a member handle, and a
// jump of the stack's depth.
constexpr uint32_t kKinds = kCreatorCount + 6;

// Data members of every sort: a value, one that pushes nothing, operations
// run on whatever frame they find.
class TFuzzSystem : public IParticleSystem {
public:
    TFuzzSystem()
    {
        mMembers.push_back(std::make_shared<FPush<TVec2>>(TVec2(400, 300)));
        mMembers.push_back(FDebug::Create());
        mMembers.push_back(FAge::Create());
        mMembers.push_back(FPick::Create());
        mMembers.push_back(std::make_shared<FPush<TVec4>>(TVec4(1, 2, 3, 4)));
        for (size_t i = 0; i < mMembers.size(); ++i)
            mMembers[i]->SetName("dMember");
    }
    TParticleFunction* GetDataMember(int64_t number) override
    {
        return number >= 0 && number < int64_t(mMembers.size()) ? mMembers[size_t(number)].get() : nullptr;
    }

private:
    std::vector<std::shared_ptr<TParticleFunction>> mMembers;
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every slot holds at most 4 floats and starts where the slots before it
// can end.
void CheckStack(const TParticleEvaluator& evaluator)
{
    const TParticleState& stack = evaluator.stack;
    for (uint32_t slot = 0; slot < TParticleEvaluator::kStackSlots; ++slot) {
        Check(stack.sizes[slot] <= TParticleEvaluator::kMaxComponents);
        Check(stack.offsets[slot + 1] <= (slot + 1) * TParticleEvaluator::kMaxComponents);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzReader in(data, size);
    TRandom random;
    SetParticleRandom(&random);

    // The particle: 1-8 members of 1-4 floats, between canaries.
    std::vector<uint8_t> memberSizes(1 + in.Byte() % 8);
    for (uint8_t& memberSize : memberSizes)
        memberSize = uint8_t(1 + in.Byte() % 4);
    TParticleInstance particle;
    particle.layout.sizes = memberSizes.data();
    particle.layout.AddSlots(0, memberSizes.data(), uint32_t(memberSizes.size()));
    uint32_t floats = particle.layout.GetFloatCount();
    std::vector<float> record(kCanaryCount, kCanary);
    for (uint32_t i = 0; i < floats; ++i)
        record.push_back(float(i));
    record.insert(record.end(), kCanaryCount, kCanary);
    particle.layout.data = record.data() + kCanaryCount;
    particle.elapsedMs = in.Word();

    TFuzzSystem system;
    TParticleEvaluator evaluator(&system);
    for (uint32_t pushes = in.Byte(); pushes > 0; --pushes) {
        float value[4] = {in.Float(), in.Float(), in.Float(), in.Float()};
        evaluator.PushResult(value, 1 + in.Byte() % 4);
    }

    std::shared_ptr<TParticleFunction> operations[kCreatorCount];
    for (uint32_t i = 0; i < kCreatorCount; ++i)
        operations[i] = kCreators[i]();
    while (!in.AtEnd()) {
        uint32_t kind = in.Byte() % kKinds;
        uint8_t operandCount = in.Byte();
        std::shared_ptr<TParticleFunction> made;
        TParticleFunction* operation = kind < kCreatorCount ? operations[kind].get() : nullptr;
        switch (kind - kCreatorCount) {
        case 0:
            made = std::make_shared<FPush<float>>(in.Float());
            break;
        case 1:
            made = std::make_shared<FPush<TVec2>>(TVec2(in.Float(), in.Float()));
            break;
        case 2:
            made = std::make_shared<FPush<TVec3>>(TVec3(in.Float(), in.Float(), in.Float()));
            break;
        case 3:
            made = std::make_shared<FPush<TVec4>>(TVec4(in.Float(), in.Float(), in.Float(), in.Float()));
            break;
        case 4:
            made = std::make_shared<FGetParticleParam>(in.Word());
            break;
        case 5:
            evaluator.depth = evaluator.base = operandCount;
            break;
        default:
            break;
        }
        if (made)
            operation = made.get();
        // A rejected operation ends the stream for this particle; the next
        // particle starts on the same stack.
        if (operation && !evaluator.Step(*operation, operandCount, particle)) {
            evaluator.base = evaluator.depth = 0;
            particle.alive = 1;
        }
        CheckStack(evaluator);
        for (size_t i = 0; i < kCanaryCount; ++i)
            Check(record[i] == kCanary && record[record.size() - 1 - i] == kCanary);
        for (uint32_t i = 0; i < floats; ++i)
            Check(!std::isnan(particle.layout.data[i]));
    }
    SetParticleRandom(nullptr);
    return 0;
}
