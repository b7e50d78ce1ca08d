// Reads the input as an ".anm" animation description; a description that
// reads must keep the largest width of its frames.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/anim/AnimatedTextureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Copied, so that reading a byte past the input shows as an overflow.
    const std::vector<uint8_t> bytes(data, data + size);
    TAnimatedTextureData description("fuzz.anm");
    if (description.ReadAnm(bytes.data(), bytes.size())) {
        int32_t largestWidth = 0;
        for (const TAnimFrame& frame : description.frames)
            largestWidth = std::max(largestWidth, frame.w);
        if (largestWidth != description.largestWidth)
            std::abort();
    }
    return 0;
}
