#include "core/graphics/RunCalibration.h"

#include <cstdlib>

#include "core/graphics/QzMiniVecDraw.h"

namespace RunCalibration {

namespace {

constexpr int kCandidates = 64;
constexpr int kTestWidth = 4;  // pixels
constexpr int kTestRows = 4;

bool Passes(int test, const std::function<bool(int, int)>& isLit)
{
    const int left = test * kTestWidth;
    for (int y = 0; y < kTestRows; ++y) {
        for (int x = left; x < left + kTestWidth; ++x) {
            const bool inside = (y == 1 || y == 2) && (x == left + 1 || x == left + 2);
            if (isLit(x, y) != inside)
                return false;
        }
    }
    return true;
}

bool IsEmpty(int test, const std::function<bool(int, int)>& isLit)
{
    const int left = test * kTestWidth;
    for (int y = 0; y < kTestRows; ++y)
        for (int x = left; x < left + kTestWidth; ++x)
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

} // namespace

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
        const int x0 = test * kTestWidth * 4 + 4;
        drawer.DrawDirectRun(4, x0, x0 + 7);
        drawer.DrawDirectRun(8, x0, x0 + 7);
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

} // namespace RunCalibration
