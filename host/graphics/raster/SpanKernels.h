#pragma once
// The inner loops of the rasteriser that run over the pixels of a span: two
// sets with the same results, plain C++ and SSE2. Texture coordinates are
// 16.16 fixed point in texel units; the samplers here take spans whose every
// footprint lies within the texture's frame (the caller checks), so they
// need no addressing. Blends write a 32-bit target where the mask byte is set;
// 'alphaOr' is ORed into what they write (0xFF000000 for targets without
// alpha).

#include "host/graphics/raster/TextureView.h"

#include <cstdint>

enum class TBlendKind : uint8_t {
    Copy,  // destination = source
    Over,  // source * source alpha + destination * (1 - source alpha)
    Add,   // source * source alpha + destination, saturated
};

// A span of pixels from 'destination' on, the first sampled at u, v and
// each next one du, dv on (16.16 texels; the steps are the primitive's).
struct TTexturedSpan {
    uint32_t* destination;
    int64_t u, v;
    int count;
};

struct TSpanKernels {
    void (*point)(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out);
    void (*bilinear)(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out);
    // out = a * b per channel
    void (*modulate)(const uint32_t* a, const uint32_t* b, int count, uint32_t* out);
    // destination = source * source alpha + destination * (1 - source alpha)
    void (*blendOver)(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr);
    // destination = source * source alpha + destination, saturated
    void (*blendAdd)(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr);
    // mask = whether the colour's alpha is at least the reference
    void (*alphaAtLeast)(const uint32_t* colour, uint32_t reference, uint8_t* mask, int count);
    // destination = source
    void (*copy)(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr);
    // Whole spans of one primitive sampled bilinearly: the samples times the
    // colour, those with alpha below the reference dropped, the rest blended
    // into the 32-bit destination; the same pixels as the steps above one
    // after the other. Samples must read within the view's frame, except
    // along one texel row (dv 0) of a texture that clamps both ways, where
    // those past an edge read the edge.
    void (*texturedSpans)(const TTextureView& view, const TTexturedSpan* spans, int spanCount, int64_t du, int64_t dv,
                          uint32_t colour, uint32_t alphaRef, TBlendKind blend, uint32_t alphaOr);
};

const TSpanKernels& PlainKernels();
const TSpanKernels& Sse2Kernels();
