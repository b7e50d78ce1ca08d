// Lays out arbitrary markup in the built-in font in a box of arbitrary size
// and flags, then asks every query at an arbitrary scroll position. Runs must
// index only the text, and the lines' heights must add up to the text height
// (which saturates).
// The first eight bytes are the box: width and height (signed 16-bit), flags,
// point size, scroll position in sixteenths, line gap; the rest is the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/graphics/FontCache.h"
#include "core/graphics/TextBlock.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckLines(const TTextBlock& block, int length)
{
    long long heights = 0;
    for (const auto& line : block.GetLines()) {
        heights += line->height;
        for (const TTextRun& run : line->runs) {
            Check(run.first >= 0 && run.first <= length);
            Check(run.last >= run.first - 1 && run.last < length);
        }
    }
    Check(block.GetLineCount() <= length);
    Check(std::clamp<long long>(heights, INT32_MIN, INT32_MAX) == block.GetTextHeight());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFontCache cache;
    TFontCache::SetInstance(&cache);
    if (size < 8)
        return 0;
    const int width = int16_t(data[0] | data[1] << 8);
    const int height = int16_t(data[2] | data[3] << 8);
    const int flags = data[4];
    const int pointSize = data[5];
    const float scroll = float(data[6]) / 16;
    const int gap = int8_t(data[7]);
    std::string text(reinterpret_cast<const char*>(data + 8), size - 8);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));

    TTextBlock* block = TTextBlock::Create(TString(text.data(), int(text.size())), width, height, flags, "__DEFAULT",
                                           pointSize, TVec4(1, 1, 1, 1));
    CheckLines(*block, int(text.size()));
    block->SetSize(width / 2, height);
    CheckLines(*block, int(text.size()));

    block->SetScrollPosition(scroll);
    block->GetScrollLimit(1, gap);
    block->GetTextBounds(1.5f);
    const TPoint point(width / 3, height / 3);
    block->UpdateHoverTag(&point, gap);
    block->GetTagAtPoint(TPoint(width / 4, 5), gap);
    TTextBlock::Destroy(block);
    // Every face name the markup asks for keeps a font.
    cache.Clear();
    return 0;
}
