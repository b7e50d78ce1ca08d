// Surfaces are made in every layout the display and texture code asks for,
// with padded rows, and refused with the codes that code handles: wrong
// sizes and formats, textures the device cannot take, video memory used up,
// an antialiasing hint the adapter refuses.

#include "tests/host/graphics/support/SoftDeviceFixture.h"

namespace {

// Asks for surfaces of many layouts, sizes and capabilities, and checks the answer, the
// description and the video memory accounting. The requests go through two fixture helpers: one
// hands back the surface, the other hands back the code and fills a reference. Tests narrow the
// adapter's record first, then make surfaces under the new limits. Surfaces live as long as their
// references, so resetting one is how memory is freed and how ownership by an attachment is shown.
class SurfaceCreation : public SoftDeviceTest {};

TEST_F(SurfaceCreation, EveryLayoutIsMadeWithPaddedRowsAndDescribesItself)
{
    for (TPixelLayout layout :
         {TPixelLayout::Argb8888, TPixelLayout::Xrgb8888, TPixelLayout::Rgb888, TPixelLayout::Rgb565,
          TPixelLayout::Argb1555, TPixelLayout::Xrgb1555, TPixelLayout::Argb4444, TPixelLayout::Z16, TPixelLayout::Z24,
          TPixelLayout::Z24S8, TPixelLayout::Z32}) {
        SCOPED_TRACE(int(layout));
        // Depth layouts are accepted only as Z buffers and colour layouts only as other surfaces,
        // so the capability has to follow the layout.
        uint32_t caps = IsDepthLayout(layout) ? DDSCAPS_ZBUFFER : DDSCAPS_OFFSCREENPLAIN;
        TRef<IDirectDrawSurface7> surface = Make(layout, 13, 7, caps);
        ASSERT_TRUE(surface);
        DDSURFACEDESC2 desc;
        ASSERT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
        EXPECT_EQ(desc.dwWidth, 13u);
        EXPECT_EQ(desc.dwHeight, 7u);
        // Strictly more than the pixels need, and a multiple of 16. At 4 bytes a pixel a row takes
        // 52 bytes, so the pitch is at least 64; at 2 bytes it takes 26, so at least 32. Code that
        // steps by width instead of pitch goes wrong on such rows.
        EXPECT_GT(desc.lPitch, 13 * BytesPerPixel(layout));
        EXPECT_EQ(desc.lPitch % 16, 0);
        EXPECT_EQ(LayoutOf(desc.ddpfPixelFormat), layout);
        EXPECT_TRUE(desc.ddsCaps.dwCaps & caps);
    }
}

TEST_F(SurfaceCreation, BadRequestsAreRefusedWithTheirCodes)
{
    TRef<IDirectDrawSurface7> s;
    EXPECT_EQ(TryMake(TPixelLayout::Argb8888, 0, 4, DDSCAPS_OFFSCREENPLAIN, s), DDERR_INVALIDPARAMS);
    EXPECT_EQ(TryMake(TPixelLayout::Argb8888, 20000, 4, DDSCAPS_OFFSCREENPLAIN, s), DDERR_INVALIDPARAMS);
    // Video and system memory exclude each other.
    EXPECT_EQ(TryMake(TPixelLayout::Argb8888, 4, 4, DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY, s), DDERR_INVALIDCAPS);
    EXPECT_EQ(TryMake(TPixelLayout::Z16, 4, 4, DDSCAPS_OFFSCREENPLAIN, s), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(TryMake(TPixelLayout::Argb8888, 4, 4, DDSCAPS_ZBUFFER, s), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(TryMake(TPixelLayout::Unknown, 4, 4, DDSCAPS_OFFSCREENPLAIN, s), DDERR_INVALIDPIXELFORMAT);
    // None of the six refusals above may leave a surface behind.
    EXPECT_FALSE(s);

    DDSURFACEDESC2 desc;
    desc.dwSize = 100;
    EXPECT_EQ(directDraw->CreateSurface(&desc, s.out(), nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(directDraw->CreateSurface(nullptr, s.out(), nullptr), DDERR_INVALIDPARAMS);

    // A new DirectDraw object is needed because the fixture's own already has a cooperative level.
    TRef<IDirectDraw7> fresh;
    ASSERT_EQ(device->DirectDrawCreateEx(nullptr, fresh.out()), DD_OK);
    // Puts the size field back from 100 to its starting value; otherwise the call would be refused
    // for its size and not for the missing level.
    desc = DDSURFACEDESC2();
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = desc.dwHeight = 4;
    EXPECT_EQ(fresh->CreateSurface(&desc, s.out(), nullptr), DDERR_NOCOOPERATIVELEVELSET);
}

TEST_F(SurfaceCreation, TexturesFollowTheAdaptersLimits)
{
    // Held by reference, so the change made inside the loop reaches the adapter as well.
    TTextureLimits& limits = control().Adapter().textures;
    limits.maxWidth = 256;
    limits.maxHeight = 128;
    limits.powerOfTwo = true;
    // Each refusal breaks one limit: 512 is over the width of 256, 256 is over the height of 128,
    // and 100 by 60 are not powers of two. 64 by 32 appears twice and fails only when squares are
    // required.
    struct Case {
        int width, height;
        bool square;
        HRESULT expected;
    } cases[] = {
        {64, 32, false, DD_OK},
        {256, 128, false, DD_OK},
        {512, 64, false, DDERR_UNSUPPORTEDMODE},
        {64, 256, false, DDERR_UNSUPPORTEDMODE},
        {100, 60, false, DDERR_UNSUPPORTEDMODE},
        {64, 32, true, DDERR_UNSUPPORTEDMODE},
        {64, 64, true, DD_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.square ? " square" : ""));
        limits.squareOnly = c.square;
        TRef<IDirectDrawSurface7> s;
        EXPECT_EQ(TryMake(TPixelLayout::Argb8888, c.width, c.height, DDSCAPS_TEXTURE, s), c.expected);
    }
    // Plain surfaces are not textures.
    TRef<IDirectDrawSurface7> plain;
    // The limits still require squares and powers of two here, and 100 by 60 is neither.
    EXPECT_EQ(TryMake(TPixelLayout::Argb8888, 100, 60, DDSCAPS_OFFSCREENPLAIN, plain), DD_OK);
}

TEST_F(SurfaceCreation, VideoMemoryRunsOutOnlyForSurfacesThatMustHaveIt)
{
    // 65536 bytes. One surface of 100 by 100 at 4 bytes takes at least 40000, so the first fits
    // and a second would need more than 80000.
    control().Adapter().videoMemory = 64 * 1024;
    TRef<IDirectDrawSurface7> first, second, anywhere, managed;
    ASSERT_EQ(TryMake(TPixelLayout::Argb8888, 100, 100, DDSCAPS_VIDEOMEMORY, first), DD_OK);
    EXPECT_GT(control().VideoMemoryUsed(), 40000u);
    EXPECT_EQ(TryMake(TPixelLayout::Argb8888, 100, 100, DDSCAPS_VIDEOMEMORY, second), DDERR_OUTOFVIDEOMEMORY);

    // Without a placement asked for, it lands in system memory.
    ASSERT_EQ(TryMake(TPixelLayout::Argb8888, 100, 100, DDSCAPS_OFFSCREENPLAIN, anywhere), DD_OK);
    DDSCAPS2 caps;
    ASSERT_EQ(anywhere->GetCaps(&caps), DD_OK);
    EXPECT_TRUE(caps.dwCaps & DDSCAPS_SYSTEMMEMORY);

    // Releasing gives the memory back.
    first.Reset();
    // Zero also shows that the surface placed in system memory was not charged to video memory.
    EXPECT_EQ(control().VideoMemoryUsed(), 0u);
    ASSERT_EQ(TryMake(TPixelLayout::Argb8888, 100, 100, DDSCAPS_VIDEOMEMORY, second), DD_OK);

    // A managed texture takes what is left and gives it up when evicted.
    second.Reset();
    // 64 by 64 at 4 bytes is 16384 bytes of pixels, well within the budget now that it is empty
    // again.
    ASSERT_EQ(TryMake(TPixelLayout::Argb8888, 64, 64, DDSCAPS_TEXTURE, managed, DDSCAPS2_TEXTUREMANAGE), DD_OK);
    EXPECT_GT(control().VideoMemoryUsed(), 0u);
    void* d3d = nullptr;
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &d3d), DD_OK);
    TRef<IDirect3D7> direct3D(static_cast<IDirect3D7*>(d3d));
    ASSERT_EQ(direct3D->EvictManagedTextures(), DD_OK);
    // The texture is still referenced here, so it was the eviction and not a release that freed
    // the memory.
    EXPECT_EQ(control().VideoMemoryUsed(), 0u);
}

TEST_F(SurfaceCreation, TheAntialiasHintIsRefusedWhenTheAdapterSaysSo)
{
    TRef<IDirectDrawSurface7> s;
    // Accepted first with the adapter's default, so the later refusal comes from the switch alone.
    EXPECT_EQ(TryMake(TPixelLayout::Xrgb8888, 8, 8, DDSCAPS_3DDEVICE, s, DDSCAPS2_HINTANTIALIASING), DD_OK);
    control().Adapter().refusesAntialiasHint = true;
    EXPECT_EQ(TryMake(TPixelLayout::Xrgb8888, 8, 8, DDSCAPS_3DDEVICE, s, DDSCAPS2_HINTANTIALIASING), DDERR_INVALIDCAPS);
    // The same surface without the hint is still made: only the hint is refused.
    EXPECT_EQ(TryMake(TPixelLayout::Xrgb8888, 8, 8, DDSCAPS_3DDEVICE, s), DD_OK);
}

TEST_F(SurfaceCreation, AZBufferAttachesToASurfaceOfItsSizeAndLivesWithIt)
{
    TRef<IDirectDrawSurface7> target = Make(TPixelLayout::Xrgb8888, 16, 16, DDSCAPS_3DDEVICE);
    TRef<IDirectDrawSurface7> z = Make(TPixelLayout::Z16, 16, 16, DDSCAPS_ZBUFFER);
    TRef<IDirectDrawSurface7> small = Make(TPixelLayout::Z16, 8, 16, DDSCAPS_ZBUFFER);
    // The small buffer is 8 wide against the target's 16, so it cannot be attached.
    EXPECT_EQ(target->AddAttachedSurface(small.get()), DDERR_CANNOTATTACHSURFACE);
    EXPECT_EQ(target->AddAttachedSurface(target.get()), DDERR_INVALIDPARAMS);
    ASSERT_EQ(target->AddAttachedSurface(z.get()), DD_OK);
    EXPECT_EQ(target->AddAttachedSurface(z.get()), DDERR_SURFACEALREADYATTACHED);

    DDSCAPS2 zCaps{DDSCAPS_ZBUFFER}, backCaps{DDSCAPS_BACKBUFFER};
    TRef<IDirectDrawSurface7> found;
    ASSERT_EQ(target->GetAttachedSurface(&zCaps, found.out()), DD_OK);
    EXPECT_EQ(found.get(), z.get());
    // The reference held the Z buffer from the query above. The failed query leaves it empty, on
    // which the surface counts below depend.
    EXPECT_EQ(target->GetAttachedSurface(&backCaps, found.out()), DDERR_NOTFOUND);

    // The attachment holds a reference of its own.
    z.Reset();
    // Target, small buffer and Z buffer; the last is now kept alive by the attachment alone.
    EXPECT_EQ(control().LiveSurfaces(), 3u);
    // A null surface names no particular attachment and detaches the Z buffer, which drops its
    // last reference and brings the count to two.
    EXPECT_EQ(target->DeleteAttachedSurface(0, nullptr), DD_OK);
    EXPECT_EQ(control().LiveSurfaces(), 2u);
    EXPECT_EQ(target->DeleteAttachedSurface(0, nullptr), DDERR_SURFACENOTATTACHED);
}

}  // namespace
