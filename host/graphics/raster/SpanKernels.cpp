/*
 * Plain per-pixel loops for the rasteriser's spans, handed out as one constant table of function
 * pointers. A sampler fills a row of colours, which can then be tinted, turned into a mask by the
 * alpha test and blended into the target under that mask. The textured-span path runs the same
 * steps pixel by pixel, calling the same functions with a count of one. The SSE2 set passes its
 * tails and the spans it can't take to these loops, so a rounding changed here must change there
 * too.
 */
#include "host/graphics/raster/SpanKernels.h"

#include "host/graphics/raster/ColourMath.h"

#include <algorithm>
#include <cstring>

namespace {

// The shifts round down and nothing is checked, so a coordinate outside the frame reads outside
// it.
const uint32_t* TexelAt(const TTextureView& view, int64_t u, int64_t v)
{
    return view.texels + (v >> 16) * view.stride + (u >> 16);
}

void Point(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    if (du == 0x10000 && dv == 0) {
        std::memcpy(out, TexelAt(view, u, v), size_t(count) * 4);  // one texel per pixel along a row
        return;
    }
    for (int i = 0; i < count; ++i, u += du, v += dv)
        out[i] = *TexelAt(view, u, v);
}

void Bilinear(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    // Texel centres lie at half coordinates. Less that half, the whole part names the left texel
    // and the fraction its neighbour's weight: 0x20000 becomes 0x18000, column 1 mixed evenly with
    // column 2.
    u -= 0x8000;
    v -= 0x8000;
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const uint32_t* t = TexelAt(view, u, v);
        out[i] = BilerpArgb(t[0], t[1], t[view.stride], t[view.stride + 1], uint32_t(u >> 8) & 0xFF,
                            uint32_t(v >> 8) & 0xFF);
    }
}

void Modulate(const uint32_t* a, const uint32_t* b, int count, uint32_t* out)
{
    for (int i = 0; i < count; ++i)
        out[i] = ModulateArgb(a[i], b[i]);
}

void BlendOver(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr)
{
    for (int i = 0; i < count; ++i) {
        if (!mask[i])
            continue;
        uint32_t s = source[i], d = destination[i], a = s >> 24, out = 0;
        // Both products are summed before the one rounded division; rounding each alone could
        // differ by one. With s 200, a 128 and d 100: 38300 / 255 gives 150.
        for (int shift = 0; shift < 32; shift += 8)
            out |= Div255(ChannelOf(s, shift) * a + ChannelOf(d, shift) * (255 - a)) << shift;
        destination[i] = out | alphaOr;
    }
}

void BlendAdd(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr)
{
    for (int i = 0; i < count; ++i) {
        if (!mask[i])
            continue;
        uint32_t s = source[i], d = destination[i], a = s >> 24, out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sum = Mul255(ChannelOf(s, shift), a) + ChannelOf(d, shift);
            // The sum can reach 510, which uncapped would carry into the next channel.
            out |= (sum > 255 ? 255 : sum) << shift;
        }
        destination[i] = out | alphaOr;
    }
}

// Passing entries are exactly 1, which the SSE2 store relies on when it compares four mask bytes
// with 0x01010101.
void AlphaAtLeast(const uint32_t* colour, uint32_t reference, uint8_t* mask, int count)
{
    for (int i = 0; i < count; ++i)
        mask[i] = (colour[i] >> 24) >= reference;
}

void Copy(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr)
{
    for (int i = 0; i < count; ++i)
        if (mask[i])
            destination[i] = source[i] | alphaOr;
}

// One span of TexturedSpans.
void TexturedSpan(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t colour,
                  uint32_t alphaRef, TBlendKind blend, uint32_t* destination, uint32_t alphaOr)
{
    static const uint8_t kSet = 1;
    // Clamped, a sample past an edge mixes the edge texel with itself: the
    // same as a sample on the edge.
    bool clamp = view.addressU == D3DTADDRESS_CLAMP && view.addressV == D3DTADDRESS_CLAMP;
    // Holds a coordinate between the centres of the first and last texels: 0x8000 to 0x38000 for a
    // size of 4.
    auto held = [&](int64_t c, int size) {
        return clamp ? std::clamp<int64_t>(c, 0x8000, ((int64_t(size) - 1) << 16) + 0x8000) : c;
    };
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        uint32_t texel;
        Bilinear(view, held(u, view.width), du, held(v, view.height), dv, 1, &texel);
        if (colour != 0xFFFFFFFF)
            texel = ModulateArgb(texel, colour);
        // Tested after the tint, so the colour's alpha counts too.
        if ((texel >> 24) < alphaRef)
            continue;
        switch (blend) {
        case TBlendKind::Copy:
            Copy(&texel, destination + i, &kSet, 1, alphaOr);
            break;
        case TBlendKind::Over:
            BlendOver(&texel, destination + i, &kSet, 1, alphaOr);
            break;
        case TBlendKind::Add:
            BlendAdd(&texel, destination + i, &kSet, 1, alphaOr);
            break;
        }
    }
}

void TexturedSpans(const TTextureView& view, const TTexturedSpan* spans, int spanCount, int64_t du, int64_t dv,
                   uint32_t colour, uint32_t alphaRef, TBlendKind blend, uint32_t alphaOr)
{
    for (const TTexturedSpan* span = spans; span < spans + spanCount; ++span)
        TexturedSpan(view, span->u, du, span->v, dv, span->count, colour, alphaRef, blend, span->destination, alphaOr);
}

}  // namespace

const TSpanKernels& PlainKernels()
{
    // The order must follow the struct's fields: the blends and the copy share a signature, so a
    // swap would still compile.
    static const TSpanKernels kernels{Point,    Bilinear,     Modulate, BlendOver,
                                      BlendAdd, AlphaAtLeast, Copy,     TexturedSpans};
    return kernels;
}
