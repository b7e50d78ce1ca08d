// Every effect of the game's "particles" table, on a particle overlay made
// from the shipped table and ticked as the game ticks it: it starts and
// shows particles, a travelling one reaches its end, and each retires by
// itself within a bound, with no script error.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/Platform.h"
#include "core/script/LuaTable.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/ParticleWindow.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr uint32_t kTick = 16;
// Ten seconds of play: no effect of the game lasts half as long.
constexpr int kTickLimit = 625;

// The effects the game and its scenes start by name.
const char* const kNeededEffects[] = {
    "PickParticle",       "RunningParticle",  "HintParticle",         "HintLineParticle",  "HintParticle2",
    "HintFeltUp",         "PuzzleParticle",   "PowderLeftParticle",   "PorLeftParticle",   "PorLeftParticle2",
    "PorLeftParticle3",   "PorLeftParticle4", "GlassScretchParticle", "OpenGlassParticle", "HiddenDoorParticle",
};

// What an effect did from its start to its retirement.
struct TEffectRun {
    int mostParticles = 0;
    bool arrived = false;
    // The tick it retired at, or -1 when it was still running at the limit.
    int retiredAt = -1;
};

class EffectsRetire : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        Run("gEffectsStyle = { particles = particles }");
        lua_State* L = Manager().GetScript()->GetState();
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(L));
        std::unique_ptr<TLuaTable> table(globals->GetTable("gEffectsStyle"));
        ASSERT_NE(table, nullptr);
        std::unique_ptr<TLuaTable> particles(table->GetTable("particles"));
        ASSERT_NE(particles, nullptr);
        for (int i = 1; i <= particles->GetCount(); i += CParticleWindow::kFieldsPerEffect)
            mNames.push_back(particles->GetStringAt(i, "").CStr());
        TWindowStyle style(table.get());
        mOverlay = std::make_unique<CParticleWindow>();
        mOverlay->Init(style);
    }

    void TearDown() override
    {
        mOverlay.reset();
        GameScreenFixture::TearDown();
    }

    const FxRecord* Running(const std::string& name) const
    {
        for (const std::unique_ptr<FxRecord>& record : mOverlay->GetRunning())
            if (record->name == name.c_str())
                return record.get();
        return nullptr;
    }

    // One tick as the game runs it: a frame of the overlay, the platform's
    // tasks (the particles) millisecond by millisecond, the overlay's timer.
    void Step()
    {
        DrawFrame([this] { mOverlay->Draw(); });
        for (uint32_t ms = 0; ms < kTick; ++ms) {
            host.Clock().Advance(1);
            TPlatform::GetInstance()->GetTaskList().Run(0);
        }
        mOverlay->Update();
    }

    // Starts the effect in the middle of the play area; one that travels in
    // a straight line goes down to the left, as an item flies to the
    // inventory.
    TEffectRun Play(const std::string& name)
    {
        const FxRecord* definition = mOverlay->FindDefinition(name.c_str());
        if (definition && definition->moving && definition->pathType == 1)
            mOverlay->SetFxSource(260, 620, name.c_str());
        mOverlay->SetFxPoint(600, 380);
        mOverlay->ResetFx(name.c_str(), true, false);
        TEffectRun run;
        for (int tick = 1; tick <= kTickLimit; ++tick) {
            Step();
            const FxRecord* record = Running(name);
            if (!record) {
                run.retiredAt = tick;
                break;
            }
            run.arrived = run.arrived || record->arrived;
            if (record->sprite)
                run.mostParticles = std::max(run.mostParticles, int(record->sprite->GetParticles().GetParticleCount()));
        }
        return run;
    }

    std::vector<std::string> mNames;
    std::unique_ptr<CParticleWindow> mOverlay;
};

TEST_F(EffectsRetire, TheTableDefinesEveryEffectTheGameStarts)
{
    const std::set<std::string> defined(mNames.begin(), mNames.end());
    for (const char* name : kNeededEffects)
        EXPECT_TRUE(defined.count(name)) << name;
    EXPECT_EQ(defined.size(), mNames.size()) << "an effect is defined twice";
    for (const std::string& name : mNames) {
        const FxRecord* definition = mOverlay->FindDefinition(name.c_str());
        ASSERT_NE(definition, nullptr) << name;
        EXPECT_GT(definition->script.Length(), 0) << name;
        if (definition->moving) {
            EXPECT_GT(definition->speed, 0.0f) << name;
        }
    }
    // The item's flight to the inventory travels in a straight line.
    const FxRecord* running = mOverlay->FindDefinition("RunningParticle");
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->moving);
    EXPECT_EQ(running->pathType, 1);
    EXPECT_EQ(mOverlay->FindDefinition("HintLineParticle")->shape, 2);
}

TEST_F(EffectsRetire, EachEffectStartsTravelsAndRetiresByItself)
{
    ASSERT_FALSE(mNames.empty());
    for (const std::string& name : mNames) {
        SCOPED_TRACE(name);
        const bool moving = mOverlay->FindDefinition(name.c_str())->moving;
        const size_t logLength = Log().size();
        const TEffectRun run = Play(name);
        EXPECT_GT(run.mostParticles, 0);
        if (moving) {
            EXPECT_TRUE(run.arrived);
        }
        EXPECT_GT(run.retiredAt, 1);
        // One that never ends must not hold up the next.
        mOverlay->StopFx(name.c_str());
        EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
    }
}

}  // namespace
