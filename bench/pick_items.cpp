// Clicks in a 40-item scene on the soft device: each click walks the items
// from the topmost down and tests the picture's pixels of every item whose
// rectangle holds the point, as a player's clicks do. The items overlap in
// rows; most clicks hit several rectangles and some no picture at all.
// Reported as clicks per second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/files/MemoryFile.h"
#include "core/graphics/Renderer.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/support/SoftRenderFixture.h"

namespace {

constexpr int kItems = 40;
constexpr int kSide = 64;

class TSoftDevice : public SoftRenderFixture {
public:
    void TestBody() override {}
    void Start()
    {
        SetUp();
        StartRenderer(1024, 768);
    }
    void Stop() { TearDown(); }
    using SoftRenderFixture::Renderer;
};

// A disc of the item's shade on a clear ground.
std::string DiscPng(int shade)
{
    TPngSpec spec;
    spec.width = spec.height = kSide;
    spec.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool inside = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) <= kSide / 2.0;
            spec.rows.insert(spec.rows.end(), {uint8_t(shade), 90, 40, uint8_t(inside ? 255 : 0)});
        }
    }
    return WritePng(spec);
}

struct TBench {
    TBench()
    {
        device.Start();
        CreateGameMain();
        for (int i = 0; i < kItems; ++i) {
            const std::string name = "item" + std::to_string(i);
            files.push_back("images/sprites/" + name + ".png");
            pictures.push_back(DiscPng(60 + 4 * i));
            RegisterMemoryFile(files.back().c_str(), pictures.back().data(), pictures.back().size());
            auto item = std::make_unique<CGameItem>();
            item->name = name.c_str();
            item->spriteName = name.c_str();
            item->state = 5;
            item->inScene = 1;
            // Eight to a row, each overlapping the next by half.
            item->x = float(100 + (i % 8) * kSide / 2);
            item->y = float(100 + (i / 8) * kSide / 2);
            item->LoadSprites();
            scenario.mItems.push_back(std::move(item));
        }
        scenario.ProcessClick();
        // Drawn once, the pictures take their places.
        TRenderer& renderer = device.Renderer();
        renderer.BeginDraw(false);
        renderer.Begin2d();
        scenario.DrawItems(0);
        renderer.End2d();
        renderer.EndDraw(false);
        for (int y = 90; y < 100 + 6 * kSide / 2 + kSide; y += 13)
            for (int x = 90; x < 100 + 9 * kSide / 2 + kSide; x += 11)
                points.push_back(TPoint(x, y));
    }
    ~TBench()
    {
        scenario.Destroy();
        DestroyGameMain();
        for (const std::string& file : files)
            RegisterMemoryFile(file.c_str(), nullptr, 0);
        device.Stop();
    }

    TSoftDevice device;
    std::list<std::string> pictures;
    std::vector<std::string> files;
    CGameScenario scenario;
    std::vector<TPoint> points;
};

void PickItemAt(benchmark::State& state)
{
    TBench bench;
    size_t next = 0;
    int64_t picks = 0;
    for (auto _ : state) {
        const TPoint& point = bench.points[next];
        next = (next + 1) % bench.points.size();
        if (CGameItem* item = bench.scenario.PickItemAt(point.x, point.y, nullptr)) {
            // Back to rest, so that every click meets the same scene.
            item->picked = item->flying = false;
            item->inScene = 1;
            ++picks;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["clicks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["picked"] = double(picks) / double(std::max<int64_t>(int64_t(state.iterations()), 1));
}

}  // namespace

BENCHMARK(PickItemAt)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
