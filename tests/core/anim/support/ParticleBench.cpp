/*
 * Runs single particle operations without a script or a full particle system. The bench lays out
 * one record, installs a seeded generator and a log folder for its lifetime, pushes operands and
 * steps the evaluator once; ExpectCases does this for a table of cases. A data member with a fixed
 * answer and a system that finds members by number serve operations that need them.
 */
#include "tests/core/anim/support/ParticleBench.h"

#include <gtest/gtest.h>

#include "core/anim/ParticleRandom.h"
#include "core/base/Log.h"
#include "tests/support/FileContents.h"

TTestDataMember::TTestDataMember(std::vector<float> value, uint8_t resultSize, bool succeeds)
    : mValue(std::move(value)), mResultSize(resultSize), mSucceeds(succeeds)
{}

bool TTestDataMember::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    // Counted before the failure check, so failed evaluations count as well.
    ++evaluations;
    if (!mSucceeds)
        return false;
    // An empty value succeeds without pushing anything.
    return mValue.empty() || evaluator.PushResult(mValue.data(), uint32_t(mValue.size()));
}

TParticleFunction* TTestParticleSystem::GetDataMember(int64_t number)
{
    if (number < 0 || number >= int64_t(mMembers.size()))
        return nullptr;
    return mMembers[size_t(number)].get();
}

void TTestParticleSystem::AddDataMember(const std::shared_ptr<TParticleFunction>& member, const char* name)
{
    member->SetName(name);
    mMembers.push_back(member);
}

TParticleBench::TParticleBench(std::vector<uint8_t> sizes) : memberSizes(std::move(sizes))
{
    particle.layout.sizes = memberSizes.data();
    particle.layout.AddSlots(0, memberSizes.data(), uint32_t(memberSizes.size()));
    uint32_t floats = particle.layout.GetFloatCount();
    // Each float holds its own index, so a test can tell from a value where it was read.
    for (uint32_t i = 0; i < floats; ++i)
        record.push_back(float(i));
    // The canaries lie right behind the record to show writes past its end. The data pointer is
    // set after this insertion, since growth can move the vector's storage.
    record.insert(record.end(), kCanaryCount, kCanary);
    particle.layout.data = record.data();
    random.Seed(1234);
    // Kept for the destructor, so benches can nest, as when ExpectCases runs inside a test that
    // has its own.
    mOuterRandom = GetParticleRandom();
    SetParticleRandom(&random);
    SetLogFolder(mLogFolder.Path().c_str());
}

TParticleBench::~TParticleBench()
{
    SetLogFolder(nullptr);
    SetParticleRandom(mOuterRandom);
}

void TParticleBench::Push(const std::vector<float>& value)
{
    // Starts the result above the values already there, so that pushed operands pile up.
    evaluator.base = evaluator.depth;
    evaluator.PushResult(value.data(), uint32_t(value.size()));
}

bool TParticleBench::Run(TParticleFunction& operation, const std::vector<std::vector<float>>& operands)
{
    for (const std::vector<float>& operand : operands)
        Push(operand);
    return evaluator.Step(operation, uint8_t(operands.size()), particle);
}

bool TParticleBench::Run(TParticleCreator create, const std::vector<std::vector<float>>& operands)
{
    return Run(*create(), operands);
}

std::vector<float> TParticleBench::Top() const
{
    // Without this check the slot below would wrap around from 0 - 1.
    if (evaluator.depth == 0)
        return {};
    uint32_t slot = evaluator.depth - 1u;
    const float* first = evaluator.stack.data + evaluator.stack.offsets[slot];
    return std::vector<float>(first, first + evaluator.stack.sizes[slot]);
}

std::vector<float> TParticleBench::Record() const
{
    return std::vector<float>(record.begin(), record.end() - kCanaryCount);
}

bool TParticleBench::CanariesIntact() const
{
    for (auto it = record.end() - kCanaryCount; it != record.end(); ++it) {
        if (*it != kCanary)
            return false;
    }
    return true;
}

std::string TParticleBench::Log() const { return FileContents(mLogFolder.Path() + "/logfile.txt"); }

void ExpectCases(const std::vector<TOperationCase>& cases, uint32_t elapsedMs)
{
    for (const TOperationCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        TParticleBench bench;
        bench.particle.elapsedMs = elapsedMs;
        bool accepted = bench.Run(entry.create, entry.operands);
        EXPECT_EQ(accepted, !entry.result.empty());
        if (!accepted) {
            // A refused operation must leave its operands on the stack.
            EXPECT_EQ(bench.evaluator.depth, entry.operands.size());
            continue;
        }
        EXPECT_EQ(bench.evaluator.depth, 1);
        std::vector<float> top = bench.Top();
        // A fatal failure here leaves the function, so the loop below cannot read past the shorter
        // vector; the remaining cases are then skipped.
        ASSERT_EQ(top.size(), entry.result.size());
        for (size_t i = 0; i < top.size(); ++i)
            EXPECT_FLOAT_EQ(top[i], entry.result[i]) << "component " << i;
    }
}
