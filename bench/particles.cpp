// A 10,000-particle effect (16x16 textured quads, additive) at 1024x768 on
// the soft device: the update alone (the script's Update and every
// particle's anim stream), the draw alone (the vertices written, then
// blended into the back buffer by the device as the frame ends) and both,
// as one frame of a 60 Hz game. The goal for both together is 4 ms a frame,
// a quarter of the frame; the last line sets the two side by side.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/SoftDevice.h"
#include "bench/TimeKeeper.h"
#include "core/anim/LuaParticleSystem.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"
#include "core/files/MemoryFile.h"
#include "core/graphics/Renderer.h"
#include "tests/core/support/ImageWriters.h"

namespace {

constexpr int kParticles = 10000;
constexpr double kGoalMs = 4.0;

// The effect's texture file: a disc of light, brightest in the middle.
std::string SparkPng()
{
    TPngSpec spec;
    spec.width = spec.height = 16;
    spec.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            spec.rows.insert(spec.rows.end(), {255, 255, 255, uint8_t(std::fmax(0.0f, 1.0f - d) * 255.0f)});
        }
    }
    return WritePng(spec);
}

// Sparks thrown from the middle of the screen, falling, turning and fading
// over four seconds; the effect keeps its 10,000 particles alive.
const char* const kEffect = R"lua(
SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)
RequireVelocity()
pAge = Allocate(1)
SetNumParticles(10000)
pPosition:Init(Vec2(512, 384))
pVelocity:Init(f2dRadius(fRange(40, 200)))
pColor:Init(Color(1, 0.6, 0.2, 1))
SetUpGravity(60)
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pUp:Anim(f2dRotation(pAge * 0.002))
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 4000, 0)))
Anim(fExpire(fGreater(pAge, 4000)))
function Update(seconds)
  CreateParticles(10000 - GetParticleCount())
end
)lua";

struct TBench {
    TBench()
    {
        device.Start(1024, 768);
        renderer = &device.Renderer();
        RegisterMemoryFile("spark.png", spark.data(), spark.size());
        system = std::make_unique<TLuaParticleSystem>();
        GetParticleRandom()->Seed(1234);
        system->LoadScript(kEffect);
        // Spread the ages over the lifetime.
        for (int i = 0; i < 250; ++i)
            system->Update(16);
    }

    ~TBench()
    {
        system.reset();
        RegisterMemoryFile("spark.png", nullptr, 0);
        device.Stop();
    }

    // Only the effect's draw is timed, with the end of the frame (unshown),
    // where the device draws what the frame recorded; opening the frame is
    // not.
    void Draw(benchmark::State& state)
    {
        state.PauseTiming();
        renderer->BeginDraw(false);
        renderer->Begin2d();
        state.ResumeTiming();
        system->Draw(TVec3(0, 0, 0));
        renderer->End2d();
        renderer->EndDraw(false);
    }

    const std::string spark = SparkPng();
    TSoftDevice device;
    TRenderer* renderer = nullptr;
    std::unique_ptr<TLuaParticleSystem> system;
};

void Finish(benchmark::State& state, TBench& bench)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * bench.system->GetParticleCount());
    state.counters["particles"] = bench.system->GetParticleCount();
}

void ParticleUpdate(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state)
        bench.system->Update(16);
    Finish(state, bench);
}

// Each draw follows an update (not timed), as in a game: the device draws
// fresh particles every frame.
void ParticleDraw(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.system->Update(16);
        state.ResumeTiming();
        bench.Draw(state);
    }
    Finish(state, bench);
}

void ParticleUpdateAndDraw(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state) {
        bench.system->Update(16);
        bench.Draw(state);
    }
    Finish(state, bench);
}

}  // namespace

BENCHMARK(ParticleUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleUpdateAndDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TTimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    if (keeper.times.count("ParticleUpdateAndDraw")) {
        const double ms = keeper.times["ParticleUpdateAndDraw"];
        std::printf("particles update+draw: %.2f ms a frame for %d particles (goal %.0f ms: %s)\n", ms, kParticles,
                    kGoalMs, ms <= kGoalMs ? "met" : "missed");
    }
    return 0;
}
