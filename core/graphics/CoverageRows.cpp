/*
 * Gathers coverage as differences, so a span costs four counter updates whatever its width, and
 * EmitRow recovers the levels by one running sum. The touched range is shared by all layers and
 * reset after each row.
 */
#include "core/graphics/CoverageRows.h"

#include <algorithm>

namespace {

// Quarter columns from pixel -1600 on.
constexpr int64_t kColumnBias = -4 * int64_t(TCoverageRows::kFirstPixel);

}  // namespace

void TCoverageRows::AddSpan(int layer, int32_t firstColumn, int32_t lastColumn)
{
    if (layer < 0 || layer >= kLayers || lastColumn < firstColumn)
        return;
    const int64_t start = firstColumn + kColumnBias;
    const int64_t end = int64_t(lastColumn) + 1 + kColumnBias;
    if (end <= 0 || start >= 4 * int64_t(kPixels))
        return;
    int32_t p = int32_t(start >> 2);
    int32_t f = int32_t(start & 3);
    if (start < 0)
        p = f = 0;
    int32_t q = int32_t(end >> 2);
    int32_t g = int32_t(end & 3);
    if (q >= kPixels) {
        // Reaching past the row covers its last pixel whole.
        q = kPixels - 1;
        g = 4;
    }
    auto& row = mCounters[layer];
    // Columns 2 to 9 give start 6402 and end 6410, so p = 1600, f = 2, q = 1602, g = 2. The
    // differences 2, 2, -2, -2 sum to coverages 2, 4, 2, 0.
    row[p] = int16_t(row[p] + 4 - f);
    row[p + 1] = int16_t(row[p + 1] + f);
    row[q] = int16_t(row[q] + g - 4);
    row[q + 1] = int16_t(row[q + 1] - g);
    mTouched[layer] = true;
    mLeft = std::min(mLeft, p);
    mRight = std::max(mRight, q);
}

void TCoverageRows::EmitRow(const std::function<void(const TRun&)>& emit)
{
    for (int layer = 0; layer < kLayers; ++layer) {
        if (!mTouched[layer])
            continue;
        mTouched[layer] = false;
        auto& row = mCounters[layer];
        // Level -1 means no coverage, so gaps between spans are not emitted.
        int32_t level = -1;
        int32_t runStart = mLeft;
        // The run after the last touched pixel ends one past it.
        for (int32_t i = mLeft; i <= mRight + 1; ++i) {
            const int32_t next = level + row[i];
            row[i] = 0;
            if (next == level)
                continue;
            if (level != -1)
                emit({runStart + kFirstPixel, i + kFirstPixel, level, layer});
            level = next;
            runStart = i;
        }
    }
    mLeft = kPixels - 1;
    mRight = 0;
}
