#pragma once

#include <cstdint>

#include "core/base/Vector.h"

// A packed colour word: alpha in bits 24-31, then red, green and blue.
struct TColor32 {
    uint32_t argb = 0;

    TColor32() = default;
    TColor32(uint32_t word) : argb(word) {}
    TColor32(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
        : argb(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b)
    {}
    // Channels are truncated toward zero, not rounded: 0.5 gives 127.
    TColor32(const TVec4& c) : TColor32(ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)) {}

    uint8_t GetAlpha() const { return uint8_t(argb >> 24); }
    uint8_t GetRed() const { return uint8_t(argb >> 16); }
    uint8_t GetGreen() const { return uint8_t(argb >> 8); }
    uint8_t GetBlue() const { return uint8_t(argb); }
    void SetAlpha(uint8_t v) { SetChannel(24, v); }
    void SetRed(uint8_t v) { SetChannel(16, v); }
    void SetGreen(uint8_t v) { SetChannel(8, v); }
    void SetBlue(uint8_t v) { SetChannel(0, v); }

private:
    void SetChannel(int shift, uint8_t v) { argb = (argb & ~(0xFFu << shift)) | uint32_t(v) << shift; }
    // Out-of-range channels (and NaN) are held to 0..255 rather than wrapped.
    static uint8_t ToByte(float channel)
    {
        float v = channel * 255.0f;
        if (!(v > 0))
            return 0;
        if (v >= 255)
            return 255;
        return uint8_t(v);
    }
};
