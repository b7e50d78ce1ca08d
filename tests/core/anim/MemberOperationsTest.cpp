/*
 * Checks the operations that read and write particle records through numeric references, and the
 * data members reached by negative references. Reads are judged by the value pushed, writes by the
 * whole record afterwards, and both by the depth left on the evaluator's stack. Offsets count from
 * 0 and component numbers from 1. The limit for a record access is the end of the record, not the
 * end of the member named, while a data member is limited by its own size.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/anim/MemberOperations.h"
#include "tests/core/anim/support/ParticleBench.h"

namespace {

// The bench's record: members of 2, 2, 1, 4 and 1 floats at 0, 2, 4, 5 and
// 9, holding 0, 1, 2, ... 9.
TEST(MemberOperations, IndexReadsAComponentInsideTheRecord)
{
    // FIndex reads float offset + number - 1, so offset 2 with number 3 reads float 4, which
    // belongs to the next member. Only the low byte of a record offset counts: 258 is 256 + 2, and
    // number 2 then reads float 3. FVIndex picks from the vector operand itself and never looks at
    // the record.
    ExpectCases({
        {"first component", FIndex::Create, {{2}, {1}}, {2}},
        {"past the member, inside the record", FIndex::Create, {{2}, {3}}, {4}},
        {"last float", FIndex::Create, {{9}, {1}}, {9}},
        {"low byte of the reference", FIndex::Create, {{258}, {2}}, {3}},
        {"index truncated", FIndex::Create, {{5}, {2.9f}}, {6}},
        {"index 0", FIndex::Create, {{2}, {0}}, {}},
        {"vector index", FIndex::Create, {{2}, {1, 1}}, {}},
        {"three operands", FIndex::Create, {{2}, {1}, {1}}, {}},
        {"unknown data member", FIndex::Create, {{-1}, {1}}, {}},
        {"vindex", FVIndex::Create, {{5, 6}, {2}}, {6}},
        {"vindex truncated", FVIndex::Create, {{5, 6}, {1.9f}}, {5}},
        {"vindex 0", FVIndex::Create, {{5, 6}}, {}},
        {"vindex past the vector", FVIndex::Create, {{5, 6}, {3}}, {}},
        {"vindex of NaN", FVIndex::Create, {{5, 6}, {kNaN}}, {}},
    });

    // This record has only four floats, so number 2 from offset 2 reads the last one, float 3.
    // Number 3 would read float 4, one past the end, and is refused with a log line.
    TParticleBench bench({2, 2});
    EXPECT_TRUE(bench.Run(FIndex::Create, {{2}, {2}}));
    EXPECT_FALSE(bench.Run(FIndex::Create, {{2}, {3}}));
    EXPECT_NE(bench.Log().find("): Out of range parameter index [3]\n"), std::string::npos) << bench.Log();
}

TEST(MemberOperations, IndexRunsADataMemberInPlace)
{
    TParticleBench bench;
    // The four stubs share a declared size of 2 but differ in what they push and whether they
    // succeed. The declared size is what a component number is checked against, even where fewer
    // values arrive.
    auto locus = std::make_shared<TTestDataMember>(std::vector<float>{400, 300}, 2);
    auto silent = std::make_shared<TTestDataMember>(std::vector<float>{}, 2);
    auto failing = std::make_shared<TTestDataMember>(std::vector<float>{1, 2}, 2, false);
    auto brief = std::make_shared<TTestDataMember>(std::vector<float>{7}, 2);
    // The order of registration fixes the references: dLocus is -1, dSilent -2, dFailing -3 and
    // dShort -4. Inserting another member among them would shift the references in the table
    // below.
    bench.system.AddDataMember(locus, "dLocus");
    bench.system.AddDataMember(silent, "dSilent");
    bench.system.AddDataMember(failing, "dFailing");
    bench.system.AddDataMember(brief, "dShort");

    // Components that a member does not deliver read as 0, and a member that fails still lets the
    // index succeed with 0. Rounding -1.5 down instead of toward zero would select dSilent and
    // read 0 rather than 400.
    const struct {
        float reference;
        float number;
        float value;
    } reads[] = {
        {-1, 2, 300}, {-1, 1, 400}, {-1.5f, 1, 400},  // truncated toward zero
        {-2, 2, 0},                                   // pushes nothing
        {-3, 1, 0},                                   // fails
        {-4, 2, 0},                                   // pushes less than its size
        {-4, 1, 7},
    };
    for (const auto& entry : reads) {
        // The data member runs on the same stack as the index. A depth of 2 afterwards means that
        // the operands and any surplus components are gone, leaving one result above this marker.
        bench.Push({123});  // below the operands, untouched
        ASSERT_TRUE(bench.Run(FIndex::Create, {{entry.reference}, {entry.number}})) << entry.reference;
        EXPECT_EQ(bench.evaluator.depth, 2);
        EXPECT_EQ(bench.Top(), (std::vector<float>{entry.value})) << entry.reference << " " << entry.number;
        bench.Pop();
        EXPECT_EQ(bench.Top(), (std::vector<float>{123}));
        bench.Pop();
    }

    // Past the member's size: reported with its name, and it does not run.
    int evaluations = locus->evaluations;
    // Number 3 exceeds the declared size of 2. The unchanged evaluation count shows that this is
    // decided before the member is run.
    EXPECT_FALSE(bench.Run(FIndex::Create, {{-1}, {3}}));
    EXPECT_EQ(locus->evaluations, evaluations);
    EXPECT_NE(bench.Log().find("): Out of range parameter index [3] when indexing dLocus\n"), std::string::npos)
        << bench.Log();
    // Four data members are registered, so -5 names none.
    EXPECT_FALSE(bench.Run(FIndex::Create, {{-5}, {1}}));
}

TEST(MemberOperations, WritesStayInsideTheRecord)
{
    // FNewIndex takes offset, number and value; FAssign takes values, offset and size. An
    // assignment writes no more floats than its size or the room left in the record: two values at
    // offset 9 store only the first. Offsets are truncated, so 6.9 starts at float 6. A NaN
    // component is accepted but leaves the float it would have replaced, so {NaN, 8} at offset 0
    // changes float 1 alone.
    const struct {
        const char* label;
        TParticleCreator create;
        std::vector<std::vector<float>> operands;
        bool accepted;
        std::vector<float> record;  // empty: as it was
    } cases[] = {
        {"newindex", FNewIndex::Create, {{2}, {2}, {42}}, true, {0, 1, 2, 42, 4, 5, 6, 7, 8, 9}},
        {"newindex past the member", FNewIndex::Create, {{0}, {10}, {42}}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 42}},
        {"newindex past the end", FNewIndex::Create, {{9}, {2}, {42}}, false, {}},
        {"newindex far past the end", FNewIndex::Create, {{255}, {255}, {42}}, false, {}},
        {"newindex at 0", FNewIndex::Create, {{2}, {0}, {42}}, false, {}},
        {"newindex of a data member", FNewIndex::Create, {{-1}, {1}, {42}}, false, {}},
        {"newindex of a vector", FNewIndex::Create, {{2}, {1}, {42, 43}}, false, {}},
        {"newindex of NaN", FNewIndex::Create, {{2}, {1}, {kNaN}}, true, {}},
        {"assign", FAssign::Create, {{7, 8, 9, 10}, {5}, {4}}, true, {0, 1, 2, 3, 4, 7, 8, 9, 10, 9}},
        {"assign to the end", FAssign::Create, {{7, 8, 9, 10}, {6.9f}, {4}}, true, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}},
        {"assign longer than the member", FAssign::Create, {{7, 8, 9}, {4}, {1}}, true, {0, 1, 2, 3, 7, 5, 6, 7, 8, 9}},
        {"assign longer than the last member", FAssign::Create, {{7, 8, 9}, {9}, {1}}, true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 7}},
        {"assign shorter than the member", FAssign::Create, {{7, 8}, {5}, {4}}, true, {0, 1, 2, 3, 4, 7, 8, 7, 8, 9}},
        {"assign past the end", FAssign::Create, {{7, 8}, {9}, {2}}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 7}},
        {"assign at the end", FAssign::Create, {{7}, {10}, {1}}, false, {}},
        {"assign below 0", FAssign::Create, {{7}, {-1}, {1}}, false, {}},
        {"assign at a NaN offset", FAssign::Create, {{7}, {kNaN}, {1}}, false, {}},
        {"assign of two", FAssign::Create, {{7}, {1}}, false, {}},
        {"assign of NaN", FAssign::Create, {{kNaN, 8}, {0}, {2}}, true, {0, 8, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // Stands in for each empty record in the table, which covers refused writes as well as an
    // accepted NaN that changes nothing.
    const std::vector<float> untouched = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        TParticleBench bench;
        EXPECT_EQ(bench.Run(entry.create, entry.operands), entry.accepted);
        std::vector<float> record = bench.Record();
        EXPECT_EQ(record, entry.record.empty() ? untouched : entry.record);
        // Comparing the record cannot reveal a write just outside it, so the guards around it are
        // checked separately.
        EXPECT_TRUE(bench.CanariesIntact());
        // A new index pushes what the component holds; an assignment pushes nothing.
        if (entry.accepted && entry.create == FNewIndex::Create) {
            // Offset 2 and number 2 give float 3. Reading the expectation from the record makes
            // the NaN case expect the old value 2, not NaN. Only accepted cases may compute this
            // index, because the refused ones include negative offsets and targets beyond the
            // record.
            uint32_t target = uint32_t(entry.operands[0][0]) + uint32_t(entry.operands[1][0]) - 1;
            EXPECT_EQ(bench.Top(), (std::vector<float>{record[target]}));
        }
        if (entry.accepted && entry.create == FAssign::Create) {
            EXPECT_EQ(bench.evaluator.depth, 0);
        }
    }
}

TEST(MemberOperations, MemberReferencesPushTheMembersValue)
{
    TParticleBench bench;
    bench.system.AddDataMember(std::make_shared<TTestDataMember>(std::vector<float>{400, 300}, 2), "dLocus");
    // The high 16 bits of a handle are the member's size and the low 16 bits a signed reference.
    // 0x40005 is 4 floats from offset 5; 0x2FFFF is size 2 with reference -1, the first data
    // member. 0x20009 would need floats 9 and 10 of a ten-float record. Sizes 0 and 5 are refused,
    // the largest value having 4 components.
    const struct {
        uint32_t handle;
        std::vector<float> pushed;  // empty: rejected
    } cases[] = {
        {0x20002, {2, 3}},     {0x40005, {5, 6, 7, 8}}, {0x10104, {4}},  // the low byte of the reference
        {0x2FFFF, {400, 300}},                                           // data member 0
        {0x2FFFE, {}},                                                   // no data member 1
        {0x20009, {}},                                                   // past the record
        {0x50000, {}},                                                   // wider than a value
        {0x00000, {}},
    };
    for (const auto& entry : cases) {
        FGetParticleParam param(entry.handle);
        bool accepted = bench.evaluator.Step(param, 0, bench.particle);
        EXPECT_EQ(accepted, !entry.pushed.empty()) << std::hex << entry.handle;
        if (accepted) {
            EXPECT_EQ(bench.Top(), entry.pushed) << std::hex << entry.handle;
            bench.Pop();
        }
        // One bench serves all the handles, so a rejected one must leave nothing behind for the
        // next.
        EXPECT_EQ(bench.evaluator.depth, 0);
    }
}

}  // namespace
