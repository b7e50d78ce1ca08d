// The rasteriser's rules, which hit tests, text calibration and the pixel-
// offset probe read pixels back by: pixels sampled at their integer
// coordinates, the top-left fill convention (triangles sharing an edge cover
// each pixel once), the line rule, and clipping to the viewport whatever the
// vertices hold.

#include "tests/host/graphics/support/RenderFixture.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace {

using TPixels = std::set<std::pair<int, int>>;

class RasterRules : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        MakeTarget(64, 64);
        States2d();
        State(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    }
    // The pixels that are not black.
    TPixels Lit()
    {
        TPixels lit;
        TArgbImage picture = Picture();
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.At(x, y) & 0xFFFFFF)
                    lit.insert({x, y});
        return lit;
    }
    void Clear() { FillArgb(target.get(), 0xFF000000); }
    // Each draw adds one to every pixel it covers.
    void Counting()
    {
        State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
        State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    }
};

TPixels Block(int x0, int y0, int x1, int y1)
{
    TPixels pixels;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            pixels.insert({x, y});
    return pixels;
}

TEST_F(RasterRules, AQuadCoversThePixelsWhoseSamplePointsItHoldsTopLeftInclusive)
{
    struct Case {
        float x0, y0, x1, y1;
        TPixels covered;
    } cases[] = {
        {0, 0, 16, 16, Block(0, 0, 16, 16)},
        {-0.5f, -0.5f, 15.5f, 15.5f, Block(0, 0, 16, 16)},
        {0.5f, 0.5f, 16.5f, 16.5f, Block(1, 1, 17, 17)},
        {0.6f, -0.4f, 16.6f, 15.6f, Block(1, 0, 17, 16)},
        {2.49f, 3, 5.51f, 4, Block(3, 3, 6, 4)},
        {10.1f, 10, 10.9f, 20, TPixels()},
        {3, 3, 4, 4, Block(3, 3, 4, 4)},
        {-5, -5, 2, 1, Block(0, 0, 2, 1)},
        {60, 62, 70, 70, Block(60, 62, 64, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        Clear();
        Quad(c.x0, c.y0, c.x1, c.y1, 0xFFFFFFFF);
        EXPECT_EQ(Lit(), c.covered);
    }
}

TEST_F(RasterRules, ATextureHalfAPixelUpAndLeftLandsTexelForTexel)
{
    // The renderer's probe: a 16x16 texture with black corners drawn at
    // offsets -0.5, -0.4, ... picks the first that puts both corners on the
    // corner pixels; there, even bilinear filtering gives every texel itself.
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 256; ++i)
        texels.push_back(i == 0 || i == 255 ? 0xFF000000 : 0xFF000000 | (i * 0x010307) | 0x404040);
    TRef<IDirectDrawSurface7> texture = MakeTexture(16, 16, texels);
    Texture(texture.get());
    Stage(D3DTSS_MAGFILTER, D3DTFG_POINT);
    FillArgb(target.get(), 0xFFFF0000);
    for (int i = 0; i < 3; ++i) {
        float o = -0.5f + 0.1f * i, x = float(16 * i);
        Quad(x + o, o, x + 16 + o, 16 + o, 0xFFFFFFFF);
    }
    TArgbImage probe = Picture();
    auto black = [&](int x, int y) { return (probe.At(x, y) & 0xFFFFFF) == 0; };
    EXPECT_TRUE(black(0, 0) && black(15, 15));  // offset -0.5 is the first to pass
    Stage(D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    Clear();
    Quad(-0.5f, -0.5f, 15.5f, 15.5f, 0xFFFFFFFF);
    TArgbImage drawn = Picture();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(drawn.At(x, y), texels[size_t(y) * 16 + size_t(x)]) << x << "," << y;
}

TEST_F(RasterRules, TrianglesSharingEdgesCoverEveryPixelExactlyOnce)
{
    Counting();
    // A grid over the whole target with the inner corners moved off the
    // pixel grid, each cell two triangles of opposite windings.
    const int cells = 8;
    auto corner = [&](int i, int j) {
        float x = float(i * 64 / cells), y = float(j * 64 / cells);
        if (i > 0 && i < cells)
            x += float((i * 7 + j * 3) % 11) / 4.0f - 1.25f;
        if (j > 0 && j < cells)
            y += float((i * 5 + j * 13) % 9) / 3.0f - 1.5f;
        return std::pair{x, y};
    };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            auto [ax, ay] = corner(i, j);
            auto [bx, by] = corner(i + 1, j);
            auto [cx, cy] = corner(i + 1, j + 1);
            auto [dx, dy] = corner(i, j + 1);
            Draw(D3DPT_TRIANGLELIST,
                 {Vertex(ax, ay, 0xFF010101), Vertex(bx, by, 0xFF010101), Vertex(cx, cy, 0xFF010101)});
            Draw(D3DPT_TRIANGLELIST,
                 {Vertex(ax, ay, 0xFF010101), Vertex(dx, dy, 0xFF010101), Vertex(cx, cy, 0xFF010101)});
        }
    }
    // A fan around an off-grid centre inside, drawn on top: one more.
    std::vector<D3DTLVERTEX> fan = {Vertex(31.3f, 30.7f, 0xFF010101)};
    for (int k = 0; k <= 13; ++k) {
        double angle = k * 2 * 3.14159265358979 / 13;
        fan.push_back(Vertex(float(31.3 + 20.37 * std::cos(angle)), float(30.7 + 19.83 * std::sin(angle)), 0xFF010101));
    }
    Draw(D3DPT_TRIANGLEFAN, fan);
    TArgbImage picture = Picture();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint32_t count = picture.At(x, y) & 0xFF;
            double distance = std::hypot(x - 31.3, y - 30.7);
            if (distance < 19.0)
                ASSERT_EQ(count, 2u) << x << "," << y;
            else if (distance > 21.0)
                ASSERT_EQ(count, 1u) << x << "," << y;
            else
                ASSERT_TRUE(count == 1 || count == 2) << x << "," << y;
        }
    }
}

TEST_F(RasterRules, AQuadDrawnInOnePassMatchesItsTwoTriangles)
{
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 16; ++i)
        texels.push_back(0xFF000000u | (i * 0x1F3D7Bu));
    TRef<IDirectDrawSurface7> texture = MakeTexture(4, 4, texels);
    Texture(texture.get());
    // 2.5 pixels a texel: texel edges fall on pixel centres. Half
    // transparent, so that a pixel drawn twice shows.
    // As a fan and as a list of two quads' triangles as particles are drawn
    // (indexed: 0 1 2, 1 3 2 round top-left, top-right, bottom-left,
    // bottom-right), each beside its triangles drawn one by one.
    enum EAs { kFan, kFanTriangles, kQuadList, kQuadListTriangles };
    auto picture = [&](EAs as, uint32_t address, uint32_t filter) {
        Clear();
        Stage(D3DTSS_ADDRESSU, address);
        Stage(D3DTSS_ADDRESSV, address);
        Stage(D3DTSS_MAGFILTER, filter);
        for (int k = 0; k < 4; ++k) {
            float x0 = float(1 + 32 * (k % 2)), y0 = float(1 + 32 * (k / 2)), x1 = x0 + 30, y1 = y0 + 30;
            float u0 = -1, v0 = -1, u1 = 2 + 0.01f * k, v1 = 2;
            D3DTLVERTEX c[4] = {Vertex(x0, y0, 0x80FFFFFF, u0, v0), Vertex(x1, y0, 0x80FFFFFF, u1, v0),
                                Vertex(x1, y1, 0x80FFFFFF, u1, v1), Vertex(x0, y1, 0x80FFFFFF, u0, v1)};
            D3DTLVERTEX listed[4] = {c[0], c[1], c[3], c[2]};
            const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
            switch (as) {
            case kFan:
                Draw(D3DPT_TRIANGLEFAN, {c[0], c[1], c[2], c[3]});
                break;
            case kFanTriangles:
                Draw(D3DPT_TRIANGLELIST, {c[0], c[1], c[2], c[0], c[2], c[3]});
                break;
            case kQuadList:
                EXPECT_EQ(device3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, listed, 4, indices, 6, 0),
                          D3D_OK);
                break;
            case kQuadListTriangles:
                Draw(D3DPT_TRIANGLELIST, {listed[0], listed[1], listed[2], listed[1], listed[3], listed[2]});
                break;
            }
        }
        return Picture();
    };
    for (uint32_t address : {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP})
        for (uint32_t filter : {D3DTFG_POINT, D3DTFG_LINEAR}) {
            SCOPED_TRACE(testing::Message() << address << " " << filter);
            EXPECT_EQ(picture(kFan, address, filter).pixels, picture(kFanTriangles, address, filter).pixels);
            EXPECT_EQ(picture(kQuadList, address, filter).pixels, picture(kQuadListTriangles, address, filter).pixels);
        }
}

// The specular colour is the vertices' own whether or not it is added, for
// every primitive.
TEST_F(RasterRules, TheStageReadsTheSpecularColourWithSpecularAddOff)
{
    State(D3DRENDERSTATE_SPECULARENABLE, 0);
    State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
    Stage(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Stage(D3DTSS_COLORARG1, D3DTA_SPECULAR);
    Stage(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Stage(D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    const uint32_t specular = 0x00336699;
    auto at = [specular](float x, float y) { return Vertex(x, y, 0xFFFF0000, 0, 0, 0.5f, specular); };
    Draw(D3DPT_TRIANGLELIST, {at(2, 2), at(40, 2), at(2, 30)});
    Draw(D3DPT_LINELIST, {at(2, 40), at(60, 40)});
    Draw(D3DPT_POINTLIST, {at(50, 50)});
    TArgbImage picture = Picture();
    for (auto [x, y] : {std::pair{3, 3}, std::pair{20, 10}, std::pair{30, 40}, std::pair{50, 50}})
        EXPECT_EQ(picture.At(x, y), 0xFF336699u) << x << "," << y;
}

TEST_F(RasterRules, LinesCoverMajorAxisSamplePointsFromTheStartUpToTheEnd)
{
    auto row = [](int y, int x0, int x1) { return Block(x0, y, x1, y + 1); };
    struct Case {
        float x0, y0, x1, y1;
        TPixels covered;
    } cases[] = {
        {2, 5, 6, 5, row(5, 2, 6)},
        {6, 5, 2, 5, row(5, 2, 6)},
        {2.5f, 5.4f, 6.5f, 5.4f, row(5, 3, 7)},
        {2.6f, 5.5f, 6.6f, 5.5f, row(6, 3, 7)},
        {3, 10.25f, 9, 10.25f, row(10, 3, 9)},
        {3, 10.75f, 9, 10.75f, row(11, 3, 9)},
        {3.2f, 1, 3.2f, 4, Block(3, 1, 4, 4)},
        {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {1, 0, 2, 4, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
        {4, 4, 4, 4, TPixels()},
        {-10, 2, 3, 2, row(2, 0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        Clear();
        Draw(D3DPT_LINELIST, {Vertex(c.x0, c.y0, 0xFFFFFFFF), Vertex(c.x1, c.y1, 0xFFFFFFFF)});
        EXPECT_EQ(Lit(), c.covered);
    }
}

TEST_F(RasterRules, APointLightsThePixelWhoseSamplePointIsNearest)
{
    Draw(D3DPT_POINTLIST,
         {Vertex(10.4f, 3.5f, 0xFFFFFFFF), Vertex(12.0f, 4.99f, 0xFFFFFFFF), Vertex(-0.6f, 2, 0xFFFFFFFF)});
    EXPECT_EQ(Lit(), (TPixels{{10, 4}, {12, 5}}));
}

TEST_F(RasterRules, NothingIsDrawnOutsideTheViewportWhateverTheVertices)
{
    D3DVIEWPORT7 viewport;
    viewport.dwX = 8;
    viewport.dwY = 16;
    viewport.dwWidth = 20;
    viewport.dwHeight = 10;
    ASSERT_EQ(device3d->SetViewport(&viewport), D3D_OK);
    State(D3DRENDERSTATE_CLIPPING, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Draw(D3DPT_TRIANGLELIST,
         {Vertex(-1e30f, -1e30f, 0xFFFF0000), Vertex(1e30f, -1e6f, 0xFF00FF00), Vertex(0, 1e30f, 0xFF0000FF)});
    Draw(D3DPT_TRIANGLELIST, {Vertex(nan, 0, 0xFFFFFFFF), Vertex(60, 0, 0xFFFFFFFF), Vertex(0, 60, 0xFFFFFFFF)});
    Draw(D3DPT_TRIANGLELIST, {Vertex(inf, 0, 0xFFFFFFFF), Vertex(60, -inf, 0xFFFFFFFF), Vertex(0, 60, 0xFFFFFFFF)});
    Draw(D3DPT_LINELIST, {Vertex(-1e20f, 20, 0xFFFFFFFF), Vertex(1e20f, 21, 0xFFFFFFFF), Vertex(nan, 1, 0xFFFFFFFF),
                          Vertex(3, 4, 0xFFFFFFFF)});
    Draw(D3DPT_POINTLIST, {Vertex(1e10f, 20, 0xFFFFFFFF), Vertex(-3, 20, 0xFFFFFFFF), Vertex(40, 20, 0xFFFFFFFF)});
    TPixels lit = Lit();
    EXPECT_FALSE(lit.empty());
    for (auto [x, y] : lit)
        ASSERT_TRUE(x >= 8 && x < 28 && y >= 16 && y < 26) << x << "," << y;
}

}  // namespace

// A primitive of clear colour leaves every pixel where the alpha test drops
// it or it blends in by its alpha; one that adds its colour whatever its
// alpha still shows, and one that writes depth still writes it.
TEST_F(RasterRules, AClearPrimitiveChangesOnlyWhatItsStatesMakeItChange)
{
    MakeTarget(16, 16, TPixelLayout::Xrgb8888, true);
    States2d();
    const uint32_t clearRed = 0x00FF0000;
    struct TCase {
        const char* name;
        bool alphaTest;
        uint32_t func, ref, source, destination;
        uint32_t expected;  // the pixel after the clear quad over grey
    };
    const TCase cases[] = {
        {"alpha test at least 1, blended by alpha", true, D3DCMP_GREATEREQUAL, 1, D3DBLEND_SRCALPHA,
         D3DBLEND_INVSRCALPHA, 0xFF404040},
        {"no alpha test, blended by alpha", false, D3DCMP_ALWAYS, 0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
         0xFF404040},
        {"alpha test greater than 0, not blended", true, D3DCMP_GREATER, 0, D3DBLEND_ONE, D3DBLEND_ZERO, 0xFF404040},
        {"no alpha test, added", false, D3DCMP_ALWAYS, 0, D3DBLEND_ONE, D3DBLEND_ONE, 0xFFFF4040},
        {"no alpha test, not blended", false, D3DCMP_ALWAYS, 0, D3DBLEND_ONE, D3DBLEND_ZERO, 0xFFFF0000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillArgb(target.get(), 0xFF404040);
        State(D3DRENDERSTATE_ALPHATESTENABLE, c.alphaTest);
        State(D3DRENDERSTATE_ALPHAFUNC, c.func);
        State(D3DRENDERSTATE_ALPHAREF, c.ref);
        State(D3DRENDERSTATE_SRCBLEND, c.source);
        State(D3DRENDERSTATE_DESTBLEND, c.destination);
        Quad(0, 0, 16, 16, clearRed);
        EXPECT_EQ(Picture().At(7, 7), c.expected);
    }

    // The clear quad near the eye, then an opaque one behind it: the depth
    // the first wrote hides the second.
    FillArgb(target.get(), 0xFF404040);
    ASSERT_EQ(device3d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    State(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    State(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    State(D3DRENDERSTATE_ZWRITEENABLE, 1);
    State(D3DRENDERSTATE_ZFUNC, D3DCMP_LESS);
    Draw(D3DPT_TRIANGLEFAN, {Vertex(0, 0, clearRed, 0, 0, 0.25f), Vertex(16, 0, clearRed, 0, 0, 0.25f),
                             Vertex(16, 16, clearRed, 0, 0, 0.25f), Vertex(0, 16, clearRed, 0, 0, 0.25f)});
    Quad(0, 0, 16, 16, 0xFF00FF00);
    EXPECT_EQ(Picture().At(7, 7), 0xFF404040u);
}
