/*
 * Runs script expressions and statements through a particle system and compares the postfix
 * streams they compile to, in the text form Describe gives. There a constant shows its value, a
 * member read shows "member", and an operation shows its name with its operand count. An
 * expression first lands in the pending stream; Init and Anim statements move it on to the stream
 * of that name. The tables of expressions and statements use a new system per case, so no entry or
 * stack count carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/anim/LuaParticleSystem.h"
#include "core/anim/VectorOperations.h"
#include "tests/core/anim/support/ParticleScriptFixture.h"

namespace {

using ParticleScriptCompile = ParticleScriptFixture;

struct TCompileCase {
    const char* expression;
    // What CompileParam answers; NaN for nothing.
    double size;
    const char* stream;
};

// Operands come before their operation: "pPosition + pUp * 2" puts both members and the 2 on the
// stack, FMul takes the upper two and FAdd joins its result with pPosition. fGreater(a, b)
// compiles as b < a, which is why its operands appear swapped.
TEST_F(ParticleScriptCompile, ExpressionsCompileInPostfixOrder)
{
    const TCompileCase cases[] = {
        {"{1, 2}", 2, "(1,2)"},
        {"Color(1, 0.5, 0, 1)", 4, "(1,0.5,0,1)"},
        {"3", 1, "3"},
        {"{1}", NAN, ""},
        {"{1, 2, 3, 4, 5}", NAN, ""},
        {"{}", NAN, ""},
        {"'text'", NAN, ""},
        {"pScale", 1, "member"},
        {"{pScale, 2}", 2, "member 2 FVec/2"},
        {"pPosition + pUp * 2", 2, "member member 2 FMul/2 FAdd/2"},
        {"-pUp", 2, "member FUnm/1"},
        {"pUp[2]", 1, "2 2 FIndex/2"},
        {"(pUp + pPosition)[1]", 1, "member member FAdd/2 1 FVIndex/2"},
        // A component the constant holds is read by the language itself.
        {"Vec2(3, 4)[2]", 1, "4"},
        {"fGreater(pScale, 3)", 1, "3 member FLt/2"},
        {"fGreaterEqual(pScale, 3)", 1, "3 member FLe/2"},
        {"fTimeScale(Vec2(0, 10))", 2, "(0,10) FTimeScale/1"},
        {"fRange(Color(0, 0, 0, 0), Color(1, 1, 1, 1))", 4, "(0,0,0,0) (1,1,1,1) FRange/2"},
        // A table that holds itself ends in a script error, not a crash.
        {"(function() local t = {} t[1] = t return t end)()", NAN, ""},
        // The operands of an unknown command go with it.
        {"pScale + CreateValue('fNoSuchThing', {pScale, 2})", 1, "member FAdd/2"},
        // The one-number table "Value" makes is no vector; the log says so.
        {"Value(3)", NAN, ""},
    };
    for (const TCompileCase& c : cases) {
        TLuaParticleSystem system;
        double size = Evaluate(system, std::string("CompileParam(") + c.expression + ")");
        // NaN is unequal even to itself, so EXPECT_EQ could not match the refused cases.
        if (std::isnan(c.size))
            EXPECT_TRUE(std::isnan(size)) << c.expression << " gave " << size;
        else
            EXPECT_EQ(size, c.size) << c.expression;
        // Checked for refused expressions too: they may leave nothing pending.
        EXPECT_EQ(Describe(system.GetPendingStream()), c.stream) << c.expression;
    }
    EXPECT_NE(Log().find("Type not found: fNoSuchThing"), std::string::npos) << Log();
    EXPECT_NE(Log().find("a table of 1 numbers is no vector"), std::string::npos) << Log();
}

// An assignment ends with the member's first float and its size: pVelocity follows the ten
// built-in floats, so it is written through "10 2 FAssign/3", and pPosition through "0 2
// FAssign/3".
TEST_F(ParticleScriptCompile, MemberStatementsGoToTheirStreams)
{
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("RequireVelocity()\n"
                                  "pVelocity:Init(Vec2(1, 2))\n"
                                  "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                                  "Anim(fExpire(fGreater(fAge(), 2)))\n"));
    EXPECT_EQ(Describe(system.GetInitStream()), "(1,2) 10 2 FAssign/3");
    EXPECT_EQ(Describe(system.GetAnimStream()),
              "member member FTimeScale/1 FAdd/2 0 2 FAssign/3 2 FAge FLt/2 FExpire/1");
    EXPECT_EQ(Describe(system.GetPendingStream()), "");
}

// The built-in members fill floats 0 to 9, so the first Allocate gets reference 10.
TEST_F(ParticleScriptCompile, MembersAreAllocatedAfterTheRenderersOwn)
{
    TLuaParticleSystem system;
    EXPECT_EQ(system.GetRecordLength(), 10);
    const std::pair<const char*, double> references[] = {
        {"pPosition", 0}, {"pUp", 2}, {"pScale", 4}, {"pColor", 5}, {"pFrame", 9}};
    for (const auto& [member, reference] : references) {
        EXPECT_EQ(Evaluate(system, std::string("GetParticleMemberParts(") + member + ")"), reference) << member;
    }
    EXPECT_EQ(Evaluate(system, "GetParticleMemberParts(Allocate(3))"), 10);
    EXPECT_EQ(Evaluate(system, "({GetParticleMemberParts(pColor)})[2]"), 4);
    EXPECT_EQ(system.GetRecordLength(), 13);

    // Sizes outside 1-4, and a record past 255 floats, are refused.
    for (const char* size : {"0", "5", "-1", "1e12", "'x'"}) {
        // A refusal is no script error: the run succeeds and the variable is left nil, which the
        // next expression turns into NaN.
        EXPECT_TRUE(system.RunScript((std::string("gRefused = Allocate(") + size + ")").c_str()));
        EXPECT_TRUE(std::isnan(Evaluate(system, "gRefused == nil and 0/0 or 1"))) << size;
    }
    // From 13 floats, 60 members of four reach 253; the 61st would need 257, so it and the later
    // ones are refused.
    EXPECT_TRUE(system.RunScript("for i = 1, 100 do gLast = Allocate(4) end"));
    EXPECT_EQ(system.GetRecordLength(), 253);
    EXPECT_EQ(Evaluate(system, "GetParticleMemberParts(Allocate(2))"), 253);
    EXPECT_EQ(system.GetRecordLength(), 255);
    EXPECT_NE(Log().find("Allocate: a member of 4 floats refused"), std::string::npos);
}

// Data members get negative references counting down from -1, while GetDataMember counts from
// zero: reference -2 is number 1. A refused name gives 0.
TEST_F(ParticleScriptCompile, DataMembersReadLikeMembers)
{
    TLuaParticleSystem system;
    EXPECT_EQ(system.RegisterDataMember("Emitter", std::make_shared<FVec>()), -1);
    EXPECT_EQ(system.RegisterDataMember("Wind", std::make_shared<FVec>()), -2);
    EXPECT_EQ(system.RegisterDataMember("not a name", std::make_shared<FVec>()), 0);
    EXPECT_EQ(Evaluate(system, "GetParticleMemberParts(Wind)"), -2);
    EXPECT_EQ(system.GetDataMember(1)->GetName(), TString("Wind"));
    EXPECT_EQ(Evaluate(system, "CompileParam(Emitter)"), 0);
    EXPECT_EQ(Describe(system.GetPendingStream()), "member");
    // Empties the pending stream, so that the positions checked below count from its start.
    system.RunScript("AccumulateInitStream()");

    auto shared = std::make_shared<FVec>();
    system.RegisterFunction("fWobble", shared);
    EXPECT_EQ(Evaluate(system, "CompileParam(fWobble(1, 2) + fWobble(3))"), 2);
    const auto& pending = system.GetPendingStream();
    // The entries are 1, 2, fWobble, 3, fWobble and the addition, which puts the calls at 2 and 4;
    // both must hold the registered object itself.
    ASSERT_EQ(pending.size(), 6u) << Describe(pending);
    EXPECT_EQ(pending[2].operation, shared);
    EXPECT_EQ(pending[4].operation, shared);
}

// A statement is measured by the most slots it occupies at once, plus what earlier statements in
// that stream left behind. Nested(155, 100) holds 255 numbers before the inner fVec runs, and
// compiles to 257 entries: the numbers and two fVec.
TEST_F(ParticleScriptCompile, StatementsThatWouldOverflowTheStackAreDropped)
{
    // fVec over `outer` numbers and then an fVec over `inner` more: all the
    // numbers stand on the stack at once.
    const char* nested = "function Nested(outer, inner)\n"
                         "  local a, b = {}, {}\n"
                         "  for i = 1, inner do b[i] = 1 end\n"
                         "  for i = 1, outer do a[i] = 1 end\n"
                         "  a[outer + 1] = CreateValue('fVec', b)\n"
                         "  return CreateValue('fVec', a)\n"
                         "end\n";
    struct TCase {
        const char* label;
        const char* statements;
        size_t initEntries;
        size_t animEntries;
    };
    // fExpire(0) makes two entries, so the 255 statements kept give 510. pScale:Anim(1) makes
    // four, the value, the start, the size and FAssign, so 300 of them give 1200.
    const TCase cases[] = {
        {"255 slots fit", "Init(Nested(155, 100))", 257, 0},
        {"256 do not", "Init(Nested(156, 100))", 0, 0},
        // Each fExpire leaves its value on the stack for the rest of the
        // stream: the 255th fills it, the 256th finds no room for its
        // operand. The other stream keeps its own count.
        {"values left by statements add up", "for i = 1, 256 do Anim(fExpire(0)) end Init(fExpire(0))", 2, 510},
        {"statements that leave nothing do not", "for i = 1, 300 do pScale:Anim(1) end", 0, 1200},
    };
    for (const TCase& c : cases) {
        TLuaParticleSystem system;
        ASSERT_TRUE(system.RunScript(nested));
        // A dropped statement does not fail the run; it shows in the log and in the stream
        // lengths.
        EXPECT_TRUE(system.RunScript(c.statements)) << c.label;
        EXPECT_EQ(system.GetInitStream().size(), c.initEntries) << c.label;
        EXPECT_EQ(system.GetAnimStream().size(), c.animEntries) << c.label;
        EXPECT_TRUE(system.GetPendingStream().empty()) << c.label;
    }
    EXPECT_NE(Log().find("AccumulateInitStream: a statement needing 256 stack slots is dropped (the stack holds 255)"),
              std::string::npos)
        << Log();
    EXPECT_NE(Log().find("AccumulateAnimStream: a statement needing 256 stack slots is dropped"), std::string::npos);
}

}  // namespace
