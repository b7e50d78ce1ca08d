#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics/MarkupState.h"
#include "core/settings/Config.h"
#include "tests/core/graphics/support/TextFixture.h"
#include "tests/core/support/FontImage.h"

namespace {

using Lines = std::vector<std::string>;

class TextLayoutTest : public TextFixture {
protected:
    Lines LinesOf(const std::string& text, int width, int flags = 0) { return LineTexts(*Make(text, width, flags)); }
};

// Letters take 10 pixels, spaces 5, and the pen starts one pixel in; the
// outline-free width test adds one pixel. Runs are joined by '|'.
TEST_F(TextLayoutTest, LinesBreakAtTheLastSpaceElseBetweenCharacters)
{
    const struct {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"", 100, {}},
        {"ab cd", 100, {"ab cd"}},
        {"a bc de", 30, {"a", "bc", "de"}},
        {"abcdef", 30, {"ab", "cd", "ef"}},
        // A character wider than the line stays on a line of its own.
        {"abc", 0, {"a", "b", "c"}},
        {" ab", 10, {" ", "a", "b"}},
        {"a\nb\n", 100, {"a", "b"}},
        // The run that reached past the space is taken back; the tag behind
        // the space is read again on the next line.
        {"ab <b>cd</b>", 30, {"ab", "|cd"}},
        // A backslash makes the '<' ordinary; no tag follows.
        {"a\\<b>c", 100, {"a\\<b>c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

// A run taken back at a break leaves the line; neither its size nor the
// font tags it read count twice.
TEST_F(TextLayoutTest, RunsTakenBackAtABreakMoveToTheNextLine)
{
    TBlockPtr closedRun = Make("ab <font size=\"20\">c</font>de", 50);
    EXPECT_EQ(LineTexts(*closedRun), (Lines{"ab", "|c|de"}));
    EXPECT_EQ(closedRun->GetLines()[0]->height, 10);
    EXPECT_EQ(closedRun->GetLines()[1]->height, 20);

    TBlockPtr openRun = Make("ab <font size=\"20\">cd</font>e", 60);
    ASSERT_EQ(LineTexts(*openRun), (Lines{"ab", "|cd|e"}));
    EXPECT_EQ(openRun->GetLines()[1]->runs[1].size, 20);
    EXPECT_EQ(openRun->GetLines()[1]->runs[2].size, 10);
}

TEST_F(TextLayoutTest, SoftHyphensShowOnlyWhereTheLineBreaks)
{
    const struct {
        const char* text;
        int width;
        Lines lines;
        int firstLineEnd;
    } cases[] = {
        // Invisible, and taking no room: the line is as long as "abcd".
        {"ab\u00adcd", 100, {"ab|cd"}, 41},
        {"ab\u00adcd", 30, {"ab\u00ad", "cd"}, 26},
        // The hyphen wins over a later space.
        {"a\u00adb c", 30, {"a\u00ad", "b c"}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TBlockPtr block = Make(c.text, c.width);
        EXPECT_EQ(LineTexts(*block), c.lines);
        EXPECT_EQ(block->GetLines()[0]->runs.back().endX, c.firstLineEnd);
    }
}

// "abcdef" in 30 pixels: "c" is the first character that does not fit.
TEST_F(TextLayoutTest, WordsLongerThanTheLineAreCut)
{
    EXPECT_EQ(LinesOf("abcdef", 30, TTextBlock::kCenterLines), (Lines{"ab", "cd", "ef"}));
    // The cut-off "c" still counts in the first line's width, unless the
    // setting keeps it out.
    EXPECT_FLOAT_EQ(Make("abcdef", 30, TTextBlock::kCenterLines)->GetLines()[0]->xOffset, -31 / 2.0f + 1.5f);
    SetConfig("textgraphicfixcentering", "1");
    EXPECT_FLOAT_EQ(Make("abcdef", 30, TTextBlock::kCenterLines)->GetLines()[0]->xOffset, -21 / 2.0f + 1.5f);

    // Once given, the legacy setting stays for the process.
    EXPECT_EXIT(
        {
            SetConfig("legacylinewrap", "1");
            std::_Exit(LinesOf("abcdef", 30) == Lines{"abc", "def"} ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// "ab" is 21 pixels wide (84 quarter pixels) in a box 100 wide and 50 high;
// the first glyph's shift of one pixel and half a pixel go into the offset.
TEST_F(TextLayoutTest, FlagsAlignLinesAndText)
{
    const struct {
        int flags;
        int x;
        float xOffset;
        int anchor;
        float verticalOffset;
    } cases[] = {
        {0, 0, 1.5f, 0, 0},
        {TTextBlock::kCenterLines, 50, -10.5f + 1.5f, 0, 0},
        {TTextBlock::kRightLines, 99, -21 + 1.5f, 0, 0},
        {TTextBlock::kCenterLines | TTextBlock::kRightLines, 50, -9, 0, 0},
        {TTextBlock::kCenterVertically, 0, 1.5f, 25, -10},
        {TTextBlock::kAlignBottom, 0, 1.5f, 50, -20},
        {TTextBlock::kCenterVertically | TTextBlock::kAlignBottom, 0, 1.5f, 25, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        TBlockPtr block = Make("ab<br>ab", 100, c.flags, 50);
        ASSERT_EQ(block->GetLineCount(), 2);
        EXPECT_EQ(block->GetLines()[0]->x, c.x);
        EXPECT_FLOAT_EQ(block->GetLines()[0]->xOffset, c.xOffset);
        EXPECT_EQ(block->GetTextHeight(), 20);
        EXPECT_EQ(block->GetVerticalAnchor(), c.anchor);
        EXPECT_FLOAT_EQ(block->GetVerticalOffset(), c.verticalOffset);
    }
}

// An alignment tag ends the line and takes effect from the next one; its
// closer returns to the flags.
TEST_F(TextLayoutTest, AlignmentTagsAlignTheLinesAfterThem)
{
    TBlockPtr block = Make("<center>ab</center>cd<left>ef", 100, TTextBlock::kRightLines);
    ASSERT_EQ(LineTexts(*block), (Lines{"", "ab", "cd", "ef"}));
    const auto& lines = block->GetLines();
    EXPECT_EQ(lines[0]->height, 0);
    EXPECT_EQ(lines[0]->x, 99);
    EXPECT_EQ(lines[1]->height, 10);
    EXPECT_EQ(lines[1]->x, 50);
    EXPECT_EQ(lines[2]->x, 99);
    EXPECT_EQ(lines[3]->x, 0);
}

TEST_F(TextLayoutTest, TagsSetTheAttributesOfTheRunsAfterThem)
{
    TBlockPtr styles = Make("a<b>b</b><i>c</i><u>d</u><a id=\"more\" color=\"#0000FF\">e</a>f", 200);
    const std::vector<TTextRun> runs = TextRuns(*styles);
    ASSERT_EQ(runs.size(), 6u);
    const struct {
        bool bold, italic, underline;
        const char* link;
    } expected[] = {{false, false, false, ""}, {true, false, false, ""},      {false, true, false, ""},
                    {false, false, true, ""},  {false, false, false, "more"}, {false, false, false, ""}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].bold, expected[i].bold);
        EXPECT_EQ(runs[i].italic, expected[i].italic);
        EXPECT_EQ(runs[i].underline, expected[i].underline);
        EXPECT_EQ(runs[i].linkId, TString(expected[i].link));
        EXPECT_EQ(runs[i].fontColor.x, 0.5f);
    }
    // The hover colour: none before the first link, the link's own inside,
    // the font's after it.
    EXPECT_EQ(runs[0].linkColor.w, 0);
    EXPECT_EQ(runs[4].linkColor.z, 1);
    EXPECT_EQ(runs[4].linkColor.x, 0);
    EXPECT_EQ(runs[5].linkColor.x, 0.5f);

    TBlockPtr font = Make("<font size=\"20\" color=\"#FF000080\">a</font>b<font face=\"__DEFAULT\">c", 200);
    const std::vector<TTextRun> sized = TextRuns(*font);
    ASSERT_EQ(sized.size(), 3u);
    EXPECT_EQ(sized[0].size, 20);
    EXPECT_FLOAT_EQ(sized[0].scale, 2);
    EXPECT_EQ(sized[0].baseline, 60);
    EXPECT_FLOAT_EQ(sized[0].fontColor.x, 1);
    EXPECT_FLOAT_EQ(sized[0].fontColor.w, 128 / 255.0f);
    EXPECT_EQ(sized[1].size, 10);
    EXPECT_EQ(sized[1].fontColor.x, 0.5f);
    EXPECT_EQ(sized[2].font, cache.GetFont("__DEFAULT"));
    EXPECT_EQ(font->GetLines()[0]->height, 20);
    EXPECT_EQ(font->GetLines()[0]->baseline, 60);

    // Outlines widen the line at its ends: the first glyph's outline puts
    // the left-aligned line 3 pixels in.
    TBlockPtr outline = Make("<outline color=\"#00FF00\" size=\"3\">a</outline><outline>b", 200);
    const std::vector<TTextRun> outlined = TextRuns(*outline);
    ASSERT_EQ(outlined.size(), 2u);
    EXPECT_EQ(outlined[0].outlineSize, 3);
    EXPECT_EQ(outlined[0].outlineColor.y, 1);
    EXPECT_EQ(outlined[1].outlineSize, 2);
    EXPECT_EQ(outlined[1].outlineColor.y, 0);
    EXPECT_EQ(outline->GetLines()[0]->x, 3);
}

TEST_F(TextLayoutTest, BreaksTabsAndTheCaretMoveTheLine)
{
    const struct {
        const char* text;
        std::vector<int> heights;
    } breaks[] = {
        {"a<br>b", {10, 10}},
        {"a<br pad=\"10\">b", {20, 10}},
        {"a</p>b", {10, 10}},
        {"a<br>", {10}},
    };
    for (const auto& c : breaks) {
        std::vector<int> heights;
        const TBlockPtr block = Make(c.text, 100);
        for (const auto& line : block->GetLines())
            heights.push_back(line->height);
        EXPECT_EQ(heights, c.heights) << c.text;
    }

    TBlockPtr tab = Make("ab<tab pos=\"150\">c", 300);
    ASSERT_EQ(tab->GetLines()[0]->runs.size(), 2u);
    const TTextRun& beforeTab = tab->GetLines()[0]->runs[0];
    EXPECT_EQ(beforeTab.tabPosition, 600);
    EXPECT_EQ(beforeTab.endX, 150);
    EXPECT_EQ(tab->GetLines()[0]->runs[1].startX, 150);
    EXPECT_EQ(tab->GetLines()[0]->runs[1].endX, 160);

    TBlockPtr caret = Make("ab<cursor>c", 100);
    EXPECT_TRUE(caret->GetLines()[0]->runs[0].caret);
    EXPECT_FALSE(caret->GetLines()[0]->runs[1].caret);
}

// Pen positions are quarter pixels; run edges are the pen rounded half away
// from zero, then divided by 4 with truncation.
TEST_F(TextLayoutTest, RunEdgesRoundQuarterPixels)
{
    const struct {
        const char* text;
        int end;
        float xOffset;
    } cases[] = {
        {"ak", 21, 1.5f},   // 83.5 rounds up to 84
        {"aak", 31, 1.5f},  // 123.5 to 124
        {"f", 16, 1.5f},    // the pen covers all of "f"
        {"fa", 21, 1.5f},   // and gives its overhang back after it
        {"ja", 23, 3.5f},   // "j" starts 2 pixels left of the pen
        // Turning italic on moves the pen by a third of the descent (8/3)...
        {"a<i>kk", 31, 1.5f},
        // ...unless a caret comes before any character of the run.
        {"<i><cursor>kk", 20, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TBlockPtr block = Make(c.text, 100);
        EXPECT_EQ(block->GetLines()[0]->runs.back().endX, c.end);
        EXPECT_FLOAT_EQ(block->GetLines()[0]->xOffset, c.xOffset);
    }
}

// A character the font lacks comes from the fallback font in a run of its
// own; one neither has is shown by a mark (this font has "?", but not the
// replacement character), and takes its room.
TEST_F(TextLayoutTest, MissingCharactersComeFromTheFallbackFont)
{
    TBlockPtr block = Make("a\u20acb", 100);
    ASSERT_EQ(LineTexts(*block), (Lines{"a|\u20ac|b"}));
    const auto& runs = block->GetLines()[0]->runs;
    const TVecFont* own = cache.GetFont(kTestFont);
    const TVecFont* fallback = cache.GetFont(TFontCache::kDefaultFontFile);
    EXPECT_EQ(runs[0].font, own);
    EXPECT_EQ(runs[1].font, fallback);
    EXPECT_EQ(runs[1].ownFont, own);
    EXPECT_FLOAT_EQ(runs[1].scale, 0.5f);
    EXPECT_EQ(runs[1].baseline, 26);
    EXPECT_EQ(runs[1].endX, 21);
    EXPECT_EQ(runs[2].font, own);
    EXPECT_EQ(runs[2].ownFont, nullptr);

    TBlockPtr unknown = Make("a\u4e00b", 100);
    EXPECT_EQ(LineTexts(*unknown), (Lines{"a\u4e00b"}));
    EXPECT_EQ(unknown->GetLines()[0]->runs[0].endX, Make("a?b", 100)->GetLines()[0]->runs[0].endX);
    EXPECT_EQ(unknown->GetLines()[0]->runs[0].endX, 31);
    // Characters that show nothing of their own stay so.
    EXPECT_EQ(Make("a\u200bb", 100)->GetLines()[0]->runs[0].endX, 21);
}

// Without fonts nothing takes room and the text is logged; a font without
// height scales to nothing instead of dividing by zero.
TEST_F(TextLayoutTest, MissingAndFlatFontsPlaceNothing)
{
    TFontCache::SetInstance(nullptr);
    TBlockPtr noFonts = Make("ab", 100);
    EXPECT_EQ(noFonts->GetLines()[0]->runs[0].endX, 0);
    EXPECT_NE(LogText().find("ERROR: FONT missing in text when attempting to render string ab."), std::string::npos);
    TFontCache::SetInstance(&cache);

    AddAsset("fonts/flat.mvec", [] {
        const std::vector<uint8_t> image = FontImage({{'a', 0, 0, 40 * 128, 0, 40 * 128}});
        return std::string(image.begin(), image.end());
    }());
    TBlockPtr flat = Make("<font face=\"fonts/flat.mvec\">aa", 100);
    const TTextRun& run = flat->GetLines()[0]->runs.back();
    EXPECT_EQ(run.scale, 0);
    EXPECT_EQ(run.baseline, 0);
    EXPECT_EQ(run.endX, 1);
}

// Markup that ends inside a character, an escape or a tag reads nothing
// past the text.
TEST_F(TextLayoutTest, MarkupAtTheEndOfTheTextStaysInside)
{
    for (const char* text : {"ab\xe2\x82", "ab\xf0", "ab\\", "ab<b", "ab<font size=\"2"}) {
        SCOPED_TRACE(text);
        TBlockPtr block = Make(text, 300);
        ASSERT_EQ(block->GetLineCount(), 1);
        EXPECT_EQ(block->GetLines()[0]->runs.back().last, int(std::string(text).size()) - 1);
    }
}

// Tags nested past the 32 entries of the stacks count, store nothing and
// never reach past the stacks; their closers come back down.
TEST_F(TextLayoutTest, NestingDeeperThanTheStacksStaysInside)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "<font size=\"" + std::to_string(11 + i) + "\"><center>";
    text += "a";
    for (int i = 0; i < 40; ++i)
        text += "</font></center>";
    text += "b";
    TBlockPtr block = Make(text, 100);
    const std::vector<TTextRun> runs = TextRuns(*block);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size, 11 + TMarkupState::kStackSize - 2);
    EXPECT_EQ(runs[0].fontDepth, 40);
    EXPECT_EQ(runs[1].size, 10);
    EXPECT_EQ(block->GetLines().back()->x, 0);
}

}  // namespace
