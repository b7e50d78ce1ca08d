#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "core/graphics/Renderer.h"
#include "tests/core/graphics/support/DrawerFixture.h"
#include "tests/core/graphics/support/ShapeStream.h"
#include "tests/core/graphics/support/TextFixture.h"
#include "tests/core/support/FontImage.h"

namespace {

constexpr int16_t kUnit = 128;
constexpr uint32_t kGrey = 0xFF7F7F7Fu;

// A font of boxes: at size 10 a font unit is a quarter pixel and the
// baseline lies 7.5 pixels down; each glyph advances 10 pixels and is a box
// from pixel 1 to 9 across and 5 pixels above the baseline. Lines start 1.5
// pixels in, so at x 100 the first box covers 102.5 to 110.5.
std::string BoxFont()
{
    const std::vector<uint8_t> box = ShapeStream().FillStyle(1).Box(4, -20, 36, 0).End();
    std::vector<TGlyph> glyphs = {{' ', 0, 0, 40 * kUnit}};
    for (uint32_t code : {'A', 'B', 'W'}) {
        TGlyph glyph{code, -20 * kUnit, 0, 40 * kUnit, 0, 40 * kUnit, std::string(box.begin(), box.end())};
        if (code == 'W')
            glyph.top = -24 * kUnit;
        glyphs.push_back(glyph);
    }
    glyphs.push_back({'g', 0, 8 * kUnit, 40 * kUnit});
    const std::vector<uint8_t> image = FontImage(glyphs);
    return std::string(image.begin(), image.end());
}

class TextDrawing : public TextFixture, public DrawerFixture {
protected:
    TextDrawing() { AddAsset("fonts/box.mvec", BoxFont()); }

    TBlockPtr MakeBox(const std::string& text)
    {
        return TBlockPtr(
            TTextBlock::Create(text.c_str(), 400, 100, 0, "fonts/box.mvec", 10, TVec4(0.5f, 0.5f, 0.5f, 1)),
            TTextBlock::Destroy);
    }

    Pixels DrawAt(const TTextBlock& block, int clipHeight = 100, float scale = 1)
    {
        block.Draw(TVec2(100, 50), clipHeight, scale, 0, 1.0f, nullptr);
        return Cover(TakeRuns());
    }

    static std::set<int> Rows(const Pixels& pixels)
    {
        std::set<int> rows;
        for (const auto& [pixel, color] : pixels)
            rows.insert(pixel.second);
        return rows;
    }
};

TEST_F(TextDrawing, GlyphsFillTheirOutlinesAlongTheLineInTheTextColour)
{
    const auto block = MakeBox("AB");
    const Pixels pixels = DrawAt(*block);
    EXPECT_EQ(pixels.at({103, 55}), kGrey);
    EXPECT_EQ(pixels.at({109, 55}), kGrey);
    EXPECT_EQ(pixels.count({111, 55}), 0u);
    EXPECT_EQ(pixels.at({113, 55}), kGrey);
    EXPECT_EQ(Rows(pixels), (std::set<int>{52, 53, 54, 55, 56, 57}));
    // Half columns and rows at the edges, a quarter at the corners.
    EXPECT_EQ(pixels.at({102, 55}), 0x7F7F7F7Fu);
    EXPECT_EQ(pixels.at({103, 52}), 0x7F7F7F7Fu);
    EXPECT_EQ(pixels.at({110, 57}), 0x3F7F7F7Fu);
}

TEST_F(TextDrawing, NothingIsDrawnWithoutAPositiveScaleOrADrawer)
{
    const auto block = MakeBox("AB");
    for (float scale : {0.0f, -1.0f, std::nanf("")})
        EXPECT_TRUE(DrawAt(*block, 100, scale).empty()) << scale;
    TQzMiniVecDraw::SetInstance(nullptr);
    EXPECT_TRUE(DrawAt(*block).empty());
}

TEST_F(TextDrawing, LinesBelowTheClipHeightAreLeftOutAndScrollingShiftsByPartsOfALine)
{
    const auto block = MakeBox("A<br>A<br>A");
    // Lines are 10 pixels high: the third one's bottom lies at 30.
    EXPECT_EQ(*Rows(DrawAt(*block, 25)).rbegin(), 67);
    EXPECT_EQ(*Rows(DrawAt(*block, 30)).rbegin(), 77);
    // From 1.5 the second line is drawn first, half a point size higher.
    ASSERT_TRUE(block->SetScrollPosition(1.5f));
    const std::set<int> rows = Rows(DrawAt(*block));
    EXPECT_EQ(*rows.begin(), 47);
    EXPECT_EQ(*rows.rbegin(), 62);
}

TEST_F(TextDrawing, AHoveredLinkTakesItsLinkColour)
{
    const auto block = MakeBox("<a id=\"go\" color=\"#00ff00\">A</a>B");
    EXPECT_EQ(DrawAt(*block).at({103, 55}), kGrey);
    const TPoint overLink(3, 5);
    ASSERT_TRUE(block->UpdateHoverTag(&overLink, 0));
    const Pixels pixels = DrawAt(*block);
    EXPECT_EQ(pixels.at({103, 55}), 0xFF00FF00u);
    EXPECT_EQ(pixels.at({113, 55}), kGrey);
}

TEST_F(TextDrawing, AnUnderlinedItalicRunGetsAStraightBarAsLongAsItsAdvance)
{
    const auto block = MakeBox("<u><i>AB</i></u>");
    block->Draw(TVec2(100, 50), 100, 1, 0, 1.0f, nullptr);
    std::vector<DrawnRun> bar;
    for (const DrawnRun& run : TakeRuns()) {
        // The bar lies 8 to 11 quarter pixels below the baseline at 57.5.
        if (run.y >= 59)
            bar.push_back(run);
    }
    ASSERT_FALSE(bar.empty());
    int left = bar.front().x0, right = bar.front().x1;
    for (const DrawnRun& run : bar) {
        left = std::min(left, run.x0);
        right = std::max(right, run.x1);
    }
    // 80 quarter pixels of advance from 101.5 and the italic shift's 2.7
    // quarters: 102.25 to 122.25.
    EXPECT_EQ(left, 102);
    EXPECT_EQ(right, 123);
    // Unslanted: both rows of the bar start and end at the same pixels.
    for (int row : {59, 60}) {
        int rowLeft = 1000, rowRight = -1000;
        for (const DrawnRun& run : bar) {
            if (run.y == row) {
                rowLeft = std::min(rowLeft, run.x0);
                rowRight = std::max(rowRight, run.x1);
            }
        }
        EXPECT_EQ(rowLeft, left) << row;
        EXPECT_EQ(rowRight, right) << row;
    }
    EXPECT_EQ(Rows(Cover(bar)), (std::set<int>{59, 60}));
}

TEST_F(TextDrawing, OutlinesAndBoldStrokesSurroundTheGlyphs)
{
    // The outline moves the line in by its size: the box covers 104.5 to
    // 112.5 and its outline reaches 2 pixels further.
    const auto outlined = MakeBox("<outline color=\"#0000ff\" size=\"2\">A</outline>");
    const Pixels ring = DrawAt(*outlined);
    EXPECT_EQ(ring.at({106, 55}), kGrey);
    EXPECT_EQ(ring.at({103, 55}), 0xFF0000FFu);
    EXPECT_EQ(ring.at({113, 55}), 0xFF0000FFu);
    EXPECT_EQ(ring.count({101, 55}), 0u);
    // The bold stroke, in the text colour, is size 10 x 0.0125 = 0.125
    // pixels: one more quarter column left of the box, drawn under it.
    auto strokeAt = [this](const std::string& text) {
        MakeBox(text)->Draw(TVec2(100, 50), 100, 1, 0, 1.0f, nullptr);
        std::vector<uint32_t> colors;
        for (const DrawnRun& run : TakeRuns()) {
            if (run.y == 55 && run.x0 == 102)
                colors.push_back(run.argb);
        }
        return colors;
    };
    EXPECT_EQ(strokeAt("<b>A</b>"), (std::vector<uint32_t>{0x3F7F7F7Fu, 0x7F7F7F7Fu}));
    EXPECT_EQ(strokeAt("A"), (std::vector<uint32_t>{0x7F7F7F7Fu}));
}

TEST_F(TextDrawing, ABlockTurnedAQuarterRunsDownTheScreen)
{
    const auto block = MakeBox("AB");
    block->SetRotation(90, 0, 0);
    const Pixels pixels = DrawAt(*block);
    ASSERT_FALSE(pixels.empty());
    int left = 1000, right = -1000, top = 1000, bottom = -1000;
    for (const auto& [pixel, color] : pixels) {
        left = std::min(left, pixel.first);
        right = std::max(right, pixel.first);
        top = std::min(top, pixel.second);
        bottom = std::max(bottom, pixel.second);
    }
    // The baseline, 7.5 pixels below the pivot, turns to 7.5 pixels left of
    // it; the glyphs stand on it towards the right, A above B, from 1.5 + 1
    // pixels below the pivot on.
    EXPECT_EQ(left, 92);
    EXPECT_EQ(right, 97);
    EXPECT_EQ(top, 52);
    EXPECT_EQ(bottom, 70);
}

TEST_F(TextDrawing, TheCaretIsABarThreeQuarterPixelsWideFromAscentToDescent)
{
    // After "A" the pen is at 111.5; the ascent (24 units) and descent (8)
    // put the bar from 51.5 to 59.5. Whole rows cover half of pixel 111 and
    // a quarter of 112; the end rows half of that.
    const Pixels pixels = DrawAt(*MakeBox("A<cursor>"));
    Pixels caret;
    for (const auto& [pixel, color] : pixels) {
        if (pixel.first >= 111)
            caret[pixel] = color;
    }
    Pixels expected;
    for (int y = 51; y <= 59; ++y) {
        const bool end = y == 51 || y == 59;
        expected[{111, y}] = end ? 0x3F7F7F7Fu : 0x7F7F7F7Fu;
        expected[{112, y}] = end ? 0x1F7F7F7Fu : 0x3F7F7F7Fu;
    }
    EXPECT_EQ(caret, expected);
}

TEST_F(TextDrawing, AScaledScreenScalesTheTextItsOriginAndItsStrokes)
{
    recording.Display().viewportScaled = true;
    recording.Display().viewportScale = 2;
    // The box of "A", 102.5 to 110.5 across and 52.5 to 57.5 down at scale 1,
    // lies twice as far from the screen's origin and is twice as large.
    const Pixels box = DrawAt(*MakeBox("A"));
    EXPECT_EQ(box.at({205, 105}), kGrey);
    EXPECT_EQ(box.at({220, 114}), kGrey);
    for (const std::pair<int, int>& outside : {std::pair{204, 110}, {221, 110}, {210, 104}, {210, 115}})
        EXPECT_EQ(box.count(outside), 0u) << outside.first << ", " << outside.second;
    // A 2-pixel outline is 4 pixels wide: around the box from 209 to 225.
    const Pixels ring = DrawAt(*MakeBox("<outline color=\"#0000ff\" size=\"2\">A</outline>"));
    EXPECT_EQ(ring.at({206, 110}), 0xFF0000FFu);
    EXPECT_EQ(ring.at({227, 110}), 0xFF0000FFu);
    EXPECT_EQ(ring.count({204, 110}), 0u);
    EXPECT_EQ(ring.count({230, 110}), 0u);
    // A tab stop lies twice as far along too: "B" after a stop at 20
    // pixels, 122.5 to 130.5 at scale 1, covers 245 to 261, clear of "A".
    const Pixels tabbed = DrawAt(*MakeBox("A<tab pos=\"20\">B"));
    EXPECT_EQ(tabbed.at({246, 110}), kGrey);
    EXPECT_EQ(tabbed.at({260, 110}), kGrey);
    for (const int x : {222, 230, 244, 262})
        EXPECT_EQ(tabbed.count({x, 110}), 0u) << x;
}

TEST_F(TextDrawing, TheDebugOverlayWritesItsTextInTheBuiltInFont)
{
    TRenderer& renderer = recording.Renderer();
    renderer.ToggleDebugOverlay();
    renderer.EndDraw(false);
    bool lines = false;
    for (const auto& draw : recording.Display().draws)
        lines = lines || (draw.primitiveType == TRenderer::kLineList && !draw.vertices.empty());
    EXPECT_TRUE(lines);
}

}  // namespace
