/*
 * Checks that TFontCache loads a font once per name, and which font a name gets when its own file
 * is of no use. Glyph counts tell which font came back, and the number of file opens seen by the
 * test host tells whether it was loaded or taken from the cache.
 */
#include "core/graphics/FontCache.h"

#include <string>

#include <gtest/gtest.h>

#include "core/files/VirtualFiles.h"
#include "core/graphics/BuiltinFont.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/FontImage.h"

namespace {

class FontCacheTest : public FileLayerTest {
protected:
    // A font of n glyphs, told apart by their count.
    static std::string FontOf(int glyphs)
    {
        std::vector<TGlyph> records;
        for (int i = 0; i < glyphs; ++i)
            records.push_back({uint32_t('A' + i)});
        const std::vector<uint8_t> image = FontImage(records);
        return std::string(image.begin(), image.end());
    }
    void AddAsset(const std::string& name, const std::string& bytes)
    {
        WriteBytes(Work("assets/" + name), bytes);
        // The scan is repeated after each write so that the new file's name is known to the
        // cache's next load.
        InitFileSystem(false, false);
    }
    int Opens() { return host.Files().Calls(EFileOp::Open); }
    static int BuiltinGlyphCount()
    {
        const std::span<const uint8_t> image = GetBuiltinFontImage();
        // The count is little-endian at bytes 4 and 5: 0x2C, 0x01 gives 44 + 256 = 300.
        return image[4] | image[5] << 8;
    }

    TFontCache cache;
};

TEST_F(FontCacheTest, FontsLoadOnceByTheAskedName)
{
    AddAsset("fonts/two.mvec", FontOf(2));
    const int opens = Opens();
    const TVecFont* font = cache.GetFont("fonts/two.mvec");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyphCount(), 2);
    EXPECT_GT(Opens(), opens);

    const int opensAfterLoading = Opens();
    EXPECT_EQ(cache.GetFont("fonts/two.mvec"), font);
    EXPECT_EQ(Opens(), opensAfterLoading);

    // The built-in font comes from memory, so the open count must not move.
    const TVecFont* builtin = cache.GetFont(TFontCache::kBuiltinFontName);
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(builtin->GetGlyphCount(), BuiltinGlyphCount());
    EXPECT_EQ(Opens(), opensAfterLoading);

    // Cleared fonts are loaded anew.
    cache.Clear();
    EXPECT_EQ(cache.GetFont("fonts/two.mvec")->GetGlyphCount(), 2);
    EXPECT_GT(Opens(), opensAfterLoading);
}

// A name whose file is missing or is no font gets the default font file,
// else the built-in font, and keeps it: its file is not looked for again.
TEST_F(FontCacheTest, MissingAndDamagedFontsFallBack)
{
    std::string cut = FontOf(3);
    // Twenty bytes hold the 12-byte header and 8 bytes of the first 18-byte record, far less than
    // the three glyphs announced.
    cut.resize(20);
    AddAsset("fonts/cut.mvec", cut);
    AddAsset("fonts/notafont.mvec", "MVC3" + FontOf(3).substr(4));
    const char* const names[] = {"fonts/missing.mvec", "fonts/cut.mvec", "fonts/notafont.mvec", ""};
    for (const char* name : names)
        EXPECT_EQ(cache.GetFont(name)->GetGlyphCount(), BuiltinGlyphCount()) << name;

    AddAsset(TFontCache::kDefaultFontFile, FontOf(4));
    // The names keep the built-in font they were given above until the cache is cleared.
    cache.Clear();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const TVecFont* font = cache.GetFont(name);
        ASSERT_NE(font, nullptr);
        // Four glyphs can only be the default file, since the damaged fonts were made from three.
        EXPECT_EQ(font->GetGlyphCount(), 4);
        const int opens = Opens();
        EXPECT_EQ(cache.GetFont(name), font);
        EXPECT_EQ(Opens(), opens);
    }
}

}  // namespace
