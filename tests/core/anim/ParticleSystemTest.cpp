/*
 * Drives whole particle systems from script text and looks at the records, the log and the
 * recorded draw calls. LoadScript defines members and fills the init and anim streams;
 * CreateParticles takes free records and runs the init stream on them; Update calls the script's
 * own Update and then runs the anim stream over the live records, which Draw sends to the
 * renderer. Records are read as bare floats, so the indexes depend on the built-in layout:
 * position 0, up 2, scale 4, colour 5, frame 9.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/anim/LuaParticleSystem.h"
#include "core/settings/Config.h"
#include "tests/core/anim/support/LoadedTextures.h"
#include "tests/core/anim/support/ParticleBench.h"
#include "tests/core/anim/support/ParticleScriptFixture.h"
#include "tests/core/support/RecordingRenderer.h"

namespace {

using ParticleSystem = ParticleScriptFixture;

// A request is added to the accumulator, and while that is above zero one particle is made and 1
// taken off: 2.5 gives three particles and leaves -0.5, so a later 0.5 only settles the debt.
// Finding no free record also costs 1 and ends the creation: 5 with three records leaves 5 - 3 - 1
// = 1. At 3e38 taking off 1 changes nothing in a float, so only the lack of records can end it
// there.
TEST_F(ParticleSystem, CreationRequestsAreCarried)
{
    struct TCase {
        const char* label;
        int capacity;
        std::vector<float> requests;
        int particles;
        float accumulator;
    };
    const TCase cases[] = {
        {"a fraction is honoured at once", 10, {2.5f}, 3, -0.5f},
        {"and owed afterwards", 10, {2.5f, 0.5f}, 3, 0},
        {"a quarter per call", 10, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 2, -0.75f},
        {"no free record costs one unit", 3, {5}, 3, 1},
        {"before SetNumParticles nothing", 0, {5}, 0, 0},
        {"not a number is ignored", 10, {NAN, 1, std::numeric_limits<float>::infinity()}, 1, 0},
        {"a huge request stops at the capacity", 4, {3e38f, 3e38f}, 4, 3e38f},
    };
    for (const TCase& c : cases) {
        TLuaParticleSystem system;
        // Capacity 0 leaves SetNumParticles uncalled, to see that an earlier request is not saved
        // up.
        if (c.capacity > 0)
            system.SetNumParticles(c.capacity);
        for (float request : c.requests)
            system.CreateParticles(request);
        EXPECT_EQ(system.GetParticleCount(), c.particles) << c.label;
        EXPECT_FLOAT_EQ(system.GetCreateAccumulator(), c.accumulator) << c.label;
    }
}

TEST_F(ParticleSystem, NewParticlesStartFromTheDefaultsThenTheInitStream)
{
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("pSpin = Allocate(1)\n"
                                  "pScale:Init(3)\n"
                                  "SetNumParticles(2)\n"));
    system.CreateParticles(1);
    ASSERT_EQ(system.GetParticleCount(), 1);
    const float* record = system.GetCollection().live.front();
    // The up vector starts as (0, -1) and the colour as ones. Float 4 holds 3 because the init
    // stream runs after the defaults, and the allocated pSpin, float 10, starts at 0.
    const float expected[11] = {0, 0, 0, -1, 3, 1, 1, 1, 1, 0, 0};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(record[i], expected[i]) << i;
}

TEST_F(ParticleSystem, AValueLongerThanItsMemberFillsTheMemberAlone)
{
    TLuaParticleSystem system;
    // pScale (float 4) lies before the colour; pFrame (float 9) ends the record.
    ASSERT_TRUE(system.LoadScript("pScale:Init(Vec3(5, 6, 7))\n"
                                  "pFrame:Init(Vec3(7, 8, 9))\n"
                                  "SetNumParticles(1)\n"));
    system.CreateParticles(1);
    ASSERT_EQ(system.GetParticleCount(), 1);
    const float* record = system.GetCollection().live.front();
    EXPECT_EQ(record[4], 5);
    // Copying all three numbers would have put 6 and 7 into the first two colour floats, which
    // must keep their default 1.
    for (int i = 5; i < 9; ++i)
        EXPECT_EQ(record[i], 1) << i;
    // For the last member a longer copy would run out of the record altogether.
    EXPECT_EQ(record[9], 7);
}

// Allocating four floats lengthens the record from 10 to 14, so the two live particles are dropped
// and records of the new length are laid out for the same capacity.
TEST_F(ParticleSystem, MembersAddedAfterTheCountStartTheParticlesOver)
{
    TLuaParticleSystem system;
    ASSERT_TRUE(
        system.LoadScript("SetNumParticles(3) CreateParticles(2) pLate = Allocate(4) pLate:Init(Color(1, 2, 3, 4))"));
    EXPECT_EQ(system.GetCollection().GetCapacity(), 3);
    EXPECT_EQ(system.GetCollection().GetRecordFloats(), 14);
    EXPECT_EQ(system.GetParticleCount(), 0);
    system.CreateParticles(3);
    EXPECT_EQ(system.GetParticleCount(), 3);
    EXPECT_EQ(system.GetCollection().live.front()[13], 4);
    EXPECT_NE(Log().find("Allocate: a member added after SetNumParticles"), std::string::npos);

    // Counts the buffer cannot sensibly hold are refused.
    system.SetNumParticles(TLuaParticleSystem::kMaxParticles + 1);
    EXPECT_EQ(system.GetCollection().GetCapacity(), 3);
    // A negative count ends at capacity 0, whereas one above the limit leaves the capacity as it
    // was.
    system.SetNumParticles(-4);
    EXPECT_EQ(system.GetCollection().GetCapacity(), 0);
}

TEST_F(ParticleSystem, ExpiredParticlesFreeTheirRecordsFirstInLine)
{
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("SetNumParticles(3)\n"
                                  "pScale:Init(fRange(0, 1))\n"
                                  "Anim(fExpire(fGreater(pScale, 0.5)))\n"
                                  "pFrame:Anim(pFrame + 1)\n"));
    system.CreateParticles(3);
    std::vector<float*> before(system.GetCollection().live.begin(), system.GetCollection().live.end());
    std::vector<float*> expiring;
    for (float* record : before) {
        // Replaces the random scale: just the first record gets 0.75 and passes the 0.5 threshold,
        // so one known particle expires.
        record[4] = expiring.size() == 0 ? 0.75f : 0.25f;
        if (record[4] > 0.5f)
            expiring.push_back(record);
    }
    system.Update(16);
    EXPECT_EQ(system.GetParticleCount(), 2);
    EXPECT_EQ(system.GetCollection().free.front(), expiring[0]);
    for (float* record : system.GetCollection().live)
        EXPECT_EQ(record[9], 1);

    // The freed record went to the front of the free list, so the next creation takes that one
    // first.
    system.CreateParticles(1);
    EXPECT_EQ(system.GetCollection().live.front(), expiring[0]);
}

// The script's Update makes the particle before the anim stream runs, so the particle takes part
// in all ten steps of 0.1 s. With n = 10 that gives x = 30 * 10 * 0.1 = 30 and y = 100 * 0.01 * 55
// = 55. SetUpGravity has to come before the pPosition statement: the other order would move with
// the old velocity and end at y = 45.
TEST_F(ParticleSystem, UpdatesRunTheScriptThenTheParticles)
{
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("SetNumParticles(100)\n"
                                  "RequireVelocity()\n"
                                  "pVelocity:Init(Vec2(30, 0))\n"
                                  "SetUpGravity(100)\n"
                                  "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                                  "local rate = NewParticleGenerator()\n"
                                  "gUpdates = 0\n"
                                  "function Update(seconds)\n"
                                  "  gSeconds = seconds\n"
                                  "  gUpdates = gUpdates + 1\n"
                                  "  if gUpdates == 1 then CreateParticles(1) end\n"
                                  "end\n"));
    EXPECT_EQ(Evaluate(system, "gUpdates"), 0);
    for (int i = 0; i < 10; ++i)
        system.Update(100);
    EXPECT_EQ(Evaluate(system, "gSeconds"), 0.1);
    ASSERT_EQ(system.GetParticleCount(), 1);
    // Velocity before position: after n steps of dt, x = 30·n·dt and
    // y = g·dt²·n(n+1)/2.
    const float* record = system.GetCollection().live.front();
    EXPECT_NEAR(record[0], 30.0f, 1e-4f);
    EXPECT_NEAR(record[1], 100.0f * 0.01f * 55, 1e-3f);
    EXPECT_NEAR(record[11], 100.0f, 1e-4f);
}

TEST_F(ParticleSystem, AnEffectDrawsItsLiveParticlesInOneCall)
{
    RecordingRenderer recording;
    TLoadedTextures textures;
    textures.Add("spark.png", 16, 16);
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("SetTexture('spark.png')\n"
                                  "SetBlendMode(kBlendAdditiveAlpha)\n"
                                  "SetNumParticles(8)\n"
                                  "pPosition:Init(Vec2(100, 40))\n"
                                  "pPosition:Anim(pPosition + Vec2(0, 1))\n"
                                  "pColor:Anim(fAlpha(pColor, 0.5))\n"
                                  "function Update(s) if GetParticleCount() == 0 then CreateParticles(2) end end\n"));
    recording.Renderer().BeginDraw(false);
    recording.Renderer().Begin2d();
    system.Draw(TVec3(0, 0, 0));
    EXPECT_TRUE(recording.Display().draws.empty());

    system.Update(16);
    system.Update(16);
    // Leaves just the calls of the next Draw to compare.
    recording.Display().calls.clear();
    system.Draw(TVec3(0.5f, 0.5f, 0));
    // Two particles make one call of 8 vertices and 12 indices, and the blend mode goes back to 0
    // afterwards.
    EXPECT_EQ(recording.Display().calls,
              (std::vector<std::string>{"SetTexture(16x16)", "SetBlendMode(2)", "DrawIndexedVertices(4, 2, 8, 12)",
                                        "SetBlendMode(0)"}));
    ASSERT_EQ(recording.Display().draws.size(), 1u);
    const auto& vertices = recording.Display().draws[0].vertices;
    // Two updates moved both particles down by 2; the top-left corners lie
    // half the texture's size from the centres.
    EXPECT_FLOAT_EQ(vertices[0].position.x, 92);
    EXPECT_FLOAT_EQ(vertices[0].position.y, 34);
    // Vertex 7 lies on the lower edge of the second particle: 42 + 8.
    EXPECT_FLOAT_EQ(vertices[7].position.y, 50);
    // fAlpha sets the alpha instead of multiplying it in, so two updates still give 0.5, and 127.5
    // is cut down to 0x7F.
    EXPECT_EQ(vertices[0].diffuse.argb, 0x7FFFFFFFu);
}

// Two updates add up to 32 ms, past the 20 ms of the timeout, but the effect ends only with the
// update after that. Loading another script clears the done state.
TEST_F(ParticleSystem, AScriptEndsTheEffectWithDone)
{
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("local timeout = NewTimeout(0.02)\n"
                                  "function Update(s) if timeout(s) then Done() end end\n"));
    system.Update(16);
    system.Update(16);
    EXPECT_FALSE(system.IsDone());
    system.Update(16);
    EXPECT_TRUE(system.IsDone());
    EXPECT_TRUE(system.LoadScript("x = 1"));
    EXPECT_FALSE(system.IsDone());
}

TEST_F(ParticleSystem, EffectScriptsRunWithTheHelpersOfEveryScript)
{
    TLuaParticleSystem system;
    EXPECT_EQ(Evaluate(system, "({toparams({4, 5})})[2]"), 5);
    EXPECT_EQ(Evaluate(system, "math.floor(2.5)"), 2);
    EXPECT_TRUE(system.RunScript("DebugOut('x') DumpTable({1})"));
    // Text that does not compile is reported, and handed to the effect's
    // own LuaErrorMessage.
    ASSERT_TRUE(system.LoadScript("function LuaErrorMessage(m) gReported = m end"));
    // LoadScript answers true even for text that does not compile, whereas an error raised while
    // text runs makes RunScript answer false.
    EXPECT_TRUE(system.LoadScript("this is not a script"));
    EXPECT_EQ(Evaluate(system, "string.find(gReported, 'when parsing') and 1 or 0"), 1);
    EXPECT_NE(Log().find("DoLuaString Lua Error: "), std::string::npos) << Log();
    EXPECT_FALSE(system.RunScript("error('stop')"));
}

// Level 2 makes Lua blame the caller of Update, and Lua names a chunk run from a string after its
// text, so the log shows the exact call, with the seconds in six decimals.
TEST_F(ParticleSystem, UpdatesCallTheScriptWithTheSecondsAsText)
{
    // The error is placed in the chunk that called Update: its name is the
    // text run.
    const char* script = "function Update(s) error('seen', 2) end";
    TLuaParticleSystem own;
    ASSERT_TRUE(own.LoadScript(script));
    own.Update(16);
    EXPECT_NE(Log().find("[string \"Update(0.016000);\"]:1: seen"), std::string::npos) << Log();

    // With this setting the called function carries the system's instance number in its name.
    SetConfig("lpsonescript", "1");
    TLuaParticleSystem shared;
    ASSERT_TRUE(shared.LoadScript(script));
    shared.Update(16);
    const std::string text = "Update" + std::to_string(shared.GetInstanceNumber()) + "(0.016000);";
    EXPECT_NE(Log().find("[string \"" + text + "\"]:1: seen"), std::string::npos) << Log();
}

// The counter shows how often the stream ran: not at all while no particle is live, then once for
// one particle in one update.
TEST_F(ParticleSystem, AnUpdateWithoutLiveParticlesRunsNoAnimStream)
{
    TLuaParticleSystem system;
    auto counter = std::make_shared<TTestDataMember>(std::vector<float>{1}, 1);
    system.RegisterFunction("fCount", counter);
    ASSERT_TRUE(system.LoadScript("SetNumParticles(2) Anim(fCount())"));
    system.Update(16);
    EXPECT_EQ(counter->evaluations, 0);
    system.CreateParticles(1);
    system.Update(16);
    EXPECT_EQ(counter->evaluations, 1);
}

// Both scripts define a global Update in one state, yet each system later calls its own, and the
// natives act on the system being updated: the counts 1 and 2 show that no particle went to the
// wrong one.
TEST_F(ParticleSystem, SharedScriptStateKeepsEachUpdate)
{
    SetConfig("lpsonescript", "1");
    // A system loads its script before the next one is made: the natives
    // act on the system that set the state up last.
    auto first = std::make_unique<TLuaParticleSystem>();
    ASSERT_TRUE(first->LoadScript("SetNumParticles(4) function Update(s) gFirst = s CreateParticles(1) end"));
    auto second = std::make_unique<TLuaParticleSystem>();
    ASSERT_TRUE(second->LoadScript("SetNumParticles(4) function Update(s) gSecond = s CreateParticles(2) end"));
    EXPECT_EQ(first->GetScriptState(), second->GetScriptState());
    EXPECT_EQ(second->GetInstanceNumber(), first->GetInstanceNumber() + 1);
    first->Update(16);
    second->Update(32);
    EXPECT_EQ(first->GetParticleCount(), 1);
    EXPECT_EQ(second->GetParticleCount(), 2);
    EXPECT_EQ(Evaluate(*second, "gFirst"), 0.016);
    EXPECT_EQ(Evaluate(*second, "gSecond"), 0.032);

    // The natives bound to a destroyed system do nothing.
    second.reset();
    // RunScript does not bind the natives to the first system again, so these calls reach nothing.
    // The Update that follows does, and its one new particle brings the count to 2.
    EXPECT_TRUE(first->RunScript("SetNumParticles(8) CreateParticles(1) Done()"));
    EXPECT_FALSE(first->IsDone());
    first->Update(16);
    EXPECT_EQ(first->GetParticleCount(), 2);
}

}  // namespace
