// The Direct3D side as the display and renderer code meets it: devices and
// formats listed from the adapter, device creation with the codes those
// callers handle, scenes, clears and viewports within the target (depth
// clears in every depth layout), render
// targets (16-bit ones refused on demand), drawing calls checked before
// anything is drawn, and a texture drawn into and then sampled.

#include "tests/host/graphics/support/RenderFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the Direct3D interfaces through the order a renderer uses: list devices and formats,
// create a device on a surface, then clear, draw and switch targets. The enumeration callbacks
// collect what they are shown into vectors passed as context, and the tests compare those
// afterwards. Most tests begin with MakeTarget, which leaves a device with a scene already open,
// so tests about scenes or target switches end that scene first. Results are judged both by return
// codes and by the pixels read back, and changes to the simulated adapter go through control().
struct TListedDevice {
    std::string name;
    uint32_t caps;
};

// The context must be a vector of TListedDevice. Name and caps are copied out, so nothing points
// at the enumerator's data after the call, and returning D3DENUMRET_OK asks for the next device.
HRESULT ListDevice(char*, char* name, D3DDEVICEDESC7* desc, void* context)
{
    static_cast<std::vector<TListedDevice>*>(context)->push_back({name, desc->dwDevCaps});
    return D3DENUMRET_OK;
}

// Serves both depth and texture enumeration; the context must be a vector of TPixelLayout. Entries
// are appended in the order offered, which the tests compare.
HRESULT ListFormat(DDPIXELFORMAT* format, void* context)
{
    static_cast<std::vector<TPixelLayout>*>(context)->push_back(LayoutOf(*format));
    return D3DENUMRET_OK;
}

class Device3D : public RenderTest {};

TEST_F(Device3D, DevicesAndFormatsComeFromTheAdapter)
{
    std::vector<TListedDevice> devices;
    ASSERT_EQ(direct3D->EnumDevices(&ListDevice, &devices), D3D_OK);
    ASSERT_EQ(devices.size(), 3u);
    // The order of the list is part of the check: the first device rasterizes in software and the
    // third one transforms and lights in hardware.
    EXPECT_EQ(devices[0].caps & D3DDEVCAPS_HWRASTERIZATION, 0u);
    EXPECT_TRUE(devices[2].caps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);

    std::vector<TPixelLayout> depths;
    ASSERT_EQ(direct3D->EnumZBufferFormats(IID_IDirect3DHALDevice, &ListFormat, &depths), D3D_OK);
    EXPECT_EQ(depths, (std::vector<TPixelLayout>{TPixelLayout::Z24S8, TPixelLayout::Z16, TPixelLayout::Z24,
                                                 TPixelLayout::Z32}));
    GUID unknown{7};
    EXPECT_EQ(direct3D->EnumZBufferFormats(unknown, &ListFormat, &depths), DDERR_INVALIDPARAMS);

    // The limits are changed before MakeTarget creates the device, whose caps must then report
    // them.
    TTextureLimits& limits = control().Adapter().textures;
    limits.maxWidth = 1024;
    limits.maxHeight = 512;
    limits.squareOnly = true;
    MakeTarget(8, 8);
    D3DDEVICEDESC7 caps;
    ASSERT_EQ(device3d->GetCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.dwMaxTextureWidth, 1024u);
    EXPECT_EQ(caps.dwMaxTextureHeight, 512u);
    EXPECT_TRUE(caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_SQUAREONLY);
    std::vector<TPixelLayout> textures;
    ASSERT_EQ(device3d->EnumTextureFormats(&ListFormat, &textures), D3D_OK);
    EXPECT_EQ(textures.front(), TPixelLayout::Argb8888);
}

TEST_F(Device3D, CreationFailsWithTheCodesTheDisplayCodeHandles)
{
    // The first two surfaces differ only in where they live, which matters to the HAL device and
    // not to the RGB one. The third lacks DDSCAPS_3DDEVICE, so no device can be made on it.
    TRef<IDirectDrawSurface7> system = Make(TPixelLayout::Xrgb8888, 8, 8, DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY);
    TRef<IDirectDrawSurface7> video = Make(TPixelLayout::Xrgb8888, 8, 8, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY);
    TRef<IDirectDrawSurface7> plain = Make(TPixelLayout::Xrgb8888, 8, 8, DDSCAPS_OFFSCREENPLAIN);
    TRef<IDirect3DDevice7> made;
    EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DHALDevice, system.get(), made.out()), D3DERR_SURFACENOTINVIDMEM);
    EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DRGBDevice, system.get(), made.out()), D3D_OK);
    EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DHALDevice, video.get(), made.out()), D3D_OK);
    EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DHALDevice, plain.get(), made.out()), DDERR_INVALIDCAPS);
    GUID unknown{7};
    EXPECT_EQ(direct3D->CreateDevice(unknown, video.get(), made.out()), DDERR_INVALIDPARAMS);
    // The successful calls above had put a device here, so an empty pointer shows that a failed
    // creation leaves no earlier device behind.
    EXPECT_FALSE(made);

    // A palette display has no palette for Direct3D.
    control().Adapter().modes.push_back({640, 480, 8, 60});
    ASSERT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    ASSERT_EQ(directDraw->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    desc.dwBackBufferCount = 1;
    TRef<IDirectDrawSurface7> primary, back;
    ASSERT_EQ(directDraw->CreateSurface(&desc, primary.out(), nullptr), DD_OK);
    // The device is to draw on the back buffer, which is created along with the flip chain and can
    // only be fetched from the primary.
    DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER};
    ASSERT_EQ(primary->GetAttachedSurface(&backCaps, back.out()), DD_OK);
    EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DHALDevice, back.get(), made.out()), DDERR_NOPALETTEATTACHED);

    control().LoseAllSurfaces();
    // The same surface was accepted for the same device above, so the loss alone accounts for the
    // failure.
    EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DHALDevice, video.get(), made.out()), DDERR_SURFACELOST);
}

TEST_F(Device3D, ScenesPairAndDrawingHappensOnlyInsideOne)
{
    MakeTarget(8, 8);
    D3DTLVERTEX tri[] = {Vertex(0, 0, 0xFFFFFFFF), Vertex(8, 0, 0xFFFFFFFF), Vertex(0, 8, 0xFFFFFFFF)};
    // MakeTarget has already opened a scene, so a second begin is refused, and the first EndScene
    // below closes the one it opened.
    EXPECT_EQ(device3d->BeginScene(), D3DERR_SCENE_IN_SCENE);
    ASSERT_EQ(device3d->EndScene(), D3D_OK);
    EXPECT_EQ(device3d->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
    EXPECT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, tri, 3, 0), D3DERR_SCENE_NOT_IN_SCENE);
    // Clearing needs no scene.
    EXPECT_EQ(device3d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    EXPECT_EQ(Picture().At(7, 7), 0xFF00FF00u);
    // Leaves a scene open again, as it was after MakeTarget.
    ASSERT_EQ(device3d->BeginScene(), D3D_OK);
}

TEST_F(Device3D, DrawingCallsAreCheckedBeforeAnythingIsDrawn)
{
    MakeTarget(8, 8);
    States2d();
    D3DTLVERTEX quad[] = {Vertex(0, 0, 0xFFFFFFFF), Vertex(8, 0, 0xFFFFFFFF), Vertex(8, 8, 0xFFFFFFFF),
                          Vertex(0, 8, 0xFFFFFFFF)};
    // Four vertices allow indices 0 to 3, so only the final 4 is out of range; one bad index must
    // refuse the whole call, including the valid first triangle.
    uint16_t outOfRange[] = {0, 1, 2, 0, 2, 4};
    // The calls run while the table is being filled, in the order written, and the loop only
    // compares their answers. The count of 70000 is more than a 16-bit index could reach.
    struct Case {
        HRESULT expected;
        HRESULT result;
    } cases[] = {
        {D3DERR_INVALIDPRIMITIVETYPE, device3d->DrawPrimitive(D3DPRIMITIVETYPE(7), D3DFVF_TLVERTEX, quad, 4, 0)},
        {D3DERR_INVALIDVERTEXTYPE, device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX | 0x10000, quad, 4, 0)},
        {D3DERR_INVALIDVERTEXTYPE, device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_XYZ | D3DFVF_XYZRHW, quad, 4, 0)},
        {DDERR_INVALIDPARAMS, device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, nullptr, 4, 0)},
        {DDERR_INVALIDPARAMS, device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, quad, 0, 0)},
        {DDERR_INVALIDPARAMS, device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, quad, 70000, 0)},
        {DDERR_INVALIDPARAMS,
         device3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, quad, 4, outOfRange, 6, 0)},
        {DDERR_INVALIDPARAMS,
         device3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, quad, 4, nullptr, 6, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected);
    // The target is still the opaque black it started with, so none of the refused calls drew even
    // part of the quad.
    for (uint32_t pixel : Picture().pixels)
        ASSERT_EQ(pixel, 0xFF000000u);

    // A locked texture or target is busy.
    TRef<IDirectDrawSurface7> texture = MakeTexture(1, 1, {0xFFFFFFFF});
    Texture(texture.get());
    DDSURFACEDESC2 desc;
    ASSERT_EQ(texture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, quad, 4, 0), DDERR_SURFACEBUSY);
    ASSERT_EQ(texture->Unlock(nullptr), DD_OK);
    // The identical call succeeds once the texture is unlocked, which shows that the lock was the
    // only obstacle and that the refusal left the device usable.
    EXPECT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, quad, 4, 0), D3D_OK);
    EXPECT_EQ(Picture().At(4, 4), 0xFFFFFFFFu);
    // Stage 0 took this very texture, so it is the stage number that is refused.
    EXPECT_EQ(device3d->SetTexture(1, texture.get()), DDERR_INVALIDPARAMS);
}

TEST_F(Device3D, ViewportsStayInsideTheTargetAndClearsInsideTheViewport)
{
    MakeTarget(32, 16);
    auto viewport = [](uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
        D3DVIEWPORT7 v;
        v.dwX = x, v.dwY = y, v.dwWidth = w, v.dwHeight = h;
        return v;
    };
    // Against a 32 x 16 target, 33 is one column too wide and 30 + 4 ends at 34. For the huge one,
    // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, so a check that simply adds the two would let it
    // through.
    D3DVIEWPORT7 tooWide = viewport(0, 0, 33, 16), offside = viewport(30, 0, 4, 4), empty = viewport(1, 1, 0, 5),
                 huge = viewport(0xFFFFFFF0, 0, 0x20, 4), inside = viewport(4, 2, 8, 6);
    for (const D3DVIEWPORT7* bad : {&tooWide, &offside, &empty, &huge})
        EXPECT_EQ(device3d->SetViewport(bad), DDERR_INVALIDPARAMS);
    ASSERT_EQ(device3d->SetViewport(&inside), D3D_OK);
    // Clipped to the viewport, columns 4 to 11 and rows 2 to 7, the first rectangle leaves columns
    // 4 and 5 over all six rows, and the second leaves columns 10 and 11 in row 2 alone.
    D3DRECT rects[] = {{0, 0, 6, 16}, {10, 0, 32, 3}};
    ASSERT_EQ(device3d->Clear(2, rects, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device3d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_ZBUFFER_NOTPRESENT);
    TArgbImage picture = Picture();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            bool cleared = (x >= 4 && x < 6 && y >= 2 && y < 8) || (x >= 10 && x < 12 && y == 2);
            ASSERT_EQ(picture.At(x, y), cleared ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(Device3D, DepthClearsFillTheViewportInEveryDepthLayoutAndKeepTheStencil)
{
    // Half of the largest depth is rounded up: 0.5 * 65535 = 32767.5 gives 0x8000, and 24 bits
    // give 0x800000. In Z24S8 the depth sits above the stencil byte, which keeps its 0xA5, whereas
    // the unused top byte of Z24 becomes zero.
    struct Case {
        TPixelLayout layout;
        uint32_t cleared;  // the raw pixel after a clear to 0.5 over bytes of 0xA5
    } cases[] = {{TPixelLayout::Z16, 0x8000},
                 {TPixelLayout::Z24, 0x800000},
                 {TPixelLayout::Z24S8, 0x800000A5},
                 {TPixelLayout::Z32, 0x80000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout));
        // The device of the previous round is let go before its target and depth surface are
        // replaced.
        device3d.Reset();
        target = Make(TPixelLayout::Xrgb8888, 8, 4, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE);
        depth = Make(c.layout, 8, 4, DDSCAPS_ZBUFFER);
        ASSERT_TRUE(target && depth);
        // Visits each depth pixel under a lock, stepping rows by the pitch since they may be
        // padded. It reads depth and the layout when called, so the same helper fills before the
        // clear and checks after it. A failed ASSERT inside leaves only the lambda, not the test.
        auto raw = [&](auto visit) {
            DDSURFACEDESC2 desc;
            ASSERT_EQ(depth->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
            int bytes = BytesPerPixel(c.layout);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x)
                    visit(x, y, static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch + x * bytes, bytes);
            ASSERT_EQ(depth->Unlock(nullptr), DD_OK);
        };
        // A known pattern goes in first; without it neither the preserved stencil nor the pixels
        // outside the viewport could be told from written ones.
        raw([](int, int, uint8_t* pixel, int bytes) { std::fill(pixel, pixel + bytes, uint8_t(0xA5)); });
        // The depth surface is attached before the device is created, so the device finds it on
        // its target from the start.
        ASSERT_EQ(target->AddAttachedSurface(depth.get()), DD_OK);
        ASSERT_EQ(direct3D->CreateDevice(IID_IDirect3DRGBDevice, target.get(), device3d.out()), D3D_OK);
        D3DVIEWPORT7 viewport{};
        viewport.dwX = 1, viewport.dwY = 1, viewport.dwWidth = 5, viewport.dwHeight = 2, viewport.dvMaxZ = 1;
        ASSERT_EQ(device3d->SetViewport(&viewport), D3D_OK);
        ASSERT_EQ(device3d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.5f, 0), D3D_OK);
        raw([&](int x, int y, uint8_t* pixel, int bytes) {
            uint32_t value = 0;
            // Copies two or four bytes into a zeroed value, so 16-bit depths compare without stray
            // upper bits.
            std::memcpy(&value, pixel, size_t(bytes));
            bool inside = x >= 1 && x < 6 && y >= 1 && y < 3;
            uint32_t untouched = bytes == 2 ? 0xA5A5 : 0xA5A5A5A5;
            ASSERT_EQ(value, inside ? c.cleared : untouched) << x << "," << y;
        });
    }
}

TEST_F(Device3D, RenderTargetsSwitchAndSixteenBitOnesMayBeRefused)
{
    MakeTarget(32, 32);
    D3DVIEWPORT7 small;
    // Smaller than either target, so the 16 x 8 read back further down can only come from the
    // switch, which resets the viewport to the whole new target.
    small.dwWidth = small.dwHeight = 4;
    ASSERT_EQ(device3d->SetViewport(&small), D3D_OK);
    TRef<IDirectDrawSurface7> other = Make(TPixelLayout::Xrgb8888, 16, 8, DDSCAPS_3DDEVICE | DDSCAPS_TEXTURE);
    TRef<IDirectDrawSurface7> sixteen = Make(TPixelLayout::Rgb565, 16, 8, DDSCAPS_3DDEVICE);
    TRef<IDirectDrawSurface7> notTarget = Make(TPixelLayout::Xrgb8888, 16, 8, DDSCAPS_OFFSCREENPLAIN);
    // Only DDSCAPS_3DDEVICE makes a surface eligible; size and format match the one accepted next.
    EXPECT_EQ(device3d->SetRenderTarget(notTarget.get(), 0), DDERR_INVALIDCAPS);
    ASSERT_EQ(device3d->SetRenderTarget(other.get(), 0), D3D_OK);
    D3DVIEWPORT7 now;
    ASSERT_EQ(device3d->GetViewport(&now), D3D_OK);
    EXPECT_EQ(now.dwWidth, 16u);
    EXPECT_EQ(now.dwHeight, 8u);
    TRef<IDirectDrawSurface7> current;
    ASSERT_EQ(device3d->GetRenderTarget(current.out()), D3D_OK);
    EXPECT_EQ(current.get(), other.get());

    EXPECT_EQ(device3d->SetRenderTarget(sixteen.get(), 0), D3D_OK);
    // The 16-bit target was accepted just before, so the later refusal comes from this flag alone.
    // Switching back to the other target first gives the failed call a known target to leave in
    // place.
    control().Adapter().refuses16BitRenderTargets = true;
    ASSERT_EQ(device3d->SetRenderTarget(other.get(), 0), D3D_OK);
    EXPECT_EQ(device3d->SetRenderTarget(sixteen.get(), 0), DDERR_CURRENTLYNOTAVAIL);
    ASSERT_EQ(device3d->GetRenderTarget(current.out()), D3D_OK);
    EXPECT_EQ(current.get(), other.get());
}

TEST_F(Device3D, ATextureDrawnIntoIsSampledWithItsNewPixels)
{
    MakeTarget(8, 8);
    States2d();
    // With blending off, a quad replaces what is under it, so the picture shows the sampled colour
    // itself.
    State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
    TRef<IDirectDrawSurface7> canvas = Make(TPixelLayout::Argb8888, 4, 4, DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE);
    FillArgb(canvas.get(), 0xFFFF0000);
    Texture(canvas.get());
    Quad(0, 0, 8, 8, 0xFFFFFFFF);
    // Drawing once with the red pixels matters: if the device kept a copy of the texture from this
    // draw, the last check would show it as stale.
    EXPECT_EQ(Picture().At(3, 3), 0xFFFF0000u);

    ASSERT_EQ(device3d->EndScene(), D3D_OK);
    ASSERT_EQ(device3d->SetRenderTarget(canvas.get(), 0), D3D_OK);
    ASSERT_EQ(device3d->BeginScene(), D3D_OK);
    // The canvas is now the target, so it is unbound as a texture; the quad then takes its plain
    // vertex colour instead of sampling the surface it draws on.
    Texture(nullptr);
    Quad(0, 0, 4, 4, 0xFF00FF00);
    ASSERT_EQ(device3d->EndScene(), D3D_OK);
    ASSERT_EQ(device3d->SetRenderTarget(target.get(), 0), D3D_OK);
    ASSERT_EQ(device3d->BeginScene(), D3D_OK);
    Texture(canvas.get());
    Quad(0, 0, 8, 8, 0xFFFFFFFF);
    // Green can only have come from the quad drawn into the canvas, since this quad's vertices are
    // white and the canvas was filled red.
    EXPECT_EQ(Picture().At(3, 3), 0xFF00FF00u);
}

TEST_F(Device3D, ALostTargetStopsScenesAndDrawing)
{
    MakeTarget(8, 8);
    D3DTLVERTEX tri[] = {Vertex(0, 0, 0xFFFFFFFF), Vertex(8, 0, 0xFFFFFFFF), Vertex(0, 8, 0xFFFFFFFF)};
    // The scene opened by MakeTarget is still open here, so the answers below come from the loss
    // and not from a missing scene.
    control().LoseAllSurfaces();
    EXPECT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, tri, 3, 0), DDERR_SURFACELOST);
    EXPECT_EQ(device3d->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), DDERR_SURFACELOST);
    EXPECT_EQ(device3d->EndScene(), DDERR_SURFACELOST);
    EXPECT_EQ(device3d->BeginScene(), DDERR_SURFACELOST);
    ASSERT_EQ(directDraw->RestoreAllSurfaces(), DD_OK);
    // Succeeds rather than answering D3DERR_SCENE_IN_SCENE, so the scene that was open at the loss
    // does not survive it, even though its EndScene failed.
    ASSERT_EQ(device3d->BeginScene(), D3D_OK);
    EXPECT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, tri, 3, 0), D3D_OK);
}

}  // namespace
