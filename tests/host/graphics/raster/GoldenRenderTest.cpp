// Pictures of every primitive type, shading, filter, addressing mode, blend
// mode, alpha test, depth test, culling, stage operation, transformed
// vertices and target format, compared with their golden PNGs. Each scene
// is drawn twice, with the SSE2 and with the plain inner loops, which must
// give the same pixels.

#include "host/graphics/api/Direct3DTypes.h"
#include "tests/host/graphics/support/GoldenImage.h"
#include "tests/host/graphics/support/RenderFixture.h"

#include <cmath>

namespace {

// Small scenes are drawn through a Direct3D 7 device and their pixels compared with stored
// pictures. A scene method makes its own target with MakeTarget, sets its states and draws; Check
// hands it to Render, which picks the inner loops with SetSimd before the scene runs and reads the
// result with Picture. Since a scene runs twice in one test, it has to set up what it depends on
// and draw the same thing each time. Render states stay in force between draws, so the order of
// the State and Stage calls is part of the picture.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// 4x4 texels of distinct colours, alpha falling towards the bottom right.
std::vector<uint32_t> Colourful()
{
    // The ranges keep each channel within a byte, which Argb needs because it does not mask: at
    // (3,3) alpha is 15, red and green are 240 and blue is 50. Red tells the column and green the
    // row, so a misplaced texel can be recognised.
    std::vector<uint32_t> texels;
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            texels.push_back(Argb(255 - 40 * (x + y), 60 + 60 * x, 60 + 60 * y, 200 - 50 * x));
    return texels;
}

// Cells whose column and row add up to an odd number take a, so the top left cell is b. The cell
// size must not be zero.
std::vector<uint32_t> Checker(int size, int cell, uint32_t a, uint32_t b)
{
    std::vector<uint32_t> texels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels.push_back(((x / cell + y / cell) % 2) ? a : b);
    return texels;
}

// Nothing is clipped here: the caller must choose a place where the whole of from fits. Formats
// puts 32 pixel pictures at 0, 32, 64 and 96 in one 128 wide.
void Paste(TArgbImage& into, const TArgbImage& from, int left, int top)
{
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x)
            into.At(left + x, top + y) = from.At(x, y);
}

// The scenes have to be public: the tests are derived classes, and C++ does not let them form
// &GoldenRender::Primitives from a protected member.
class GoldenRender : public RenderTest {
public:
    // The 2D states without blending or alpha test, point filtering, and the
    // colourful texture set.
    TRef<IDirectDrawSurface7> OpaquePointTexturing()
    {
        // The general 2D states go first so that the lines after them have the last word.
        States2d();
        State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        State(D3DRENDERSTATE_ALPHATESTENABLE, 0);
        Stage(D3DTSS_MAGFILTER, D3DTFG_POINT);
        TRef<IDirectDrawSurface7> texture = MakeTexture(4, 4, Colourful());
        Texture(texture.get());
        // Callers keep this reference in a local, so the texture lives until their scene has been
        // drawn.
        return texture;
    }

    void Primitives()
    {
        MakeTarget(96, 64);
        States2d();
        State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        Draw(D3DPT_TRIANGLELIST, {Vertex(4, 28, 0xFFFF0000), Vertex(16, 3.5f, 0xFF00FF00), Vertex(28, 28, 0xFF0000FF)});
        // The fan's centre is white and its rim coloured, so the picture shows which vertex gives
        // a flat triangle its colour; taking it from the centre would make the whole fan white.
        State(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
        std::vector<D3DTLVERTEX> fan = {Vertex(48, 16, 0xFFFFFFFF)};
        const uint32_t colours[] = {0xFFFF4040, 0xFF40FF40, 0xFF4040FF, 0xFFFFFF40, 0xFF40FFFF, 0xFFFF40FF};
        // Seven rim points close the hexagon: the last is at 360 degrees, on top of the first up
        // to rounding, and i % 6 gives it the first colour again. With the centre that is 8
        // vertices and 6 triangles.
        for (int i = 0; i <= 6; ++i) {
            double angle = i * 3.14159265 / 3;
            fan.push_back(Vertex(float(48 + 13 * std::cos(angle)), float(16 + 13 * std::sin(angle)), colours[i % 6]));
        }
        Draw(D3DPT_TRIANGLEFAN, fan);
        // Without this the strip and everything after it would be drawn flat as well.
        State(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
        Draw(D3DPT_TRIANGLESTRIP, {Vertex(66, 4, 0xFFFF0000), Vertex(66, 28, 0xFFFFFF00), Vertex(76, 8, 0xFF00FF00),
                                   Vertex(80, 26, 0xFF00FFFF), Vertex(92, 4, 0xFF0000FF), Vertex(92, 28, 0xFFFF00FF)});
        // Five directions are covered: level, upright, exactly diagonal (24 by 24), shallow (24 by
        // 12) and steep (6 by 24).
        Draw(D3DPT_LINELIST, {Vertex(2, 34.5f, 0xFFFFFFFF), Vertex(30, 34.5f, 0xFFFFFFFF), Vertex(3.5f, 36, 0xFFFF0000),
                              Vertex(3.5f, 62, 0xFF0000FF), Vertex(6, 38, 0xFF00FF00), Vertex(30, 62, 0xFFFF00FF),
                              Vertex(6, 60, 0xFFFFFF00), Vertex(30, 48, 0xFF00FFFF), Vertex(10, 38, 0xFFFF8000),
                              Vertex(16, 62, 0xFF8080FF)});
        Draw(D3DPT_LINESTRIP, {Vertex(36, 40, 0xFFFFFFFF), Vertex(46, 60, 0xFFFF0000), Vertex(52, 36, 0xFF00FF00),
                               Vertex(60, 58, 0xFF0000FF), Vertex(40, 50, 0xFFFFFF00)});
        Draw(D3DPT_POINTLIST, {Vertex(34.5f, 34.5f, 0xFFFFFFFF), Vertex(61.5f, 34.5f, 0xFFFF0000),
                               Vertex(34.5f, 61.5f, 0xFF00FF00), Vertex(61.5f, 61.5f, 0xFF0000FF)});
        D3DTLVERTEX quad[] = {Vertex(68, 36, 0xFFFF0000), Vertex(92, 38, 0xFF00FF00), Vertex(90, 60, 0xFF0000FF),
                              Vertex(70, 58, 0xFFFFFFFF)};
        uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        ASSERT_EQ(device3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, quad, 4, indices, 6, 0), D3D_OK);
    }

    void Filters()
    {
        MakeTarget(64, 48);
        // Despite the variable's name this is the 4x4 Colourful texture; the checkerboard follows
        // in fine.
        TRef<IDirectDrawSurface7> checker = OpaquePointTexturing();
        Quad(0, 0, 32, 32, 0xFFFFFFFF);
        Stage(D3DTSS_MAGFILTER, D3DTFG_LINEAR);
        Quad(32, 0, 64, 32, 0xFFFFFFFF);
        TRef<IDirectDrawSurface7> fine = MakeTexture(32, 32, Checker(32, 2, 0xFFFFFFFF, 0xFF0040A0));
        Texture(fine.get());
        Stage(D3DTSS_MINFILTER, D3DTFN_POINT);
        // 32 texels on 12.5 pixels is about 2.56 texels a pixel, more than one 2 texel cell, so
        // the minifying filter decides the result and point and linear sampling look different.
        Quad(4, 34, 16.5f, 46.5f, 0xFFFFFFFF);
        Stage(D3DTSS_MINFILTER, D3DTFN_LINEAR);
        Quad(36, 34, 48.5f, 46.5f, 0xFFFFFFFF);
    }

    void Addressing()
    {
        MakeTarget(96, 32);
        TRef<IDirectDrawSurface7> texture = OpaquePointTexturing();
        const uint32_t modes[] = {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP};
        for (int i = 0; i < 3; ++i) {
            Stage(D3DTSS_ADDRESSU, modes[i]);
            Stage(D3DTSS_ADDRESSV, modes[i]);
            // Coordinates from -1 to 2 span three texture widths over 30 pixels, 10 pixels each.
            // The middle third is the plain texture in every mode; the thirds around it show what
            // the mode does outside 0 to 1.
            Quad(float(32 * i + 1), 1, float(32 * i + 31), 31, 0xFFFFFFFF, -1, -1, 2, 2);
        }
    }

    void Blending()
    {
        MakeTarget(160, 32);
        States2d();
        State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        // Four stripes of 8 pixels fill one 32 pixel cell, so each blend mode is seen over white,
        // black, red and blue.
        const uint32_t stripes[] = {0xFFFFFFFF, 0xFF000000, 0xFFE02020, 0xFF2040E0};
        for (int i = 0; i < 20; ++i)
            Quad(float(8 * i), 0, float(8 * i + 8), 32, stripes[i % 4]);
        struct Mode {
            bool blend;
            uint32_t from, to;
        } modes[] = {{true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                     {true, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                     {true, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
                     {true, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
                     {false, D3DBLEND_ONE, D3DBLEND_ZERO}};
        // Alpha rises from 0 at the left edge to 255 at the right, while the colour changes from
        // top to bottom. The third and fourth modes weigh the target by the source colour, so the
        // alpha ramp does not show in them, and the last draws opaque with blending off.
        for (int i = 0; i < 5; ++i) {
            State(D3DRENDERSTATE_ALPHABLENDENABLE, modes[i].blend);
            State(D3DRENDERSTATE_SRCBLEND, modes[i].from);
            State(D3DRENDERSTATE_DESTBLEND, modes[i].to);
            float left = float(32 * i + 2), right = float(32 * i + 30);
            Draw(D3DPT_TRIANGLEFAN, {Vertex(left, 4, 0x00FF8000), Vertex(right, 4, 0xFFFF8000),
                                     Vertex(right, 28, 0xFF80FF40), Vertex(left, 28, 0x0080FF40)});
        }
    }

    void AlphaTest()
    {
        MakeTarget(64, 32);
        States2d();
        State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        Stage(D3DTSS_MAGFILTER, D3DTFG_POINT);
        std::vector<uint32_t> ramp;
        // The alphas are 0, 36, 72, 109, 145, 182, 218 and 255. The reference of 128 lies between
        // two of them, so the first quad does not depend on how an equal value is treated.
        for (uint32_t i = 0; i < 8; ++i)
            ramp.push_back(Argb(i * 255 / 7, 255, 255 - 30 * i, 36 * i));
        TRef<IDirectDrawSurface7> texture = MakeTexture(8, 1, ramp);
        Texture(texture.get());
        State(D3DRENDERSTATE_ALPHAREF, 128);
        Quad(0, 0, 32, 32, 0xFFFFFFFF);
        State(D3DRENDERSTATE_ALPHAREF, 1);
        // Only alpha 0 is less than 1, so just the first texel passes. It is visible because
        // blending is off.
        State(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_LESS);
        Quad(32, 0, 64, 32, 0xFFFFFFFF);
    }

    void Depth()
    {
        MakeTarget(64, 32, TPixelLayout::Xrgb8888, true);
        States2d();
        State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        State(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
        // Everything starts at the far end, so the first triangle of each cell is not hidden by
        // old depths.
        ASSERT_EQ(device3d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
        for (int cell = 0; cell < 2; ++cell) {
            float left = float(32 * cell);
            // The first triangle's depth runs from 0 at its left to 1 at its right and passes 0.5
            // at left + 16. In cell 0 it therefore hides the second triangle on the left half
            // only; in cell 1 it leaves no depth behind, and the second triangle covers it
            // wherever they overlap.
            State(D3DRENDERSTATE_ZWRITEENABLE, cell == 0);
            Draw(D3DPT_TRIANGLELIST,
                 {Vertex(left + 2, 4, 0xFFFF4040, 0, 0, 0.0f), Vertex(left + 30, 4, 0xFFFF4040, 0, 0, 1.0f),
                  Vertex(left + 16, 30, 0xFFFF4040, 0, 0, 0.5f)});
            State(D3DRENDERSTATE_ZWRITEENABLE, 1);
            Draw(D3DPT_TRIANGLELIST,
                 {Vertex(left + 2, 28, 0xFF40A0FF, 0, 0, 0.5f), Vertex(left + 30, 28, 0xFF40A0FF, 0, 0, 0.5f),
                  Vertex(left + 16, 2, 0xFF40A0FF, 0, 0, 0.5f)});
        }
    }

    void Culling()
    {
        MakeTarget(96, 32);
        States2d();
        State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        // The mode names the winding that is dropped: the first column keeps both triangles, the
        // second loses the top one and the third the bottom one.
        const uint32_t modes[] = {D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW};
        for (int i = 0; i < 3; ++i) {
            State(D3DRENDERSTATE_CULLMODE, modes[i]);
            float left = float(32 * i);
            // Clockwise on the screen (top), counter-clockwise (bottom).
            Draw(D3DPT_TRIANGLELIST, {Vertex(left + 4, 2, 0xFFFFC000), Vertex(left + 28, 2, 0xFFFFC000),
                                      Vertex(left + 16, 14, 0xFFFFC000)});
            Draw(D3DPT_TRIANGLELIST, {Vertex(left + 4, 30, 0xFF00C0FF), Vertex(left + 28, 30, 0xFF00C0FF),
                                      Vertex(left + 16, 18, 0xFF00C0FF)});
        }
    }

    void StageOps()
    {
        MakeTarget(160, 32);
        TRef<IDirectDrawSurface7> texture = OpaquePointTexturing();
        // Specular is zero on the left pair of vertices and specularRight on the right pair, so it
        // grows across the cell.
        auto gouraud = [&](float left, uint32_t specularRight) {
            Draw(D3DPT_TRIANGLEFAN, {Vertex(left + 2, 2, 0xFFFFFFFF, 0, 0, 0.5f, 0),
                                     Vertex(left + 30, 2, 0xFF20FF20, 1, 0, 0.5f, specularRight),
                                     Vertex(left + 30, 30, 0xFF2020FF, 1, 1, 0.5f, specularRight),
                                     Vertex(left + 2, 30, 0xFFFF2020, 0, 1, 0.5f, 0)});
        };
        Stage(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        Stage(D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        gouraud(0, 0);
        // The texture's alpha is spread over all three colour channels, showing as grey.
        Stage(D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
        gouraud(32, 0);
        State(D3DRENDERSTATE_TEXTUREFACTOR, 0xFF3366CC);
        Stage(D3DTSS_COLORARG1, D3DTA_TFACTOR);
        gouraud(64, 0);
        // Modulate also uses the second colour argument, which this scene has not changed up to
        // here; it is set only for the last cell.
        Stage(D3DTSS_COLOROP, D3DTOP_MODULATE);
        Stage(D3DTSS_COLORARG1, D3DTA_TEXTURE);
        gouraud(96, 0);
        State(D3DRENDERSTATE_SPECULARENABLE, 1);
        Stage(D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        Stage(D3DTSS_COLORARG2, D3DTA_DIFFUSE | D3DTA_COMPLEMENT);
        // The complement turns the white top left vertex black, while at the top right 0x20FF20
        // becomes 0xDF00DF. Adding specular red 0xC0 to 0xDF there exceeds 255, so the cell covers
        // clamping too.
        gouraud(128, 0xFFC00000);
    }

    void Transformed()
    {
        MakeTarget(64, 64, TPixelLayout::Xrgb8888, true);
        State(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        State(D3DRENDERSTATE_LIGHTING, 0);
        ASSERT_EQ(device3d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
        TRef<IDirectDrawSurface7> checker = MakeTexture(8, 8, Checker(8, 2, 0xFFFFFFFF, 0xFF3060C0));
        Texture(checker.get());
        Stage(D3DTSS_MAGFILTER, D3DTFG_LINEAR);
        Stage(D3DTSS_MINFILTER, D3DTFN_LINEAR);
        // A floor reaching from in front of the eye to far behind: its near
        // part is cut by the near plane, the rest narrows with perspective.
        D3DMATRIX world, view, projection;
        // These cells map view depth n to 0 and f to 1: at 0.5 the sum is 0.513 - 0.513, and at 20
        // it is 20.513 - 0.513 = 20, divided by w = 20. _34 = 1 with _44 = 0 makes w the view
        // depth. The cells not set here, and the whole world matrix, rely on D3DMATRIX starting as
        // the identity.
        float n = 0.5f, f = 20.0f;
        projection._11 = 1.5f;
        projection._22 = 1.5f;
        projection._33 = f / (f - n);
        projection._34 = 1;
        projection._43 = -n * f / (f - n);
        projection._44 = 0;
        view._42 = -1.0f;  // the eye 1 above the floor
        ASSERT_EQ(device3d->SetTransform(D3DTRANSFORMSTATE_WORLD, &world), D3D_OK);
        ASSERT_EQ(device3d->SetTransform(D3DTRANSFORMSTATE_VIEW, &view), D3D_OK);
        ASSERT_EQ(device3d->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection), D3D_OK);
        // The near edge at z = -1 lies behind the eye and has a negative w, so it must be clipped
        // before the division by w, which would otherwise mirror it.
        D3DLVERTEX floor[] = {{-2, 0, -1, 0, 0xFFFFFFFF, 0, 0, 0},
                              {2, 0, -1, 0, 0xFFFFFFFF, 0, 2, 0},
                              {2, 0, 12, 0, 0xFF808080, 0, 2, 6},
                              {-2, 0, 12, 0, 0xFF808080, 0, 0, 6}};
        ASSERT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_LVERTEX, floor, 4, 0), D3D_OK);
        // A lit triangle standing on the floor: without lights it takes the
        // emissive colour plus the ambient light on the material's ambient.
        Texture(nullptr);
        State(D3DRENDERSTATE_LIGHTING, 1);
        // Full ambient light times (0.5, 0.5, 0.25) plus the emissive (0.25, 0, 0) gives (0.75,
        // 0.5, 0.25). The white diffuse adds nothing without a light.
        State(D3DRENDERSTATE_AMBIENT, 0xFFFFFFFF);
        D3DMATERIAL7 material;
        material.diffuse = {1, 1, 1, 1};
        material.ambient = {0.5f, 0.5f, 0.25f, 1};
        material.emissive = {0.25f, 0, 0, 1};
        ASSERT_EQ(device3d->SetMaterial(&material), D3D_OK);
        // At depth 3 the projection scales by 1.5 / 3, and the eye is at height 1, so the base
        // lands at -0.5 and the tip at 0.5 of the view's half height.
        D3DVERTEX standing[] = {{-1, 0, 3, 0, 0, -1, 0, 0}, {1, 0, 3, 0, 0, -1, 0, 0}, {0, 2, 3, 0, 0, -1, 0, 0}};
        ASSERT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, standing, 3, 0), D3D_OK);
    }

    // The same drawing in four target formats, read back side by side.
    void Formats(TArgbImage& picture)
    {
        picture = TArgbImage(128, 32);
        const TPixelLayout layouts[] = {TPixelLayout::Rgb565, TPixelLayout::Argb1555, TPixelLayout::Argb4444,
                                        TPixelLayout::Rgb888};
        for (int i = 0; i < 4; ++i) {
            MakeTarget(32, 32, layouts[i]);
            States2d();
            Draw(D3DPT_TRIANGLELIST,
                 {Vertex(1, 30, 0xFFFF0000), Vertex(16, 1, 0xFF00FF00), Vertex(31, 30, 0xFF0000FF)});
            // A half transparent quad mixes with what the target holds, so the format's rounding
            // enters the blend as well as the final picture.
            Quad(6, 12, 26, 22, 0x80FFFFFF);
            // The picture has to be taken here, before the next round's MakeTarget replaces the
            // target.
            Paste(picture, Picture(), 32 * i, 0);
        }
    }

    // Draws the scene with the inner loops asked for.
    TArgbImage Render(void (GoldenRender::*scene)(), bool simd)
    {
        control().SetSimd(simd);
        (this->*scene)();
        // A failed ASSERT inside a scene only leaves that scene, so the picture is still read and
        // compared afterwards.
        return Picture();
    }

    void Check(const char* name, void (GoldenRender::*scene)())
    {
        // Only the SSE2 picture is held against the golden file; the plain one is held against the
        // SSE2 picture. A fault common to both loops shows in the first check, and one in the
        // plain loops alone in the second.
        TArgbImage fast = Render(scene, true);
        ExpectGolden(name, fast);
        TArgbImage plain = Render(scene, false);
        EXPECT_EQ(fast.pixels, plain.pixels) << name << ": the SSE2 and plain loops differ";
    }
};

TEST_F(GoldenRender, Primitives) { Check("primitives", &GoldenRender::Primitives); }
TEST_F(GoldenRender, Filters) { Check("filters", &GoldenRender::Filters); }
TEST_F(GoldenRender, Addressing) { Check("addressing", &GoldenRender::Addressing); }
TEST_F(GoldenRender, Blending) { Check("blending", &GoldenRender::Blending); }
TEST_F(GoldenRender, AlphaTest) { Check("alpha_test", &GoldenRender::AlphaTest); }
TEST_F(GoldenRender, Depth) { Check("depth", &GoldenRender::Depth); }
TEST_F(GoldenRender, Culling) { Check("culling", &GoldenRender::Culling); }
// The string chooses the golden picture and is independent of the test's and the method's names.
TEST_F(GoldenRender, StageOperations) { Check("stage_operations", &GoldenRender::StageOps); }
TEST_F(GoldenRender, TransformedVertices) { Check("transformed", &GoldenRender::Transformed); }

TEST_F(GoldenRender, TargetFormats)
{
    // Formats collects four targets into a picture passed to it, which does not fit the scene
    // pointer Check takes, so the two passes are written out here.
    TArgbImage fast, plain;
    control().SetSimd(true);
    Formats(fast);
    ExpectGolden("target_formats", fast);
    control().SetSimd(false);
    Formats(plain);
    EXPECT_EQ(fast.pixels, plain.pixels);
}

}  // namespace
