// The SSE2 inner loops give exactly the pixels of the plain ones: many quads
// of random size, turn, texture coordinates, colours and states, drawn both
// ways into every 32-bit and a 16-bit target.

#include "tests/host/graphics/support/RenderFixture.h"

#include <cmath>
#include <random>

namespace {

class InnerLoops : public RenderTest {
protected:
    TArgbImage DrawAll(TPixelLayout layout, bool simd, uint32_t seed)
    {
        control().SetSimd(simd);
        MakeTarget(96, 80, layout);
        States2d();
        std::mt19937 random(seed);
        auto pick = [&](int n) { return int(random() % uint32_t(n)); };
        auto real = [&](double low, double high) { return low + (high - low) * (random() % 100000) / 100000.0; };
        // Runs of clear, opaque and half-clear texels, rows with clear ends
        // and one clear row, as a layer's picture has them.
        std::vector<uint32_t> noise;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                const uint32_t texel = random();
                const bool clear = x < y % 6 || x >= 24 - y % 4 || y == 5 || (x / 4 + y) % 3 == 0;
                noise.push_back(clear ? texel & 0xFFFFFFu : (x / 4 + y) % 3 == 1 ? texel | 0xFF000000u : texel);
            }
        TRef<IDirectDrawSurface7> texture = MakeTexture(24, 16, noise);
        Texture(texture.get());
        struct Blend {
            bool on;
            uint32_t from, to;
        } blends[] = {{false, D3DBLEND_ONE, D3DBLEND_ZERO},
                      {true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                      {true, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                      {true, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
                      {true, D3DBLEND_ONE, D3DBLEND_ZERO}};
        const uint32_t addressing[] = {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP};
        for (int quad = 0; quad < 300; ++quad) {
            const Blend& blend = blends[pick(5)];
            State(D3DRENDERSTATE_ALPHABLENDENABLE, blend.on);
            State(D3DRENDERSTATE_SRCBLEND, blend.from);
            State(D3DRENDERSTATE_DESTBLEND, blend.to);
            State(D3DRENDERSTATE_ALPHATESTENABLE, pick(2));
            State(D3DRENDERSTATE_ALPHAREF, uint32_t(pick(3) == 0 ? 1 : pick(256)));
            Stage(D3DTSS_MAGFILTER, pick(3) ? D3DTFG_LINEAR : D3DTFG_POINT);
            Stage(D3DTSS_MINFILTER, pick(3) ? D3DTFN_LINEAR : D3DTFN_POINT);
            Stage(D3DTSS_ADDRESSU, addressing[pick(3)]);
            Stage(D3DTSS_ADDRESSV, addressing[pick(3)]);
            // Most quads upright (one texel row per span), some turned, some
            // one texel per pixel, some turned showing the whole texture at
            // about its size, as particles are drawn (every sample within
            // the texture's frame).
            double angle = pick(3) == 0 ? real(-3.2, 3.2) : 0, size = real(2, 60);
            double cx = real(-10, 106), cy = real(-10, 90), sx = size * real(0.5, 2), sy = size;
            double u0 = real(-1, 1), v0 = real(-1, 1), u1 = u0 + real(-2, 3), v1 = v0 + real(-2, 3);
            switch (pick(7)) {
            case 0:
                // Whole texels on whole pixels at times, as sprites are drawn.
                angle = 0, sx = 24, sy = 16, u0 = 0, v0 = 0, u1 = 1, v1 = 1;
                if (pick(2))
                    cx = std::floor(cx) - 0.5, cy = std::floor(cy) - 0.5;
                break;
            case 1:
                angle = real(-3.2, 3.2), sx = 24 * real(0.8, 1.25), sy = 16 * real(0.8, 1.25);
                u0 = 0, v0 = 0, u1 = 1, v1 = 1;
                break;
            case 2:
                // Upright, clamped and larger than the texture, as a scene's
                // smoke is drawn.
                angle = 0, sx = 24 * real(1, 4), sy = 16 * real(1, 4), u0 = 0, v0 = 0, u1 = 1, v1 = 1;
                Stage(D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
                Stage(D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
                break;
            default:
                break;
            }
            uint32_t colour = pick(2) ? 0xFFFFFFFF : random();
            std::vector<D3DTLVERTEX> corners;
            const double cornersX[] = {-1, 1, 1, -1}, cornersY[] = {-1, -1, 1, 1};
            for (int c = 0; c < 4; ++c) {
                double x = cornersX[c] * sx / 2, y = cornersY[c] * sy / 2;
                double rx = x * std::cos(angle) - y * std::sin(angle), ry = x * std::sin(angle) + y * std::cos(angle);
                corners.push_back(Vertex(float(cx + rx), float(cy + ry), colour, float(c == 1 || c == 2 ? u1 : u0),
                                         float(c >= 2 ? v1 : v0)));
            }
            Draw(D3DPT_TRIANGLEFAN, corners);
        }
        return Picture();
    }
};

TEST_F(InnerLoops, GiveThePlainLoopsPixels)
{
    for (TPixelLayout layout : {TPixelLayout::Xrgb8888, TPixelLayout::Argb8888, TPixelLayout::Rgb565}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "layout " << int(layout) << " seed " << seed);
            TArgbImage fast = DrawAll(layout, true, seed);
            TArgbImage plain = DrawAll(layout, false, seed);
            int differing = 0;
            for (size_t i = 0; i < fast.pixels.size(); ++i)
                differing += fast.pixels[i] != plain.pixels[i];
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
