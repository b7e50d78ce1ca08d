// A 10,000-particle effect (16x16 textured quads, additive) at 1024x768:
// the update alone (the script's Update and every particle's anim stream),
// the draw alone (the vertices of every particle written and handed to the
// renderer) and both, as one frame of a 60 Hz game. The goal for both
// together is 4 ms a frame. The renderer draws into a display that does
// nothing with the vertices, so the device's own rasterising is not counted.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/anim/LuaParticleSystem.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"
#include "core/graphics/RenderDisplay.h"
#include "core/graphics/Renderer.h"

namespace {

constexpr int kParticles = 10000;

class TNullDisplay : public IRenderDisplay {
public:
    bool BeginFrame(bool) override { return true; }
    void EndFrame(bool) override {}
    bool BeginRenderTarget(const TTexturePtr&, int32_t) override { return false; }
    void EndRenderTarget() override {}
    bool Begin2d() override { return true; }
    void End2d() override {}
    bool Begin3d() override { return true; }
    void End3d() override {}
    void DrawVertices(int32_t, const TVertexSet& vertices) override { benchmark::DoNotOptimize(vertices.vertices); }
    void DrawIndexedVertices(int32_t, const TVertexSet& vertices, const uint16_t*, uint32_t) override
    {
        benchmark::DoNotOptimize(vertices.vertices);
    }
    void FillRect(const TRect&, const TVec4&, const TTexturePtr&) override {}
    void SetTexture(const TTexturePtr&) override {}
    void SetBlendMode(int32_t) override {}
    void SetCullMode(int32_t) override {}
    void SetTextureFilter(int32_t) override {}
    void SetOption(const TString&, const TString&) override {}
    TString GetOption(const TString&) override { return TString(); }
    bool RequiresSquareTextures() override { return false; }
    TRect GetViewport() override { return TRect{0, 0, 1024, 768}; }
    void PushViewport(const TRect&) override {}
    void PopViewport() override {}
    void SetClipRect(const TRect&) override {}
};

TTexturePtr SparkTexture(const TString&)
{
    auto texture = std::make_shared<TTexture>();
    texture->SetSize(16, 16);
    return texture;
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
        TRenderer::SetDisplayFactory([] { return std::make_unique<TNullDisplay>(); });
        renderer = TRenderer::GetInstance();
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
        TRenderer::Destroy();
        TRenderer::SetDisplayFactory(nullptr);
    }

    void Draw()
    {
        renderer->BeginDraw(false);
        renderer->Begin2d();
        system->Draw(TVec3(0, 0, 0));
        renderer->End2d();
        renderer->EndDraw(false);
    }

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

void ParticleDraw(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state)
        bench.Draw();
    Finish(state, bench);
}

void ParticleUpdateAndDraw(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state) {
        bench.system->Update(16);
        bench.Draw();
    }
    Finish(state, bench);
}

} // namespace

BENCHMARK(ParticleUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleUpdateAndDraw)->Unit(benchmark::kMillisecond);
