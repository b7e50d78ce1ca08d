#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Builds the bytes of an ".anm" animation description field by field.
class TAnmWriter {
public:
    TAnmWriter& Tag(const char* tag)
    {
        bytes.append(tag, 4);
        return *this;
    }
    TAnmWriter& Int(int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(uint32_t(value) >> shift & 0xff);
        return *this;
    }
    TAnmWriter& Float(float value)
    {
        int32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Int(bits);
    }
    TAnmWriter& Str(const std::string& text)
    {
        Int(int32_t(text.size()));
        bytes += text;
        return *this;
    }
    // "ANIM" to "FRMS" with the frame count: image registration point
    // (1, 2), size 64 x 32, sheet "sheet.png" without a mask.
    TAnmWriter& Header(int32_t version, int32_t frameCount)
    {
        Tag("ANIM").Int(7).Int(version).Str("walk").Str("walk.fla").Tag("IMGN").Int(1).Int(2).Int(64).Int(32);
        if (version == 1)
            Float(0.5f).Float(0.5f).Float(0.5f).Float(0.5f);
        return Str("sheet.png").Str("").Tag("FRMS").Int(frameCount);
    }
    // A frame without transform or anchors.
    TAnmWriter& Frame(int32_t version, int32_t x, int32_t w, float alpha = 1.0f)
    {
        Int(3).Int(4).Int(x).Int(0).Int(w).Int(16);
        if (version > 1)
            Float(alpha);
        Float(-10000000.0f).Float(0).Float(0).Float(0).Float(0).Float(0);
        return Str("f").Int(0);
    }

    std::string bytes;
};
