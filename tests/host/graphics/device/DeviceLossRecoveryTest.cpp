// A whole display as the display code builds it (windowed: primary, clipper,
// back buffer with a z-buffer and a device; full screen: the flip chain),
// losing its surfaces between frames and recovering: the loss is seen where
// the frame cycle looks, a restore waits for the cooperative level, and the
// frame after the restore shows again.

#include "tests/host/graphics/support/RenderFixture.h"

namespace {

class DeviceLossRecovery : public SoftDeviceTest {
protected:
    void BuildWindowed()
    {
        front = MakeWindowedPrimary(directDraw.get(), 1);
        ASSERT_TRUE(front);
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 64;
        desc.dwHeight = 48;
        desc.ddsCaps.dwCaps = 0x6040;  // off-screen, 3D device, video memory
        ASSERT_EQ(directDraw->CreateSurface(&desc, back.out(), nullptr), DD_OK);
        BuildDevice();
    }
    void BuildFullScreen()
    {
        ASSERT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
        ASSERT_EQ(directDraw->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps = 0x2218;
        desc.dwBackBufferCount = 1;
        ASSERT_EQ(directDraw->CreateSurface(&desc, front.out(), nullptr), DD_OK);
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER};
        ASSERT_EQ(front->GetAttachedSurface(&caps, back.out()), DD_OK);
        BuildDevice();
    }
    void BuildDevice()
    {
        DDSURFACEDESC2 backDesc;
        ASSERT_EQ(back->GetSurfaceDesc(&backDesc), DD_OK);
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = backDesc.dwWidth;
        desc.dwHeight = backDesc.dwHeight;
        desc.ddpfPixelFormat = FormatOf(TPixelLayout::Z16);
        desc.ddsCaps.dwCaps = 0x24000;  // z-buffer in video memory
        TRef<IDirectDrawSurface7> z;
        ASSERT_EQ(directDraw->CreateSurface(&desc, z.out(), nullptr), DD_OK);
        ASSERT_EQ(back->AddAttachedSurface(z.get()), DD_OK);
        void* d3d = nullptr;
        ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &d3d), DD_OK);
        TRef<IDirect3D7> direct3D(static_cast<IDirect3D7*>(d3d));
        ASSERT_EQ(direct3D->CreateDevice(IID_IDirect3DTnLHalDevice, back.get(), device3d.out()), D3D_OK);
        ASSERT_EQ(device3d->SetRenderState(D3DRENDERSTATE_LIGHTING, 0), D3D_OK);
        texture = Make(TPixelLayout::Argb8888, 2, 2, DDSCAPS_TEXTURE);
    }
    // One frame of a full-size quad of the colour (through the texture);
    // the first answer that is not OK.
    HRESULT Frame(uint32_t colour, bool fullScreen)
    {
        DDSURFACEDESC2 desc;
        if (HRESULT r = texture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr); FAILED(r))
            return r;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                static_cast<uint32_t*>(desc.lpSurface)[y * desc.lPitch / 4 + x] = colour;
        texture->Unlock(nullptr);
        if (HRESULT r = device3d->BeginScene(); FAILED(r))
            return r;
        device3d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        device3d->SetTexture(0, texture.get());
        D3DVIEWPORT7 viewport;
        device3d->GetViewport(&viewport);
        float w = float(viewport.dwWidth), h = float(viewport.dwHeight);
        D3DTLVERTEX quad[] = {Vertex(0, 0, 0xFFFFFFFF, 0, 0), Vertex(w, 0, 0xFFFFFFFF, 1, 0),
                              Vertex(w, h, 0xFFFFFFFF, 1, 1), Vertex(0, h, 0xFFFFFFFF, 0, 1)};
        HRESULT drawn = device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, quad, 4, 0);
        HRESULT ended = device3d->EndScene();
        if (FAILED(drawn) || FAILED(ended))
            return FAILED(drawn) ? drawn : ended;
        if (fullScreen)
            return front->Flip(nullptr, DDFLIP_WAIT);
        RECT window{100, 50, 164, 98};
        return front->Blt(&window, back.get(), nullptr, DDBLT_WAIT, nullptr);
    }
    // Restores the way the display code does: test, then restore all.
    void Recover()
    {
        EXPECT_EQ(directDraw->TestCooperativeLevel(), DDERR_WRONGMODE);
        EXPECT_EQ(directDraw->RestoreAllSurfaces(), DDERR_WRONGMODE);
        control().SetCooperativeAnswer(DD_OK);
        ASSERT_EQ(directDraw->TestCooperativeLevel(), DD_OK);
        ASSERT_EQ(directDraw->RestoreAllSurfaces(), DD_OK);
        EXPECT_EQ(front->IsLost(), DD_OK);
        EXPECT_EQ(back->IsLost(), DD_OK);
    }
    void TearDown() override
    {
        device3d.Reset();
        texture.Reset();
        back.Reset();
        front.Reset();
        SoftDeviceTest::TearDown();
    }

    TRef<IDirectDrawSurface7> front, back, texture;
    TRef<IDirect3DDevice7> device3d;
};

bool Shows(const TArgbImage& picture, uint32_t colour)
{
    if (picture.pixels.empty())
        return false;
    for (uint32_t pixel : picture.pixels)
        if ((pixel & 0xFFFFFF) != (colour & 0xFFFFFF))
            return false;
    return true;
}

// 16-bit displays keep colours within the precision of 5-6-5.
void ExpectNear(uint32_t pixel, uint32_t colour)
{
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_NEAR(int(pixel >> shift & 0xFF), int(colour >> shift & 0xFF), 8) << std::hex << pixel;
}

TEST_F(DeviceLossRecovery, AWindowedDisplayDrawsAgainAfterTheRestore)
{
    BuildWindowed();
    ASSERT_EQ(Frame(0xFF20C040, false), DD_OK);
    TArgbImage shown = control().Screenshot();
    EXPECT_EQ(shown.width, 1024);  // no window system: the whole primary
    EXPECT_EQ(shown.At(100, 50) & 0xFFFFFF, 0x20C040u);
    EXPECT_EQ(shown.At(163, 97) & 0xFFFFFF, 0x20C040u);

    control().LoseAllSurfaces(DDERR_WRONGMODE);
    EXPECT_EQ(Frame(0xFFC02040, false), DDERR_SURFACELOST);
    EXPECT_EQ(front->Blt(nullptr, back.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
    Recover();
    // The restored back buffer holds rubbish until a frame is drawn.
    EXPECT_FALSE(Shows(Read(back.get()), 0xFF20C040));
    ASSERT_EQ(Frame(0xFFC02040, false), DD_OK);
    EXPECT_TRUE(Shows(Read(back.get()), 0xFFC02040));
    EXPECT_EQ(control().Screenshot().At(130, 70) & 0xFFFFFF, 0xC02040u);
}

TEST_F(DeviceLossRecovery, AFullScreenFlipChainFlipsAgainAfterTheRestore)
{
    BuildFullScreen();
    ASSERT_EQ(Frame(0xFF3060F0, true), DD_OK);
    ExpectNear(control().Screenshot().At(320, 240), 0x3060F0);
    control().LoseAllSurfaces(DDERR_WRONGMODE);
    EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(Frame(0xFFF06030, true), DDERR_SURFACELOST);
    Recover();
    ASSERT_EQ(Frame(0xFFF06030, true), DD_OK);
    TArgbImage shown = control().Screenshot();
    EXPECT_EQ(shown.width, 640);
    ExpectNear(shown.At(320, 240), 0xF06030);
}

}  // namespace
