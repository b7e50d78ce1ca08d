// A texture's device image on the soft device: surface sizes on devices that
// want square textures and without a device, the alpha format chosen from
// the device's texture formats, and which files count as an image.

#include "core/files/VirtualFiles.h"
#include "host/graphics/PixelFormat.h"
#include "tests/win32/support/TextureFixture.h"
#include "win32/DxTextureData.h"

namespace {

// Starts in two steps, so that a test can change the adapter or the desktop before Open brings up
// the texture fixture; a test that never calls Open runs without a device.
class TextureData : public TextureFixture {
protected:
    // Calls DisplayFixture's SetUp directly and so passes over TextureFixture's, which is left to
    // Open.
    void SetUp() override { DisplayFixture::SetUp(); }
    void Open()
    {
        TextureFixture::SetUp();
        // The chosen alpha format is shared by all texture data, so one chosen in an earlier test
        // would otherwise carry over.
        TDxTextureData::ForgetAlphaFormat();
    }
    static TPixelLayout LayoutOfSurface(const TDxTextureData& data)
    {
        DDPIXELFORMAT format;
        if (!data.GetSurface() || FAILED(data.GetSurface()->GetPixelFormat(&format)))
            return TPixelLayout::Unknown;
        return LayoutOf(format);
    }
};

TEST_F(TextureData, WithoutADeviceOnlyTexturesMadeInMemoryCountAsMade)
{
    TDxTextureData image;
    // The sizes are rounded up to powers of two, 3 to 4 and 5 to 8, even though no surface can be
    // made.
    EXPECT_FALSE(image.CreateSurface(3, 5, false));
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 8u);
    TDxTextureData target;
    target.flags = TTextureData::kMadeInMemory;
    // An image marked as made in memory reports success without a device, so success alone doesn't
    // mean that GetSurface returns one.
    EXPECT_TRUE(target.CreateSurface(3, 5, true));
    EXPECT_EQ(target.GetSurface(), nullptr);
}

TEST_F(TextureData, SquareDevicesCentreTheImageInAPowerOfTwoSquare)
{
    // Has to be set before Open, as the device's abilities are checked right after it.
    Control().Adapter().textures.squareOnly = true;
    Open();
    ASSERT_TRUE(data->IsSquareTextureOnly());
    // For an image of 100 x 60 the longer side sets the square, 128. The offsets are half of what
    // is left over: (128 - 100) / 2 = 14 and (128 - 60) / 2 = 34.
    struct Case {
        uint8_t flags;
        uint32_t surfaceWidth, surfaceHeight, offsetX, offsetY;
    };
    // A simple texture is a plain surface of the image's own size.
    const Case cases[] = {{0, 128, 128, 14, 34}, {TTextureData::kAlpha, 128, 128, 14, 34},
                          {TTextureData::kSimple, 100, 60, 0, 0}};
    for (const Case& c : cases) {
        TDxTextureData texture;
        texture.flags = c.flags;
        ASSERT_TRUE(texture.CreateSurface(100, 60, false));
        EXPECT_EQ(texture.width, 100u);
        EXPECT_EQ(texture.height, 60u);
        EXPECT_EQ(texture.surfaceWidth, c.surfaceWidth) << int(c.flags);
        EXPECT_EQ(texture.surfaceHeight, c.surfaceHeight) << int(c.flags);
        EXPECT_EQ(texture.offsetX, c.offsetX) << int(c.flags);
        EXPECT_EQ(texture.offsetY, c.offsetY) << int(c.flags);
    }
}

TEST_F(TextureData, AlphaSurfacesTakeTheDevicesBestAlphaFormat)
{
    SetDesktop(1024, 768, 16);
    Open();
    // The extra flags let a format with good alpha bits be marked as luminance, so that only the
    // flag can be the reason for passing it over.
    auto format = [](TPixelLayout layout, uint32_t extraFlags = 0) {
        DDPIXELFORMAT made = FormatOf(layout);
        made.dwFlags |= extraFlags;
        return made;
    };
    struct Case {
        const char* what;
        std::vector<DDPIXELFORMAT> formats;
        TPixelLayout chosen;
    };
    // Argb1555 has one alpha bit, Argb4444 four and Rgb565 none, which decides the first two
    // cases.
    const Case cases[] = {
        {"the first that qualifies", {format(TPixelLayout::Rgb565), format(TPixelLayout::Argb1555)},
         TPixelLayout::Argb1555},
        {"a later one with more alpha bits", {format(TPixelLayout::Argb1555), format(TPixelLayout::Argb4444)},
         TPixelLayout::Argb4444},
        {"luminance passed over", {format(TPixelLayout::Argb4444, DDPF_LUMINANCE), format(TPixelLayout::Argb1555)},
         TPixelLayout::Argb1555},
        {"none: the back buffer's with four bits each", {format(TPixelLayout::Rgb565)}, TPixelLayout::Argb4444},
    };
    for (const Case& c : cases) {
        Control().Adapter().textureFormats = c.formats;
        // Without this the first case's choice would stand for all the later ones.
        TDxTextureData::ForgetAlphaFormat();
        TDxTextureData simple;
        simple.flags = TTextureData::kSimple | TTextureData::kAlpha;
        ASSERT_TRUE(simple.CreateSurface(8, 8, true)) << c.what;
        EXPECT_EQ(LayoutOfSurface(simple), c.chosen) << c.what;
    }
}

TEST_F(TextureData, ARebuiltDisplayChoosesTheAlphaFormatAfresh)
{
    SetDesktop(1024, 768, 16);
    Open();
    auto alphaSurfaceLayout = [this] {
        TDxTextureData simple;
        simple.flags = TTextureData::kSimple | TTextureData::kAlpha;
        EXPECT_TRUE(simple.CreateSurface(8, 8, true));
        return LayoutOfSurface(simple);
    };
    Control().Adapter().textureFormats = {FormatOf(TPixelLayout::Argb1555)};
    EXPECT_EQ(alphaSurfaceLayout(), TPixelLayout::Argb1555);
    // The same depth on a device that offers another format.
    Control().Adapter().textureFormats = {FormatOf(TPixelLayout::Argb4444)};
    // The test doesn't forget the format itself, so the new choice has to come from rebuilding the
    // display.
    data->SetDisplay(800, 600, false, true, false, false);
    ASSERT_TRUE(data->IsReady());
    EXPECT_EQ(alphaSurfaceLayout(), TPixelLayout::Argb4444);
}

TEST_F(TextureData, AnImageExistsUnderItsNameOrAnImageExtension)
{
    AddFile("ui/logo.jpg", "x");
    AddFile("ui/plain", "x");
    // The text from the first "?" on is left out of the search: "ui/logo?x=1" is looked for as
    // "ui/logo" and found as "ui/logo.jpg", and "ui/plain?a?b" is found without an extension.
    EXPECT_TRUE(ImageFileExists("ui/logo?x=1"));
    EXPECT_TRUE(ImageFileExists("ui/plain?a?b"));
    EXPECT_TRUE(ImageFileExists("ui/logo.jpg"));
    // A name that already has an extension isn't tried with another, so the .jpg doesn't answer
    // for it.
    EXPECT_FALSE(ImageFileExists("ui/logo.png"));
    EXPECT_FALSE(ImageFileExists("ui/other"));
}

}  // namespace
