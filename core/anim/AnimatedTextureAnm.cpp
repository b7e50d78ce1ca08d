// The compact ".anm" form of an animation description: little-endian 32-bit
// integers and floats, strings as a length and that many bytes.
#include "core/anim/AnimatedTextureData.h"

#include <cstring>

namespace {

// Six integers, six floats, the name's length and the anchor count.
constexpr size_t kLeastFrameBytes = 56;
constexpr size_t kAlphaBytes = 4;
// Two integers and the name's length.
constexpr size_t kLeastAnchorBytes = 12;

class TAnmCursor {
public:
    TAnmCursor(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {}

    // False on a mismatch, and when the file has fewer than four bytes left.
    bool Tag(const char* tag)
    {
        if (Remaining() < 4) {
            mPosition = mSize;
            return false;
        }
        const bool same = std::memcmp(mBytes + mPosition, tag, 4) == 0;
        mPosition += 4;
        return same;
    }

    // 0 when the integer lies past the end.
    int32_t Int()
    {
        if (Remaining() < 4) {
            mPosition = mSize;
            return 0;
        }
        const uint8_t* p = mBytes + mPosition;
        mPosition += 4;
        return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    }

    float Float()
    {
        const uint32_t bits = uint32_t(Int());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A length below 1 is the empty string; false when the bytes it claims
    // are not all there.
    bool String(TString& out)
    {
        const int32_t length = Int();
        if (length < 1) {
            out = TString();
            return true;
        }
        if (size_t(length) > Remaining())
            return false;
        out = TString(reinterpret_cast<const char*>(mBytes + mPosition), length);
        mPosition += size_t(length);
        return true;
    }

    // A count of records of at least leastBytes each; false when the rest of
    // the file cannot hold them (the last one may break off at the end). A
    // count below 0 is none.
    bool Count(size_t leastBytes, size_t& count)
    {
        const int32_t value = Int();
        count = value < 0 ? 0 : size_t(value);
        return count <= (Remaining() + leastBytes - 1) / leastBytes;
    }

private:
    size_t Remaining() const { return mSize - mPosition; }

    const uint8_t* mBytes;
    size_t mSize;
    size_t mPosition = 0;
};

bool ReadAnchors(TAnmCursor& in, TAnimFrame& frame)
{
    size_t count = 0;
    if (!in.Count(kLeastAnchorBytes, count))
        return false;
    frame.anchors.resize(count);
    for (TAnimAnchor& anchor : frame.anchors) {
        anchor.x = in.Int();
        anchor.y = in.Int();
        if (!in.String(anchor.name))
            return false;
    }
    return true;
}

bool ReadFrame(TAnmCursor& in, int32_t version, TAnimFrame& frame)
{
    frame.regX = in.Int();
    frame.regY = in.Int();
    frame.x = in.Int();
    frame.y = in.Int();
    frame.w = in.Int();
    frame.h = in.Int();
    if (version > 1)
        frame.alpha = in.Float();
    for (float& value : frame.transform)
        value = in.Float();
    return in.String(frame.name) && ReadAnchors(in, frame);
}

}  // namespace

bool TAnimatedTextureData::ReadAnm(const uint8_t* bytes, size_t size)
{
    TAnmCursor in(bytes, size);
    if (!in.Tag("ANIM"))
        return false;
    in.Int();  // not used
    const int32_t version = in.Int();
    if (!in.String(name) || !in.String(source) || !in.Tag("IMGN"))
        return false;
    imageRegX = in.Int();
    imageRegY = in.Int();
    imageWidth = in.Int();
    imageHeight = in.Int();
    if (version == 1) {
        for (int i = 0; i < 4; ++i)
            in.Float();
    }
    if (!in.String(imageName) || !in.String(maskName) || !in.Tag("FRMS"))
        return false;

    size_t count = 0;
    if (!in.Count(kLeastFrameBytes + (version > 1 ? kAlphaBytes : 0), count))
        return false;
    std::vector<TAnimFrame> newFrames(count);
    for (TAnimFrame& frame : newFrames) {
        if (!ReadFrame(in, version, frame))
            return false;
    }
    SetFrames(std::move(newFrames));

    if (!in.Tag("SCRP"))
        MakeDefaultScript();
    else if (!in.String(script))
        return false;
    return true;
}
