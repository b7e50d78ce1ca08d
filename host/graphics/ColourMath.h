#pragma once
// The integer colour arithmetic of the rasteriser, shared by its plain and
// SSE2 inner loops so that both give the same pixels. Colours are ARGB words;
// channels are 0..255.

#include <algorithm>
#include <cmath>
#include <cstdint>

// a * b / 255, rounded to nearest (exact for all a, b in 0..255).
inline uint32_t Mul255(uint32_t a, uint32_t b)
{
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t ChannelOf(uint32_t argb, int shift)
{
    return (argb >> shift) & 0xFF;
}

inline uint32_t ModulateArgb(uint32_t a, uint32_t b)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Mul255(ChannelOf(a, shift), ChannelOf(b, shift)) << shift;
    return out;
}

// Bilinear mix of four texels with 8-bit weights (0 = all left or top):
// first across each row, then down, each step rounding down.
inline uint32_t BilerpArgb(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fx, uint32_t fy)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t top = (ChannelOf(t00, shift) * (256 - fx) + ChannelOf(t10, shift) * fx) >> 8;
        uint32_t bottom = (ChannelOf(t01, shift) * (256 - fx) + ChannelOf(t11, shift) * fx) >> 8;
        out |= ((top * (256 - fy) + bottom * fy) >> 8) << shift;
    }
    return out;
}

// The colour at t of the way from a to b, each channel rounded.
inline uint32_t LerpColour(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = ChannelOf(a, shift), cb = ChannelOf(b, shift);
        out |= uint32_t(std::clamp(std::floor(ca + (cb - ca) * t + 0.5), 0.0, 255.0)) << shift;
    }
    return out;
}
