// The D3DX stand-ins: textures grow to what the device takes (powers of two,
// square, at most its maximum) and change format when the asked one is not
// listed, pixels load into any texture format (scaled down when the image
// is larger than the texture), and the orthographic matrix maps the box onto
// the unit cube.

#include "host/graphics/api/D3DX.h"
#include "tests/host/graphics/support/RenderFixture.h"

namespace {

// Exercises texture creation, pixel loading and the orthographic matrix through the D3DX calls.
// The fixture makes a 4 x 4 target before each of its tests, and the tests then reshape the
// adapter through control(), ask for a texture and compare the size, format or error that comes
// back. Loading is checked by reading the texture back as 32-bit pixels, so rounding in the
// smaller formats shows in the expected values. The matrix test needs no device and stands outside
// the fixture.
class D3DX : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        MakeTarget(4, 4);
    }
    // Width, height and format go both ways: the call overwrites them with what it made, so
    // callers pass fresh variables for each request. The mip count is checked only on success, and
    // the result is handed back so that tests can also expect failures.
    HRESULT Create(uint32_t& width, uint32_t& height, D3DX_SURFACEFORMAT& format, TRef<IDirectDrawSurface7>& out)
    {
        uint32_t flags = D3DX_TEXTURE_NOMIPMAP, mips = 0;
        HRESULT result = D3DXCreateTexture(device3d.get(), &flags, &width, &height, &format, nullptr, out.out(), &mips);
        if (SUCCEEDED(result)) {
            EXPECT_EQ(mips, 1u);
        }
        return result;
    }
};

TEST_F(D3DX, TexturesGrowToWhatTheDeviceTakes)
{
    // With powers of two, 100 x 60 grows to 128 x 64, and squareness then lifts the 64 to 128. The
    // maximum wins over growth: at most 1000 leaves 512 as the largest power of two for a width of
    // 3000. A zero width on a square-only device takes the other side, 7.
    struct Case {
        bool powerOfTwo, square;
        uint32_t max, width, height, madeWidth, madeHeight;
    } cases[] = {
        {false, false, 2048, 100, 60, 100, 60}, {true, false, 2048, 100, 60, 128, 64},
        {true, true, 2048, 100, 60, 128, 128},  {true, false, 64, 100, 60, 64, 64},
        {false, false, 1000, 3000, 5, 1000, 5}, {true, false, 1000, 3000, 5, 512, 8},
        {false, true, 2048, 0, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " pow2 " << c.powerOfTwo << " square "
                                        << c.square << " max " << c.max);
        // A reference into the adapter, so the limits hold for the next creation. Each round sets
        // all of them, which keeps one case from leaking into the next.
        TTextureLimits& limits = control().Adapter().textures;
        limits.powerOfTwo = c.powerOfTwo;
        limits.squareOnly = c.square;
        limits.maxWidth = limits.maxHeight = c.max;
        uint32_t w = c.width, h = c.height;
        D3DX_SURFACEFORMAT format = D3DX_SF_A8R8G8B8;
        TRef<IDirectDrawSurface7> texture;
        ASSERT_EQ(Create(w, h, format, texture), S_OK);
        EXPECT_EQ(w, c.madeWidth);
        EXPECT_EQ(h, c.madeHeight);
        DDSURFACEDESC2 desc;
        ASSERT_EQ(texture->GetSurfaceDesc(&desc), DD_OK);
        EXPECT_EQ(desc.dwWidth, c.madeWidth);
        EXPECT_TRUE(desc.ddsCaps.dwCaps2 & DDSCAPS2_TEXTUREMANAGE);
    }
}

TEST_F(D3DX, AFormatTheDeviceDoesNotListBecomesTheNearestOne)
{
    std::vector<DDPIXELFORMAT>& formats = control().Adapter().textureFormats;
    formats = {FormatOf(TPixelLayout::Rgb565), FormatOf(TPixelLayout::Argb4444)};
    // Alpha decides before colour precision: A1R5G5B5 goes to A4R4G4B4 although R5G6B5 keeps more
    // colour bits, while X8R8G8B8, with no alpha to lose, goes to R5G6B5.
    struct Case {
        D3DX_SURFACEFORMAT asked, made;
    } cases[] = {{D3DX_SF_A8R8G8B8, D3DX_SF_A4R4G4B4},
                 {D3DX_SF_X8R8G8B8, D3DX_SF_R5G6B5},
                 {D3DX_SF_R5G6B5, D3DX_SF_R5G6B5},
                 {D3DX_SF_A1R5G5B5, D3DX_SF_A4R4G4B4}};
    for (const Case& c : cases) {
        uint32_t w = 8, h = 8;
        D3DX_SURFACEFORMAT format = c.asked;
        TRef<IDirectDrawSurface7> texture;
        ASSERT_EQ(Create(w, h, format, texture), S_OK);
        EXPECT_EQ(format, c.made);
    }
    formats.clear();
    uint32_t w = 8, h = 8;
    D3DX_SURFACEFORMAT format = D3DX_SF_A8R8G8B8;
    TRef<IDirectDrawSurface7> texture;
    // With an empty list there is nothing to fall back on, so creation fails instead of using the
    // asked format.
    EXPECT_EQ(Create(w, h, format, texture), E_FAIL);
    // Creation goes through DirectDraw, so its failures come back.
    control().Adapter().textureFormats = {FormatOf(TPixelLayout::Argb8888)};
    // A format had to be listed again first, or the call would end in E_FAIL before it reached
    // CreateSurface.
    control().FailCall("IDirectDraw7::CreateSurface", 1, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(Create(w, h, format, texture), DDERR_OUTOFVIDEOMEMORY);
}

TEST_F(D3DX, PixelsLoadIntoAnyFormatAndScaleDownToFit)
{
    // 4 x 2 source pixels, packed rows.
    std::vector<uint32_t> source = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF,
                                    0xFF000000, 0xFF808080, 0xFFFFFF00, 0x00000000};
    TRef<IDirectDrawSurface7> wide = Make(TPixelLayout::Argb4444, 8, 4, DDSCAPS_TEXTURE);
    // Right and bottom are exclusive, so this is 4 x 2, the size of the source: source pixel (0,
    // 0) lands on (1, 1) and nothing is scaled.
    RECT exact{1, 1, 5, 3};
    ASSERT_EQ(D3DXLoadTextureFromMemory(device3d.get(), wide.get(), 0, source.data(), nullptr, D3DX_SF_A8R8G8B8, 0,
                                        &exact, D3DX_FT_POINT),
              S_OK);
    TArgbImage loaded = Read(wide.get());
    EXPECT_EQ(loaded.At(1, 1), 0xFFFF0000u);
    // Alpha 0x80 is stored as the four bits 8 and reads back doubled as 0x88.
    EXPECT_EQ(loaded.At(4, 1), 0x88FFFFFFu);
    EXPECT_EQ(loaded.At(3, 2), 0xFFFFFF00u);
    EXPECT_EQ(loaded.At(0, 0), 0u);
    // Without alpha of its own every pixel is opaque; rows a pitch apart.
    ASSERT_EQ(D3DXLoadTextureFromMemory(device3d.get(), wide.get(), 0, source.data(), nullptr, D3DX_SF_X8R8G8B8, 16,
                                        &exact, D3DX_FT_POINT),
              S_OK);
    loaded = Read(wide.get());
    EXPECT_EQ(loaded.At(4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(loaded.At(4, 2), 0xFF000000u);
    EXPECT_EQ(loaded.At(2, 2), 0xFF888888u);

    // Larger than the texture: halved, point takes every other pixel, linear mixes pairs.
    TRef<IDirectDrawSurface7> small = Make(TPixelLayout::Argb8888, 2, 1, DDSCAPS_TEXTURE);
    RECT tooBig{0, 0, 4, 2};
    ASSERT_EQ(D3DXLoadTextureFromMemory(device3d.get(), small.get(), D3DX_DEFAULT, source.data(), nullptr,
                                        D3DX_SF_X8R8G8B8, 16, &tooBig, D3DX_FT_POINT),
              S_OK);
    // Each 2 x 2 block gives its lower right pixel: 0xFF808080 from column 1 and the last pixel
    // from column 3, made opaque because the X format has no alpha.
    EXPECT_EQ(Read(small.get()).pixels, (std::vector<uint32_t>{0xFF808080, 0xFF000000}));
    ASSERT_EQ(D3DXLoadTextureFromMemory(device3d.get(), small.get(), 0, source.data(), nullptr, D3DX_SF_A8R8G8B8, 16,
                                        &tooBig, D3DX_FT_LINEAR),
              S_OK);
    // Red is (0xFF + 0 + 0 + 0x80) / 4 = 95, or 0x5F, with the fraction dropped; green is the same
    // and blue is 0x80 / 4 = 0x20.
    EXPECT_EQ(Read(small.get()).At(0, 0), 0xFF5F5F20u);  // red, green, black and grey mixed

    EXPECT_EQ(D3DXLoadTextureFromMemory(device3d.get(), small.get(), 1, source.data(), nullptr, D3DX_SF_A8R8G8B8, 0,
                                        nullptr, D3DX_FT_POINT),
              E_INVALIDARG);
    control().FailCall("IDirectDrawSurface7::Lock", 1, DDERR_SURFACELOST);
    EXPECT_EQ(D3DXLoadTextureFromMemory(device3d.get(), small.get(), 0, source.data(), nullptr, D3DX_SF_A8R8G8B8, 0,
                                        nullptr, D3DX_FT_POINT),
              DDERR_SURFACELOST);
}

TEST(D3DXMatrix, TheOrthographicBoxMapsOntoTheUnitCube)
{
    D3DXMATRIX m;
    ASSERT_EQ(D3DXMatrixOrthoOffCenter(&m, 10, 810, 600, 0, 0.1f, 1000), &m);
    // Multiplies a row vector by the matrix, so the translation sits in the fourth row. The w
    // column is left out.
    auto apply = [&m](float x, float y, float z, float* out) {
        out[0] = x * m._11 + y * m._21 + z * m._31 + m._41;
        out[1] = x * m._12 + y * m._22 + z * m._32 + m._42;
        out[2] = x * m._13 + y * m._23 + z * m._33 + m._43;
    };
    float corner[3];
    apply(10, 0, 0.1f, corner);
    EXPECT_FLOAT_EQ(corner[0], -1);
    EXPECT_FLOAT_EQ(corner[1], 1);
    // Near zero a comparison relative to the value is too strict for float rounding, so this one
    // uses an absolute tolerance.
    EXPECT_NEAR(corner[2], 0, 1e-6);
    apply(810, 600, 1000, corner);
    EXPECT_FLOAT_EQ(corner[0], 1);
    EXPECT_FLOAT_EQ(corner[1], -1);
    EXPECT_FLOAT_EQ(corner[2], 1);
    EXPECT_EQ(m._44, 1.0f);
}

}  // namespace
