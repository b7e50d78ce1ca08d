// The dark room's work a frame at 1024x768 on the soft device: the lamp's
// 256 px cone moved along an oval and stamped into a screen-sized darkness
// filter (locked, stamped, unlocked, so the device takes the new pixels),
// and the same with the frame that draws the dark picture and the filter
// over it. The last line sets the two side by side.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "bench/SoftDevice.h"
#include "bench/TimeKeeper.h"
#include "core/graphics/Renderer.h"
#include "core/graphics/Sprite.h"
#include "game/scenes/museum/DarkFilter.h"

namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kCone = 256;

// A picture to draw into, of the pixels given by the function.
template <class F> TTexturePtr MakePicture(int32_t width, int32_t height, F argb)
{
    TTexturePtr texture = TTexture::CreateRenderTarget(width, height, true);
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!texture || !texture->Lock(pixels, stride))
        return texture;
    const TTextureData* data = texture->GetData();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[(size_t(y) + data->offsetY) * stride + data->offsetX + size_t(x)] = argb(x, y);
    texture->Unlock();
    return texture;
}

struct TBench {
    TBench()
    {
        device.Start(kWidth, kHeight);
        renderer = &device.Renderer();
        // Clear in the middle, darker towards the rim.
        darkness.SetCone(MakePicture(kCone, kCone, [](int32_t x, int32_t y) {
            const float d = std::hypot(float(x) - kCone / 2.0f, float(y) - kCone / 2.0f) / (kCone / 2.0f);
            return uint32_t(std::fmin(d, 1.0f) * 255.0f) << 24 | 0xFFF0C0u;
        }));
        darkness.Make("", kWidth, kHeight);
        dark = TSprite::Create(0, MakePicture(kWidth, kHeight, [](int32_t x, int32_t y) {
                                   return 0xFF000000u | uint32_t((x ^ y) & 0x3F) * 0x010101u;
                               }));
        filter = TSprite::Create(0, darkness.GetTexture());
        dark->spec = filter->spec = TDrawSpec(TVec2(kWidth / 2.0f, kHeight / 2.0f), 1.0f, 1.0f, 0);
    }

    ~TBench() { device.Stop(); }

    // The cone one step further round its oval.
    void MoveCone()
    {
        angle += 0.05f;
        darkness.MoveLight(
            TPoint(int32_t(kWidth / 2 + 400 * std::cos(angle)), int32_t(kHeight / 2 + 300 * std::sin(angle))), true);
    }

    void Frame()
    {
        renderer->BeginDraw(false);
        renderer->Begin2d();
        dark->Draw(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), -1);
        filter->Draw(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), -1);
        renderer->End2d();
        renderer->EndDraw(false);
    }

    TSoftDevice device;
    TRenderer* renderer = nullptr;
    DarkFilter darkness;
    TSpritePtr dark;
    TSpritePtr filter;
    float angle = 0.0f;
};

void DarkRoomCone(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state)
        bench.MoveCone();
}

void DarkRoomFrame(benchmark::State& state)
{
    TBench bench;
    for (auto _ : state) {
        bench.MoveCone();
        bench.Frame();
    }
}

}  // namespace

BENCHMARK(DarkRoomCone)->Unit(benchmark::kMillisecond);
BENCHMARK(DarkRoomFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TTimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    if (keeper.times.count("DarkRoomCone") && keeper.times.count("DarkRoomFrame"))
        std::printf("dark room at 1024x768: cone moved and stamped %.3f ms, with the frame drawn %.3f ms a frame\n",
                    keeper.times["DarkRoomCone"], keeper.times["DarkRoomFrame"]);
    return 0;
}
