#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/core/graphics/support/TextFixture.h"

namespace {

using TextBlockTest = TextFixture;

// Five lines of 10 pixels in a box 25 high.
TEST_F(TextBlockTest, ScrollLimitIsTheFirstLineFromWhichTheRestFits)
{
    TBlockPtr block = Make("a<br>b<br>c<br>d<br>e", 100, 0, 25);
    ASSERT_EQ(block->GetLineCount(), 5);
    EXPECT_EQ(block->GetScrollLimit(1, 0), 3);
    // The gap counts for each line: two lines need 2 x (10 + 5) = 30 pixels, more than 25, so only
    // the last one fits.
    EXPECT_EQ(block->GetScrollLimit(1, 5), 4);
    // Five lines at half scale take exactly 25 pixels; an exact fit counts as fitting.
    EXPECT_EQ(block->GetScrollLimit(0.5f, 0), 0);
    EXPECT_EQ(Make("", 100, 0, 25)->GetScrollLimit(1, 0), 0);
}

// "ab" (21 pixels) over "abcd" (41), each offset by 1.5 pixels.
TEST_F(TextBlockTest, TextBoundsCoverTheLinesFromTheScrollLine)
{
    TBlockPtr block = Make("ab<br>abcd", 100, 0, 50);
    const TRect plain = block->GetTextBounds(1);
    // Edges are cut to whole pixels: 1.5 gives 1, and 1.5 + 41 = 42.5 gives 42.
    EXPECT_EQ(plain.left, 1);
    EXPECT_EQ(plain.top, 0);
    EXPECT_EQ(plain.right, 42);
    EXPECT_EQ(plain.bottom, 20);

    const TRect doubled = block->GetTextBounds(2);
    EXPECT_EQ(doubled.left, 3);
    EXPECT_EQ(doubled.right, 85);
    EXPECT_EQ(doubled.bottom, 40);

    block->SetFlags(TTextBlock::kCenterVertically);
    // Scale enlarges the text but not the box: 40 pixels of text in a height of 50 leave 5 above
    // and below.
    const TRect centred = block->GetTextBounds(2);
    EXPECT_EQ(centred.top, 5);
    EXPECT_EQ(centred.bottom, 45);

    ASSERT_TRUE(block->SetScrollPosition(1.5f));
    const TRect scrolled = block->GetTextBounds(1);
    EXPECT_EQ(scrolled.left, 1);
    EXPECT_EQ(scrolled.right, 42);
}

// The scroll position indexes the lines: negative positions are refused and
// positions past the end find no line.
TEST_F(TextBlockTest, ScrollPositionsOutsideTheLinesFindNothing)
{
    TBlockPtr block = Make("a<a id=\"x\">b</a><br>c", 100);
    for (float refused : {-1.0f, -0.5f, -std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_FALSE(block->SetScrollPosition(refused)) << refused;
        EXPECT_EQ(block->GetScrollPosition(), 0);
    }
    EXPECT_EQ(block->GetTagAtPoint(TPoint(15, 5), 0), TString("x"));

    // 2 is the first position past the two lines; the larger values do not fit an int, so
    // converting them before comparing would be undefined.
    for (float past : {2.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
        ASSERT_TRUE(block->SetScrollPosition(past));
        const TRect bounds = block->GetTextBounds(1);
        EXPECT_EQ(bounds.left, 0);
        EXPECT_EQ(bounds.right, 0);
        EXPECT_EQ(block->GetTagAtPoint(TPoint(15, 5), 0), TString(""));
    }
}

// On the first line "a" covers x 1.5 to 12.5 and the link "bc" 12.5 to
// 32.5; on the second the link "e" covers 12.5 to 22.5.
TEST_F(TextBlockTest, LinksAreFoundUnderThePointAndHovered)
{
    TBlockPtr block = Make("a<a id=\"more\" color=\"#0000FF\">bc</a><br>d<a id=\"next\">e</a>", 100);
    // With gap 4 the first line answers from y -4 to 9 and the second from 10 to 23, its text
    // starting at 14.
    const struct {
        TPoint point;
        int gap;
        const char* tag;
    } cases[] = {
        {{12, 5}, 0, ""},
        {{13, 0}, 0, "more"},
        {{32, 9}, 0, "more"},
        {{33, 5}, 0, ""},
        {{13, -1}, 0, ""},
        {{13, 10}, 0, "next"},
        {{13, 20}, 0, ""},
        // A gap belongs to the line below it.
        {{13, -4}, 4, "more"},
        {{13, -5}, 4, ""},
        {{13, 12}, 4, "next"},
        {{13, 24}, 4, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(block->GetTagAtPoint(c.point, c.gap), TString(c.tag))
            << c.point.x << "," << c.point.y << " gap " << c.gap;
    }

    const TPoint overLink(20, 5);
    // The result tells whether the hovered tag changed, so repeating a point gives false; a null
    // point clears the tag.
    EXPECT_TRUE(block->UpdateHoverTag(&overLink, 0));
    EXPECT_EQ(block->GetHoverTag(), TString("more"));
    EXPECT_FALSE(block->UpdateHoverTag(&overLink, 0));
    EXPECT_TRUE(block->UpdateHoverTag(nullptr, 0));
    EXPECT_EQ(block->GetHoverTag(), TString(""));
    EXPECT_FALSE(block->UpdateHoverTag(nullptr, 0));
}

// Setters lay the text out again (new lines) only when the value changes;
// a rotation always does.
TEST_F(TextBlockTest, ChangesLayTheTextOutAgain)
{
    TBlockPtr block = Make("ab", 100);
    EXPECT_EQ(block->GetFontName(), TString(kTestFont));
    auto first = block->GetLines()[0];
    // Each call also makes the current first line the new reference, so it reports on all setters
    // since the previous call.
    const auto changed = [&] {
        const bool isNew = block->GetLines()[0] != first;
        first = block->GetLines()[0];
        return isNew;
    };
    block->SetText("ab");
    block->SetSize(100, 100);
    block->SetColor(TVec4(0.5f, 0.5f, 0.5f, 1));
    block->SetFlags(0);
    block->SetFont(kTestFont);
    EXPECT_FALSE(changed());

    // Only alpha differs here. Runs carry their own colour, so a new one needs a new layout.
    block->SetColor(TVec4(0.5f, 0.5f, 0.5f, 0.9f));
    EXPECT_TRUE(changed());
    EXPECT_EQ(block->GetLines()[0]->runs[0].fontColor.w, 0.9f);
    block->SetSize(100, 99);
    EXPECT_TRUE(changed());
    block->SetFlags(TTextBlock::kRightLines);
    EXPECT_TRUE(changed());
    EXPECT_EQ(block->GetLines()[0]->x, 99);
    block->SetText("abc");
    EXPECT_TRUE(changed());

    // The sine of 0.001 degrees is about 0.000017, yet exactly 0 is expected: so small an angle
    // counts as unrotated, while the pivot is still stored.
    block->SetRotation(0.001f, 3, 4);
    EXPECT_TRUE(changed());
    EXPECT_EQ(block->GetRotationCosine(), 1);
    EXPECT_EQ(block->GetRotationSine(), 0);
    EXPECT_EQ(block->GetRotationPivot(), TPoint(3, 4));
    block->SetRotation(90, 0, 0);
    EXPECT_TRUE(changed());
    // Pi has no exact floating-point value, so the cosine of 90 degrees may miss 0 slightly and
    // needs a tolerance.
    EXPECT_NEAR(block->GetRotationCosine(), 0, 1e-6);
    EXPECT_EQ(block->GetRotationSine(), 1);

    // No name is the built-in font.
    block->SetFont(nullptr);
    EXPECT_EQ(block->GetFontName(), TString(TFontCache::kBuiltinFontName));
    EXPECT_TRUE(changed());
    EXPECT_EQ(block->GetLines()[0]->runs[0].font, cache.GetFont(TFontCache::kBuiltinFontName));
    block->SetFont("");
    EXPECT_FALSE(changed());
}

}  // namespace
