#pragma once
// A particle with a record of members, an evaluation stack and a system with
// data members, for running particle operations one at a time.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleFunction.h"
#include "core/anim/ParticleInstance.h"
#include "core/anim/ParticleSystem.h"
#include "core/base/Random.h"
#include "host/system/TempFolder.h"

// Not a number, an operand the operations are tried with.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A data member that pushes a fixed value (or nothing) and answers a chosen
// result size.
class TTestDataMember : public TParticleFunction {
public:
    TTestDataMember(std::vector<float> value, uint8_t resultSize, bool succeeds = true);
    uint8_t GetResultSize(uint8_t, const uint8_t*) override { return mResultSize; }
    bool Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator) override;

    int evaluations = 0;

private:
    std::vector<float> mValue;
    uint8_t mResultSize;
    bool mSucceeds;
};

class TTestParticleSystem : public IParticleSystem {
public:
    TParticleFunction* GetDataMember(int64_t number) override;
    // Registers a data member under a name; its number is the count before.
    void AddDataMember(const std::shared_ptr<TParticleFunction>& member, const char* name);

private:
    std::vector<std::shared_ptr<TParticleFunction>> mMembers;
};

// Floats past the record's end, which no operation may change.
constexpr float kCanary = -777.0f;
constexpr int kCanaryCount = 8;

// One operation over its operands, and what it should push; no result means
// that it rejects the operands.
struct TOperationCase {
    const char* label;
    TParticleCreator create;
    std::vector<std::vector<float>> operands;
    std::vector<float> result;
};

// Runs each case on a fresh bench: an accepted case leaves its result alone
// on the stack (compared to 4 units in the last place), a rejected one pushes
// nothing.
void ExpectCases(const std::vector<TOperationCase>& cases, uint32_t elapsedMs = 0);

class TParticleBench {
public:
    // A record laid out as members of those sizes, filled with 0, 1, 2, ...;
    // while the bench lives the shared random generator is its own, seeded
    // with 1234, and the log is written in a folder of its own.
    explicit TParticleBench(std::vector<uint8_t> memberSizes = {2, 2, 1, 4, 1});
    ~TParticleBench();

    // Pushes a value of 1-4 floats.
    void Push(const std::vector<float>& value);
    void Pop()
    {
        --evaluator.depth;
        evaluator.base = evaluator.depth;
    }
    // Pushes the operands and runs the operation over them as a stream step.
    bool Run(TParticleFunction& operation, const std::vector<std::vector<float>>& operands);
    bool Run(TParticleCreator create, const std::vector<std::vector<float>>& operands);
    // The top slot's floats; empty when the stack is empty.
    std::vector<float> Top() const;
    // The record, without the canaries behind it.
    std::vector<float> Record() const;
    bool CanariesIntact() const;
    // What the log holds.
    std::string Log() const;

    TTestParticleSystem system;
    std::vector<uint8_t> memberSizes;
    std::vector<float> record;
    TParticleInstance particle;
    TParticleEvaluator evaluator{&system};
    TRandom random;

private:
    TTempFolder mLogFolder;
    TRandom* mOuterRandom;
};
