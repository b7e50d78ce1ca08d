#pragma once
// The pixel layouts the soft device stores, how a DirectDraw pixel format
// names one, and conversion of pixels to and from 32-bit ARGB words. Narrow
// channels widen by repeating their high bits (5-bit 31 becomes 255) and
// narrow by dropping low bits; layouts without alpha read as opaque and
// write their unused bits as ones.

#include "host/graphics/api/DirectDrawTypes.h"

#include <cstdint>

enum class TPixelLayout : uint8_t {
    Unknown,
    Argb8888,
    Xrgb8888,
    Rgb888,
    Rgb565,
    Argb1555,
    Xrgb1555,
    Argb4444,
    Xrgb4444,
    Palette8,  // a display mode only: nothing draws into it
    Z16,
    Z24,    // 24 bits of depth in a 32-bit word
    Z24S8,  // depth in the high 24 bits, stencil in the low 8
    Z32,
};

TPixelLayout LayoutOf(const DDPIXELFORMAT& format);
DDPIXELFORMAT FormatOf(TPixelLayout layout);
int BytesPerPixel(TPixelLayout layout);
int BitsPerPixel(TPixelLayout layout);
bool IsDepthLayout(TPixelLayout layout);
bool HasAlpha(TPixelLayout layout);
// Colour layouts that blits, drawing and sampling handle.
bool IsColourLayout(TPixelLayout layout);

// One pixel as the raw value of its layout (up to 32 bits).
uint32_t PackArgb(TPixelLayout layout, uint32_t argb);
uint32_t UnpackArgb(TPixelLayout layout, uint32_t raw);
uint32_t ReadRaw(TPixelLayout layout, const uint8_t* pixel);
void WriteRaw(TPixelLayout layout, uint8_t* pixel, uint32_t raw);

// Rows of 'count' pixels.
void RowToArgb(TPixelLayout layout, const uint8_t* source, uint32_t* argb, int count);
void RowFromArgb(TPixelLayout layout, const uint32_t* argb, uint8_t* destination, int count);

// Depth values: the largest value of a depth layout, and a depth in 0..1
// turned into it (rounded; outside 0..1 held to the ends).
uint32_t DepthMax(TPixelLayout layout);
uint32_t QuantiseDepth(TPixelLayout layout, double depth);
uint32_t ReadDepth(TPixelLayout layout, const uint8_t* pixel);
void WriteDepth(TPixelLayout layout, uint8_t* pixel, uint32_t depth);
