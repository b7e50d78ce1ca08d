/*
 * Looks up and replaces the frames of a description and writes the script for one that has none.
 */
#include "core/anim/AnimatedTextureData.h"

#include <algorithm>

void TAnimatedTextureData::MakeDefaultScript()
{
    script = "function DoAnim()\n";
    script += "    delay(60);\n";
    if (!frames.empty()) {
        // Script frame numbers start at 1, so three frames give "frames{1,2,3};".
        script += "    frames{1";
        for (size_t i = 2; i <= frames.size(); ++i)
            script += TString::Format(",%d", int(i));
        script += "};\n";
    }
    script += "end\n";
}

const TAnimFrame* TAnimatedTextureData::GetFrame(int32_t n) const
{
    if (n < 0 || n >= GetFrameCount())
        return nullptr;
    return &frames[size_t(n)];
}

void TAnimatedTextureData::SetFrames(std::vector<TAnimFrame> newFrames)
{
    frames = std::move(newFrames);
    // Cleared first, or a set of smaller frames would keep the old maximum.
    largestWidth = 0;
    largestHeight = 0;
    for (const TAnimFrame& frame : frames) {
        largestWidth = std::max(largestWidth, frame.w);
        largestHeight = std::max(largestHeight, frame.h);
    }
}
