/*
 * Tests the stack on which particle scripts are evaluated, from its slot bookkeeping up to whole
 * streams of operations. TParticleState keeps a size and a running float offset for each slot; the
 * evaluator marks the topmost slots as operands with SetFrame, and PushResult puts a result where
 * they began. Step joins the two for one operation and reports a refusal as false. The last tests
 * ask the operations themselves for their class and for the size of their result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/anim/ArithmeticOperations.h"
#include "core/anim/DebugOperation.h"
#include "core/anim/FadeOperations.h"
#include "core/anim/MemberOperations.h"
#include "core/anim/PushOperation.h"
#include "core/anim/RandomOperations.h"
#include "core/anim/TimeOperations.h"
#include "core/anim/VectorOperations.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

TEST(ParticleState, AddSlotsPlacesEachSlotAfterTheOneBefore)
{
    // The state only points at this array, so the test can change a size behind its back, as it
    // does below with sizes[3].
    uint8_t sizes[TParticleState::kMaxSlots] = {};
    TParticleState state;
    state.sizes = sizes;
    const uint8_t members[] = {2, 2, 1, 4, 1};
    ASSERT_TRUE(state.AddSlots(0, members, 5));
    EXPECT_EQ(state.count, 5u);
    // Each offset is the sum of the sizes before it, and one more entry marks the end: 2, 2, 1, 4,
    // 1 give 0, 2, 4, 5, 9, 10.
    EXPECT_EQ(std::vector<uint32_t>(state.offsets, state.offsets + 6), (std::vector<uint32_t>{0, 2, 4, 5, 9, 10}));
    EXPECT_EQ(state.GetFloatCount(), 10u);

    // More slots after the first two; the state's own counts are not copied.
    const uint8_t more[] = {3, 3};
    // The first argument is the slot to start from. Slots 0 and 1 stay, the old ones from 2 on are
    // dropped, and the count becomes 2 + 2.
    ASSERT_TRUE(state.AddSlots(2, more, 2));
    EXPECT_EQ(state.count, 4u);
    EXPECT_EQ(std::vector<uint32_t>(state.offsets, state.offsets + 5), (std::vector<uint32_t>{0, 2, 4, 7, 10}));
    sizes[3] = 1;
    // The state's own array is passed in, now 2, 2, 3, 1, which adds up to 8 floats.
    ASSERT_TRUE(state.AddSlots(0, sizes, 4));
    EXPECT_EQ(state.GetFloatCount(), 8u);

    // Past the slots a state can index nothing changes.
    const uint8_t many[TParticleState::kMaxSlots + 1] = {};
    EXPECT_FALSE(state.AddSlots(0, many, TParticleState::kMaxSlots + 1));
    // 200 + 56 is 256, one slot too many, while 200 + 55 just fits. The start may lie beyond the
    // current count of 4.
    EXPECT_FALSE(state.AddSlots(200, many, 56));
    EXPECT_EQ(state.count, 4u);
    EXPECT_TRUE(state.AddSlots(200, many, 55));
}

TEST(ParticleEvaluator, FramesOperandsAndPushesWhereTheyBegan)
{
    TParticleBench bench;
    TParticleEvaluator& evaluator = bench.evaluator;
    EXPECT_EQ(evaluator.stack.count, TParticleEvaluator::kStackSlots);
    bench.Push({1, 2});
    bench.Push({3});
    bench.Push({4, 5, 6});
    EXPECT_EQ(evaluator.depth, 3);
    EXPECT_EQ(evaluator.stack.offsets[3], 6u);

    // Depth 3 less 2 operands puts the base at slot 1. Operand numbers count from there, so
    // operand 1 is slot 2, the value 4, 5, 6.
    evaluator.SetFrame(2);
    EXPECT_EQ(evaluator.base, 1);
    EXPECT_EQ(evaluator.operandCount, 2);
    EXPECT_EQ(evaluator.GetOperandSize(1), 3);
    EXPECT_EQ(evaluator.GetOperandFloats(1, 3)[2], 6);
    // Too few slots for the frame: it stays as it was.
    evaluator.SetFrame(4);
    EXPECT_EQ(evaluator.base, 1);
    EXPECT_EQ(evaluator.operandCount, 2);

    const float result[] = {7, 8, 9, 10};
    // The result overwrites the operands: it goes to slot 1, whose floats start at 2, and its four
    // floats end at 6. The value 1, 2 below the base is untouched, and the base moves up with the
    // depth.
    ASSERT_TRUE(evaluator.PushResult(result, 4));
    EXPECT_EQ(evaluator.base, 2);
    EXPECT_EQ(evaluator.depth, 2);
    EXPECT_EQ(evaluator.stack.count, 2u);
    EXPECT_EQ(evaluator.stack.offsets[2], 6u);
    EXPECT_EQ(bench.Top(), (std::vector<float>{7, 8, 9, 10}));

    // Results are 1-4 floats.
    EXPECT_FALSE(evaluator.PushResult(result, 0));
    EXPECT_FALSE(evaluator.PushResult(result, 5));
    EXPECT_EQ(evaluator.depth, 2);
}

TEST(ParticleEvaluator, StepLeavesTheResultOrConsumesTheOperands)
{
    TParticleBench bench;
    EXPECT_TRUE(bench.Run(FAdd::Create, {{1, 2}, {10, 20}}));
    EXPECT_EQ(bench.evaluator.depth, 1);
    EXPECT_EQ(bench.Top(), (std::vector<float>{11, 22}));

    // FDebug pushes nothing: its operands are gone.
    EXPECT_TRUE(bench.Run(FDebug::Create, {{5}, {6}}));
    EXPECT_EQ(bench.evaluator.depth, 1);

    // A rejected operation leaves the stack as it was framed.
    EXPECT_FALSE(bench.Run(FMul::Create, {{1}, {2, 3}}));
    EXPECT_EQ(bench.evaluator.depth, 3);
    EXPECT_EQ(bench.evaluator.base, 1);
}

TEST(ParticleEvaluator, AStreamMovesAParticle)
{
    // position = position + velocity scaled by the step, as compiled from a
    // script: position at 0 (2 floats), velocity at 2.
    TParticleBench bench;
    struct TEntry {
        std::shared_ptr<TParticleFunction> operation;
        uint8_t operandCount;
    };
    // The depth goes 1, 2, 2, 1, 2, 3, 0. The high half of a parameter reference is its size and
    // the low half its offset, so 0x20002 means two floats from offset 2. The pushed 0 and 2 tell
    // FAssign where the sum goes and how many floats it has.
    const TEntry stream[] = {
        {std::make_shared<FGetParticleParam>(0x20000), 0},
        {std::make_shared<FGetParticleParam>(0x20002), 0},
        {FTimeScale::Create(), 1},
        {FAdd::Create(), 2},
        {std::make_shared<FPush<float>>(0.0f), 0},
        {std::make_shared<FPush<float>>(2.0f), 0},
        {FAssign::Create(), 3},
    };
    bench.particle.elapsedMs = 500;
    for (int update = 0; update < 2; ++update) {
        bench.evaluator.base = bench.evaluator.depth = 0;
        for (const TEntry& entry : stream)
            ASSERT_TRUE(bench.evaluator.Step(*entry.operation, entry.operandCount, bench.particle));
        EXPECT_EQ(bench.evaluator.depth, 0);
    }
    // Half a second of the velocity 2, 3 is 1, 1.5 for each update. The position thus goes from 0,
    // 1 over 1, 2.5 to 2, 4, and the other floats keep their values.
    EXPECT_EQ(bench.Record(), (std::vector<float>{2, 4, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ParticleEvaluator, AFullStackRefusesTheNextValue)
{
    TParticleBench bench;
    FPush<TVec4> push(TVec4(1, 2, 3, 4));
    for (uint32_t i = 0; i < TParticleEvaluator::kStackSlots; ++i)
        ASSERT_TRUE(bench.evaluator.Step(push, 0, bench.particle)) << i;
    EXPECT_EQ(bench.evaluator.depth, 255);
    // Slots and floats run out together, as 255 slots of four floats are 1020.
    EXPECT_EQ(bench.evaluator.stack.offsets[255], TParticleEvaluator::kStackFloats);

    EXPECT_FALSE(bench.evaluator.Step(push, 0, bench.particle));
    EXPECT_EQ(bench.evaluator.depth, 255);
    // Operations that read past the top or the storage see nothing there.
    EXPECT_FALSE(bench.evaluator.Step(*FAlpha::Create(), 1, bench.particle));
    EXPECT_FALSE(bench.evaluator.Step(*FAge::Create(), 0, bench.particle));
    // An empty frame on a full stack has its base at slot 255, past the last value, so there is
    // neither a size nor a pointer to give.
    bench.evaluator.SetFrame(0);
    EXPECT_EQ(bench.evaluator.GetOperandSize(0), 0);
    EXPECT_EQ(bench.evaluator.GetOperandFloats(0, 1), nullptr);
    bench.evaluator.SetFrame(1);
    // The last slot holds the final four floats of the storage; a fifth would lie beyond its end.
    EXPECT_NE(bench.evaluator.GetOperandFloats(0, 4), nullptr);
    EXPECT_EQ(bench.evaluator.GetOperandFloats(0, 5), nullptr);
    EXPECT_TRUE(bench.CanariesIntact());
}

TEST(ParticleFunction, ClassNamesAndKinds)
{
    const struct {
        TParticleCreator create;
        const char* name;
    } classes[] = {
        {FAdd::Create, "FAdd"},
        {FSub::Create, "FSub"},
        {FMul::Create, "FMul"},
        {FDiv::Create, "FDiv"},
        {FUnm::Create, "FUnm"},
        {FLt::Create, "FLt"},
        {FLe::Create, "FLe"},
        {FTimeScale::Create, "FTimeScale"},
        {FAge::Create, "FAge"},
        {FExpire::Create, "FExpire"},
        {FVec::Create, "FVec"},
        {FDistance::Create, "FDistance"},
        {FRange::Create, "FRange"},
        {FPick::Create, "FPick"},
        {FFade::Create, "FFade"},
        {FOpenCycle::Create, "FOpenCycle"},
        {FClosedCycle::Create, "FClosedCycle"},
        {FAlpha::Create, "FAlpha"},
        {FDebug::Create, "FDebug"},
        {F2dRadius::Create, "F2dRadius"},
        {F2dRotation::Create, "F2dRotation"},
        {FIndex::Create, "FIndex"},
        {FVIndex::Create, "FVIndex"},
        {FNewIndex::Create, "FNewIndex"},
        {FAssign::Create, "FAssign"},
    };
    for (const auto& entry : classes) {
        std::shared_ptr<TParticleFunction> operation = entry.create();
        EXPECT_STREQ(operation->GetClassName(), entry.name);
        // The address of a class's Create function serves as its class id, so two classes sharing
        // that address could not be told apart.
        EXPECT_TRUE(operation->IsKindOf(reinterpret_cast<TParticleClassId>(entry.create))) << entry.name;
        EXPECT_TRUE(operation->IsKindOf(TParticleFunction::ClassId())) << entry.name;
        // FAdd cannot be its own counterexample, so it is tested against FSub.
        EXPECT_FALSE(operation->IsKindOf(entry.create == FAdd::Create ? FSub::ClassId() : FAdd::ClassId()))
            << entry.name;
        EXPECT_EQ(operation->GetName().Length(), 0) << entry.name;
    }

    // The member reference and the constants keep the base's answers.
    FGetParticleParam param(0x20000);
    FPush<float> push(1.0f);
    // The casts give both entries one pointer type, without which the list could not be deduced.
    for (TParticleFunction* operation :
         {static_cast<TParticleFunction*>(&param), static_cast<TParticleFunction*>(&push)}) {
        EXPECT_STREQ(operation->GetClassName(), "TParticleFunction");
        EXPECT_TRUE(operation->IsKindOf(TParticleFunction::ClassId()));
        EXPECT_FALSE(operation->IsKindOf(FAdd::ClassId()));
    }
}

TEST(ParticleFunction, ResultSizes)
{
    // The four sizes differ, so a result shows which operand it was taken from: FAdd gives the
    // first operand's 3, FFade the second's 2. Others ignore the sizes, such as FLt with 1 or
    // FDebug, which leaves nothing, with 0.
    const uint8_t sizes[] = {3, 2, 1, 4};
    const struct {
        std::shared_ptr<TParticleFunction> operation;
        uint8_t count;
        uint8_t expected;
    } cases[] = {
        {FAdd::Create(), 2, 3},
        {FUnm::Create(), 1, 3},
        {FTimeScale::Create(), 1, 3},
        {FRange::Create(), 2, 3},
        {FPick::Create(), 4, 3},
        {FFade::Create(), 4, 2},
        {FVec::Create(), 3, 3},
        {FLt::Create(), 2, 1},
        {FAge::Create(), 0, 1},
        {FDistance::Create(), 2, 1},
        {FOpenCycle::Create(), 3, 1},
        {FIndex::Create(), 2, 1},
        {FAlpha::Create(), 2, 4},
        {F2dRadius::Create(), 1, 2},
        {F2dRotation::Create(), 1, 2},
        {FDebug::Create(), 4, 0},
        {FAssign::Create(), 3, 0},
        {std::make_shared<FGetParticleParam>(0x30005), 0, 3},
        {std::make_shared<FPush<float>>(1.0f), 0, 1},
        {std::make_shared<FPush<TVec2>>(TVec2()), 0, 2},
        {std::make_shared<FPush<TVec3>>(TVec3()), 0, 3},
        {std::make_shared<FPush<TVec4>>(TVec4()), 0, 4},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.operation->GetResultSize(entry.count, sizes), entry.expected)
            << entry.operation->GetClassName();

    // Data members are asked without operands: a size taken from an operand is 0.
    EXPECT_EQ(FAdd::Create()->GetResultSize(0, nullptr), 0);
    EXPECT_EQ(FFade::Create()->GetResultSize(1, sizes), 0);
}

}  // namespace
