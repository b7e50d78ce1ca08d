/*
 * Builds on the soft device fixture to give a test a Direct3D 7 device that draws into a surface
 * the test can read back. SetUp only obtains the Direct3D interface; MakeTarget makes the surfaces
 * and the device and opens a scene, so it must come before any state, texture or draw call.
 * States2d goes after it too, as a new target brings a new device. TearDown ends the scene and
 * lets go of everything before the base class counts surfaces.
 */
#include "tests/host/graphics/support/RenderFixture.h"

D3DTLVERTEX Vertex(float x, float y, uint32_t colour, float u, float v, float z, uint32_t specular)
{
    // The structure has specular before u and v, unlike the parameter list.
    return D3DTLVERTEX{x, y, z, 1.0f, colour, specular, u, v};
}

void RenderTest::SetUp()
{
    SoftDeviceTest::SetUp();
    void* d3d = nullptr;
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &d3d), DD_OK);
    // QueryInterface hands over a reference of its own, which the TRef takes on and releases.
    direct3D = TRef<IDirect3D7>(static_cast<IDirect3D7*>(d3d));
}

void RenderTest::TearDown()
{
    // A test that never called MakeTarget has no device and so no scene to end.
    if (device3d)
        device3d->EndScene();
    device3d.Reset();
    depth.Reset();
    target.Reset();
    direct3D.Reset();
    SoftDeviceTest::TearDown();
}

void RenderTest::MakeTarget(int width, int height, TPixelLayout layout, bool withDepth)
{
    // A second call in one test first ends the scene and drops the device and z-buffer of the
    // first, so a target made without depth does not keep an old one.
    if (device3d)
        device3d->EndScene();
    device3d.Reset();
    depth.Reset();
    target = Make(layout, width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE);
    ASSERT_TRUE(target);
    if (withDepth) {
        // The z-buffer is attached before CreateDevice, so that the device finds it on its target.
        depth = Make(TPixelLayout::Z16, width, height, DDSCAPS_ZBUFFER);
        ASSERT_EQ(target->AddAttachedSurface(depth.get()), DD_OK);
    }
    ASSERT_EQ(direct3D->CreateDevice(IID_IDirect3DRGBDevice, target.get(), device3d.out()), D3D_OK);
    FillArgb(target.get(), 0xFF000000);
    ASSERT_EQ(device3d->BeginScene(), D3D_OK);
}

TRef<IDirectDrawSurface7> RenderTest::MakeTexture(int width, int height, const std::vector<uint32_t>& argb,
                                                  TPixelLayout layout)
{
    TRef<IDirectDrawSurface7> texture = Make(layout, width, height, DDSCAPS_TEXTURE);
    DDSURFACEDESC2 desc;
    EXPECT_EQ(texture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Rows are placed by lPitch, which may be larger than the bytes of one row. The vector must
    // hold at least width * height pixels.
    for (int y = 0; y < height; ++y)
        RowFromArgb(layout, &argb[size_t(y) * size_t(width)], static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch,
                    width);
    EXPECT_EQ(texture->Unlock(nullptr), DD_OK);
    return texture;
}

void RenderTest::Draw(D3DPRIMITIVETYPE type, const std::vector<D3DTLVERTEX>& vertices)
{
    ASSERT_EQ(device3d->DrawPrimitive(type, D3DFVF_TLVERTEX, vertices.data(), uint32_t(vertices.size()), 0), D3D_OK);
}

void RenderTest::Quad(float x0, float y0, float x1, float y1, uint32_t colour, float u0, float v0, float u1, float v1)
{
    // The corners go round from (x0, y0), so the fan's two triangles share the diagonal to (x1,
    // y1).
    Draw(D3DPT_TRIANGLEFAN, {Vertex(x0, y0, colour, u0, v0), Vertex(x1, y0, colour, u1, v0),
                             Vertex(x1, y1, colour, u1, v1), Vertex(x0, y1, colour, u0, v1)});
}

void RenderTest::States2d()
{
    State(D3DRENDERSTATE_LIGHTING, 0);
    State(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    State(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE);
    State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    State(D3DRENDERSTATE_ALPHATESTENABLE, 1);
    // Pixels with alpha 0 are dropped and those with alpha 1 or more are drawn.
    State(D3DRENDERSTATE_ALPHAREF, 1);
    State(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    Stage(D3DTSS_COLOROP, D3DTOP_MODULATE);
    Stage(D3DTSS_COLORARG1, D3DTA_TEXTURE);
    // In stage 0 the current colour is the vertex's diffuse colour.
    Stage(D3DTSS_COLORARG2, D3DTA_CURRENT);
    Stage(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    Stage(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    Stage(D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    Stage(D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    Stage(D3DTSS_MINFILTER, D3DTFN_LINEAR);
    // Clamping keeps the linear filter from mixing in texels of the opposite edge.
    Stage(D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    Stage(D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
}
