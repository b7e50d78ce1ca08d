// The device states of the defaults and of 2D and 3D drawing, and behind the
// renderer's blend modes, in the screen and in a mask target, with the two
// blend options; the 2D projection built from the viewport and clip
// rectangle with the pixel offset, and the perspective; the options; the
// scale of an embedded game's screen.

#include "tests/support/SoftRenderFixture.h"
#include "win32/display/RenderStates.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Drives the renderer and its state object, then reads the result back from the simulated Direct3D
// device rather than from any copy the renderer keeps. Render, Stage and Projection are those
// read-backs, and they need the device that StartRenderer makes in SetUp. Most tests open a draw
// or a render target, enter 2D or 3D drawing, change something, compare, and close in the reverse
// order. The scaling test at the end has a fixture of its own, because it must give the game a
// parent window before the display mode is set.
class RenderStates : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(160, 120);
    }
    uint32_t Render(D3DRENDERSTATETYPE state)
    {
        uint32_t value = 0;
        data->GetDevice()->GetRenderState(state, &value);
        return value;
    }
    // Reads texture stage 0, the one stage these tests look at.
    uint32_t Stage(D3DTEXTURESTAGESTATETYPE state)
    {
        uint32_t value = 0;
        data->GetDevice()->GetTextureStageState(0, state, &value);
        return value;
    }
    D3DMATRIX Projection()
    {
        D3DMATRIX matrix;
        data->GetDevice()->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &matrix);
        return matrix;
    }
};

TEST_F(RenderStates, DefaultsAnd2dAnd3dDrawingSetTheirDeviceStates)
{
    // A value no state takes: what a step leaves alone reads as it.
    constexpr uint32_t kLeft = 0x5A5A5A5A;
    // One device state with the value expected after each of three steps. The state is a plain
    // number so that render states and stage states share a table; stage tells which device call,
    // and which enum, it belongs to.
    struct TCase {
        const char* name;
        bool stage;
        uint32_t state;
        uint32_t defaults, in2d, in3d;
    };
    // A row with kLeft in a column says that the step must not touch the state. Ambient light
    // belongs to the defaults alone, culling to 2D and 3D alone, while blending is set by all
    // three steps. 2D turns the depth test and depth writes off and 3D turns them on again.
    const TCase cases[] = {
        {"ambient", false, D3DRENDERSTATE_AMBIENT, 0xFFFFFFFF, kLeft, kLeft},
        {"z enable", false, D3DRENDERSTATE_ZENABLE, D3DZB_TRUE, D3DZB_FALSE, D3DZB_TRUE},
        {"z write", false, D3DRENDERSTATE_ZWRITEENABLE, 1, 0, 1},
        {"colour vertex", false, D3DRENDERSTATE_COLORVERTEX, 1, kLeft, kLeft},
        {"lighting", false, D3DRENDERSTATE_LIGHTING, 1, kLeft, kLeft},
        {"normalize normals", false, D3DRENDERSTATE_NORMALIZENORMALS, 1, kLeft, kLeft},
        {"diffuse source", false, D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL, kLeft, kLeft},
        {"ambient source", false, D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL, kLeft, kLeft},
        {"specular source", false, D3DRENDERSTATE_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL, kLeft, kLeft},
        {"emissive source", false, D3DRENDERSTATE_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL, kLeft, kLeft},
        {"source blend", false, D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA, D3DBLEND_SRCALPHA, D3DBLEND_SRCALPHA},
        {"destination blend", false, D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA, D3DBLEND_INVSRCALPHA,
         D3DBLEND_INVSRCALPHA},
        {"blending", false, D3DRENDERSTATE_ALPHABLENDENABLE, 1, 1, 1},
        {"wrap 0", false, D3DRENDERSTATE_WRAP0, 0, kLeft, kLeft},
        {"alpha test", false, D3DRENDERSTATE_ALPHATESTENABLE, 1, kLeft, kLeft},
        {"alpha reference", false, D3DRENDERSTATE_ALPHAREF, 1, kLeft, kLeft},
        {"alpha function", false, D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL, kLeft, kLeft},
        {"shade mode", false, D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD, kLeft, kLeft},
        {"specular", false, D3DRENDERSTATE_SPECULARENABLE, kLeft, 0, 1},
        {"clipping", false, D3DRENDERSTATE_CLIPPING, kLeft, 0, 1},
        {"cull mode", false, D3DRENDERSTATE_CULLMODE, kLeft, D3DCULL_NONE, D3DCULL_CCW},
        {"magnification", true, D3DTSS_MAGFILTER, D3DTFG_LINEAR, D3DTFG_LINEAR, D3DTFG_LINEAR},
        {"minification", true, D3DTSS_MINFILTER, D3DTFN_LINEAR, D3DTFN_LINEAR, D3DTFN_LINEAR},
        {"mip filter", true, D3DTSS_MIPFILTER, D3DTFP_LINEAR, D3DTFP_LINEAR, D3DTFP_LINEAR},
        {"colour argument 1", true, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTA_TEXTURE, D3DTA_TEXTURE},
        {"colour argument 2", true, D3DTSS_COLORARG2, D3DTA_CURRENT, kLeft, kLeft},
        {"colour operation", true, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTOP_MODULATE, D3DTOP_MODULATE},
        {"alpha argument 1", true, D3DTSS_ALPHAARG1, D3DTA_TEXTURE, D3DTA_TEXTURE, D3DTA_TEXTURE},
        {"alpha argument 2", true, D3DTSS_ALPHAARG2, D3DTA_CURRENT, kLeft, kLeft},
        {"alpha operation", true, D3DTSS_ALPHAOP, D3DTOP_MODULATE, D3DTOP_MODULATE, D3DTOP_MODULATE},
        {"address u", true, D3DTSS_ADDRESSU, kLeft, D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP},
        {"address v", true, D3DTSS_ADDRESSV, kLeft, D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP},
    };
    IDirect3DDevice7* device = data->GetDevice();
    // Overwrites every state in the table, and has to run before each step. Otherwise a value from
    // the step before could pass for this one's: blending is 1 after the defaults and would still
    // read 1 if 2D never set it.
    auto leaveAll = [&] {
        for (const TCase& c : cases) {
            if (c.stage)
                device->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(c.state), kLeft);
            else
                device->SetRenderState(D3DRENDERSTATETYPE(c.state), kLeft);
        }
    };
    // The member pointer picks the column to compare, so one loop serves all three steps.
    auto expectAll = [&](const char* step, uint32_t TCase::*expected) {
        for (const TCase& c : cases) {
            const uint32_t value =
                c.stage ? Stage(D3DTEXTURESTAGESTATETYPE(c.state)) : Render(D3DRENDERSTATETYPE(c.state));
            EXPECT_EQ(value, c.*expected) << step << ": " << c.name;
        }
    };
    leaveAll();
    data->GetRenderStates().ApplyDefaults();
    expectAll("defaults", &TCase::defaults);

    ASSERT_TRUE(Renderer().BeginDraw(false));
    // Comes after BeginDraw, so that only what Begin2d itself sets is measured.
    leaveAll();
    ASSERT_TRUE(Renderer().Begin2d());
    expectAll("2D", &TCase::in2d);
    Renderer().End2d();
    // Wipes out what 2D drawing and its end left behind, so that the 3D column rests on Begin3d
    // alone.
    leaveAll();
    ASSERT_TRUE(Renderer().Begin3d());
    expectAll("3D", &TCase::in3d);
    Renderer().End3d();
    Renderer().EndDraw(false);
}

TEST_F(RenderStates, APerspectiveOverNothingVisibleKeepsTheProjection)
{
    TRenderStates& states = data->GetRenderStates();
    states.SetPerspective(0.1f, 1000.0f, 0.785f, 0);
    const D3DMATRIX before = Projection();
    // The comparison below is by bytes, so a matrix spoilt by a division by zero could still equal
    // itself. Finite values here rule that out.
    EXPECT_TRUE(std::isfinite(before._11) && std::isfinite(before._22) && std::isfinite(before._31));
    auto kept = [&] {
        const D3DMATRIX now = Projection();
        return std::memcmp(&now, &before, sizeof before) == 0;
    };
    // A clip rectangle beside the viewport, or an empty one, leaves nothing
    // visible (the device keeps its viewport; the states keep the clip).
    ASSERT_TRUE(Renderer().BeginDraw(false));
    // Covers the whole 160 x 120 viewport and stays pushed under both cases.
    Renderer().PushClipRect(TRect(0, 0, 160, 120));
    // The first rectangle starts at x = 200, past the right edge at 160. The second runs from 40
    // to 40 and has no width.
    for (const TRect& clip : {TRect(200, 0, 300, 50), TRect(40, 40, 40, 80)}) {
        Renderer().PushClipRect(clip);
        states.SetPerspective(0.1f, 1000.0f, 0.785f, 0);
        EXPECT_TRUE(kept());
        // Popped each time, so that the second rectangle is tried against the whole viewport and
        // not inside the first.
        Renderer().PopClipRect();
    }
    Renderer().EndDraw(false);
}

TEST_F(RenderStates, EachBlendModeSetsItsFactorsAndStage)
{
    // Alpha replicate copies a source's alpha into its colour channels, so that in a mask target
    // the alpha is what gets written as colour.
    constexpr uint32_t kMaskTexture = D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE;
    constexpr uint32_t kMaskDiffuse = D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE;
    // The first fields set the scene: the blend mode, the kind of target, whether a texture is
    // set, and the two options. The rest are the device states expected from them.
    struct TCase {
        const char* name;
        int32_t mode;
        bool mask, textured, newSubtractive, newRenderBlend;
        uint32_t source, destination, blending, colorArg1, colorOp, alphaArg1, alphaOp;
    };
    // The new options matter only in some rows. On screen, new subtractive changes just the alpha
    // stage; in a mask target it changes the blend factors and the colour source too. The new
    // render blend turns the textured mask's colour operation from selecting the texture to
    // modulating it.
    const TCase cases[] = {
        {"normal", 0, false, false, false, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, D3DTA_TEXTURE,
         D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTOP_MODULATE},
        // Opaque keeps the factors of the mode before it (additive here).
        {"opaque", 1, false, false, false, false, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0, D3DTA_TEXTURE, D3DTOP_MODULATE,
         D3DTA_TFACTOR, D3DTOP_SELECTARG1},
        {"additive", 2, false, false, false, false, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 1, D3DTA_TEXTURE, D3DTOP_MODULATE,
         D3DTA_TEXTURE, D3DTOP_MODULATE},
        {"subtractive", 3, false, false, false, false, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, 1, D3DTA_TEXTURE,
         D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTOP_MODULATE},
        {"new subtractive", 3, false, false, true, false, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, 1, D3DTA_TEXTURE,
         D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTOP_SELECTARG1},
        {"multiplicative", 4, false, false, false, false, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 1, D3DTA_TEXTURE,
         D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTOP_MODULATE},
        {"mask normal", 0, true, false, false, false, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 1, kMaskDiffuse,
         D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTOP_SELECTARG1},
        {"mask normal textured", 0, true, true, false, false, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 1, kMaskTexture,
         D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTOP_SELECTARG1},
        {"mask textured new blend", 0, true, true, false, true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 1, kMaskTexture,
         D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTOP_SELECTARG1},
        {"mask subtractive", 3, true, false, false, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, kMaskDiffuse,
         D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTOP_SELECTARG1},
        {"mask new subtractive", 3, true, false, true, false, D3DBLEND_ONE, D3DBLEND_ONE, 1, D3DTA_TFACTOR,
         D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTOP_SELECTARG1},
    };
    TTexturePtr target = MakeTexture(8, 8, 0);
    TTexturePtr texture = MakeTexture(8, 8, 0xFFFFFFFF);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both options are written for every case, so none carries over from the row before.
        Renderer().SetOption("new_subtractive", c.newSubtractive ? "1" : "0");
        Renderer().SetOption("new_render_blend", c.newRenderBlend ? "1" : "0");
        // Mask cases draw into the texture target and the others to the screen; the end of the
        // loop closes whichever was opened.
        ASSERT_TRUE(c.mask ? Renderer().BeginRenderTarget(target, 4) : Renderer().BeginDraw(false));
        ASSERT_TRUE(Renderer().Begin2d());
        // The texture is in place before the blend mode is chosen, because a mask target takes its
        // alpha from the texture if there is one and from the diffuse colour if not.
        Renderer().SetTexture(c.textured ? texture : nullptr);
        // Gives each case the same mode to come from. Opaque shows it by keeping D3DBLEND_ONE as
        // its destination, and in the normal case a mode that was not applied would show the same
        // leftover.
        Renderer().SetBlendMode(TRenderer::kBlendAdditiveAlpha);
        Renderer().SetBlendMode(c.mode);
        EXPECT_EQ(Render(D3DRENDERSTATE_SRCBLEND), c.source);
        EXPECT_EQ(Render(D3DRENDERSTATE_DESTBLEND), c.destination);
        EXPECT_EQ(Render(D3DRENDERSTATE_ALPHABLENDENABLE), c.blending);
        // The factor is opaque white in every case, so a stage that selects D3DTA_TFACTOR for
        // alpha gets full alpha.
        EXPECT_EQ(Render(D3DRENDERSTATE_TEXTUREFACTOR), 0xFFFFFFFFu);
        EXPECT_EQ(Stage(D3DTSS_COLORARG1), c.colorArg1);
        EXPECT_EQ(Stage(D3DTSS_COLOROP), c.colorOp);
        EXPECT_EQ(Stage(D3DTSS_ALPHAARG1), c.alphaArg1);
        EXPECT_EQ(Stage(D3DTSS_ALPHAOP), c.alphaOp);
        Renderer().End2d();
        if (c.mask)
            Renderer().EndRenderTarget();
        else
            Renderer().EndDraw(false);
    }
}

TEST_F(RenderStates, The2dProjectionMapsTheClippedViewportWithThePixelOffset)
{
    ASSERT_TRUE(Renderer().BeginDraw(false));
    ASSERT_TRUE(Renderer().Begin2d());
    // The clip is 100 wide and 50 high; the projection built later covers this area and not the
    // full viewport.
    Renderer().PushClipRect(TRect(10, 20, 110, 70));
    const D3DMATRIX before = Projection();
    // Pre-transformed vertices leave the projection alone.
    std::vector<TVertex> quad = Quad(0, 0, 4, 4, 0xFFFFFFFF);
    TVertexSet set{TVertexSet::kTransformed, quad.data(), 4};
    Renderer().DrawVertices(TRenderer::kTriangleFan, set);
    EXPECT_EQ(Projection()._11, before._11);
    // The new clip is still waiting to be applied: the projection is rebuilt only by a draw that
    // uses it.
    EXPECT_TRUE(data->GetRenderStates().IsProjectionDirty());
    // The same quad as untransformed vertices, which forces the rebuild.
    DrawFan(quad);
    // Left 10.5, right 110.5, top 20.5, bottom 70.5; z unchanged.
    const D3DMATRIX m = Projection();
    // 2 / 100, the clip's width spread over the device range from -1 to 1.
    EXPECT_FLOAT_EQ(m._11, 0.02f);
    // -(10.5 + 110.5) / 100. The left edge then maps to 10.5 * 0.02 - 1.21 = -1 and the right edge
    // to 1.
    EXPECT_FLOAT_EQ(m._41, -1.21f);
    // -2 / 50, negative because y grows downwards on the screen and upwards in the projection.
    EXPECT_FLOAT_EQ(m._22, -0.04f);
    // (20.5 + 70.5) / 50, so the top edge gives 20.5 * -0.04 + 1.82 = 1 and the bottom edge -1.
    EXPECT_FLOAT_EQ(m._42, 1.82f);
    EXPECT_FLOAT_EQ(m._33, 1.0f);
    EXPECT_FLOAT_EQ(m._43, 0.0f);
    EXPECT_FLOAT_EQ(m._34, 0.0f);
    EXPECT_FLOAT_EQ(m._44, 1.0f);
    Renderer().End2d();
    Renderer().EndDraw(false);
}

TEST_F(RenderStates, OptionsAreFlagsAndUnknownKeysAreEmpty)
{
    // Not kept as a number: the 2 switches the flag on and reads back as "1".
    Renderer().SetOption("antialias", "2");
    Renderer().SetOption("new_render_blend", "1");
    // The option new_render_blend was set just above and still reads back empty, like fps: a key
    // that can be set is not always one that can be read.
    const std::pair<const char*, const char*> cases[] = {
        {"antialias", "1"}, {"hint_antialias", "0"},  {"new_subtractive", "0"},
        {"16bitmode", "0"}, {"new_render_blend", ""}, {"fps", ""},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(std::string(Renderer().GetOption(key).CStr()), value) << key;
    // The option also reaches the device, with no draw in between.
    EXPECT_EQ(Render(D3DRENDERSTATE_ANTIALIAS), uint32_t(D3DANTIALIAS_SORTINDEPENDENT));
}

// Adds no SetUp of its own, so the renderer is not started at a fixed size and the test can embed
// the display first.
class EmbeddedScreen : public SoftRenderFixture {};

TEST_F(EmbeddedScreen, IsScaledToItsHostOutsideRenderTargets)
{
    OpenDisplay("-wnd=1");
    HWND parent = windows.CreateWindow(TWindowCreateParams{0, impl->GetWindowClassName(), "host", 0, 0, 0, 320, 240});
    // The parent is known before the mode is set, so the display is made inside it.
    impl->GetPortalLink().SetParentWindow(parent);
    ASSERT_TRUE(platform->SetDisplayMode(160, 120, false));
    TRenderer* renderer = TRenderer::GetInstance();
    float scale = 0;
    EXPECT_TRUE(renderer->GetViewportScale(scale));
    // The 160 x 120 game fills its 320 x 240 parent, twice its size both ways.
    EXPECT_FLOAT_EQ(scale, 2.0f);
    // A render target is drawn at its own size.
    TTexturePtr texture = MakeTexture(8, 8, 0);
    ASSERT_TRUE(renderer->BeginRenderTarget(texture, 0));
    // False means that no scale applies, so callers must check the result before using the value.
    EXPECT_FALSE(renderer->GetViewportScale(scale));
    renderer->EndRenderTarget();
    // Ending the target brings the scale back without setting the mode again.
    EXPECT_TRUE(renderer->GetViewportScale(scale));
}

}  // namespace
