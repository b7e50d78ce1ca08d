// Losing every surface at once, as a mode change by another program does:
// every call that touches pixels answers "surface lost" until the surface is
// restored, a restore waits for the cooperative level to be given back, and
// what a restored surface holds is rubbish, not the old picture.

#include "tests/host/graphics/support/SoftDeviceFixture.h"

namespace {

class SurfaceLoss : public SoftDeviceTest {};

TEST_F(SurfaceLoss, EveryPixelCallAnswersLostUntilRestored)
{
    TRef<IDirectDrawSurface7> a = Make(TPixelLayout::Xrgb8888, 8, 8);
    TRef<IDirectDrawSurface7> b = Make(TPixelLayout::Xrgb8888, 8, 8);
    FillArgb(a.get(), 0xFF336699);
    control().LoseAllSurfaces(DDERR_WRONGMODE);

    DDSURFACEDESC2 desc;
    DDBLTFX fx;
    HDC context = nullptr;
    EXPECT_EQ(a->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(a->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(a->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACELOST);
    EXPECT_EQ(a->Blt(nullptr, b.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(a->BltFast(0, 0, b.get(), nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(a->GetDC(&context), DDERR_SURFACELOST);
    EXPECT_EQ(a->GetFlipStatus(DDGFS_ISFLIPDONE), DDERR_SURFACELOST);
    EXPECT_EQ(a->GetBltStatus(DDGBS_ISBLTDONE), DDERR_SURFACELOST);
    // The description is still there.
    EXPECT_EQ(a->GetSurfaceDesc(&desc), DD_OK);

    EXPECT_EQ(directDraw->TestCooperativeLevel(), DDERR_WRONGMODE);
    EXPECT_EQ(a->Restore(), DDERR_WRONGMODE);
    EXPECT_EQ(directDraw->RestoreAllSurfaces(), DDERR_WRONGMODE);

    control().SetCooperativeAnswer(DD_OK);
    EXPECT_EQ(a->Restore(), DD_OK);
    EXPECT_EQ(a->IsLost(), DD_OK);
    EXPECT_EQ(b->IsLost(), DDERR_SURFACELOST);
    ASSERT_EQ(directDraw->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(b->IsLost(), DD_OK);

    TArgbImage after = Read(a.get());
    int kept = 0;
    for (uint32_t pixel : after.pixels)
        kept += pixel == 0xFF336699;
    EXPECT_LT(kept, 4);
    EXPECT_EQ(a->Restore(), DD_OK);  // not lost: nothing to do
}

TEST_F(SurfaceLoss, AnotherDirectDrawObjectsSurfacesAreNotRestored)
{
    TRef<IDirectDraw7> other;
    ASSERT_EQ(device->DirectDrawCreateEx(nullptr, other.out()), DD_OK);
    ASSERT_EQ(other->SetCooperativeLevel(2, DDSCL_NORMAL), DD_OK);
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = desc.dwHeight = 2;
    TRef<IDirectDrawSurface7> theirs, ours = Make(TPixelLayout::Xrgb8888, 2, 2);
    ASSERT_EQ(other->CreateSurface(&desc, theirs.out(), nullptr), DD_OK);
    control().LoseAllSurfaces();
    ASSERT_EQ(directDraw->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(ours->IsLost(), DD_OK);
    EXPECT_EQ(theirs->IsLost(), DDERR_SURFACELOST);
}

}  // namespace
