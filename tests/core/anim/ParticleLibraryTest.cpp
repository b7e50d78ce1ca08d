/*
 * Exercises the Lua helpers available to effect scripts: particle generators, timeouts and
 * shortcuts that reserve fields or add animation steps. Calls runs an expression repeatedly inside
 * the system's own Lua state and brings the results back as one string. Globals survive from one
 * run to the next, and several checks build on what an earlier one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/anim/LuaParticleSystem.h"
#include "lua/lua.h"
#include "tests/core/anim/support/ParticleScriptFixture.h"

namespace {

using ParticleLibrary = ParticleScriptFixture;

// Calls of a script function, their results joined by spaces.
std::string Calls(TLuaParticleSystem& system, const std::string& setup, const std::string& call, int times)
{
    std::string text = setup + "\ngCalls = ''\nfor i = 1, " + std::to_string(times) +
                       " do gCalls = gCalls .. ' ' .. tostring(" + call + ") end";
    // The word takes the place of the results, so a script that fails shows up as a readable
    // mismatch.
    if (!system.RunScript(text.c_str()))
        return "error";
    lua_State* L = system.GetScriptState();
    lua_pushstring(L, "gCalls");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // The text is copied before the pop, because Lua may free a string once it is off the stack.
    std::string calls = lua_tostring(L, -1);
    lua_pop(L, 1);
    // Drops the leading space. At least one call is needed, since substr(1) throws on an empty
    // string.
    return calls.substr(1);
}

TEST_F(ParticleLibrary, GeneratorsKeepTheTimeLeftOver)
{
    TLuaParticleSystem system;
    // Ten a second over 250 ms is 2.5: two are emitted, the half is kept, and the next call
    // reaches 3. In the same way 30 a second over 16 ms adds 0.48 a call, which passes 1 on the
    // third call and again on the fifth.
    EXPECT_EQ(Calls(system, "g = NewParticleGenerator()", "g(10, 250)", 4), "2 3 2 3");
    EXPECT_EQ(Calls(system, "g = NewParticleGenerator()", "g(30, 16)", 5), "0 0 1 0 1");
    // Each generator keeps its own time.
    EXPECT_EQ(Calls(system, "g = NewParticleGenerator() h = NewParticleGenerator() h(10, 90)", "g(10, 50)", 2), "0 1");
    // ParticlesPerSecond is the generator created last, here the h left over from the previous
    // check.
    EXPECT_EQ(Calls(system, "", "ParticlesPerSecond == h and 1", 1), "1");

    // A rate of 0 (or no number at all) emits nothing and spoils nothing:
    // the generator emits at once when the rate comes back.
    EXPECT_EQ(Calls(system, "g = NewParticleGenerator() g(10, 50)", "g(0, 1000)", 2), "0 0");
    // The half particle from g(10, 50) in the previous check is still held. Negative, NaN and
    // infinite arguments leave it alone, so another half completes one particle.
    EXPECT_EQ(Calls(system, "g(-1, 100) g(0/0, 100) g(1/0, 100) g(10, 0/0)", "g(10, 50)", 1), "1");
}

TEST_F(ParticleLibrary, TimeoutsAnswerTrueAfterTheirTime)
{
    TLuaParticleSystem system;
    // Two halves reach the time exactly and still answer false; the call after that answers true.
    // A NaN step answers false and adds nothing, so five quarters are needed in the second check.
    EXPECT_EQ(Calls(system, "timeout = NewTimeout(1)", "timeout(0.5)", 3), "false false true");
    EXPECT_EQ(Calls(system, "timeout = NewTimeout(1)", "timeout(0/0) or timeout(0.25)", 5),
              "false false false false true");
}

TEST_F(ParticleLibrary, HelpersBuildWhatTheScriptAsks)
{
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("RequireVelocity() gFirst = pVelocity RequireVelocity()\n"
                                  "SetUpGravity(98)\n"
                                  "SetBlendMode(kBlendAdditiveAlpha)\n"));
    // The second RequireVelocity finds the field already there. The two velocity floats follow the
    // first 10, and reserving them again would give 14.
    EXPECT_EQ(system.GetRecordLength(), 12);
    EXPECT_EQ(Calls(system, "", "gFirst == pVelocity", 1), "true");
    // Gravity becomes velocity + (0, 98) scaled by time, written back as 2 floats at offset 10,
    // where the velocity lies.
    EXPECT_EQ(Describe(system.GetAnimStream()), "member (0,98) FTimeScale/1 FAdd/2 10 2 FAssign/3");
    EXPECT_EQ(Calls(system, "", "GUI_Slider(3) + GUI_Graph(4)", 1), "7");
    EXPECT_EQ(Calls(system, "", "table.getn({GUI_ColorPick(1, 2, 3, 4)})", 1), "4");
    // Indexing with a name finds the methods and the metatable's fields.
    EXPECT_EQ(Calls(system, "", "type(pScale.Init) .. type((pScale + 1).__add)", 1), "functionfunction");
    EXPECT_EQ(Calls(system, "", "(pScale * 2).cmd .. t.cmd", 1), "mulmul");
}

}  // namespace
