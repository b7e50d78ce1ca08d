// A texture drawn as a quad through the renderer: the vertices of the
// mirror flags, software culling against the clip rectangle, and the states
// in which nothing is drawn or copied.

#include "core/settings/Config.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/support/TextureFixture.h"

#include <cmath>

namespace {

// Every test starts inside an open frame and an open 2d section, with a 6 x 4 texture loaded and
// no draws of its own yet. A test that needs another state has to close these itself, 2d first and
// then the frame.
class TextureDraw : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        // The display's renderer gives way to one that records.
        TRenderer::Destroy();
        recording = std::make_unique<RecordingRenderer>();
        AddPng("quad.png", 6, 4, Pattern);
        texture = TTexture::Get("quad.png");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the
        // texture without checking it again.
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(Renderer().BeginDraw(false));
        ASSERT_TRUE(Renderer().Begin2d());
    }
    void TearDown() override
    {
        // The recording renderer goes before the base fixture takes down what it was built on, the
        // reverse of SetUp.
        recording.reset();
        TextureFixture::TearDown();
    }
    TRenderer& Renderer() { return recording->Renderer(); }
    RecordingDisplay& Display() { return recording->Display(); }

    std::unique_ptr<RecordingRenderer> recording;
    TTexturePtr texture;
};

TEST_F(TextureDraw, MirrorFlagsTurnTheQuad)
{
    // The 6 x 4 image centred on (100, 50) in an 8 x 4 surface.
    struct Case {
        uint32_t flags;
        float x0, y0;  // where the image's top-left texel goes
    };
    // Half of 6 x 4 is 3 x 2, so unmirrored the first vertex is at (100 - 3, 50 - 2) = (97, 48).
    // Mirroring swaps its side, to x = 103 or y = 52, while its uv stays (0, 0).
    const Case cases[] = {{0, 97, 48},
                          {TDrawSpec::kMirrorX, 103, 48},
                          {TDrawSpec::kMirrorY, 97, 52},
                          {TDrawSpec::kMirrorX | TDrawSpec::kMirrorY, 103, 52}};
    for (const Case& c : cases) {
        // The recorder keeps adding draws, so it is emptied for each case and index 0 is that
        // case's own draw.
        Display().draws.clear();
        texture->Draw(TDrawSpec(TVec2(100, 50), 0.5f, 1, c.flags));
        ASSERT_EQ(Display().draws.size(), 1u) << c.flags;
        const RecordingDisplay::Draw& draw = Display().draws[0];
        EXPECT_EQ(draw.primitiveType, TRenderer::kTriangleFan);
        ASSERT_EQ(draw.vertices.size(), 4u);
        const TVertex& first = draw.vertices[0];
        EXPECT_EQ(first.position.x, c.x0) << c.flags;
        EXPECT_EQ(first.position.y, c.y0) << c.flags;
        EXPECT_EQ(first.uv.x, 0.0f);
        EXPECT_EQ(first.uv.y, 0.0f);
        // Vertex 2 is the corner opposite the first. The image fills 6 of the surface's 8 columns
        // but all 4 rows, hence 6/8 and 1.
        EXPECT_EQ(draw.vertices[2].uv.x, 6.0f / 8);
        EXPECT_EQ(draw.vertices[2].uv.y, 1.0f);
        EXPECT_EQ(first.position.z, 0.1f);
        EXPECT_EQ(first.rhw, 0.5f);
        // Alpha 0.5 x 255 = 127.5 is cut down to 127, or 0x7F, not rounded up.
        EXPECT_EQ(first.diffuse.argb, 0x7FFFFFFFu);
        EXPECT_EQ(first.specular.argb, 0xFF000000u);
    }
}

TEST_F(TextureDraw, ColoursAboveOneAreHeldAtFull)
{
    TDrawSpec spec(TVec2(10, 10), 2.0f, 1, 0);
    spec.color = TVec4(1.5f, -1, 0.5f, 1);
    texture->Draw(spec);
    ASSERT_EQ(Display().draws.size(), 1u);
    // Red 1.5 and alpha 2 stop at 0xFF, green -1 stops at 0, and blue 0.5 becomes 0x7F. Without
    // the limits, a channel could spill into its neighbour in the packed word.
    EXPECT_EQ(Display().draws[0].vertices[0].diffuse.argb, 0xFFFF007Fu);
}

TEST_F(TextureDraw, DrawAtTurnsTheQuadAboutItsCentre)
{
    texture->DrawAt(100, 50, 1, 2, float(M_PI / 2), 0);
    ASSERT_EQ(Display().draws.size(), 1u);
    // Scaled by 2, the top-left corner is (-6, -4) off centre; turned a
    // quarter, (4, -6) or (-4, 6).
    const TVertex& first = Display().draws[0].vertices[0];
    // The absolute values leave the direction of the turn open. The product -24 then demands
    // opposite signs, which rules out corners such as (4, 6).
    EXPECT_NEAR(std::fabs(first.position.x - 100), 4, 1e-3);
    EXPECT_NEAR(std::fabs(first.position.y - 50), 6, 1e-3);
    EXPECT_NEAR((first.position.x - 100) * (first.position.y - 50), -24, 1e-3);
}

TEST_F(TextureDraw, CulledOutsideTheClipRectangleOnlyWhenAskedFor)
{
    Renderer().PushClipRect(TRect(0, 0, 50, 50));
    texture->Draw(TDrawSpec(TVec2(200, 200), 1, 1, 0));
    EXPECT_EQ(Display().draws.size(), 1u);
    SetConfig("softwaretextureculling", "1");
    texture->Draw(TDrawSpec(TVec2(200, 200), 1, 1, 0));
    // Centred on (51, 51), the quad spans 48 to 54 by 49 to 53 and so reaches into the clip
    // rectangle, though its centre is outside. It must be drawn: 1 draw before the setting, 0 for
    // the far quad and 1 here make 2.
    texture->Draw(TDrawSpec(TVec2(51, 51), 1, 1, 0));
    EXPECT_EQ(Display().draws.size(), 2u);
}

TEST_F(TextureDraw, NothingIsDrawnOutside2dNorCopiedInsideAFrame)
{
    TTexturePtr target = TTexture::CreateRenderTarget(6, 4, false);
    ASSERT_NE(target, nullptr);
    // The frame opened in SetUp is still running, so the copy is refused and the target keeps its
    // cleared opaque black, 6 x 4 = 24 pixels.
    target->CopyPixels(0, 0, nullptr, texture);
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(24, 0xFF000000u));

    // Only the 2d section ends here. The frame stays open, which shows that an open frame alone is
    // not enough for Draw or DrawAt.
    Renderer().End2d();
    texture->Draw(TDrawSpec(TVec2(10, 10), 1, 1, 0));
    texture->DrawAt(10, 10, 1, 1, 0, 0);
    EXPECT_TRUE(Display().draws.empty());
    Renderer().EndDraw(false);
    // The same call as above now succeeds, so the open frame was what held it back.
    target->CopyPixels(0, 0, nullptr, texture);
    EXPECT_EQ(Pixels(target), Pixels(texture));
}

}  // namespace
