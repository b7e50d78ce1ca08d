#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/graphics/FontCache.h"
#include "core/graphics/TextBlock.h"
#include "tests/core/support/FileTestHost.h"

// Text blocks over two fonts of simple metrics, installed as files.
//
// "fonts/test.mvec", the blocks' font: ascent 24 and descent 8, so that at
// point size 10 a font unit is one quarter pixel and the baseline lies 30
// quarter pixels down. The printable ASCII glyphs advance 40 units (10
// pixels), the space and the soft hyphen 20; "f" reaches 20 units past its
// advance, "j" starts 8 units left of the pen and "k" advances 39.5.
//
// "fonts/default.mvec", the fallback: ascent 40, descent 24 (half a quarter
// pixel per unit at size 10), with "W", "g" and the euro sign (80 units).
class TextFixture : public FileLayerTest {
protected:
    static constexpr const char* kTestFont = "fonts/test.mvec";

    TextFixture();
    ~TextFixture() override;

    // A file of the asset tree, found by its name from now on.
    void AddAsset(const std::string& name, const std::string& bytes);

    using TBlockPtr = std::unique_ptr<TTextBlock, void (*)(TTextBlock*)>;
    // Point size 10, colour (0.5, 0.5, 0.5, 1).
    TBlockPtr Make(const std::string& text, int width, int flags = 0, int height = 100);

    // Each line as the text of its runs joined by '|'.
    static std::vector<std::string> LineTexts(const TTextBlock& block);
    static std::string RunText(const TTextBlock& block, const TTextRun& run);
    // The runs of all lines, in order, that hold text.
    static std::vector<TTextRun> TextRuns(const TTextBlock& block);

    static std::string LogText();

    TFontCache cache;
};
