/*
 * Builds two small fonts in memory, writes them as asset files and installs a font cache, so that
 * text blocks can be laid out with known metrics. Make creates a block in the test font; LineTexts
 * and TextRuns then read the resulting lines and runs back in a form that tests can compare.
 */
#include "tests/core/graphics/support/TextFixture.h"

#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/Config.h"
#include "tests/core/support/FontImage.h"
#include "tests/support/FileContents.h"

namespace {

// Glyph measures are stored in 1/128 of a font unit, so 40 * kUnit is 5120.
constexpr int16_t kUnit = 128;

std::string Bytes(const std::vector<uint8_t>& image) { return std::string(image.begin(), image.end()); }

std::string TestFont()
{
    std::vector<TGlyph> glyphs = {{' ', 0, 0, 20 * kUnit}};
    for (uint32_t code = 0x21; code < 0x7f; ++code) {
        TGlyph glyph{code, -10 * kUnit, 0, 40 * kUnit, 0, 40 * kUnit};
        // Only "W" reaches 24 units up and only "g" 8 units down; the other glyphs stay within 10
        // units above the baseline.
        if (code == 'W')
            glyph.top = -24 * kUnit;
        if (code == 'g')
            glyph.bottom = 8 * kUnit;
        if (code == 'f')
            glyph.maxX = 60 * kUnit;
        if (code == 'j')
            glyph.minX = -8 * kUnit;
        // Half of kUnit is still whole, so 39.5 units is stored exactly, as 5056.
        if (code == 'k')
            glyph.advance = glyph.maxX = 39 * kUnit + kUnit / 2;
        glyphs.push_back(glyph);
    }
    glyphs.push_back({0xAD, 0, 0, 20 * kUnit, 0, 20 * kUnit});
    return Bytes(FontImage(glyphs));
}

std::string FallbackFont()
{
    return Bytes(FontImage({{'W', -40 * kUnit, 0, 40 * kUnit, 0, 40 * kUnit},
                            {'g', 0, 24 * kUnit, 40 * kUnit, 0, 40 * kUnit},
                            {0x20AC, -30 * kUnit, 0, 80 * kUnit, 0, 80 * kUnit}}));
}

}  // namespace

TextFixture::TextFixture()
{
    SetLogFolder((host.Root() + "/log").c_str());
    AddAsset(kTestFont, TestFont());
    AddAsset(TFontCache::kDefaultFontFile, FallbackFont());
    TFontCache::SetInstance(&cache);
}

TextFixture::~TextFixture()
{
    // The cache is a member, so the global pointer to it must go before it is destroyed.
    TFontCache::SetInstance(nullptr);
    ClearConfig();
    SetLogFolder(nullptr);
}

void TextFixture::AddAsset(const std::string& name, const std::string& bytes)
{
    WriteBytes(Work("assets/" + name), bytes);
    // Set up again after each write, so that the new file can be found by name.
    InitFileSystem(false, false);
}

TextFixture::TBlockPtr TextFixture::Make(const std::string& text, int width, int flags, int height)
{
    // The block belongs to the returned pointer, which gives it back through TTextBlock::Destroy
    // instead of delete.
    return TBlockPtr(TTextBlock::Create(text.c_str(), width, height, flags, kTestFont, 10, TVec4(0.5f, 0.5f, 0.5f, 1)),
                     TTextBlock::Destroy);
}

std::string TextFixture::RunText(const TTextBlock& block, const TTextRun& run)
{
    const std::string text = block.GetText().CStr();
    // last is inclusive: first 2 and last 4 give three bytes. A run without text has last before
    // first.
    return run.last < run.first ? "" : text.substr(run.first, run.last - run.first + 1);
}

std::vector<std::string> TextFixture::LineTexts(const TTextBlock& block)
{
    std::vector<std::string> lines;
    for (const auto& line : block.GetLines()) {
        std::string joined;
        // The first run is told by its address, not its text, so empty runs still show up between
        // the bars.
        for (const TTextRun& run : line->runs)
            joined += (&run == &line->runs.front() ? "" : "|") + RunText(block, run);
        lines.push_back(joined);
    }
    return lines;
}

std::vector<TTextRun> TextFixture::TextRuns(const TTextBlock& block)
{
    std::vector<TTextRun> runs;
    for (const auto& line : block.GetLines()) {
        for (const TTextRun& run : line->runs) {
            if (run.last >= run.first)
                runs.push_back(run);
        }
    }
    return runs;
}

std::string TextFixture::LogText() { return FileContents(GetLogPath()); }
