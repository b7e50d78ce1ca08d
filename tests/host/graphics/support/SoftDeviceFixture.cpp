/*
 * Sets up a soft graphics device with a DirectDraw object in windowed mode, and makes and fills
 * surfaces on it. SetUp has to run before the other helpers, which go through its two objects.
 * TearDown checks that no surface is left alive, so a derived fixture must release its own
 * surfaces before calling it.
 */
#include "tests/host/graphics/support/SoftDeviceFixture.h"

TRef<IDirectDrawSurface7> MakeWindowedPrimary(IDirectDraw7* directDraw, HWND window)
{
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    TRef<IDirectDrawSurface7> primary;
    TRef<IDirectDrawClipper> clipper;
    EXPECT_EQ(directDraw->CreateSurface(&desc, primary.out(), nullptr), DD_OK);
    if (primary && window) {
        // The local clipper reference ends with this function, so the surface has to hold one of
        // its own.
        EXPECT_EQ(directDraw->CreateClipper(0, clipper.out(), nullptr), DD_OK);
        EXPECT_EQ(clipper->SetHWnd(0, window), DD_OK);
        EXPECT_EQ(primary->SetClipper(clipper.get()), DD_OK);
    }
    return primary;
}

void SoftDeviceTest::SetUp()
{
    device = std::make_unique<TSoftGraphicsDevice>();
    ASSERT_EQ(device->DirectDrawCreateEx(nullptr, directDraw.out()), DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_NORMAL), DD_OK);
}

void SoftDeviceTest::TearDown()
{
    directDraw.Reset();
    // Every test releases what it made.
    EXPECT_EQ(control().LiveSurfaces(), 0u);
}

HRESULT SoftDeviceTest::TryMake(TPixelLayout layout, int width, int height, uint32_t caps,
                                TRef<IDirectDrawSurface7>& out, uint32_t caps2)
{
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = uint32_t(width);
    desc.dwHeight = uint32_t(height);
    desc.ddpfPixelFormat = FormatOf(layout);
    desc.ddsCaps.dwCaps = caps;
    desc.ddsCaps.dwCaps2 = caps2;
    // The result goes back unchecked, so a test can expect a refusal here; Make accepts only
    // DD_OK.
    return directDraw->CreateSurface(&desc, out.out(), nullptr);
}

TRef<IDirectDrawSurface7> SoftDeviceTest::Make(TPixelLayout layout, int width, int height, uint32_t caps)
{
    TRef<IDirectDrawSurface7> surface;
    EXPECT_EQ(TryMake(layout, width, height, caps, surface), DD_OK);
    return surface;
}

void SoftDeviceTest::FillArgb(IDirectDrawSurface7* surface, uint32_t argb)
{
    DDPIXELFORMAT format;
    ASSERT_EQ(surface->GetPixelFormat(&format), DD_OK);
    DDBLTFX fx;
    // A colour fill takes a value in the surface's own pixel format, so the ARGB colour is packed
    // for that layout first.
    fx.dwFillColor = PackArgb(LayoutOf(format), argb);
    ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
}
