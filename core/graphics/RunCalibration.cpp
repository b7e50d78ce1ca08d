#include "core/graphics/RunCalibration.h"

#include <cstdlib>

#include "core/graphics/QzMiniVecDraw.h"

namespace RunCalibration {

namespace {

constexpr int kCandidates = 64;
// Each test has a cell of 4 by 4 pixels; the cells lie in rows of 16, so
// that the whole pattern (64 by 32 pixels) fits any screen it is drawn on.
constexpr int kCellSize = 4;
constexpr int kCellsPerRow = 16;

int CellLeft(int test) { return test % kCellsPerRow * kCellSize; }

int CellTop(int test) { return test / kCellsPerRow * kCellSize; }

bool Passes(int test, const std::function<bool(int, int)>& isLit)
{
    const int left = CellLeft(test), top = CellTop(test);
    for (int y = top; y < top + kCellSize; ++y) {
        for (int x = left; x < left + kCellSize; ++x) {
            const bool inside = (y == top + 1 || y == top + 2) && (x == left + 1 || x == left + 2);
            if (isLit(x, y) != inside)
                return false;
        }
    }
    return true;
}

bool IsEmpty(int test, const std::function<bool(int, int)>& isLit)
{
    const int left = CellLeft(test), top = CellTop(test);
    for (int y = top; y < top + kCellSize; ++y)
        for (int x = left; x < left + kCellSize; ++x)
            if (isLit(x, y))
                return false;
    return true;
}

// Twice the distance from the middle of the candidates' ranges: the offsets
// farthest from the rasteriser's rounding edges are the safest.
int DistanceFromMiddle(const TOffsets& offsets)
{
    return std::abs(2 * offsets.start - 3) + std::abs(2 * offsets.end - 3) + std::abs(2 * offsets.row - 3);
}

}  // namespace

TOffsets Candidate(int test)
{
    const int candidate = test % kCandidates;
    return {candidate & 3, (candidate >> 2) & 3, (candidate >> 4) & 3};
}

void DrawTests(TQzMiniVecDraw& drawer)
{
    for (int test = 0; test < kTests; ++test) {
        const TOffsets offsets = Candidate(test);
        drawer.SetRunOffsets(offsets.start, offsets.end, offsets.row);
        // In quarter pixels: the cell's second and third pixels, on the
        // first quarter rows of its second and third pixel rows.
        const int x0 = CellLeft(test) * 4 + 4, row = CellTop(test) * 4;
        drawer.DrawDirectRun(row + 4, x0, x0 + 7);
        drawer.DrawDirectRun(row + 8, x0, x0 + 7);
    }
    drawer.Flush();
}

TResult Score(const std::function<bool(int x, int y)>& isLit)
{
    TResult result;
    int best = 0;
    for (int test = 0; test < kTests; ++test) {
        if (IsEmpty(test, isLit))
            ++result.emptyTests;
    }
    for (int candidate = 0; candidate < kCandidates; ++candidate) {
        bool passes = true;
        for (int test = candidate; test < kTests; test += kCandidates)
            passes = passes && Passes(test, isLit);
        if (!passes)
            continue;
        const TOffsets offsets = Candidate(candidate);
        if (!result.found || DistanceFromMiddle(offsets) < best) {
            result.found = true;
            result.offsets = offsets;
            best = DistanceFromMiddle(offsets);
        }
    }
    return result;
}

}  // namespace RunCalibration
