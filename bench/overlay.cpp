// The particle overlay over a 1024x768 frame on the soft device while the
// player takes a hint and an item flies to the inventory: "HintParticle"
// round the item, "HintLineParticle" from the item list to it, and
// "RunningParticle" with its trail travelling across the screen. The
// overlay's update (a 16 ms tick of the effects' particles and their
// travel) and its draw are timed apart; the last line sets them side by
// side.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/SoftDevice.h"
#include "bench/TimeKeeper.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"
#include "core/files/MemoryFile.h"
#include "core/graphics/Renderer.h"
#include "core/script/LuaTable.h"
#include "core/script/Script.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/FxSpriteAnimTask.h"
#include "tests/core/support/ImageWriters.h"

namespace {

// A disc of light, brightest in the middle.
std::string SparkPng()
{
    TPngSpec spec;
    spec.width = spec.height = 16;
    spec.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            spec.rows.insert(spec.rows.end(), {255, 255, 255, uint8_t(std::fmax(0.0f, 1.0f - d) * 255.0f)});
        }
    }
    return WritePng(spec);
}

// Sparks that keep coming round the oval of the effect's radii, or along
// its line, for as long as the effect is active.
const char kHint[] = "SetTexture('spark.png')\n"
                     "SetBlendMode(kBlendAdditiveAlpha)\n"
                     "RequireVelocity()\n"
                     "pAge = Allocate(1)\n"
                     "SetNumParticles(400)\n"
                     "pPosition:Init(dLocus + f2dRadius(fRange(dRadiusX * 0.8, dRadiusX)))\n"
                     "pVelocity:Init(f2dRadius(fRange(5, 25)))\n"
                     "pColor:Init(Color(1, 0.9, 0.4, 1))\n"
                     "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                     "pAge:Anim(pAge + fAge())\n"
                     "pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 900, 0)))\n"
                     "Anim(fExpire(fGreater(pAge, 900)))\n"
                     "local rate = NewParticleGenerator()\n"
                     "function Update(s) if gActive then CreateParticles(rate(300, s * 1000)) end end\n";

const char kTrail[] = "SetTexture('spark.png')\n"
                      "SetBlendMode(kBlendAdditiveAlpha)\n"
                      "RequireVelocity()\n"
                      "pAge = Allocate(1)\n"
                      "SetNumParticles(400)\n"
                      "pVelocity:Init(fVec(fRange(-30, 30), fRange(-30, 30)))\n"
                      "pColor:Init(Color(0.5, 0.8, 1, 1))\n"
                      "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                      "pAge:Anim(pAge + fAge())\n"
                      "pScale:Anim(fFade(pAge, 1, 600, 0.3))\n"
                      "pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 600, 0)))\n"
                      "Anim(fExpire(fGreater(pAge, 600)))\n"
                      "local rate = NewParticleGenerator()\n"
                      "function Update(s) if gActive then CreateParticles(rate(400, s * 1000)) end end\n";

// name, script, moving, end x, end y, speed, radii, next, chain on arrival,
// path, sounds, shape.
const char kParticles[] = "style = { particles = {"
                          " 'HintParticle', 'fx/hint.lua', '', 0, 0, 0, 60, 40, '', '', 0, '', '', 1,"
                          " 'HintLineParticle', 'fx/hint.lua', '', 0, 0, 0, 8, 8, '', '', 0, '', '', 2,"
                          " 'RunningParticle', 'fx/trail.lua', 'true', 900, 120, 3, 0, 0, '', '', 1, '', '', 0,"
                          "} }";

struct TBench {
    TBench()
    {
        device.Start(1024, 768);
        renderer = &device.Renderer();
        for (const auto& [name, bytes] : files)
            RegisterMemoryFile(name, bytes.data(), bytes.size());
        script.DoLuaString(kParticles);
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script.GetState()));
        std::unique_ptr<TLuaTable> table(globals->GetTable("style"));
        TWindowStyle style(table.get());
        overlay.Init(style);
        overlay.SetFxPoint(600, 400);
        overlay.ResetFx("HintParticle", false, false);
        overlay.SetFxSource(600, 400, "HintLineParticle");
        overlay.SetFxPoint(75, 113);
        overlay.ResetFx("HintLineParticle", false, false);
        StartFlight();
        GetParticleRandom()->Seed(1234);
        // Let the effects fill up.
        for (int i = 0; i < 60; ++i) {
            Frame();
            Tick();
        }
    }

    ~TBench()
    {
        for (const auto& file : files)
            RegisterMemoryFile(file.first, nullptr, 0);
        device.Stop();
    }

    void StartFlight()
    {
        overlay.SetFxPoint(120, 700);
        overlay.ResetFx("RunningParticle", false, false);
    }

    // One timer tick; an item that has arrived is followed by the next.
    void Tick()
    {
        device.host.Clock().Advance(16);
        if (TFxSpriteAnimTask* task = TFxSpriteAnimTask::GetInstance())
            task->Step();
        overlay.Update();
        if (!overlay.GetRunning().back()->moving)
            StartFlight();
    }

    void Frame()
    {
        renderer->BeginDraw(false);
        renderer->Begin2d();
        overlay.Draw();
        renderer->End2d();
        renderer->EndDraw(false);
    }

    int32_t Particles() const
    {
        int32_t count = 0;
        for (const auto& record : overlay.GetRunning())
            count += record->sprite->GetParticles().GetParticleCount();
        return count;
    }

    const std::pair<const char*, std::string> files[3] = {
        {"spark.png", SparkPng()}, {"fx/hint.lua", kHint}, {"fx/trail.lua", kTrail}};
    TSoftDevice device;
    TRenderer* renderer = nullptr;
    TScript script;
    CParticleWindow overlay;
};

void Finish(benchmark::State& state, TBench& bench) { state.counters["particles"] = bench.Particles(); }

void OverlayUpdate(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state) {
        bench.Tick();
        // Sprites that are not drawn stop; the draw itself is not timed.
        state.PauseTiming();
        bench.Frame();
        state.ResumeTiming();
    }
    Finish(state, bench);
}

// Only the overlay's draw is timed, with the end of the frame (unshown),
// where the device draws what the frame recorded; opening the frame is not.
void OverlayDraw(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Tick();
        bench.renderer->BeginDraw(false);
        bench.renderer->Begin2d();
        state.ResumeTiming();
        bench.overlay.Draw();
        bench.renderer->End2d();
        bench.renderer->EndDraw(false);
    }
    Finish(state, bench);
}

}  // namespace

BENCHMARK(OverlayUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(OverlayDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TTimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    if (keeper.times.count("OverlayUpdate") && keeper.times.count("OverlayDraw"))
        std::printf("overlay with a hint and an item in flight: update %.3f ms, draw %.3f ms a frame\n",
                    keeper.times["OverlayUpdate"], keeper.times["OverlayDraw"]);
    return 0;
}
