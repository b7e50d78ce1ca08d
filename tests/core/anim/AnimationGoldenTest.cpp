// Pictures of animation on the soft device: the frames of an animated
// texture placed by their registration points, turned by their own
// transforms and by the draw's mirror, and an animated sprite with an
// animated child, each played by its script, at fixed ticks.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/AnimatedSprite.h"
#include "core/anim/AnimatedTexture.h"
#include "core/base/Log.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/Platform.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/host/graphics/support/GoldenImage.h"
#include "tests/support/SoftRenderFixture.h"

namespace {

constexpr uint32_t kBackdrop = 0xFF202830;
constexpr uint32_t kMarker = 0xFF40FF40;
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kFrameColours[] = {0xFFF0A020, 0xFF20A0A0, 0xFFE04070};

// Three 16 x 16 figures side by side: a body of the frame's colour with a
// dark eye on its right and a white flag over its right half, so that a
// mirrored or turned frame shows at once.
uint32_t Walker(uint32_t x, uint32_t y)
{
    const uint32_t frame = x / 16, lx = x % 16;
    if (lx >= 11 && lx <= 12 && y >= 6 && y <= 7)
        return 0xFF101010;
    if (lx >= 2 && lx <= 13 && y >= 4)
        return kFrameColours[frame];
    if (lx >= 8 && y < 3)
        return 0xFFFFFFFF;
    return kClear;
}

// The first frame stands on its registration point (its body's bottom left
// corner); the second repeats that point and is mirrored by its transform,
// half transparent; the third turns a quarter about its centre.
const char kWalker[] = R"(<sequence name="walker">
  <img name="walker.png"/>
  <framelist>
    <frame x="0" y="0" w="16" h="16" regx="2" regy="16"/>
    <frame x="16" y="0" w="16" h="16" xform="-1 0 0 1 0 0" alpha="0.5"/>
    <frame x="32" y="0" w="16" h="16" regx="8" regy="8" xform="0 1 -1 0 0 0"/>
  </framelist>
  <script luascript="function Walk() delay(50) loop(10, {1,2,3}) end"/>
</sequence>)";

// A pennant on a grey pole, 8 x 8: red and long, then blue, shorter and
// lower, waving every 30 ms.
uint32_t Pennant(uint32_t x, uint32_t y)
{
    const bool first = x < 8;
    const int32_t lx = int32_t(x % 8), row = int32_t(y) - (first ? 0 : 1);
    if (lx == 0)
        return 0xFFA0A0A0;
    const int32_t length = (first ? 7 : 5) - 2 * std::abs(2 * row - 5) / 2;
    if (row >= 0 && row <= 5 && lx <= length)
        return first ? 0xFFE03030 : 0xFF3050E0;
    return kClear;
}

const char kPennant[] = R"(<sequence name="pennant">
  <img name="pennant.png"/>
  <framelist>
    <frame x="0" y="0" w="8" h="8" regx="0" regy="8"/>
    <frame x="8" y="0" w="8" h="8"/>
  </framelist>
  <script luascript="function Wave() delay(30) loop(20, {1,2}) end"/>
</sequence>)";

class GoldenAnimation : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(kWidth, kHeight);
        AddPng("anims/walker.png", 48, 16, Walker);
        AddFile("anims/walker.xml", kWalker);
        AddPng("anims/pennant.png", 16, 8, Pennant);
        AddFile("anims/pennant.xml", kPennant);
    }
    void TearDown() override
    {
        SoftRenderFixture::TearDown();
        for (const std::string& name : mNames)
            EraseFileName(name.c_str());
    }

    void AddFile(const std::string& name, std::string bytes)
    {
        mBytes.push_back(std::make_unique<std::string>(std::move(bytes)));
        mNames.push_back(name);
        RegisterMemoryFile(name.c_str(), mBytes.back()->data(), mBytes.back()->size());
    }
    void AddPng(const std::string& name, uint32_t width, uint32_t height, uint32_t (*argb)(uint32_t, uint32_t))
    {
        AddFile(name, WriteArgbPng(width, height, argb));
    }

    // The backdrop, then the drawing.
    void DrawOnBackdrop(const std::function<void()>& draw)
    {
        ASSERT_TRUE(DrawFrame([&] {
            Renderer().SetTexture(nullptr);
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, kBackdrop));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            // Point sampling keeps the edges of turned and scaled frames sharp.
            Renderer().SetTextureFilter(0);
            draw();
        }));
    }
    // A one-pixel mark where a frame was placed.
    void Mark(float x, float y)
    {
        Renderer().SetTexture(nullptr);
        Renderer().SetBlendMode(TRenderer::kBlendOpaque);
        DrawFan(Quad(x, y, x + 1, y + 1, kMarker));
        Renderer().SetBlendMode(TRenderer::kBlendNormal);
    }
    // Runs the platform's tasks at every millisecond up to the tick.
    void RunTasksUntil(uint32_t tick)
    {
        for (; mNow < tick; ++mNow) {
            host.Clock().Advance(1);
            TPlatform::GetInstance()->GetTaskList().Run(0);
        }
    }

    static constexpr int kWidth = 144;
    static constexpr int kHeight = 48;
    uint32_t mNow = 0;

private:
    std::vector<std::string> mNames;
    std::vector<std::unique_ptr<std::string>> mBytes;
};

TEST_F(GoldenAnimation, TextureFramesStandOnTheirRegistrationPoints)
{
    TAnimatedTexturePtr walker = TAnimatedTexture::Create("anims/walker", "", "");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetFileName(), "anims/walker.png");
    EXPECT_TRUE(walker->HasAlpha());

    DrawOnBackdrop([&] {
        // Each frame as the walk shows it; its registration point is marked.
        for (int frame = 0; frame < 3; ++frame) {
            walker->SetCurrentFrame(frame);
            const float x = 14.0f + 30.0f * float(frame), y = 30.0f;
            walker->DrawAt(x, y, 1, 1, 0, 0);
            Mark(x, y);
        }
        // The first frame mirrored by the draw: its point is mirrored too.
        walker->SetCurrentFrame(0);
        walker->DrawAt(104, 30, 1, 1, 0, TDrawSpec::kMirrorX);
        Mark(104, 30);
        // A source rectangle is taken within the frame: the flag and the
        // eye of the first frame, twice the size, still hung from the
        // frame's registration point.
        TDrawSpec part(TVec2(124, 34), 1, 2, TDrawSpec::kUseSourceRect);
        part.sourceRect = TRect(8, 0, 16, 8);
        walker->Draw(part);
        Mark(124, 34);
        // No frame, no picture.
        walker->SetCurrentFrame(-1);
        walker->DrawAt(70, 44, 1, 1, 0, 0);
    });
    ExpectFrameGolden("animated_texture_frames");
}

TEST_F(GoldenAnimation, SpriteWithAChildPlaysAtFixedTicks)
{
    TSpritePtr root = TSprite::Create(0);
    TAnimatedSpritePtr walker = TAnimatedSprite::Create(0);
    walker->SetTexture(TAnimatedTexture::Create("anims/walker", "", ""));
    walker->spec = TDrawSpec(TVec2(20, 34), 1, 1, 0);
    TAnimatedSpritePtr pennant = TAnimatedSprite::Create(1);
    pennant->SetTexture(TAnimatedTexture::Create("anims/pennant", "", ""));
    pennant->spec = TDrawSpec(TVec2(8, -20), 1, 1, 0);
    root->AddChild(walker);
    walker->AddChild(pennant);
    // A sprite tree never takes in its own ancestor.
    pennant->AddChild(root);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(TSprite::GetCount(), 3);

    walker->Play("Walk");
    pennant->Play("Wave");
    EXPECT_TRUE(root->GetChildren().size() == 1 && walker->IsPlaying(0));

    // The tree at 0, 60 and 110 ms, side by side: the walk moves on every
    // 50 ms, the pennant every 30 ms.
    TArgbImage ticks(kWidth, kHeight);
    const uint32_t at[] = {0, 60, 110};
    const int32_t expectedWalk[] = {0, 1, 2}, expectedWave[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        RunTasksUntil(at[i]);
        EXPECT_EQ(walker->GetCurrentFrame(), expectedWalk[i]) << at[i];
        EXPECT_EQ(pennant->GetCurrentFrame(), expectedWave[i]) << at[i];
        DrawOnBackdrop([&] { root->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0), -1); });
        const TArgbImage frame = Frame();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth / 3; ++x)
                ticks.At(x + i * kWidth / 3, y) = frame.At(x, y);
    }
    ExpectGolden("animated_sprite_ticks", ticks);

    // The walker is hit where its last picture has pixels: the turned body
    // and the pennant's pole, not the clear corner; hidden, nowhere.
    const TDrawSpec screen(TVec2(0, 0), 1, 1, 0);
    EXPECT_TRUE(walker->HitTest(TPoint(20, 34), screen, 128, -1));
    EXPECT_TRUE(walker->HitTest(TPoint(28, 10), screen, 128, -1));
    EXPECT_FALSE(walker->HitTest(TPoint(40, 4), screen, 128, -1));
    EXPECT_FALSE(walker->HitTest(TPoint(28, 10), screen, 128, 0));
    walker->SetVisible(false);
    EXPECT_FALSE(walker->HitTest(TPoint(20, 34), screen, 128, -1));
}

TEST_F(GoldenAnimation, PlayErrorsNameTheSheet)
{
    TAnimatedSpritePtr walker = TAnimatedSprite::Create(0);
    walker->SetTexture(TAnimatedTexture::Create("anims/walker", "", ""));
    walker->Play("Run");
    EXPECT_TRUE(Logged("' when attempting to call function 'Run' in 'anims/walker.png'"));
}

}  // namespace
