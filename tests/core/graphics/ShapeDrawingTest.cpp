/*
 * Follows vector shapes from their command bytes to coloured pixels. Coverage is gathered in
 * quarter pixels, turned into runs with a level, and sent by the drawer to the renderer as lines.
 * The fixture's Draw returns those runs, and Cover turns them into a map from pixel to colour.
 * Other tests look at the cache that replays shapes, at its limits, and at the writing of runs
 * straight into pixel memory.
 */
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "core/graphics/CoverageRows.h"
#include "core/graphics/Outline.h"
#include "core/graphics/PixelRuns.h"
#include "core/graphics/Renderer.h"
#include "tests/core/graphics/support/DrawerFixture.h"
#include "tests/core/graphics/support/ShapeStream.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

// The shift binds tighter than the or, so alpha lands in the top byte: 127 gives 0x7FFF0000.
uint32_t RedWithAlpha(uint32_t alpha) { return alpha << 24 | 0xFF0000u; }

class ShapeDrawing : public ::testing::Test, public DrawerFixture {
protected:
    ShapeDrawing()
    {
        drawer.SetColor(TQzMiniVecDraw::kFillStyle, TVec4(1, 0, 0, 1), 1.0f);
        // One shape unit is one quarter pixel.
        drawer.SetScale(1, 1);
    }

    // Just the data pointer is passed on, not the size, so the stream must carry its own end
    // command.
    std::vector<DrawnRun> Draw(const std::vector<uint8_t>& shape, float x = 10, float y = 20)
    {
        drawer.BeginShape(x, y, nullptr);
        drawer.DrawShape(shape.data(), 0, 0);
        return TakeRuns();
    }
};

TEST(CoverageRows, SpansAddTheirQuarterColumnsAndStayInsideTheRow)
{
    struct Case {
        const char* what;
        int first, last, rows;
        std::vector<TCoverageRows::TRun> runs;
    };
    // Columns are quarter pixels, both ends included, and a run's level is its coverage minus one.
    // Four columns on four rows cover 16, level 15; two columns cover 8, level 7. Columns 2 to 9
    // on one row give pixels 0, 1 and 2 coverages of 2, 4 and 2. The row spans pixels -1600 to
    // 1599, so its first quarter column is -6400.
    const Case cases[] = {
        {"a pixel covered on all four rows is whole", 0, 3, 4, {{0, 1, 15, 0}}},
        {"half of a pixel's columns is coverage 8", 0, 1, 4, {{0, 1, 7, 0}}},
        {"partial ends around whole pixels", 2, 9, 1, {{0, 1, 1, 0}, {1, 2, 3, 0}, {2, 3, 1, 0}}},
        {"a span past the right end is cut at pixel 1599", 6000, 100000, 4, {{1500, 1600, 15, 0}}},
        {"a span left of the row adds nothing", -100000, -6401, 4, {}},
        {"the row's first quarter column is pixel -1600", -100000, -6400, 4, {{-1600, -1599, 3, 0}}},
    };
    for (const Case& c : cases) {
        TCoverageRows rows;
        // Each pass stands for one of the quarter rows that make up a pixel row.
        for (int row = 0; row < c.rows; ++row)
            rows.AddSpan(0, c.first, c.last);
        std::vector<TCoverageRows::TRun> runs;
        rows.EmitRow([&runs](const TCoverageRows::TRun& run) { runs.push_back(run); });
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].start, c.runs[i].start) << c.what;
            EXPECT_EQ(runs[i].end, c.runs[i].end) << c.what;
            EXPECT_EQ(runs[i].level, c.runs[i].level) << c.what;
        }
        // The row is cleared for the next.
        rows.EmitRow([&](const TCoverageRows::TRun&) { ADD_FAILURE() << c.what; });
    }
}

TEST_F(ShapeDrawing, FilledBoxesTakeTheRampOfTheirCoverage)
{
    // 4.5 pixels square at (10, 20): the last column and row are half covered.
    const Pixels pixels = Cover(Draw(ShapeStream().FillStyle(1).Box(0, 0, 18, 18).End()));
    // 18 quarters are 4.5 pixels, so five columns and five rows are touched.
    EXPECT_EQ(pixels.size(), 25u);
    EXPECT_EQ(pixels.at({10, 20}), kRed);
    EXPECT_EQ(pixels.at({13, 23}), kRed);
    // Coverage 8 of 16: alpha 255 x 128 / 256; the corner 4: 255 x 64 / 256.
    EXPECT_EQ(pixels.at({14, 21}), RedWithAlpha(127));
    EXPECT_EQ(pixels.at({11, 24}), RedWithAlpha(127));
    // The corner has two columns on two rows, coverage 4, and 63.75 is cut to 63.
    EXPECT_EQ(pixels.at({14, 24}), RedWithAlpha(63));
}

TEST_F(ShapeDrawing, RunsReachTheRendererAsBatchedLineListsOfScreenVertices)
{
    // 200 rows of one run each.
    drawer.SetScale(4, 4);
    Draw(ShapeStream().FillStyle(1).Box(0, 0, 200, 200).End());
    const auto& draws = recording.Display().draws;
    // 200 runs of two vertices make 400, more than the 256 one draw may hold, so there must be at
    // least two draws.
    ASSERT_GT(draws.size(), 1u);
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.primitiveType, TRenderer::kLineList);
        EXPECT_EQ(draw.mode, TVertexSet::kTransformed);
        EXPECT_LE(draw.vertices.size(), 256u);
        for (const TVertex& vertex : draw.vertices) {
            EXPECT_EQ(vertex.position.z, 0.1f);
            EXPECT_EQ(vertex.rhw, 0.5f);
            EXPECT_EQ(vertex.specular.argb, 0u);
        }
    }
}

TEST_F(ShapeDrawing, ACurveIsDrawnAsThreeStraightPieces)
{
    // The control points make both inner points whole. At t = 1/3, x is 4/9 of 36 plus 1/9 of 36,
    // which is 20, and y is 1/9 of 72, which is 8. The lines below can therefore match the curve
    // exactly.
    const auto curve =
        Draw(ShapeStream().FillStyle(1).MoveTo(0, 0).CurveTo(36, 0, 36, 72).LineTo(0, 72).LineTo(0, 0).End());
    // B(1/3) = (20, 8), B(2/3) = (32, 32).
    const auto lines = Draw(ShapeStream()
                                .FillStyle(1)
                                .MoveTo(0, 0)
                                .LineTo(20, 8)
                                .LineTo(32, 32)
                                .LineTo(36, 72)
                                .LineTo(0, 72)
                                .LineTo(0, 0)
                                .End());
    // Two empty results would also compare equal, so the curve must have drawn something.
    EXPECT_FALSE(curve.empty());
    EXPECT_EQ(curve, lines);
}

TEST_F(ShapeDrawing, ShapesDrawnAgainInTheSameStateAreReplayed)
{
    const auto box = ShapeStream().FillStyle(1).Box(0, 0, 10, 14).End();
    const auto first = Draw(box, 10, 20);
    // The origin moves by 20 whole pixels, so the quarter phase stays the same and the recorded
    // runs can be reused with a shift.
    const auto again = Draw(box, 30, 20);
    EXPECT_EQ(drawer.GetRasterisedCount(), 1u);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ((DrawnRun{first[i].x0 + 20, first[i].x1 + 20, first[i].y, first[i].argb}), again[i]);
    // Another quarter phase, scale, slant or stroke is another picture.
    Draw(box, 30.25f, 20);
    drawer.SetScale(2, 1);
    Draw(box);
    drawer.SetOblique(true);
    Draw(box);
    drawer.SetStrokeWidths(1, 0);
    Draw(box);
    // The settings pile up, so each of the four draws above meets a new state: one picture from
    // the start plus four makes five.
    EXPECT_EQ(drawer.GetRasterisedCount(), 5u);
    // A colour is not: replays take the palette of the moment.
    drawer.SetColor(TQzMiniVecDraw::kFillStyle, TVec4(0, 0, 1, 1), 1.0f);
    // Together these calls bring back the state of the very first draw, so its picture is found
    // again and the count stays at five.
    drawer.SetScale(1, 1);
    drawer.SetOblique(false);
    drawer.SetStrokeWidths(0, 0);
    const auto blue = Draw(box, 10, 20);
    EXPECT_EQ(drawer.GetRasterisedCount(), 5u);
    EXPECT_EQ(Cover(blue).at({11, 21}), 0xFF0000FFu);
}

TEST_F(ShapeDrawing, NewShapeBytesWhereAnotherShapeLayAreNeverReplayedAsTheOld)
{
    // A freed font's memory taken over by another font's outlines.
    std::vector<uint8_t> memory = ShapeStream().FillStyle(1).Box(0, 0, 8, 8).End();
    const auto old = Draw(memory);
    const auto replacement = ShapeStream().FillStyle(1).Box(0, 0, 16, 4).End();
    // Equal sizes let the new bytes replace the old ones in place. The address and length then
    // stay the same, and just the contents tell the shapes apart.
    ASSERT_EQ(replacement.size(), memory.size());
    std::memcpy(memory.data(), replacement.data(), memory.size());
    const auto drawn = Draw(memory);
    EXPECT_NE(drawn, old);
    // 16 by 4 quarters is four pixels by one.
    EXPECT_EQ(Cover(drawn).size(), 4u * 1u);
}

TEST_F(ShapeDrawing, TheGlyphCacheIsBounded)
{
    const auto box = ShapeStream().FillStyle(1).Box(0, 0, 4, 4).End();
    for (size_t i = 0; i < TGlyphCache::kMaxShapes + 10; ++i) {
        // Steps of 1/65536 are exact in a float near 1, so each pass has its own scale and asks
        // for another picture, ten more than the cache may hold.
        drawer.SetScale(1.0f + float(i) / 65536, 1);
        drawer.BeginShape(0, 0, nullptr);
        drawer.DrawShape(box.data(), 0, 0);
    }
    drawer.EndDrawing();
    EXPECT_LE(drawer.GetGlyphCache().GetShapeCount(), TGlyphCache::kMaxShapes);
    EXPECT_LE(drawer.GetGlyphCache().GetRecordCount(), TGlyphCache::kMaxRecords);
}

TEST_F(ShapeDrawing, HostileShapesStayInsideTheRowsAroundTheirOrigin)
{
    const auto huge =
        ShapeStream().FillStyle(1).MoveTo(-255, -255).CurveTo(255, -255, 255, 255).LineTo(-255, -255).End();
    // At this scale 255 units are 63750 pixels, far past the 1600 allowed on either side of the
    // origin.
    drawer.SetScale(1000, 1000);
    // 0.36 + 0.64 = 1, so this turns the shape without changing its size.
    drawer.SetRotation(0.6f, 0.8f);
    drawer.SetOblique(true);
    drawer.SetStrokeWidths(50, 20);
    for (const DrawnRun& run : Draw(huge, 100, 100)) {
        EXPECT_GE(run.x0, 100 - 1600);
        EXPECT_LE(run.x1, 100 + 1600);
        EXPECT_GE(run.y, 100 - 1600);
        EXPECT_LE(run.y, 100 + 1600);
    }
    // An unknown command makes the whole stream nothing.
    const std::vector<uint8_t> broken = {kOutlineFirstStyle, 1, kOutlineLineTo, 0, 4, 0, 4, 0x42, kOutlineEnd};
    // The bad command follows valid ones, so this also shows that the part before it is not drawn.
    EXPECT_TRUE(Draw(broken).empty());
}

TEST_F(ShapeDrawing, StrokesLieUnderTheFillInTheirOwnColours)
{
    drawer.SetColor(TQzMiniVecDraw::kFirstStrokeStyle, TVec4(0, 1, 0, 1), 1.0f);
    drawer.SetColor(TQzMiniVecDraw::kSecondStrokeStyle, TVec4(0, 0, 1, 1), 1.0f);
    drawer.SetStrokeWidths(2, 1);
    const Pixels pixels = Cover(Draw(ShapeStream().FillStyle(1).Box(0, 0, 32, 32).End()));
    // The box covers pixels 10 to 17; the strokes reach 2 and 1 pixels out.
    EXPECT_EQ(pixels.at({14, 24}), kRed);
    // Going right from the fill, the second stroke colours pixel 18 and the first shows at 19,
    // where the narrower second no longer covers it.
    EXPECT_EQ(pixels.at({18, 24}), 0xFF0000FFu);
    EXPECT_EQ(pixels.at({19, 24}), 0xFF00FF00u);
    EXPECT_EQ(pixels.count({20, 24}), 0u);
    // The box starts at row 20, so row 18 is two pixels out, where just the first stroke reaches.
    EXPECT_EQ(pixels.at({14, 18}), 0xFF00FF00u);
}

TEST_F(ShapeDrawing, ObliqueShapesLeanRightAboveTheBaseline)
{
    drawer.SetOblique(true);
    const auto runs = Draw(ShapeStream().FillStyle(1).Box(0, -48, 4, 0).End(), 10, 20);
    // Keeps the iterators found below from being dereferenced at the end of an empty list.
    ASSERT_FALSE(runs.empty());
    const auto top =
        std::min_element(runs.begin(), runs.end(), [](const DrawnRun& a, const DrawnRun& b) { return a.y < b.y; });
    const auto bottom =
        std::max_element(runs.begin(), runs.end(), [](const DrawnRun& a, const DrawnRun& b) { return a.y < b.y; });
    // 48 quarters are 12 pixels above the baseline at 20, so the rows run from 8 to 19.
    EXPECT_EQ(top->y, 8);
    EXPECT_EQ(bottom->y, 19);
    // The top row's left edge lies 15.5 quarter pixels right of the foot's.
    EXPECT_EQ(top->x0 - bottom->x0, 3);
}

TEST(PixelRuns, RunsBlendCopyOrAccumulateIntoTheTargetsRows)
{
    struct Case {
        const char* what;
        EPixelWrite mode;
        uint32_t destination, color, expected;
    };
    // In the third case the alphas 200 and 100 add up to 300, which is capped at 255. The new
    // colour takes its share of the uncapped sum: 255 x 100 / 300 = 85, or 0x55.
    const Case cases[] = {
        {"blend keeps the destination's alpha", EPixelWrite::kBlend, 0x80000000u, 0x80FF0000u, 0x80800000u},
        {"copy takes all four bytes", EPixelWrite::kCopy, 0xFF123456u, 0x10ABCDEFu, 0x10ABCDEFu},
        {"accumulate sums the alphas up to 255", EPixelWrite::kAccumulate, 0xC8000000u, 0x64FF0000u, 0xFF550000u},
        {"accumulate with alpha 0 leaves the pixel", EPixelWrite::kAccumulate, 0x40102030u, 0x00FFFFFFu, 0x40102030u},
    };
    for (const Case& c : cases) {
        uint32_t pixels[2 * 4];
        std::fill(std::begin(pixels), std::end(pixels), c.destination);
        // Three pixels wide, two rows high and four pixels from row to row, so indices 3 and 7 are
        // padding that must stay untouched.
        const TPixelTarget target{pixels, 3, 2, 4};
        // The run covers columns -5 up to but not including 2 on row 1. Cut at the left edge it
        // leaves columns 0 and 1, which are indices 4 and 5.
        WritePixelRun(target, {-5, 2, 1, TColor32(c.color)}, c.mode);
        EXPECT_EQ(pixels[4], c.expected) << c.what;
        EXPECT_EQ(pixels[5], c.expected) << c.what;
        EXPECT_EQ(pixels[6], c.destination) << c.what;
        EXPECT_EQ(pixels[0], c.destination) << c.what;
        // Rows outside the target and runs past its width touch nothing.
        WritePixelRun(target, {0, 3, 2, TColor32(c.color)}, c.mode);
        // Row -1 would lie before the start of the array, and row 2 above past its end.
        WritePixelRun(target, {0, 3, -1, TColor32(c.color)}, c.mode);
        WritePixelRun(target, {3, 100, 0, TColor32(c.color)}, c.mode);
        EXPECT_EQ(pixels[3], c.destination) << c.what;
        EXPECT_EQ(pixels[7], c.destination) << c.what;
    }
}

}  // namespace
