// Pictures of particle effects on the soft device, at a fixed tick with a
// fixed seed: additive sparks thrown up and falling back, and turning,
// growing, fading smoke.

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/LuaParticleSystem.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"
#include "core/files/MemoryFile.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/win32/support/SoftRenderFixture.h"

namespace {

// A white disc fading to transparent at its rim.
std::vector<uint32_t> SoftDisc(int side)
{
    std::vector<uint32_t> pixels;
    const float middle = (side - 1) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float distance = std::hypot(x - middle, y - middle) / (side / 2.0f);
            float alpha = std::fmax(0.0f, 1.0f - distance);
            pixels.push_back(uint32_t(alpha * 255.0f) << 24 | 0xFFFFFF);
        }
    }
    return pixels;
}

class GoldenParticles : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(kWidth, kHeight);
    }

    void TearDown() override
    {
        for (const std::string& name : mPngNames)
            RegisterMemoryFile(name.c_str(), nullptr, 0);
        SoftRenderFixture::TearDown();
    }

    // An image file of the pixels (ARGB rows, side by side) that effects
    // load by its name.
    void AddPng(const std::string& name, uint32_t side, const std::vector<uint32_t>& argb)
    {
        TPngSpec spec;
        spec.width = spec.height = side;
        spec.colorType = PNG_COLOR_TYPE_RGBA;
        for (uint32_t pixel : argb)
            for (int shift : {16, 8, 0, 24})
                spec.rows.push_back(uint8_t(pixel >> shift));
        const std::string& bytes = mPngBytes.emplace_back(WritePng(spec));
        RegisterMemoryFile(name.c_str(), bytes.data(), bytes.size());
        mPngNames.push_back(name);
    }

    // The effect after the updates, drawn over a dark backdrop.
    void DrawEffect(const char* script, int updates)
    {
        TLuaParticleSystem system;
        GetParticleRandom()->Seed(20261210);
        ASSERT_TRUE(system.LoadScript(script));
        for (int i = 0; i < updates; ++i)
            system.Update(16);
        ASSERT_GT(system.GetParticleCount(), 0);
        ASSERT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, 0xFF141828));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            system.Draw(TVec3(0, 0, 0));
        }));
    }

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;

private:
    std::list<std::string> mPngBytes;
    std::vector<std::string> mPngNames;
};

TEST_F(GoldenParticles, AdditiveSparksThrownUpAndFalling)
{
    AddPng("spark.png", 16, SoftDisc(16));
    DrawEffect("SetTexture('spark.png')\n"
               "SetBlendMode(kBlendAdditiveAlpha)\n"
               "RequireVelocity()\n"
               "pAge = Allocate(1)\n"
               "SetNumParticles(200)\n"
               "pPosition:Init(Vec2(120, 140))\n"
               "pVelocity:Init(fVec(fRange(-50, 50), fRange(-170, -120)))\n"
               "pScale:Init(fRange(0.5, 1))\n"
               "pColor:Init(Color(1, 0.55, 0.15, 1))\n"
               "SetUpGravity(160)\n"
               "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
               "pAge:Anim(pAge + fAge())\n"
               "pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 1200, 0)))\n"
               "Anim(fExpire(fGreater(pAge, 1200)))\n"
               "local rate = NewParticleGenerator()\n"
               "function Update(s) CreateParticles(rate(90, s * 1000)) end\n",
               60);
    ExpectFrameGolden("particles_sparks");
}

TEST_F(GoldenParticles, SmokeTurningGrowingAndFading)
{
    std::vector<uint32_t> square(16 * 16, 0xFFFFFFFF);
    for (int i = 0; i < 16; ++i)
        square[i] = square[15 * 16 + i] = square[i * 16] = square[i * 16 + 15] = 0xFF000000;
    AddPng("puff.png", 16, square);
    DrawEffect("SetTexture('puff.png')\n"
               "RequireVelocity()\n"
               "pAge = Allocate(1)\n"
               "pTurn = Allocate(1)\n"
               "SetNumParticles(40)\n"
               "pPosition:Init(Vec2(40, 120))\n"
               "pVelocity:Init(Vec2(70, -25))\n"
               "pTurn:Init(fRange(0, 6.28))\n"
               "pColor:Init(Color(0.6, 0.7, 0.9, 1))\n"
               "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
               "pAge:Anim(pAge + fAge())\n"
               "pUp:Anim(f2dRotation(pTurn + pAge * 0.002))\n"
               "pScale:Anim(fFade(pAge, 0.5, 2000, 2.5))\n"
               "pColor:Anim(fAlpha(pColor, fFade(pAge, 0.9, 2000, 0.1)))\n"
               "local rate = NewParticleGenerator()\n"
               "function Update(s) CreateParticles(rate(8, s * 1000)) end\n",
               120);
    ExpectFrameGolden("particles_smoke");
}

} // namespace
