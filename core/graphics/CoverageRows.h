#pragma once

#include <array>
#include <cstdint>
#include <functional>

// The coverage of one pixel row of a shape, gathered from the spans of its
// four quarter rows. Each of the four layers (one per ramp slot) keeps a row
// of counters for the pixels -1600 to 1599 around the shape's origin; a span
// adds the differences of its coverage, so a row is summed once when it is
// emitted. Spans are in quarter columns, both ends inclusive; the parts
// outside the row are dropped.
class TCoverageRows {
public:
    static constexpr int kLayers = 4;
    static constexpr int kFirstPixel = -1600;
    static constexpr int kPixels = 3200;

    // One stretch of equal coverage: pixels [start, end) relative to the
    // origin, `level` the coverage minus 1 (0 to 15 within one layer).
    struct TRun {
        int32_t start;
        int32_t end;
        int32_t level;
        int32_t layer;
    };

    void AddSpan(int layer, int32_t firstColumn, int32_t lastColumn);
    // Hands every covered run of the touched layers to `emit`, layer by
    // layer from the left, and clears the row for the next.
    void EmitRow(const std::function<void(const TRun&)>& emit);

private:
    // Two spare counters: the differences after the last pixel land there.
    std::array<std::array<int16_t, kPixels + 2>, kLayers> mCounters{};
    std::array<bool, kLayers> mTouched{};
    int32_t mLeft = kPixels - 1;
    int32_t mRight = 0;
};
