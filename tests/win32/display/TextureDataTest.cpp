// A texture's device image on the soft device: surface sizes on devices that
// want square textures and without a device, the alpha format chosen from
// the device's texture formats, drawable surfaces tried as targets, modes
// the device does not support, clears and copies to the screen when
// surfaces are lost or fast copies fail, and which files count as an image.

#include "core/files/VirtualFiles.h"
#include "host/graphics/pixels/PixelFormat.h"
#include "win32/display/RenderStates.h"
#include "tests/support/TextureFixture.h"
#include "win32/display/DxTextureData.h"

namespace {

// Runs TDxTextureData against a simulated display whose abilities and failures each test sets
// through Control(). SetUp does only the display part of the fixture, so a test can change the
// desktop or the adapter first and then call Open, which brings up the device. The first test
// never calls Open and so sees the code without a device. The remembered alpha format belongs to
// the class, not to a texture, so Open drops it to keep one test's choice out of the next. Faults
// and the call log are set just before the call under test, so that setup is neither failed nor
// counted.
class TextureData : public TextureFixture {
protected:
    // Passes over TextureFixture::SetUp on purpose: Open runs it later, once the test has set its
    // limits.
    void SetUp() override { DisplayFixture::SetUp(); }
    void Open()
    {
        TextureFixture::SetUp();
        TDxTextureData::ForgetAlphaFormat();
    }
    // A surface of its own, filled with one colour (also outside the image).
    static void Fill(TDxTextureData& texture, uint32_t argb)
    {
        // Sized by the surface, not the image, so the padding around a centred image gets the
        // colour too. The ASSERT below leaves only this helper, not the calling test.
        const std::vector<uint32_t> pixels(size_t(texture.surfaceWidth) * texture.surfaceHeight, argb);
        ASSERT_TRUE(texture.LoadFromMemory(texture.surfaceWidth, texture.surfaceHeight, pixels.data()));
    }
    // GetRenderTarget hands out a reference, which is given back at once. The pointer returned
    // owns nothing and serves only to compare which surface is the target; it is null when the
    // device gives none.
    IDirectDrawSurface7* CurrentTarget()
    {
        IDirectDrawSurface7* target = nullptr;
        if (SUCCEEDED(data->GetDevice()->GetRenderTarget(&target)))
            target->Release();
        return target;
    }
    static TPixelLayout LayoutOfSurface(const TDxTextureData& data)
    {
        DDPIXELFORMAT format;
        // A missing surface or a failed query becomes Unknown, so the caller's comparison fails
        // with a message instead of crashing here.
        if (!data.GetSurface() || FAILED(data.GetSurface()->GetPixelFormat(&format)))
            return TPixelLayout::Unknown;
        return LayoutOf(format);
    }
};

TEST_F(TextureData, WithoutADeviceOnlyTexturesMadeInMemoryCountAsMade)
{
    TDxTextureData image;
    // The call fails, yet the sizes are still set: each side goes up to the next power of two, 3
    // to 4 and 5 to 8.
    EXPECT_FALSE(image.CreateSurface(3, 5, false));
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 8u);
    TDxTextureData target;
    target.flags = TTextureData::kMadeInMemory;
    // The same lack of a surface counts as success once the memory flag is set, so callers must
    // not take true to mean that GetSurface gives something.
    EXPECT_TRUE(target.CreateSurface(3, 5, true));
    EXPECT_EQ(target.GetSurface(), nullptr);
}

TEST_F(TextureData, SquareDevicesCentreTheImageInAPowerOfTwoSquare)
{
    Control().Adapter().textures.squareOnly = true;
    Open();
    ASSERT_TRUE(data->IsSquareTextureOnly());
    // The longer side decides the square: 100 goes up to 128, and the 60 high image gets 128 as
    // well. The offsets are half of what is left over, (128 - 100) / 2 = 14 and (128 - 60) / 2 =
    // 34.
    struct Case {
        uint8_t flags;
        uint32_t surfaceWidth, surfaceHeight, offsetX, offsetY;
    };
    // A simple texture is a plain surface of the image's own size.
    const Case cases[] = {
        {0, 128, 128, 14, 34}, {TTextureData::kAlpha, 128, 128, 14, 34}, {TTextureData::kSimple, 100, 60, 0, 0}};
    for (const Case& c : cases) {
        TDxTextureData texture;
        texture.flags = c.flags;
        ASSERT_TRUE(texture.CreateSurface(100, 60, false));
        EXPECT_EQ(texture.width, 100u);
        EXPECT_EQ(texture.height, 60u);
        // The flags are a uint8_t, which a stream would print as a character, hence the cast in
        // the messages.
        EXPECT_EQ(texture.surfaceWidth, c.surfaceWidth) << int(c.flags);
        EXPECT_EQ(texture.surfaceHeight, c.surfaceHeight) << int(c.flags);
        EXPECT_EQ(texture.offsetX, c.offsetX) << int(c.flags);
        EXPECT_EQ(texture.offsetY, c.offsetY) << int(c.flags);
    }
}

TEST_F(TextureData, AlphaSurfacesTakeTheDevicesBestAlphaFormat)
{
    // The depth must be set before Open. With a 16-bit back buffer the fallback of the last case
    // is Argb4444.
    SetDesktop(1024, 768, 16);
    Open();
    // Extra flags let a format with enough alpha bits be disqualified by its kind alone.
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
    // Rgb565 has no alpha bits, Argb1555 has one and Argb4444 four. In the luminance case the
    // format with more alpha comes first, so only its flag can make the other win.
    const Case cases[] = {
        {"the first that qualifies",
         {format(TPixelLayout::Rgb565), format(TPixelLayout::Argb1555)},
         TPixelLayout::Argb1555},
        {"a later one with more alpha bits",
         {format(TPixelLayout::Argb1555), format(TPixelLayout::Argb4444)},
         TPixelLayout::Argb4444},
        {"luminance passed over",
         {format(TPixelLayout::Argb4444, DDPF_LUMINANCE), format(TPixelLayout::Argb1555)},
         TPixelLayout::Argb1555},
        {"none: the back buffer's with four bits each", {format(TPixelLayout::Rgb565)}, TPixelLayout::Argb4444},
    };
    for (const Case& c : cases) {
        Control().Adapter().textureFormats = c.formats;
        // Without this, a format kept from the case before could answer for this one.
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
    // The layout is read before the texture goes out of scope. EXPECT is used because ASSERT
    // cannot return from a lambda that gives a value.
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
    // ForgetAlphaFormat is not called here: setting the display must drop the old choice by
    // itself. As the depth stays at 16 bits, a choice renewed only on a change of depth would
    // still give Argb1555.
    data->SetDisplay(800, 600, false, true, false, false);
    ASSERT_TRUE(data->IsReady());
    EXPECT_EQ(alphaSurfaceLayout(), TPixelLayout::Argb4444);
}

TEST_F(TextureData, ADrawableAlphaSurfaceIsTriedAsTheTargetAndTheDisplayKeepsItsViewport)
{
    Open();
    IDirectDrawSurface7* before = CurrentTarget();
    const TRect displayRect = data->GetDisplayRect();
    // Differs from the whole display, so a viewport merely reset after the try would be noticed.
    data->GetRenderStates().SetViewport(TRect(10, 20, 300, 200));
    Control().SetCallLog(true);

    TDxTextureData drawable;
    drawable.flags = TTextureData::kDrawable | TTextureData::kAlpha;
    ASSERT_TRUE(drawable.CreateSurface(64, 32, true));
    // One call sets the new surface as the target, the other puts the old target back.
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::SetRenderTarget"), 2);
    EXPECT_EQ(CurrentTarget(), before);
    EXPECT_EQ(data->GetDisplayRect(), displayRect);
    EXPECT_EQ(data->GetRenderStates().GetViewport(), TRect(10, 20, 300, 200));

    // Only drawable surfaces with alpha are tried.
    TDxTextureData opaque;
    opaque.flags = TTextureData::kDrawable;
    ASSERT_TRUE(opaque.CreateSurface(64, 32, true));
    // The log runs on from the first surface, so an unchanged 2 means the opaque one caused no
    // call.
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::SetRenderTarget"), 2);
}

TEST_F(TextureData, OnceA16BitTargetWasRefusedDrawableSurfacesAskFor32Bits)
{
    SetDesktop(1024, 768, 16);
    // Set before Open, so the refusal is in force from the start.
    Control().Adapter().refuses16BitRenderTargets = true;
    Open();
    IDirectDrawSurface7* screen = CurrentTarget();
    auto makeDrawable = [] {
        auto texture = std::make_unique<TDxTextureData>();
        texture->flags = TTextureData::kDrawable | TTextureData::kAlpha;
        EXPECT_TRUE(texture->CreateSurface(16, 16, true));  // whatever the try gives
        return texture;
    };
    auto first = makeDrawable();
    // The refusal comes after the surface is made, so the first texture keeps its 16-bit format.
    // Only later ones profit from what was learnt.
    EXPECT_EQ(LayoutOfSurface(*first), TPixelLayout::Argb4444);
    // The refusal is remembered in the context, not in the texture, which is how it reaches the
    // second one.
    EXPECT_TRUE(data->GetContext().DoSixteenBitTargetsFail());
    EXPECT_TRUE(Logged("Failed to SetRenderTarget with bit depth 16"));
    EXPECT_EQ(CurrentTarget(), screen);

    // The soft device refuses its 16-bit back buffer as well, which the try
    // of a 32-bit surface switches back to.
    Control().Adapter().refuses16BitRenderTargets = false;
    auto second = makeDrawable();
    // The device no longer refuses 16-bit targets here, so the 32 bits come from the remembered
    // refusal alone.
    EXPECT_EQ(LayoutOfSurface(*second), TPixelLayout::Argb8888);
    EXPECT_EQ(CurrentTarget(), screen);
    // Surfaces that are not drawn into keep the display's depth.
    TDxTextureData simple;
    simple.flags = TTextureData::kSimple | TTextureData::kAlpha;
    ASSERT_TRUE(simple.CreateSurface(16, 16, true));
    EXPECT_EQ(LayoutOfSurface(simple), TPixelLayout::Argb4444);
}

TEST_F(TextureData, ADrawableAlphaSurfaceTheDeviceRefusesIsMadeOrdinaryForTheImagesSize)
{
    Control().Adapter().textures.squareOnly = true;
    Open();
    TDxTextureData texture;
    texture.flags = TTextureData::kDrawable | TTextureData::kAlpha;
    // The chosen format, the back buffer's with alpha, and that in video memory.
    Control().FailCall("IDirectDraw7::CreateSurface", 1, DDERR_INVALIDPIXELFORMAT, 3);
    // Three creations in a row fail, one for each attempt named above; the next one, without the
    // drawable flag, has to succeed.
    ASSERT_TRUE(texture.CreateSurface(100, 60, false));
    EXPECT_EQ(texture.flags & TTextureData::kDrawable, 0);
    EXPECT_NE(texture.GetSurface(), nullptr);
    EXPECT_EQ(texture.width, 100u);
    EXPECT_EQ(texture.height, 60u);
    // The ordinary surface is worked out from 100 by 60 again. Had the retry started from the 128
    // square, the image would be 128 wide and the offsets 0.
    EXPECT_EQ(texture.surfaceWidth, 128u);
    EXPECT_EQ(texture.offsetX, 14u);
    EXPECT_EQ(texture.offsetY, 34u);
}

TEST_F(TextureData, AModeTheDeviceDoesNotSupportCountsAsMadeWithoutASurface)
{
    Open();
    struct Case {
        const char* what;
        uint8_t flags;
        bool made;
        uint32_t width, height;
    };
    // A plain surface takes the no-device sizes; a texture through D3DX
    // keeps its own and is made again by the next restore.
    const Case cases[] = {
        {"simple", TTextureData::kSimple, false, 4, 8},
        {"simple, made in memory", TTextureData::kSimple | TTextureData::kMadeInMemory, true, 4, 8},
        {"ordinary", 0, true, 3, 5},
    };
    for (const Case& c : cases) {
        TDxTextureData texture;
        texture.flags = c.flags;
        // Armed anew for each case, and cleared after the call so that an unused fault cannot
        // reach the next case.
        Control().FailCall("IDirectDraw7::CreateSurface", 1, DDERR_UNSUPPORTEDMODE);
        EXPECT_EQ(texture.CreateSurface(3, 5, false), c.made) << c.what;
        Control().ClearFaults();
        EXPECT_EQ(texture.GetSurface(), nullptr) << c.what;
        EXPECT_EQ(texture.width, c.width) << c.what;
        EXPECT_EQ(texture.height, c.height) << c.what;
    }
}

TEST_F(TextureData, ALostSurfaceIsRestoredAndCleared)
{
    Open();
    TDxTextureData texture;
    texture.flags = TTextureData::kSimple;
    ASSERT_TRUE(texture.CreateSurface(4, 4, false));
    // A colour without a zero channel, so that pixels left uncleared show up below.
    Fill(texture, 0xFF336699);
    // Logging starts after the fill, so the counts below belong to Clear alone.
    Control().SetCallLog(true);
    Control().LoseAllSurfaces();
    texture.Clear();
    EXPECT_EQ(Control().CountCalls("IDirectDrawSurface7::Restore"), 1);
    // The first fill meets the lost surface; the second repeats it after the restore.
    EXPECT_EQ(Control().CountCalls("IDirectDrawSurface7::Blt"), 2);
    const TArgbImage pixels = Control().ReadPixels(texture.GetSurface());
    // Alpha is masked off: only the colour has to be zero.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(pixels.At(x, y) & 0xFFFFFFu, 0u) << x << "," << y;
}

TEST_F(TextureData, CopiesToTheScreenAreMarkedBrokenWhenLostAndGoThroughGdiWhenRefused)
{
    Open();
    TDxTextureData texture;
    texture.flags = TTextureData::kSimple;
    ASSERT_TRUE(texture.CreateSurface(4, 4, false));
    Fill(texture, 0xFF336699);
    IDirectDrawSurface7* screen = data->GetScreenTarget();
    ASSERT_NE(screen, nullptr);
    const TRect part(1, 1, 3, 4);  // 2 x 3
    // Checks the 2 by 3 block and also that the pixel to the right of its top row is not coloured,
    // so a copy that ignores the source rectangle fails. Each copy goes to its own place, 20
    // pixels on, so an earlier one cannot pass for it.
    auto copied = [&](int x, int y) {
        const TArgbImage picture = Control().ReadPixels(screen);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                if ((picture.At(x + column, y + row) & 0xFFFFFFu) != 0x336699u)
                    return false;
        return (picture.At(x + 2, y) & 0xFFFFFFu) != 0x336699u;
    };

    texture.CopyTo(10, 20, &part, nullptr);
    EXPECT_TRUE(copied(10, 20));

    Control().FailCall("IDirectDrawSurface7::BltFast", 1, DDERR_SURFACELOST);
    texture.CopyTo(30, 20, &part, nullptr);
    // A lost surface is not retried through the device contexts: nothing arrives, and the setting
    // below records it.
    EXPECT_FALSE(copied(30, 20));
    EXPECT_EQ(GetConfig("dxbroken"), "1");

    // A fast copy refused for another reason: copied all the same, through
    // the surfaces' device contexts, and logged once in the run.
    const auto failures = [this] {
        const std::string log = Log();
        size_t count = 0;
        const std::string line = "(0x80004005), File dxtexturedata";
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    };
    // Two faults, one for each copy below.
    Control().FailCall("IDirectDrawSurface7::BltFast", 1, DDERR_GENERIC, 2);
    texture.CopyTo(50, 20, &part, nullptr);
    texture.CopyTo(70, 20, &part, nullptr);
    EXPECT_TRUE(copied(50, 20));
    EXPECT_TRUE(copied(70, 20));
    // At most one, not exactly one: an earlier test in the same process may already have used up
    // the single log line.
    EXPECT_LE(failures(), 1u);
}

TEST_F(TextureData, AnImageExistsUnderItsNameOrAnImageExtension)
{
    // The contents are no real image, as only the presence of the file is tested.
    AddFile("ui/logo.jpg", "x");
    AddFile("ui/plain", "x");
    // The part from the question mark on is dropped before an extension is tried, so this finds
    // logo.jpg.
    EXPECT_TRUE(ImageFileExists("ui/logo?x=1"));
    // The name is cut at the first question mark, not the last, and a file without an extension
    // counts.
    EXPECT_TRUE(ImageFileExists("ui/plain?a?b"));
    EXPECT_TRUE(ImageFileExists("ui/logo.jpg"));
    // An extension already given is not exchanged for another, though logo.jpg exists.
    EXPECT_FALSE(ImageFileExists("ui/logo.png"));
    EXPECT_FALSE(ImageFileExists("ui/other"));
}

}  // namespace
