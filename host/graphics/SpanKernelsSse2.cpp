/*
 * SSE2 versions of the span loops, offered as a table that can stand in for the plain one.
 * Modulate and the blends widen pixels to 16-bit lanes, compute, and pack them back to bytes,
 * while Copy works on whole pixels. Blends and copies finish in Store, which applies the mask.
 * Loads and stores are unaligned, so a span may start at any pixel.
 */
#include "host/graphics/SpanKernels.h"

#include <emmintrin.h>

#include <cstring>

// The same arithmetic as SpanKernels.cpp, four pixels (or one bilinear
// footprint) per step in 16-bit lanes; every intermediate fits 16 bits
// unsigned, so no lane wraps. Tails shorter than four pixels go through the
// plain loops.

namespace {

__m128i Mul255(__m128i a, __m128i b)
{
    // The largest product is 255 * 255 + 128 = 65153, and adding its high byte, 254, gives 65407,
    // still below 65536.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

__m128i AlphaOf(__m128i pixels16)
{
    // Alpha is the top byte of an ARGB word and so lane 3 of each widened pixel; 0xFF selects lane
    // 3 four times, once for each half of the register.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF);
}

// All lanes of a pixel set where its mask byte is.
__m128i MaskOf(const uint8_t* mask)
{
    uint32_t bytes;
    std::memcpy(&bytes, mask, 4);
    __m128i m = _mm_cvtsi32_si128(int(bytes));
    m = _mm_unpacklo_epi8(m, m);
    m = _mm_unpacklo_epi16(m, m);
    // The two unpacks repeat each mask byte four times, so 1 becomes 0x01010101. The comparison is
    // signed: a mask byte must be below 0x80 to count as set.
    return _mm_cmpgt_epi32(m, _mm_setzero_si128());
}

bool AllSet(const uint8_t* mask)
{
    uint32_t bytes;
    std::memcpy(&bytes, mask, 4);
    // Only four bytes of exactly 1 take the short way; other values go through MaskOf.
    return bytes == 0x01010101;
}

void Store(uint32_t* destination, const uint8_t* mask, __m128i value, __m128i old)
{
    if (!AllSet(mask)) {
        __m128i m = MaskOf(mask);
        // All four pixels are written, those outside the mask with their old value, so old must be
        // what the destination holds now.
        value = _mm_or_si128(_mm_and_si128(m, value), _mm_andnot_si128(m, old));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), value);
}

void Point(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    // SSE2 cannot load from four separate addresses at once, so the plain loop serves here.
    PlainKernels().point(view, u, du, v, dv, count, out);
}

void Bilinear(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    u -= 0x8000;
    v -= 0x8000;
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const uint32_t* t = view.texels + (v >> 16) * view.stride + (u >> 16);
        int fx = int(u >> 8) & 0xFF, fy = int(v >> 8) & 0xFF;
        // One 8-byte load takes a texel and its right neighbour: the left one lands in the low
        // four lanes, the right one in the high four.
        __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)), zero);
        __m128i bottom =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + view.stride)), zero);
        // The arguments run from the highest lane down, so fx weights the right texel and 256 - fx
        // the left.
        __m128i wx = _mm_set_epi16(short(fx), short(fx), short(fx), short(fx), short(256 - fx), short(256 - fx),
                                   short(256 - fx), short(256 - fx));
        top = _mm_mullo_epi16(top, wx);
        bottom = _mm_mullo_epi16(bottom, wx);
        // Moving the register down by 8 bytes puts the right texel's products over the left's.
        // Their sum is at most 255 * 256 = 65280, and the shift must be logical because such
        // values have the top bit set.
        top = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
        bottom = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)), 8);
        __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - fy))),
                                      _mm_mullo_epi16(bottom, _mm_set1_epi16(short(fy))));
        mixed = _mm_srli_epi16(mixed, 8);
        // Only the low four lanes hold the mixed pixel; the upper half is left over and dropped.
        out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
    }
}

void Modulate(const uint32_t* a, const uint32_t* b, int count, uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i lo = Mul255(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
        __m128i hi = Mul255(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    // At most three pixels remain; with none left the plain loop does nothing.
    PlainKernels().modulate(a + i, b + i, count - i, out + i);
}

template <bool Additive>
void Blend(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i orValue = _mm_set1_epi32(int(alphaOr));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t any;
        std::memcpy(&any, mask + i, 4);
        // Four masked-off pixels are passed over without touching the destination.
        if (!any)
            continue;
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        __m128i aLo = AlphaOf(sLo), aHi = AlphaOf(sHi);
        __m128i lo, hi;
        if (Additive) {
            // A lane can reach 255 + 255 = 510; the saturating pack below cuts it to 255, as the
            // plain loop's cap does.
            lo = _mm_add_epi16(Mul255(sLo, aLo), dLo);
            hi = _mm_add_epi16(Mul255(sHi, aHi), dHi);
        } else {
            lo = _mm_add_epi16(Mul255(sLo, aLo), Mul255(dLo, _mm_sub_epi16(full, aLo)));
            hi = _mm_add_epi16(Mul255(sHi, aHi), Mul255(dHi, _mm_sub_epi16(full, aHi)));
        }
        // alphaOr goes in before the mask is applied, so pixels outside the mask keep their old
        // alpha.
        Store(destination + i, mask + i, _mm_or_si128(_mm_packus_epi16(lo, hi), orValue), d);
    }
    if (Additive)
        PlainKernels().blendAdd(source + i, destination + i, mask + i, count - i, alphaOr);
    else
        PlainKernels().blendOver(source + i, destination + i, mask + i, count - i, alphaOr);
}

void Copy(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr)
{
    const __m128i orValue = _mm_set1_epi32(int(alphaOr));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)), orValue);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        Store(destination + i, mask + i, s, d);
    }
    PlainKernels().copy(source + i, destination + i, mask + i, count - i, alphaOr);
}

}  // namespace

// The caller must know that the processor has SSE2.
const TSpanKernels& Sse2Kernels()
{
    // The entries follow the plain table's order, so Blend<false> stands in BlendOver's place and
    // Blend<true> in BlendAdd's.
    static const TSpanKernels kernels{Point, Bilinear, Modulate, Blend<false>, Blend<true>, Copy};
    return kernels;
}
