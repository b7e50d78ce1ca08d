#pragma once
// The integer colour arithmetic of the rasteriser, shared by its plain and
// SSE2 inner loops so that both give the same pixels. Colours are ARGB words;
// channels are 0..255.

#include <cstdint>

// t / 255 rounded to nearest, for t in 0..65535 (the SSE2 loops do the same
// in 16-bit lanes).
inline uint32_t Div255(uint32_t t)
{
    t += 128;
    return (t + (t >> 8)) >> 8;
}

// a * b / 255, rounded to nearest.
inline uint32_t Mul255(uint32_t a, uint32_t b) { return Div255(a * b); }

inline uint32_t ChannelOf(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

inline uint32_t ModulateArgb(uint32_t a, uint32_t b)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Mul255(ChannelOf(a, shift), ChannelOf(b, shift)) << shift;
    return out;
}

// a moved towards b by f / 256, rounded down: (a * (256 - f) + b * f) >> 8,
// which is a + floor((b - a) * f / 256).
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f) >> 8; }

// Bilinear mix of four texels with 8-bit weights (0 = all left or top):
// first down each column, then across.
inline uint32_t BilerpArgb(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fx, uint32_t fy)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t left = Lerp8(ChannelOf(t00, shift), ChannelOf(t01, shift), fy);
        uint32_t right = Lerp8(ChannelOf(t10, shift), ChannelOf(t11, shift), fy);
        out |= Lerp8(left, right, fx) << shift;
    }
    return out;
}

// A channel value held to 0..255 and rounded (NaN gives 0).
inline uint32_t ChannelFrom(double value)
{
    if (!(value > 0))
        return 0;
    return value >= 255 ? 255 : uint32_t(value + 0.5);
}

// The colour at t of the way from a to b, each channel rounded.
inline uint32_t LerpColour(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = ChannelOf(a, shift), cb = ChannelOf(b, shift);
        out |= ChannelFrom(ca + (cb - ca) * t) << shift;
    }
    return out;
}
