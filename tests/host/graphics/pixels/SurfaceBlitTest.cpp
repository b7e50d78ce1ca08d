// Colour fills, copies, stretches and format conversions between surfaces,
// with every rectangle checked: nothing is read or written outside a
// surface (the row padding stays untouched), and what cannot be done is
// refused with the code the callers look for.

#include "tests/host/graphics/support/SoftDeviceFixture.h"

#include <cstring>

namespace {

// The tests make small surfaces with the fixture's Make, fill them with FillArgb or through a Lock
// pointer, and copy between them with Blt, BltFast or device contexts. They then judge the call by
// its return code, by the pixels Read gives back, or by both. PaddingIsClean locks the surface
// itself, so it has to run after every Unlock and ReleaseDC. Refused calls are mixed with accepted
// ones on the same surfaces, so a refusal that left a surface locked would make the later steps
// fail.
class SurfaceBlit : public SoftDeviceTest {};

// The padding bytes after every row, which no operation may write.
bool PaddingIsClean(IDirectDrawSurface7* surface)
{
    DDSURFACEDESC2 desc;
    // A surface that cannot be locked counts as not clean, so the caller's check fails instead of
    // passing on bytes nobody looked at.
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(desc.lpSurface);
    // The pixels of a row end here and the padding runs on to lPitch. A 5 pixel wide Rgb565 row
    // uses 10 bytes; if the pitch equals the row size, the inner loop has nothing to check.
    size_t row = size_t(desc.dwWidth) * BytesPerPixel(LayoutOf(desc.ddpfPixelFormat));
    bool clean = true;
    for (uint32_t y = 0; y < desc.dwHeight; ++y)
        for (size_t i = row; i < size_t(desc.lPitch); ++i)
            clean &= bytes[size_t(y) * size_t(desc.lPitch) + i] == 0;
    surface->Unlock(nullptr);
    return clean;
}

TEST_F(SurfaceBlit, ConversionsKeepColoursWithinEachFormatsPrecision)
{
    // The narrow formats lose low bits and come back widened. In Rgb565 green 0x80 is stored as 32
    // of 63 and returns as 0x82, while five bits hold 16 of 31 and return 0x84. One bit of alpha
    // turns 0x80 into 0xFF and 0x7F into 0, and four bits turn 0x80 into 0x88.
    struct Case {
        TPixelLayout layout;
        uint32_t written, readBack;
    } cases[] = {
        {TPixelLayout::Argb8888, 0x80123456, 0x80123456}, {TPixelLayout::Xrgb8888, 0x80123456, 0xFF123456},
        {TPixelLayout::Rgb888, 0x80123456, 0xFF123456},   {TPixelLayout::Rgb565, 0x80FF8040, 0xFFFF8242},
        {TPixelLayout::Argb1555, 0x80FF8040, 0xFFFF8442}, {TPixelLayout::Argb1555, 0x7FFF8040, 0x00FF8442},
        {TPixelLayout::Xrgb1555, 0x00FF8040, 0xFFFF8442}, {TPixelLayout::Argb4444, 0x80FF8040, 0x88FF8844},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout));
        // An odd width gives 10 byte rows in the 16-bit formats and 15 byte rows in Rgb888, so a
        // pitch rounded up to four bytes leaves padding to check.
        TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Argb8888, 5, 3);
        TRef<IDirectDrawSurface7> middle = Make(c.layout, 5, 3);
        TRef<IDirectDrawSurface7> back = Make(TPixelLayout::Argb8888, 5, 3);
        FillArgb(source.get(), c.written);
        ASSERT_EQ(middle->Blt(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
        ASSERT_EQ(back->Blt(nullptr, middle.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
        // This is the last pixel of a 5x3 surface, so a copy that stopped short in either
        // direction would show here.
        EXPECT_EQ(Read(back.get()).At(4, 2), c.readBack);
        EXPECT_TRUE(PaddingIsClean(middle.get()));
    }
}

TEST_F(SurfaceBlit, StretchTakesThePixelUnderEachCentre)
{
    TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Argb8888, 4, 1);
    TRef<IDirectDrawSurface7> target = Make(TPixelLayout::Argb8888, 8, 2);
    DDSURFACEDESC2 desc;
    ASSERT_EQ(source->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    uint32_t pixels[4] = {1, 2, 3, 4};
    // One memcpy is enough because the surface is one row high; more rows would have to be stepped
    // by lPitch.
    std::memcpy(desc.lpSurface, pixels, sizeof pixels);
    ASSERT_EQ(source->Unlock(nullptr), DD_OK);

    RECT whole{0, 0, 8, 2};
    ASSERT_EQ(target->Blt(&whole, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    TArgbImage up = Read(target.get());
    // Column x samples source (x + 0.5) * 4 / 8: columns 0 and 1 give 0.25 and 0.75, both texel 0,
    // and column 2 gives 1.25, texel 1. Both target rows fall on the only source row.
    EXPECT_EQ(up.pixels, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 3, 3, 4, 4}));

    RECT wide{0, 0, 4, 1}, narrow{5, 0, 7, 1};
    ASSERT_EQ(target->Blt(&narrow, source.get(), &wide, DDBLT_WAIT, nullptr), DD_OK);
    // Centres 0.5 and 1.5 of the destination fall on source x 1.0 and 3.0.
    EXPECT_EQ(Read(target.get()).At(5, 0), 2u);
    // A centre exactly on a border takes the pixel to its right: 1.0 is index 1, holding 2, and
    // 3.0 is index 3, holding 4.
    EXPECT_EQ(Read(target.get()).At(6, 0), 4u);
}

TEST_F(SurfaceBlit, OverlappingCopiesWithinOneSurfaceUseTheOldPixels)
{
    TRef<IDirectDrawSurface7> s = Make(TPixelLayout::Argb8888, 6, 1);
    DDSURFACEDESC2 desc;
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    uint32_t pixels[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(desc.lpSurface, pixels, sizeof pixels);
    ASSERT_EQ(s->Unlock(nullptr), DD_OK);
    RECT from{0, 0, 4, 1};
    // Source columns 0 to 3 and target columns 2 to 5 share columns 2 and 3. Copying in place from
    // left to right would reread new values and end in 1, 2, 1, 2, 1, 2.
    ASSERT_EQ(s->BltFast(2, 0, s.get(), &from, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Read(s.get()).pixels, (std::vector<uint32_t>{1, 2, 1, 2, 3, 4}));
}

TEST_F(SurfaceBlit, RectanglesOutsideASurfaceAreRefused)
{
    TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Argb8888, 8, 8);
    TRef<IDirectDrawSurface7> target = Make(TPixelLayout::Argb8888, 8, 8);
    TRef<IDirectDrawSurface7> other = Make(TPixelLayout::Rgb565, 8, 8);
    FillArgb(target.get(), 0xFF000000);
    // Right and bottom are exclusive, so 9 is one past an 8 pixel surface, and left equal to right
    // is empty. The width of the huge one does not fit a signed 32-bit integer, so a plain
    // subtraction could not be relied on to reject it.
    RECT outside{4, 4, 9, 8}, negative{-1, 0, 4, 4}, empty{3, 3, 3, 5}, huge{INT32_MIN, 0, INT32_MAX, 4};
    for (const RECT* r : {&outside, &negative, &empty, &huge}) {
        EXPECT_EQ(target->Blt(r, source.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
        EXPECT_EQ(target->Blt(nullptr, source.get(), r, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
        EXPECT_EQ(target->BltFast(0, 0, source.get(), r, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
        DDSURFACEDESC2 desc;
        EXPECT_EQ(target->Lock(r, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
    }
    EXPECT_EQ(target->BltFast(5, 0, source.get(), nullptr, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
    // In 32 bits UINT32_MAX + 8 wraps round to 7, which would look like a right edge inside the
    // surface.
    EXPECT_EQ(target->BltFast(UINT32_MAX, 0, source.get(), nullptr, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
    // An unscaled copy between formats is the converting blit's job.
    EXPECT_EQ(target->BltFast(0, 0, other.get(), nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(target->Blt(nullptr, other.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    DDBLTFX fill;
    fill.dwSize = 3;
    EXPECT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fill), DDERR_INVALIDPARAMS);
    EXPECT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_TRUE(PaddingIsClean(target.get()));
}

TEST_F(SurfaceBlit, AClipperLetsTheDestinationReachPastTheEdges)
{
    TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Argb8888, 4, 4);
    TRef<IDirectDrawSurface7> target = Make(TPixelLayout::Argb8888, 4, 4);
    FillArgb(source.get(), 0xFF00FF00);
    FillArgb(target.get(), 0xFF000000);
    // Only the 2x2 corner from (2,2) to (3,3) lies on the target; the rest hangs over.
    RECT overhang{2, 2, 6, 6};
    EXPECT_EQ(target->Blt(&overhang, source.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
    TRef<IDirectDrawClipper> clipper;
    ASSERT_EQ(directDraw->CreateClipper(0, clipper.out(), nullptr), DD_OK);
    ASSERT_EQ(target->SetClipper(clipper.get()), DD_OK);
    ASSERT_EQ(target->Blt(&overhang, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    TArgbImage image = Read(target.get());
    EXPECT_EQ(image.At(1, 1), 0xFF000000u);
    EXPECT_EQ(image.At(3, 3), 0xFF00FF00u);
    EXPECT_TRUE(PaddingIsClean(target.get()));
}

TEST_F(SurfaceBlit, LockedSurfacesRefuseBlitsAndASecondLock)
{
    TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Argb8888, 4, 4);
    TRef<IDirectDrawSurface7> target = Make(TPixelLayout::Argb8888, 4, 4);
    RECT part{1, 2, 3, 4};
    DDSURFACEDESC2 desc;
    // Locking a part holds the whole surface: the calls below are refused even where they reach
    // beyond the part, and whether the surface is the blit's target or its source.
    ASSERT_EQ(target->Lock(&part, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    DDSURFACEDESC2 whole;
    EXPECT_EQ(target->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(target->Blt(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(source->Blt(nullptr, target.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY);
    // The pointer is the rectangle's first pixel.
    static_cast<uint32_t*>(desc.lpSurface)[0] = 0x12345678;
    ASSERT_EQ(target->Unlock(nullptr), DD_OK);
    EXPECT_EQ(target->Unlock(nullptr), DDERR_NOTLOCKED);
    EXPECT_EQ(Read(target.get()).At(1, 2), 0x12345678u);
}

TEST_F(SurfaceBlit, DeviceContextsCopyWithConversionAndStretch)
{
    TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Rgb565, 4, 4);
    TRef<IDirectDrawSurface7> target = Make(TPixelLayout::Argb8888, 8, 8);
    FillArgb(source.get(), 0xFFFF0000);
    FillArgb(target.get(), 0);
    HDC from = nullptr, to = nullptr;
    ASSERT_EQ(source->GetDC(&from), DD_OK);
    ASSERT_EQ(target->GetDC(&to), DD_OK);
    DDSURFACEDESC2 desc;
    // An open device context holds the surface just as a lock does.
    EXPECT_EQ(target->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_TRUE(StretchBlt(to, 0, 0, 8, 4, from, 0, 0, 4, 4, SRCCOPY));
    // Only 2x2 of these pixels fit on the 8x8 target. An overhanging destination is cut and the
    // call succeeds, unlike an overhanging source.
    EXPECT_TRUE(BitBlt(to, 6, 6, 4, 4, from, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(to, 0, 0, 4, 4, from, 2, 2, SRCCOPY));  // the source would reach past its edge
    EXPECT_FALSE(StretchBlt(to, 0, 0, 4, 4, from, 0, 0, 4, 4, 0x00EE0086));
    // The target does have a context open, but not this one. The refusal must leave both contexts
    // open, as the two releases below succeed.
    EXPECT_EQ(target->ReleaseDC(from), DDERR_NOTLOCKED);
    ASSERT_EQ(target->ReleaseDC(to), DD_OK);
    ASSERT_EQ(source->ReleaseDC(from), DD_OK);
    TArgbImage image = Read(target.get());
    EXPECT_EQ(image.At(7, 3), 0xFFFF0000u);
    EXPECT_EQ(image.At(0, 5), 0u);
    EXPECT_EQ(image.At(7, 7), 0xFFFF0000u);
    EXPECT_TRUE(PaddingIsClean(target.get()));
}

}  // namespace
