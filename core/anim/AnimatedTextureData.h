#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/anim/AnimFrame.h"
#include "core/base/String.h"

class TXmlNode;

// What an animation description holds: the sheet's names, the frames and
// the script that plays them, read from the XML or the compact ".anm" form.
class TAnimatedTextureData {
public:
    explicit TAnimatedTextureData(const TString& descriptionName) : descriptionName(descriptionName) {}

    // Reads the children of a loaded XML document. Every missing node is
    // logged; a missing "sequence", "img", "framelist" or "frame" fails.
    bool ReadXml(TXmlNode& document);
    // Reads a whole ".anm" file. A wrong tag, or a string, frame or anchor
    // that the remaining bytes cannot hold, fails; fixed-size fields past the
    // end read as 0.
    bool ReadAnm(const uint8_t* bytes, size_t size);

    // "DoAnim": every frame once, 60 ms apiece.
    void MakeDefaultScript();

    // Null when n is not a frame.
    const TAnimFrame* GetFrame(int32_t n) const;
    int32_t GetFrameCount() const { return int32_t(frames.size()); }

    TString name;
    TString source;
    TString descriptionName;
    TString imageName;
    TString maskName;
    TString directory;
    TString script;
    int32_t largestWidth = 0;
    int32_t largestHeight = 0;
    int32_t currentFrame = 0;
    int32_t imageRegX = 0, imageRegY = 0, imageWidth = 0, imageHeight = 0;
    std::vector<TAnimFrame> frames;

private:
    // Frames replace the old ones; the largest size is taken over them.
    void SetFrames(std::vector<TAnimFrame> newFrames);
};
