/*
 * Draws particles through T2dParticleRenderer onto a recording display and checks the vertices,
 * indices and state calls that come out. A test sets up the renderer, puts particles into the
 * fixture's collection with Add, draws them and reads back what the display recorded. Draw uses
 * one fixed origin, so the expected places follow from the particle's own place plus (10, 20),
 * less half a pixel. Settings are put in place before the renderer is made, and the fixture clears
 * them when the test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "core/anim/2dParticleRenderer.h"
#include "core/anim/AnimatedTexture.h"
#include "core/files/MemoryFile.h"
#include "core/settings/Config.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/RecordingRenderer.h"

namespace {

// A 64 x 32 sheet of three frames: 16 x 32 with its registration point in
// the middle, 20 x 24 with it near its corner, and 13 x 29 with it at the
// corner.
const char kSheet[] = R"(<sequence name="sheet">
  <img name="sheet.png"/>
  <framelist>
    <frame x="0" y="0" w="16" h="32" regx="8" regy="16"/>
    <frame x="16" y="8" w="20" h="24" regx="2" regy="3"/>
    <frame x="40" y="0" w="13" h="29" regx="0" regy="0"/>
  </framelist>
</sequence>)";

// Particles as the renderer sees them, drawn inside a 2D block of a
// recording renderer.
class ParticleDrawing : public FileLayerTest {
protected:
    ParticleDrawing()
    {
        recording.Renderer().BeginDraw(false);
        recording.Renderer().Begin2d();
    }

    // Settings made by one test would still hold in the next, so they are cleared here. A leftover
    // brokenindexedverts would turn the indexed quads other tests expect into plain ones of six
    // vertices.
    ~ParticleDrawing() override
    {
        RegisterMemoryFile("fx/sheet.xml", nullptr, 0);
        ClearConfig();
    }

    // The sheet above, its current frame the one given.
    TAnimatedTexturePtr Sheet(int32_t currentFrame = 0)
    {
        // The size leaves out the literal's closing zero byte, which is no part of the XML.
        RegisterMemoryFile("fx/sheet.xml", kSheet, sizeof(kSheet) - 1);
        // Without a display only the sheet's presence is asked for.
        RegisterMemoryFile("fx/sheet.png", "png", 3);
        TAnimatedTexturePtr sheet = TAnimatedTexture::Create("fx/sheet.xml", "", "");
        if (sheet) {
            // No pixels are loaded, so the sheet's size is given by hand. Texture coordinates are
            // fractions of it: a frame edge at x = 16 gives u = 16 / 64 = 0.25.
            sheet->SetSize(64, 32);
            sheet->SetCurrentFrame(currentFrame);
        }
        return sheet;
    }

    // A particle with the renderer's default members.
    float* Add(const std::vector<float>& members = {})
    {
        // The pool is allocated once, on the first Add. Its 20000 places must cover the largest
        // test, which adds 16389 particles.
        if (collection.GetCapacity() == 0)
            collection.Allocate(20000, T2dParticleRenderer::kDefaultValueCount, nullptr);
        float* record = collection.TakeFree();
        std::copy(T2dParticleRenderer().GetDefaultValues(),
                  T2dParticleRenderer().GetDefaultValues() + T2dParticleRenderer::kDefaultValueCount, record);
        // The given members replace the first defaults, in the order x, y, up x, up y, scale, red,
        // green, blue, alpha, frame. There must not be more of them than kDefaultValueCount, the
        // length of the record.
        std::copy(members.begin(), members.end(), record);
        // Drawn in the order added.
        collection.live.splice(collection.live.end(), collection.live, collection.live.begin());
        return record;
    }

    void Draw(T2dParticleRenderer& renderer, float alphaFactor = 1.0f)
    {
        // A particle at (100, 50) is centred on (100 + 10 - 0.5, 50 + 20 - 0.5) = (109.5, 69.5).
        // The depth 0.25 reaches every vertex unchanged.
        const float origin[3] = {10, 20, 0.25f};
        renderer.Draw(origin, alphaFactor, collection.live, collection.GetCapacity());
    }

    RecordingDisplay& Display() { return recording.Display(); }

    RecordingRenderer recording;
    TParticleCollection collection;
};

struct TCorner {
    float x, y, u, v;
};

// Compares the vertices from index first on with the corners, in order. A failed ASSERT leaves
// only this helper, so the calling test goes on after it.
void ExpectQuad(const std::vector<TVertex>& vertices, size_t first, const std::vector<TCorner>& corners)
{
    ASSERT_GE(vertices.size(), first + corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        const TVertex& vertex = vertices[first + i];
        EXPECT_FLOAT_EQ(vertex.position.x, corners[i].x) << "vertex " << i;
        EXPECT_FLOAT_EQ(vertex.position.y, corners[i].y) << "vertex " << i;
        EXPECT_EQ(vertex.position.z, 0.25f);
        EXPECT_EQ(vertex.rhw, 0.5f);
        EXPECT_EQ(vertex.specular.argb, 0xFFFFFFFFu);
        EXPECT_EQ(vertex.uv.x, corners[i].u) << "vertex " << i;
        EXPECT_EQ(vertex.uv.y, corners[i].v) << "vertex " << i;
    }
}

TEST_F(ParticleDrawing, QuadsFollowPositionScaleAndUpVector)
{
    T2dParticleRenderer renderer;
    auto texture = std::make_shared<TTexture>();
    texture->SetSize(16, 8);
    renderer.SetTexture(texture);
    // The third and fourth members are the up vector. Screen y grows downward, so (0, -1) is an
    // upright quad and (1, 0) one turned to the right.
    Add({100, 50, 0, -1, 2});
    Add({100, 50, 1, 0, 2});
    Draw(renderer);

    ASSERT_EQ(Display().draws.size(), 1u);
    const auto& draw = Display().draws[0];
    EXPECT_EQ(draw.primitiveType, 4);
    // Corners are stored top left, top right, bottom left, bottom right, so each quad is two
    // triangles sharing the edge between corners 1 and 2. The second quad repeats the pattern with
    // 4 added.
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
    // Centre (109.5, 69.5), 32 by 16 pixels.
    ExpectQuad(draw.vertices, 0,
               {{93.5f, 61.5f, 0, 0}, {125.5f, 61.5f, 1, 0}, {93.5f, 77.5f, 0, 1}, {125.5f, 77.5f, 1, 1}});
    // A quarter turn: the top side faces right.
    ExpectQuad(draw.vertices, 4,
               {{117.5f, 53.5f, 0, 0}, {117.5f, 85.5f, 1, 0}, {101.5f, 53.5f, 0, 1}, {101.5f, 85.5f, 1, 1}});
}

TEST_F(ParticleDrawing, ColoursAreClampedAndScaledByTheAlphaFactor)
{
    T2dParticleRenderer renderer;
    // Alpha is clamped before the factor applies: 1.5 becomes 1, and 1 · 0.5 · 255 = 127.5 is cut
    // to 0x7F. Clamping after the factor would give 0.75, or 0xBF. The factor leaves the colours
    // alone, so red stays 0xFF.
    Add({0, 0, 0, -1, 1, 1, 0.5f, -0.2f, 1.5f});
    // Nothing is clamped here: 0.2, 0.4 and 0.6 of 255 are 0x33, 0x66 and 0x99, and alpha is 0.5 ·
    // 0.5 · 255 = 63.75, cut to 0x3F.
    Add({0, 0, 0, -1, 1, 0.2f, 0.4f, 0.6f, 0.5f});
    // An infinite colour is clamped like any large one and does not drop the particle, unlike an
    // infinite place or scale.
    Add({0, 0, 0, -1, 1, std::numeric_limits<float>::infinity(), 0, 0, -0.01f});
    Draw(renderer, 0.5f);
    ASSERT_EQ(Display().draws.size(), 1u);
    const auto& vertices = Display().draws[0].vertices;
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].diffuse.argb, 0x7FFF7F00u);
    EXPECT_EQ(vertices[3].diffuse.argb, 0x7FFF7F00u);
    EXPECT_EQ(vertices[4].diffuse.argb, 0x3F336699u);
    EXPECT_EQ(vertices[8].diffuse.argb, 0x00FF0000u);
}

TEST_F(ParticleDrawing, ParticlesWithoutAFinitePlaceAreLeftOut)
{
    T2dParticleRenderer renderer;
    const float inf = std::numeric_limits<float>::infinity();
    Add({inf, 0});
    Add({5, 5});
    Add({0, 0, 0, -1, inf});
    // Each member is finite, but 3e38 · 1e30 overflows a float, so looking at the members alone
    // would let this particle through.
    Add({0, 0, 3e38f, -1, 1e30f});
    Draw(renderer);
    ASSERT_EQ(Display().draws.size(), 1u);
    ASSERT_EQ(Display().draws[0].vertices.size(), 4u);
    EXPECT_EQ(Display().draws[0].indices.size(), 6u);
    // The particle left is the one at (5, 5). Its centre is 5 + 10 - 0.5 = 14.5, and without a
    // texture the quad is 1 wide, so its left edge is at 14.
    EXPECT_FLOAT_EQ(Display().draws[0].vertices[0].position.x, 14.0f);
}

TEST_F(ParticleDrawing, BlendModeAndTextureGoToTheRenderer)
{
    T2dParticleRenderer renderer;
    // Option values are floats, and the blend mode is cut to an integer, so 2.9 becomes 2. The
    // name "blend" leaves it alone, though its 3 is given later.
    const float additive[1] = {2.9f};
    const float other[1] = {3};
    renderer.SetOption("blendmode", additive);
    renderer.SetOption("blend", other);
    EXPECT_EQ(renderer.GetBlendMode(), 2);

    auto texture = std::make_shared<TTexture>();
    texture->SetSize(16, 32);
    renderer.SetTexture(texture);
    EXPECT_EQ(renderer.GetSize().x, 16);
    EXPECT_EQ(renderer.GetSize().y, 32);
    // An empty texture, or one without pixels, keeps the size.
    renderer.SetTexture(std::make_shared<TTexture>());
    renderer.SetTexture(nullptr);
    EXPECT_EQ(renderer.GetSize().y, 32);

    Add();
    Display().calls.clear();
    Draw(renderer);
    // The null texture set last leaves none to bind, though its predecessor's size stays. The
    // blend mode goes back to 0 after the draw, so it does not carry over into later drawing.
    EXPECT_EQ(Display().calls, (std::vector<std::string>{"SetTexture(none)", "SetBlendMode(2)",
                                                         "DrawIndexedVertices(4, 2, 4, 6)", "SetBlendMode(0)"}));
    // Without particles there is nothing to draw.
    Display().calls.clear();
    const float origin[3] = {};
    renderer.Draw(origin, 1, {}, 0);
    EXPECT_TRUE(Display().calls.empty());
}

TEST_F(ParticleDrawing, BrokenIndexedDrawingUsesSixVertices)
{
    SetConfig("brokenindexedverts", "1");
    T2dParticleRenderer renderer;
    EXPECT_FALSE(renderer.UsesIndices());
    Add({100, 50});
    Add();
    Draw(renderer);
    ASSERT_EQ(Display().draws.size(), 1u);
    const auto& draw = Display().draws[0];
    EXPECT_TRUE(draw.indices.empty());
    EXPECT_EQ(draw.vertices.size(), 12u);
    // These are the corners of the indexed quad written out in the order 0, 1, 2, 1, 3, 2, so
    // corners 1 and 2 appear twice.
    ExpectQuad(draw.vertices, 0,
               {{109, 69, 0, 0}, {110, 69, 1, 0}, {109, 70, 0, 1}, {110, 69, 1, 0}, {110, 70, 1, 1}, {109, 70, 0, 1}});
}

TEST_F(ParticleDrawing, ManyParticlesAreDrawnInBatchesOfSixteenBitIndices)
{
    T2dParticleRenderer renderer;
    // Sixteen-bit indices reach 65536 vertices, which is 16384 quads of four. Five particles more
    // force a second draw.
    const uint32_t count = T2dParticleRenderer::kQuadsPerIndexedDraw + 5;
    for (uint32_t i = 0; i < count; ++i)
        Add({float(i), 0});
    Draw(renderer);
    ASSERT_EQ(Display().draws.size(), 2u);
    const auto& first = Display().draws[0];
    const auto& second = Display().draws[1];
    EXPECT_EQ(first.vertices.size(), 4u * T2dParticleRenderer::kQuadsPerIndexedDraw);
    EXPECT_EQ(first.indices.size(), 6u * T2dParticleRenderer::kQuadsPerIndexedDraw);
    // The last quad starts at vertex 65532 and its final index is corner 2, hence 65534 and not
    // 65535.
    EXPECT_EQ(first.indices.back(), 65534);
    EXPECT_EQ(second.vertices.size(), 20u);
    // Indices start again from 0 in each batch, so the 5 · 6 = 30 of the second equal the first 30
    // of the full one.
    EXPECT_EQ(second.indices, (std::vector<uint16_t>(first.indices.begin(), first.indices.begin() + 30)));
    // The second batch starts with particle 16384, at x = 16384 + 10 - 0.5.
    EXPECT_FLOAT_EQ(second.vertices[0].position.x, 16393.0f);
}

TEST_F(ParticleDrawing, AnAnimatedTextureShowsEachParticlesFrame)
{
    T2dParticleRenderer renderer;
    TAnimatedTexturePtr sheet = Sheet(1);
    ASSERT_TRUE(sheet);
    // The quad takes the size of the frame current when the texture is set.
    renderer.SetTexture(sheet);
    EXPECT_EQ(renderer.GetSize().x, 20);
    EXPECT_EQ(renderer.GetSize().y, 24);

    // Two opposite corners describe an upright quad; the other two are put together from them in
    // the loop below.
    struct TCase {
        const char* label;
        float frame;
        TCorner topLeft, bottomRight;
    };
    // Every quad is centred on (109.5, 69.5) at the renderer's 20 x 24.
    const TCase cases[] = {
        {"frame 0", 0, {99.5f, 57.5f, 0, 0}, {119.5f, 81.5f, 0.25f, 1}},
        {"frame 1.7 is frame 1", 1.7f, {99.5f, 57.5f, 0.25f, 0.25f}, {119.5f, 81.5f, 36 / 64.0f, 1}},
        {"frame -0.5 is frame 0", -0.5f, {99.5f, 57.5f, 0, 0}, {119.5f, 81.5f, 0.25f, 1}},
        {"no such frame shows nothing", 3, {99.5f, 57.5f, 0, 0}, {119.5f, 81.5f, 0, 0}},
        {"nor does a frame past any integer", 1e20f, {99.5f, 57.5f, 0, 0}, {119.5f, 81.5f, 0, 0}},
        {"nor one that is no number", NAN, {99.5f, 57.5f, 0, 0}, {119.5f, 81.5f, 0, 0}},
    };
    for (const TCase& c : cases)
        Add({100, 50, 0, -1, 1, 1, 1, 1, 1, c.frame});
    Draw(renderer);
    ASSERT_EQ(Display().draws.size(), 1u);
    const auto& vertices = Display().draws[0].vertices;
    // A particle whose frame does not exist still takes four vertices, with all its texture
    // coordinates 0, so vertex 4 · i belongs to case i.
    ASSERT_EQ(vertices.size(), 4 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        const TCorner& a = cases[i].topLeft;
        const TCorner& b = cases[i].bottomRight;
        ExpectQuad(vertices, 4 * i,
                   {{a.x, a.y, a.u, a.v}, {b.x, a.y, b.u, a.v}, {a.x, b.y, a.u, b.v}, {b.x, b.y, b.u, b.v}});
    }
}

TEST_F(ParticleDrawing, AnimatedParticlesKeepTheirFramesRegistrationPointInPlace)
{
    SetConfig("animatedparticles", "1");
    T2dParticleRenderer renderer;
    TAnimatedTexturePtr sheet = Sheet();
    ASSERT_TRUE(sheet);
    renderer.SetTexture(sheet);
    // Frame 0's registration point is its middle: a particle at (100, 50)
    // has it at (109.5, 69.5) after the origin, whatever its frame.
    Add({100, 50, 0, -1, 1, 1, 1, 1, 1, 0});
    // Frame 1 at scale 2: 40 x 48, moved by (8 - 2)·2 + (20 - 16) / 2·2 = 16
    // and (16 - 3)·2 + (24 - 32) / 2·2 = 18; its registration point lands
    // on (109.5, 69.5) too.
    Add({100, 50, 0, -1, 2, 1, 1, 1, 1, 1});
    // Frame 2: 13 x 29, moved by 8 + (13 - 16) / 2 = 7 and 16 + (29 - 32) / 2
    // = 15, the halves truncated toward zero.
    Add({100, 50, 0, -1, 1, 1, 1, 1, 1, 2});
    Draw(renderer);
    // The renderer's own size is untouched.
    EXPECT_EQ(renderer.GetSize().x, 16);

    ASSERT_EQ(Display().draws.size(), 1u);
    const auto& vertices = Display().draws[0].vertices;
    ASSERT_EQ(vertices.size(), 12u);
    ExpectQuad(vertices, 0,
               {{101.5f, 53.5f, 0, 0}, {117.5f, 53.5f, 0.25f, 0}, {101.5f, 85.5f, 0, 1}, {117.5f, 85.5f, 0.25f, 1}});
    // The centre is (109.5 + 16, 69.5 + 18) = (125.5, 87.5), with 20 and 24 to each side.
    ExpectQuad(vertices, 4,
               {{105.5f, 63.5f, 0.25f, 0.25f},
                {145.5f, 63.5f, 36 / 64.0f, 0.25f},
                {105.5f, 111.5f, 0.25f, 1},
                {145.5f, 111.5f, 36 / 64.0f, 1}});
    // The centre is (116.5, 84.5), less 6.5 and 14.5. Because the halves are truncated, the
    // registration corner lands on (110, 70), half a pixel from (109.5, 69.5).
    ExpectQuad(vertices, 8,
               {{110.0f, 70.0f, 40 / 64.0f, 0},
                {123.0f, 70.0f, 53 / 64.0f, 0},
                {110.0f, 99.0f, 40 / 64.0f, 29 / 32.0f},
                {123.0f, 99.0f, 53 / 64.0f, 29 / 32.0f}});
}

}  // namespace
