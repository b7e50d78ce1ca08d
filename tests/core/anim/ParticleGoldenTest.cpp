// Pictures of particle effects on the soft device, at a fixed tick with a
// fixed seed: additive sparks thrown up and falling back, turning, growing,
// fading smoke, and particles showing the frames of an animated texture.

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/AnimatedTexture.h"
#include "core/anim/LuaParticleSystem.h"
#include "core/anim/ParticleRandom.h"
#include "core/anim/ParticleRenderer.h"
#include "core/base/Random.h"
#include "core/files/MemoryFile.h"
#include "core/settings/Config.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/support/SoftRenderFixture.h"

namespace {

// A white disc fading to transparent at its rim.
std::vector<uint32_t> SoftDisc(int side)
{
    std::vector<uint32_t> pixels;
    // For an even side the centre falls between pixels: 7.5 for a side of 16.
    const float middle = (side - 1) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float distance = std::hypot(x - middle, y - middle) / (side / 2.0f);
            // Corners lie outside the disc: for a side of 16 their distance is about 10.6 / 8 =
            // 1.33. Without the clamp alpha would turn negative, and converting that to an
            // unsigned integer is undefined.
            float alpha = std::fmax(0.0f, 1.0f - distance);
            // Only alpha varies. The colour stays white even where the pixel is fully transparent,
            // so filtering between neighbours brings in no dark fringe.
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
        // Each name is registered again without bytes while the strings still exist, so no
        // registration is left pointing into memory that goes away with the fixture.
        for (const std::string& name : mFileNames)
            RegisterMemoryFile(name.c_str(), nullptr, 0);
        // Settings are global. Without this, the animatedparticles switch set by one test would
        // carry over into the next.
        ClearConfig();
        SoftRenderFixture::TearDown();
    }

    void AddFile(const std::string& name, std::string bytes)
    {
        // The registration receives a pointer into the kept string, not into the argument, which
        // is gone when this method returns.
        const std::string& kept = mFileBytes.emplace_back(std::move(bytes));
        RegisterMemoryFile(name.c_str(), kept.data(), kept.size());
        mFileNames.push_back(name);
    }

    // An image file of the pixels (ARGB rows) that effects load by its name.
    void AddPng(const std::string& name, uint32_t side, const std::vector<uint32_t>& argb)
    {
        AddPng(name, side, side, argb);
    }

    void AddPng(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb)
    {
        // Pixels are stored row by row, so argb must hold at least width * height entries. In a
        // 64-pixel-wide sheet, pixel (20, 15) is entry 15 * 64 + 20 = 980.
        AddFile(name, WriteArgbPng(width, height, [&](uint32_t x, uint32_t y) { return argb[y * width + x]; }));
    }

    // The effect after the updates, drawn over a dark backdrop.
    void DrawEffect(const char* script, int updates)
    {
        TLuaParticleSystem system;
        // The generator is shared by all systems, so it is seeded for each picture. Otherwise the
        // picture would depend on which tests had drawn random numbers before. It has to happen
        // before the updates, since particles draw their random starting values as they are
        // created.
        GetParticleRandom()->Seed(20261210);
        ASSERT_TRUE(system.LoadScript(script));
        for (int i = 0; i < updates; ++i)
            system.Update(16);
        // Without particles the picture would be the bare backdrop, and a golden image recorded
        // from it would prove nothing.
        ASSERT_GT(system.GetParticleCount(), 0);
        ASSERT_TRUE(DrawFrame([&] {
            // Opaque blending makes the backdrop replace whatever the frame held, so the sparks
            // and smoke are blended over a known colour. Normal blending is restored before the
            // effect draws.
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, 0xFF141828));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            system.Draw(TVec3(0, 0, 0));
        }));
    }

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;

private:
    // A list, because adding a string never moves the earlier ones. In a vector, growth could move
    // short strings, whose bytes lie inside the string object, and leave registered pointers
    // dangling.
    std::list<std::string> mFileBytes;
    std::vector<std::string> mFileNames;
};

TEST_F(GoldenParticles, AdditiveSparksThrownUpAndFalling)
{
    AddPng("spark.png", 16, SoftDisc(16));
    // Sixty updates of 16 ms make 960 ms, and 90 sparks a second give about 86, well within the
    // 200 allowed. Y grows downwards, so the negative start speed throws them up and gravity pulls
    // them back. A spark starting at 170 rises about 170 * 170 / 320 = 90 units from y = 140 and
    // stays in the picture. By the end the oldest are falling, at an alpha of about 1 - 960 / 1200
    // = 0.2.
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
    // Each pass sets one pixel on each edge: top, bottom, left and right. The black outline makes
    // the turn and size of every puff visible, which a round, soft image would hide.
    for (int i = 0; i < 16; ++i)
        square[i] = square[15 * 16 + i] = square[i * 16] = square[i * 16 + 15] = 0xFF000000;
    AddPng("puff.png", 16, square);
    // After 120 updates, or 1920 ms, about 15 puffs exist. The oldest has drifted from (40, 120)
    // to about (174, 72), turned by 1920 * 0.002 = 3.84 radians from its random start and grown to
    // 0.5 + 0.96 * 2 = 2.42. It is still short of the 2000 ms at which both fades end.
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

// Four frames of different sizes side by side in a 64 x 16 sheet, each a
// coloured box with a white dot on its registration point.
const char kFrames[] = R"(<sequence name="frames">
  <img name="frames.png"/>
  <framelist>
    <frame x="0" y="0" w="16" h="16" regx="8" regy="8"/>
    <frame x="16" y="0" w="8" h="16" regx="4" regy="15"/>
    <frame x="32" y="0" w="16" h="8" regx="0" regy="0"/>
    <frame x="48" y="0" w="12" h="12" regx="6" regy="6"/>
  </framelist>
</sequence>)";

std::vector<uint32_t> FramePixels()
{
    struct TBox {
        int x, y, w, h, regX, regY;
        uint32_t colour;
    };
    // These rectangles and registration points repeat those in kFrames and must change together
    // with them, or the dots would no longer mark the points that the sequence declares.
    const TBox boxes[] = {{0, 0, 16, 16, 8, 8, 0xFFD04040},
                          {16, 0, 8, 16, 4, 15, 0xFF40C040},
                          {32, 0, 16, 8, 0, 0, 0xFF4060E0},
                          {48, 0, 12, 12, 6, 6, 0xFFE0C040}};
    // Sheet pixels outside the boxes stay transparent, so a frame cut too large shows up as a gap.
    std::vector<uint32_t> pixels(64 * 16, 0);
    for (const TBox& box : boxes) {
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                const bool edge = x == box.x || y == box.y || x == box.x + box.w - 1 || y == box.y + box.h - 1;
                pixels[size_t(y) * 64 + size_t(x)] = edge ? 0xFF202020 : box.colour;
            }
        // The dot is set after its box because it may fall on the edge: the second frame's point
        // is (20, 15), on the bottom row, and the third's is its top left corner.
        pixels[size_t(box.y + box.regY) * 64 + size_t(box.x + box.regX)] = 0xFFFFFFFF;
    }
    return pixels;
}

TEST_F(GoldenParticles, ParticlesShowTheFramesOfAnAnimatedTexture)
{
    AddFile("fx/frames.xml", kFrames);
    AddPng("fx/frames.png", 64, 16, FramePixels());
    // Both files are registered first, since creating the texture reads the sequence, which in
    // turn names the image beside it.
    TAnimatedTexturePtr sheet = TAnimatedTexture::Create("fx/frames.xml", "", "");
    ASSERT_TRUE(sheet);

    // Four particles in a row, at twice their size, showing frames 0 to 3.
    TLuaParticleSystem system;
    // Each initializer is evaluated once per new particle, so the cycles deal out successive
    // values: x = 30, 86, 142, 198 in steps of 224 / 4 = 56, and frames 0, 1, 2, 3.
    ASSERT_TRUE(system.LoadScript("SetNumParticles(4)\n"
                                  "pPosition:Init(fVec(fOpenCycle(30, 254, 4), 0))\n"
                                  "pFrame:Init(fOpenCycle(0, 4, 4))\n"
                                  "pScale:Init(2)\n"));
    system.GetRenderer().SetTexture(sheet);
    // The particles are created directly and never updated, so they stay exactly where the cycles
    // placed them.
    system.CreateParticles(4);
    // Above: every frame stretched over the renderer's size (frame 0's).
    // Below: each frame at its own size, the registration points in line.
    ASSERT_TRUE(DrawFrame([&] {
        Renderer().SetBlendMode(TRenderer::kBlendOpaque);
        DrawFan(Quad(0, 0, kWidth, kHeight, 0xFF141828));
        // A grey line one pixel high at y = 100, the origin of the lower row. The white
        // registration dots should sit on it whatever the size of their frame.
        DrawFan(Quad(0, 100, kWidth, 101, 0xFF606060));
        Renderer().SetBlendMode(TRenderer::kBlendNormal);
        system.Draw(TVec3(0, 40, 0));
        // The switch is changed between two draws of the same system, so the rows differ only in
        // how the frames are sized.
        SetConfig("animatedparticles", "1");
        system.Draw(TVec3(0, 100, 0));
    }));
    ExpectFrameGolden("particles_frames");
}

}  // namespace
