/*
 * Simulates devices that light different pixels for the same line and checks that the calibration
 * corrects for each. The drawer records its test lines, a rule turns them into a set of lit
 * pixels, and Score reads that set to find the offsets. A run drawn with those offsets must then
 * light exactly its own pixels under the same rule.
 */
#include <cmath>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "core/graphics/RunCalibration.h"
#include "tests/core/graphics/support/DrawerFixture.h"

namespace {

using Pixel = std::pair<int, int>;
// Columns a device lights for a horizontal line from x0 to x1, and its row.
struct LineRule {
    const char* what;
    // Used for both ends: the first lit column for x0 and one past the last for x1. Rounding up, a
    // line from 30.2 to 32.2 lights columns 31 and 32.
    std::function<int(float)> column;
    std::function<int(float)> row;
};

class RunCalibrationTest : public ::testing::Test, public DrawerFixture {
protected:
    // The pixels the recorded lines light under the rule.
    std::set<Pixel> Rasterise(const LineRule& rule)
    {
        std::set<Pixel> lit;
        // The drawer batches its lines, so those still waiting must be sent before the recording
        // is read.
        drawer.Flush();
        for (const auto& draw : recording.Display().draws) {
            for (size_t i = 0; i + 1 < draw.vertices.size(); i += 2) {
                const TVertex& a = draw.vertices[i];
                const TVertex& b = draw.vertices[i + 1];
                for (int x = rule.column(a.position.x); x < rule.column(b.position.x); ++x)
                    lit.insert({x, rule.row(a.position.y)});
            }
        }
        // Without this the run checked later would be mixed with the pixels of the test lines.
        recording.Display().draws.clear();
        return lit;
    }
};

TEST_F(RunCalibrationTest, TheOffsetsFoundPutRunsOnThePixelsTheyCover)
{
    const LineRule rules[] = {
        {"samples at whole columns, rows rounded", [](float x) { return int(std::ceil(x)); },
         [](float y) { return int(std::floor(y + 0.5f)); }},
        {"samples at pixel centres", [](float x) { return int(std::ceil(x - 0.5f)); },
         [](float y) { return int(std::floor(y)); }},
    };
    for (const LineRule& rule : rules) {
        drawer.SetColor(TQzMiniVecDraw::kFillStyle, TVec4(1, 1, 1, 1), 1.0f);
        drawer.BeginShape(0, 0, nullptr);
        RunCalibration::DrawTests(drawer);
        const std::set<Pixel> lit = Rasterise(rule);
        const RunCalibration::TResult result = RunCalibration::Score([&lit](int x, int y) {
            return lit.count({x, y}) != 0;
        });
        ASSERT_TRUE(result.found) << rule.what;
        EXPECT_EQ(result.emptyTests, 0) << rule.what;
        drawer.SetRunOffsets(result.offsets.start, result.offsets.end, result.offsets.row);
        // Two whole pixels of row 7 from column 30.
        drawer.BeginShape(30, 7, nullptr);
        // Quarter columns 0 to 7 are eight quarters, which is two pixels.
        drawer.DrawDirectRun(0, 0, 7);
        EXPECT_EQ(Rasterise(rule), (std::set<Pixel>{{30, 7}, {31, 7}})) << rule.what;
    }
}

TEST_F(RunCalibrationTest, ADeviceThatDrawsNothingKeepsTheOffsets)
{
    // A probe that finds no lit pixel makes each test count as empty, so emptyTests equals kTests.
    const RunCalibration::TResult result = RunCalibration::Score([](int, int) { return false; });
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.emptyTests, RunCalibration::kTests);
    // Without a display no target can be made.
    EXPECT_FALSE(drawer.CalibrateRunOffsets());
}

}  // namespace
