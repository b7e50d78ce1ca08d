/*
 * Plain C++ inner loops that sample, modulate and blend spans of ARGB pixels, handed out as one
 * table. Texture coordinates are 16.16 fixed point and are not checked, so the caller must keep
 * them inside the view. The kernels that take a mask leave pixels with a zero mask byte alone and
 * OR alphaOr into those they write.
 */
#include "host/graphics/SpanKernels.h"

#include "host/graphics/ColourMath.h"

namespace {

const uint32_t* TexelAt(const TTextureView& view, int64_t u, int64_t v)
{
    // The stride counts texels, not bytes. A u of 0x28000 is 2.5 and picks column 2.
    return view.texels + (v >> 16) * view.stride + (u >> 16);
}

void Point(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    for (int i = 0; i < count; ++i, u += du, v += dv)
        out[i] = *TexelAt(view, u, v);
}

void Bilinear(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    // Texel centres lie at halves, so 2.5 must give texel 2 unmixed: it becomes 2.0 with weight 0.
    // The right and lower neighbours are read even then.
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
        // The two weights add up to 255, so the sum stays within a channel and needs no cap.
        for (int shift = 0; shift < 32; shift += 8)
            out |= (Mul255(ChannelOf(s, shift), a) + Mul255(ChannelOf(d, shift), 255 - a)) << shift;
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
            // Without the cap, 200 + 100 would carry into the next channel.
            out |= (sum > 255 ? 255 : sum) << shift;
        }
        destination[i] = out | alphaOr;
    }
}

void Copy(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr)
{
    for (int i = 0; i < count; ++i)
        if (mask[i])
            destination[i] = source[i] | alphaOr;
}

}  // namespace

const TSpanKernels& PlainKernels()
{
    static const TSpanKernels kernels{Point, Bilinear, Modulate, BlendOver, BlendAdd, Copy};
    return kernels;
}
