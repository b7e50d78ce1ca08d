// A 10,000-particle effect (16x16 textured quads, additive) at 1024x768 on
// the soft device: the update alone (the script's Update and every
// particle's anim stream), the draw alone (the vertices written, then
// blended into the back buffer by the device) and both, as one frame of a
// 60 Hz game. The goal for both together is 4 ms a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/anim/LuaParticleSystem.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"
#include "core/graphics/Renderer.h"
#include "tests/win32/support/SoftRenderFixture.h"

namespace {

constexpr int kParticles = 10000;

// The renderer fixture of the tests, run outside a test: the platform on
// fakes with its display over the soft device, windowed at 1024x768.
class TSoftDevice : public SoftRenderFixture {
public:
    void TestBody() override {}
    void Start()
    {
        SetUp();
        StartRenderer(1024, 768);
    }
    void Stop() { TearDown(); }
    using SoftRenderFixture::MakeTexture;
    using SoftRenderFixture::Renderer;
};

TTexturePtr sSpark;

TTexturePtr SparkTexture(const TString&)
{
    return sSpark;
}

// A disc of light, brightest in the middle.
std::vector<uint32_t> SparkPixels()
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            pixels.push_back(uint32_t(std::fmax(0.0f, 1.0f - d) * 255.0f) << 24 | 0xFFFFFF);
        }
    }
    return pixels;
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
        device.Start();
        renderer = &device.Renderer();
        sSpark = device.MakeTexture(16, 16, SparkPixels());
        TLuaParticleSystem::SetTextureSource(SparkTexture);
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
        TLuaParticleSystem::SetTextureSource(nullptr);
        sSpark.reset();
        device.Stop();
    }

    // Only the effect's draw is timed: opening and ending the frame (where
    // the display waits for its presentation) are not.
    void Draw(benchmark::State& state)
    {
        state.PauseTiming();
        renderer->BeginDraw(false);
        renderer->Begin2d();
        state.ResumeTiming();
        system->Draw(TVec3(0, 0, 0));
        state.PauseTiming();
        renderer->End2d();
        renderer->EndDraw(false);
        state.ResumeTiming();
    }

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

} // namespace

BENCHMARK(ParticleUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleUpdateAndDraw)->Unit(benchmark::kMillisecond);
