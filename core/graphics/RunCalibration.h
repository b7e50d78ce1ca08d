#pragma once

#include <cstdint>
#include <functional>

class TQzMiniVecDraw;

// The test pattern that finds how the device rasterises the drawer's runs:
// 128 tests in cells of 4 by 4 pixels, 16 to a row, each a pair of runs
// covering the middle two pixels of the cell's middle two rows, drawn with
// one of the 64 candidate run offsets (each candidate twice). A test passes
// when exactly its four pixels are lit.
namespace RunCalibration {

constexpr int kTargetWidth = 800;
constexpr int kTargetHeight = 512;
constexpr int kTests = 128;

struct TOffsets {
    int start = 0;
    int end = 0;
    int row = 0;
};

struct TResult {
    // A candidate passed both its tests.
    bool found = false;
    // The passing candidate nearest the middle of the passing ones.
    TOffsets offsets;
    // Tests where nothing was lit at all: the device dropped runs.
    int emptyTests = 0;
};

// The candidate offsets of a test.
TOffsets Candidate(int test);
// Draws the tests with the drawer at its origin (0, 0).
void DrawTests(TQzMiniVecDraw& drawer);
// Reads the drawn tests through `isLit(x, y)`.
TResult Score(const std::function<bool(int x, int y)>& isLit);

}  // namespace RunCalibration
