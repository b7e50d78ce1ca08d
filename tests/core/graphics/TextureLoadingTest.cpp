// Textures got by file name on the real display over the soft device: the
// extension fallbacks, the options after "?", alpha from the image, masks,
// the size limit, sharing by key, render targets, and the pixels that come
// back through Lock, also after the display lost its surfaces.

#include "core/files/VirtualFiles.h"
#include "core/runtime/AssetManager.h"
#include "core/settings/Config.h"
#include "tests/support/TextureFixture.h"

namespace {

// Gives the tests the asset registry, so that they can look textures up by their exact keys and
// count the entries.
class TextureLoading : public TextureFixture {
protected:
    TAssetManager& Assets() { return *TAssetManager::GetInstance(); }
};

// One opaque colour for every texel, for tests in which the position of a pixel does not matter.
uint32_t Opaque(uint32_t, uint32_t) { return 0xFF336699; }

TEST_F(TextureLoading, ANameFindsItsFileByExtensionAndOptions)
{
    // The files overlap so that the order of the fallbacks shows: "both" has a PNG and a JPEG and
    // the PNG wins, "jpegs" has a JPEG and a JPEG 2000 and the JPEG wins, and "only" is left with
    // the last choice.
    AddPng("both.png", 4, 4, Opaque);
    AddJpeg("both.jpg", 4, 4, Opaque);
    AddJpeg("jpegs.jpg", 4, 4, Opaque);
    AddJpeg2000("jpegs.jp2", 4, 4, Opaque);
    AddJpeg2000("only.jp2", 4, 4, Opaque);
    AddJpeg("photo.jpg", 4, 4, Opaque);
    AddFile("notes.txt", "text");
    struct Case {
        const char* asked;
        const char* loaded;  // the file name kept for restores; null: no texture
    };
    // The extension goes in before the options, so "only?alpha" becomes "only.jp2?alpha". The file
    // notes.txt exists, yet gives no texture.
    const Case cases[] = {
        {"both", "both.png"},
        {"jpegs", "jpegs.jpg"},
        {"only", "only.jp2"},
        {"only?alpha", "only.jp2?alpha"},
        // A name with an image extension is never tried with another.
        {"photo.png", nullptr},
        {"notes.txt", nullptr},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        TTexturePtr texture = TTexture::Get(c.asked);
        ASSERT_EQ(texture != nullptr, c.loaded != nullptr) << c.asked;
        if (c.loaded) {
            EXPECT_EQ(texture->GetData()->fileName, c.loaded) << c.asked;
            EXPECT_EQ(texture->GetWidth(), 4) << c.asked;
        }
    }
}

TEST_F(TextureLoading, TexturesAreSharedByNameAndFlags)
{
    AddPng("images/bg.png", 4, 4, Opaque);
    TTexturePtr first = TTexture::Get("images/bg?alpha");
    ASSERT_NE(first, nullptr);
    // The key is built from the name as asked for, while fileName holds the file that was found.
    // Two spellings of one file, with and without its extension, therefore make two textures.
    EXPECT_EQ(Assets().Find("images/bg?alpha:tex"), first);
    EXPECT_EQ(first->GetData()->fileName, "images/bg.png?alpha");
    EXPECT_TRUE(first->HasAlpha());
    EXPECT_EQ(TTexture::Get("images/bg?alpha"), first);
    // Backslashes are turned into slashes before the lookup, so this finds the same entry.
    EXPECT_EQ(TTexture::Get("images\\bg?alpha"), first);

    TTexturePtr plain = TTexture::Get("images/bg.png");
    TTexturePtr withAlpha = TTexture::Get("images/bg.png", TTexture::kGetAlphaOn | TTexture::kGetMipmap);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, first);
    EXPECT_NE(withAlpha, plain);
    // Flags put letters between the name and ":tex", here "a" for alpha and "m" for mipmap.
    // Without them, a caller could be handed a texture made with other flags.
    EXPECT_EQ(Assets().Find("images/bg.png:a:m:tex"), withAlpha);
    TTexturePtr simple = TTexture::GetSimple("images/bg.png");
    EXPECT_EQ(Assets().Find("images/bg.png:s:tex"), simple);
    TTexturePtr masked = TTexture::GetMasked("images/bg.png", "images/bg.png", true);
    // A masked texture has both names in its key, image first, so one image with two masks gives
    // two entries. The true argument adds the "m".
    EXPECT_EQ(Assets().Find("images/bg.png:images/bg.png:m:tex"), masked);
}

TEST_F(TextureLoading, AlphaComesFromTheFlagsOrTheImage)
{
    AddPng("rgba.png", 2, 2, Opaque, true);
    AddPng("rgb.png", 2, 2, Opaque, false);
    AddJpeg("photo.jpg", 2, 2, Opaque);
    struct Case {
        const char* name;
        uint32_t flags;
        bool alpha;
    };
    // With no flag the image decides: the PNG with an alpha channel has alpha, the one without and
    // the JPEG do not. A flag overrides the image in both directions, and "?alpha" in the name
    // works like kGetAlphaOn.
    const Case cases[] = {
        {"rgba.png", 0, true},
        {"rgb.png", 0, false},
        {"rgb.png", TTexture::kGetAlphaOn, true},
        {"rgba.png", TTexture::kGetAlphaOff, false},
        {"rgb.png?alpha", 0, true},
        {"photo.jpg", 0, false},
        {"photo.jpg", TTexture::kGetAlphaOn, true},
    };
    for (const Case& c : cases) {
        TTexturePtr texture = TTexture::Get(c.name, c.flags);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->HasAlpha(), c.alpha) << c.name << " " << c.flags;
    }
}

TEST_F(TextureLoading, PixelsComeBackAsLoadedAfterTheRowsAreRepacked)
{
    // 5 x 3 decodes into an 8 x 8 square and is kept in an 8 x 4 surface.
    AddPng("pattern.png", 5, 3, Pattern);
    TTexturePtr texture = TTexture::Get("pattern.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetData()->surfaceWidth, 8u);
    EXPECT_EQ(texture->GetData()->surfaceHeight, 4u);
    // The expected pixels are packed 5 to a row, with none of the surface's padding. Entry 5 is
    // Pattern(0, 1), which is texel 8 of the 8-wide surface, so rows left at the wrong width would
    // show from the second row on.
    std::vector<uint32_t> expected;
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            expected.push_back(Pattern(x, y));
    EXPECT_EQ(Pixels(texture), expected);
}

// A damaged picture gives no texture, and says which file it was, whatever
// its kind and however it was named.
TEST_F(TextureLoading, ACorruptImageGivesNoTextureAndALogLineNamingItsFile)
{
    // The signature is a valid one and only what follows is junk, so the file is recognised as a
    // PNG and fails later, while decoding.
    const std::string png = "\x89PNG\r\n\x1a\n" + std::string(40, '\x7f');
    AddFile("broken.png", png);
    AddFile("broken.jpg", "\xff\xd8\xff\xe0 not a picture");
    // The length is given because the bytes start with zeros, which would end a C string at once:
    // 12 bytes of signature box and 7 of "garbage" make 19.
    AddFile("broken.jp2", std::string("\0\0\0\x0cjP  \r\n\x87\ngarbage", 19));
    AddPng("good.png", 2, 2, Opaque);
    AddFile("good.mask.png", png);
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"broken.png", "broken.png"}, {"broken.jpg", "broken.jpg"},   {"broken.jp2", "broken.jp2"},
        {"broken", "broken.png"},     {"broken?alpha", "broken.png"},
    };
    const size_t logStart = Log().size();
    for (const auto& c : cases) {
        EXPECT_EQ(TTexture::Get(c.name), nullptr) << c.name;
        // The search starts before the whole loop, not before each case. A file is reported once,
        // so "broken" and "broken?alpha" find the line that "broken.png" already caused; a start
        // moved into the loop would make them fail.
        EXPECT_NE(Log().find(std::string("TTexture::Get: No valid picture file found: ") + c.file, logStart),
                  std::string::npos)
            << c.name;
    }
    // Each file is told once a run, however it was asked for.
    const std::string brokenPng = "TTexture::Get: No valid picture file found: broken.png\n";
    // The second search starts one character after the first hit, so it can only find a repeated
    // line.
    const size_t told = Log().find(brokenPng, logStart);
    EXPECT_EQ(Log().find(brokenPng, told + 1), std::string::npos);
    const std::string logBefore = Log();
    // A damaged mask spoils the whole texture even though the image is good, and the line names
    // the mask.
    EXPECT_EQ(TTexture::GetMasked("good.png", "good.mask.png", false), nullptr);
    EXPECT_NE(Log().find("TTexture::Get: No valid picture file found: good.mask.png", logBefore.size()),
              std::string::npos);
    // Nothing is kept.
    for (const char* name : {"broken.png:tex", "broken.jp2:tex", "broken:tex"})
        EXPECT_EQ(Assets().Find(name), nullptr) << name;
    // The next picture loads as ever.
    TTexturePtr good = TTexture::Get("good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(Pixels(good), std::vector<uint32_t>(4, Opaque(0, 0)));
}

// A picture the asset tree lacks gives no texture and one line naming it,
// however often it is asked for (a screen asks on every frame); the name
// given is told, not the extensions tried for it. A picture that is there
// is never told missing, damaged or not.
TEST_F(TextureLoading, AMissingPictureIsLoggedByItsNameOnce)
{
    AddPng("here.png", 2, 2, Opaque);
    // Just the 8 signature bytes: the file exists but holds no picture, so it must not be reported
    // as missing.
    AddFile("damaged.png", "\x89PNG\r\n\x1a\n");
    const struct {
        const char* image;
        const char* mask;     // null: TTexture::Get
        const char* missing;  // null: none
    } cases[] = {
        {"absent.png", nullptr, "absent.png"},       {"nothing/by/that/name", nullptr, "nothing/by/that/name"},
        {"options?alpha", nullptr, "options?alpha"}, {"here.png", "absent.mask.png", "absent.mask.png"},
        {"absent.jpg", "here.png", "absent.jpg"},    {"damaged.png", nullptr, nullptr},
    };
    // Counts the places where part occurs in text, moving on by one character after each hit.
    auto count = [](const std::string& text, const std::string& part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        const std::string logBefore = Log();
        // Three requests stand in for three frames. The log is compared only after the last, so a
        // line written on each request would be counted three times.
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(c.mask ? TTexture::GetMasked(c.image, c.mask, false) : TTexture::Get(c.image), nullptr);
        const std::string logged = Log().substr(logBefore.size());
        if (c.missing) {
            // The first count allows one line about a missing picture of whatever name. The second
            // ties it to the name asked for, and the newline right after the name shows that no
            // extension was added.
            EXPECT_EQ(count(logged, "No picture file found: "), 1u) << logged;
            EXPECT_EQ(count(logged, std::string("TTexture::Get: No picture file found: ") + c.missing + "\n"), 1u)
                << logged;
        } else {
            EXPECT_EQ(count(logged, "No picture file found"), 0u) << logged;
        }
    }
    // A picture that loads leaves the log untouched, even after "here.png" took part in failed
    // masked requests above.
    const std::string logBefore = Log();
    EXPECT_NE(TTexture::Get("here.png"), nullptr);
    EXPECT_EQ(Log(), logBefore);
}

TEST_F(TextureLoading, SidesOver1024NeedTheSlowOption)
{
    // 1025 is one past the limit, and the height is small, so the width alone causes the refusal.
    AddPng("wide.png", 1025, 10, Opaque);
    EXPECT_EQ(TTexture::Get("wide.png"), nullptr);
    TTexturePtr slow = TTexture::Get("wide.png?slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(slow->IsSimple());
    // Each side of the surface goes up to the next power of two, 1025 to 2048 and 10 to 16, while
    // GetWidth still gives the image's own 1025.
    EXPECT_EQ(slow->GetData()->surfaceWidth, 2048u);
    EXPECT_EQ(slow->GetData()->surfaceHeight, 16u);
    EXPECT_EQ(slow->GetWidth(), 1025);
}

TEST_F(TextureLoading, AMaskGivesTheImageItsAlpha)
{
    AddJpeg("door.jpg", 4, 4, Opaque);
    // Red decides: the left half opaque, the right half clear.
    AddPng(
        "door.mask.png", 4, 4, [](uint32_t x, uint32_t) { return x < 2 ? 0xFFFF0000u : 0xFF00FF00u; }, false);
    auto alphas = [](const TTexturePtr& texture) {
        std::vector<uint32_t> alpha;
        for (uint32_t pixel : Pixels(texture))
            alpha.push_back(pixel >> 24);
        return alpha;
    };
    const std::vector<uint32_t> halves{255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0};

    // The mask's name gets the extension fallback too: ".mask" is no image extension, so
    // "door.mask" finds door.mask.png, and maskName keeps the full name.
    TTexturePtr masked = TTexture::GetMasked("door.jpg", "door.mask", false);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->GetData()->maskName, "door.mask.png");
    EXPECT_EQ(alphas(masked), halves);
    // A missing mask gives no texture at all, rather than the image without its mask.
    EXPECT_EQ(TTexture::GetMasked("door.jpg", "gone.png", false), nullptr);

    TTexturePtr unmerged = TTexture::Get("door.jpg");
    ASSERT_NE(unmerged, nullptr);
    EXPECT_FALSE(unmerged->HasAlpha());
    // The texture must be let go first. While it lives, the next Get of the same name would share
    // it and the new setting would have no effect.
    unmerged.reset();
    SetConfig("automergemask", "1");
    TTexturePtr merged = TTexture::Get("door.jpg");
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->HasAlpha());
    // With the setting on, a plain Get finds the mask by the image's name, door.jpg to
    // door.mask.png, and the source name joins the two.
    EXPECT_EQ(merged->GetSourceName(), "door.jpg.door.mask.png");
    EXPECT_EQ(alphas(merged), halves);
}

TEST_F(TextureLoading, RenderTargetsAreClearedAndLeaveTheRegistryWithTheirTexture)
{
    TTexturePtr target = TTexture::CreateRenderTarget(6, 5, true);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->HasAlpha());
    EXPECT_EQ(target->GetFlags() & TTexture::kRenderTarget, TTexture::kRenderTarget);
    // A target with alpha is cleared to 0, fully transparent, for all 6 x 5 = 30 pixels. Targets
    // made without alpha read as opaque black instead.
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(30, 0));
    // A render target has no file name, so its key is made from the address of the texture object,
    // which no other living texture can have.
    const TString key = TTexture::MakeRenderTargetKey(reinterpret_cast<uintptr_t>(target.get()));
    EXPECT_EQ(Assets().Find(key), target);
    const int entries = Assets().GetCount();
    // This drops the test's only reference. The entry disappears with it, so the registry does not
    // keep a texture alive by itself.
    target.reset();
    EXPECT_EQ(Assets().GetCount(), entries - 1);
}

TEST_F(TextureLoading, TexturesSurviveADisplayLossWithTheirPixels)
{
    AddPng("kept.png", 5, 3, Pattern);
    TTexturePtr loaded = TTexture::Get("kept.png");
    TTexturePtr target = TTexture::CreateRenderTarget(4, 4, false);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(target, nullptr);
    const std::vector<uint32_t> before = Pixels(loaded);
    // The number of live surfaces is compared after each recovery, to show that new surfaces
    // replace the old ones and do not pile up beside them.
    const size_t surfaces = Control().LiveSurfaces();

    // Lost surfaces given back by the device hold garbage: the pictures are
    // made again in place of the old surfaces.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(data->BeginScene(false));
        data->GetDevice()->EndScene();
    }
    // Calls are logged from here on, so the count below covers the recovery and not the setup.
    Control().SetCallLog(true);
    Control().LoseAllSurfaces();
    // An empty result means that the texture could not be read while its surface was lost.
    EXPECT_TRUE(Pixels(loaded).empty());
    data->Restore();
    ASSERT_EQ(Control().CountCalls("IDirectDraw7::RestoreAllSurfaces"), 1);
    EXPECT_EQ(Pixels(loaded), before);
    // A target has no file to be loaded from, so it comes back cleared to opaque black.
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(16, 0xFF000000u));
    EXPECT_EQ(Control().LiveSurfaces(), surfaces);

    // The display torn down and built again: surfaces released, then remade.
    Assets().ReleaseAll();
    EXPECT_TRUE(Pixels(loaded).empty());
    // The texture object and its file name outlive the surfaces. RestoreAll needs that name to
    // load the picture again.
    EXPECT_EQ(loaded->GetData()->fileName, "kept.png");
    Assets().RestoreAll();
    EXPECT_EQ(Pixels(loaded), before);
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(16, 0xFF000000u));
    EXPECT_EQ(Control().LiveSurfaces(), surfaces);
}

TEST_F(TextureLoading, ARestoreWhoseFileWentIsLoggedWithoutBlamingTheDevice)
{
    AddPng("gone.png", 2, 2, Opaque);
    TTexturePtr texture = TTexture::Get("gone.png");
    ASSERT_NE(texture, nullptr);
    // The file goes only after the texture was loaded, so the restore is the first step that can
    // miss it.
    EraseFileName("gone.png");
    texture->ReleaseResources();
    texture->RestoreResources();
    EXPECT_TRUE(Logged("TDxTextureData::Restore: Failed to restore from file gone.png."));
    // A missing file is no sign of a failing device, so the setting that marks the device as
    // broken must not be set.
    EXPECT_NE(GetConfig("dxbroken"), "1");
}

TEST_F(TextureLoading, CopiesStayWithinBothTextures)
{
    AddPng("source.png", 4, 4, [](uint32_t, uint32_t) { return 0xFFFF0000u; });
    TTexturePtr source = TTexture::Get("source.png");
    TTexturePtr target = TTexture::CreateRenderTarget(4, 4, false);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // Three quarters of the copy fall outside the target.
    target->CopyPixels(2, 2, nullptr, source);
    std::vector<uint32_t> pixels = Pixels(target);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[y * 4 + x], x >= 2 && y >= 2 ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
}

// Locks of a 16-bit display go through a converted copy that Unlock writes
// back.
class TextureLoading16 : public TextureLoading {
protected:
    void SetUp() override
    {
        // Calls DisplayFixture directly and passes over the SetUp of the texture fixtures, because
        // the desktop must be set to 16 bits before the display is opened.
        DisplayFixture::SetUp();
        SetDesktop(1024, 768, 16);
        OpenDisplay();
        ASSERT_TRUE(platform->SetDisplayMode(800, 600, false));
        // At another depth the locks might need no conversion, and the test below would prove
        // nothing.
        ASSERT_EQ(data->GetDisplayDepth(), 16);
    }
};

TEST_F(TextureLoading16, ALockConvertsTheSurfaceBothWays)
{
    AddPng(
        "red.png", 2, 2, [](uint32_t, uint32_t) { return 0xFFFF0000u; }, false);
    TTexturePtr texture = TTexture::Get("red.png");
    ASSERT_NE(texture, nullptr);
    // 5-bit red 31 reads as 248.
    EXPECT_EQ(Pixels(texture), std::vector<uint32_t>(4, 0xFFF80000u));
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    ASSERT_TRUE(texture->Lock(pixels, stride));
    // The stride counts pixels, not bytes: it equals the surface's width, so row y starts at
    // pixels[y * stride].
    EXPECT_EQ(stride, texture->GetData()->surfaceWidth);
    // Full blue 255 is stored in 5 bits as 31 and reads back as 31 x 8 = 248, or 0xF8. The write
    // is to the converted copy and reaches the surface only through Unlock.
    pixels[1] = 0xFF0000FF;
    texture->Unlock();
    // The three untouched pixels went through the conversion again and kept 0xF8, so repeated
    // locks do not darken a picture.
    EXPECT_EQ(Pixels(texture), (std::vector<uint32_t>{0xFFF80000u, 0xFF0000F8u, 0xFFF80000u, 0xFFF80000u}));
}

}  // namespace
