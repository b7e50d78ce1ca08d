#include "host/graphics/raster/SpanKernels.h"

#include "host/graphics/api/Direct3DTypes.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// The same arithmetic as SpanKernels.cpp, four pixels (or one bilinear
// footprint) per step in 16-bit lanes; every intermediate fits 16 bits
// unsigned, so no lane wraps. Tails shorter than four pixels go through the
// plain loops.

namespace {

__m128i Div255(__m128i t)
{
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

__m128i Mul255(__m128i a, __m128i b) { return Div255(_mm_mullo_epi16(a, b)); }

__m128i AlphaOf(__m128i pixels16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF); }

// All lanes of a pixel set where its mask byte is.
__m128i MaskOf(const uint8_t* mask)
{
    uint32_t bytes;
    std::memcpy(&bytes, mask, 4);
    __m128i m = _mm_cvtsi32_si128(int(bytes));
    m = _mm_unpacklo_epi8(m, m);
    m = _mm_unpacklo_epi16(m, m);
    return _mm_cmpgt_epi32(m, _mm_setzero_si128());
}

bool AllSet(const uint8_t* mask)
{
    uint32_t bytes;
    std::memcpy(&bytes, mask, 4);
    return bytes == 0x01010101;
}

void Store(uint32_t* destination, const uint8_t* mask, __m128i value, __m128i old)
{
    if (!AllSet(mask)) {
        __m128i m = MaskOf(mask);
        value = _mm_or_si128(_mm_and_si128(m, value), _mm_andnot_si128(m, old));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), value);
}

void Point(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    PlainKernels().point(view, u, du, v, dv, count, out);
}

// a + floor((b - a) * f / 256) per 16-bit lane, f2 holding 2 * f: the
// signed high half of (b - a) * 128 * 2f.
__m128i Lerp8(__m128i a, __m128i b, __m128i f2)
{
    return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(b, a), 7), f2));
}

__m128i Weight2(int64_t fixed) { return _mm_set1_epi16(short(((fixed >> 8) & 0xFF) * 2)); }

// The two texel rows of a span whose row stays the same, mixed once into a
// row of columns; each pixel then mixes its two columns. Coordinates are
// biased by half a texel; clamped ones are held to the texture.
class TColumnRow {
public:
    // False when the span reaches over more columns than the row holds.
    bool Mix(const TTextureView& view, int64_t u, int64_t du, int64_t v, int count, bool clamp)
    {
        mLast = (int64_t(view.width) - 1) << 16;
        mClamp = clamp;
        int64_t last = Held(u + du * (count - 1));
        u = Held(u);
        mLow = std::min(u, last) >> 16;
        int columns = int((std::max(u, last) >> 16) - mLow + 2);
        if (columns > kMaxColumns)
            return false;
        const __m128i zero = _mm_setzero_si128(), fy = Weight2(v);
        const uint32_t* top = view.texels + (v >> 16) * view.stride + mLow;
        const uint32_t* bottom = top + view.stride;
        if ((v & 0xFF00) == 0) {
            mColumns = top;  // on a texel row: its texels are the columns
            return true;
        }
        mColumns = mRow;
        // Four columns at a time, and four past the last for samples read past the end.
        for (int c = 0; c < columns + 4; c += 4) {
            __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + c));
            __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + c));
            __m128i lo = Lerp8(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero), fy);
            __m128i hi = Lerp8(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero), fy);
            _mm_store_si128(reinterpret_cast<__m128i*>(mRow + c), _mm_packus_epi16(lo, hi));
        }
        return true;
    }

    // Four pixels at u, u + du, ... that all lie inside the texture, 16-bit
    // lanes: the first two in 'first', the other two in 'second'. 'at' holds
    // the four coordinates.
    void Four(int64_t u, int64_t du, __m128i at, __m128i& first, __m128i& second) const
    {
        __m128i f = _mm_and_si128(_mm_srli_epi32(at, 7), _mm_set1_epi32(0x1FE));  // twice the weights
        f = _mm_packs_epi32(f, f);
        f = _mm_unpacklo_epi16(f, f);
        first = Mix(_mm_unpacklo_epi64(Pair(u), Pair(u + du)), _mm_unpacklo_epi32(f, f));
        second = Mix(_mm_unpacklo_epi64(Pair(u + 2 * du), Pair(u + 3 * du)), _mm_unpackhi_epi32(f, f));
    }

    // Four pixels one texel apart from u on (inside the texture): one
    // weight for all, the columns read four at a time.
    void FourStepping(int64_t u, __m128i weight, __m128i& first, __m128i& second) const
    {
        const __m128i zero = _mm_setzero_si128();
        const uint32_t* at = mColumns + ((u >> 16) - mLow);
        __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        first = Lerp8(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(right, zero), weight);
        second = Lerp8(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(right, zero), weight);
    }

    __m128i One(int64_t u) const
    {
        u = Held(u);
        return Mix(Pair(u), Weight2(u));
    }

    // The pixels k of 0 .. count - 1 whose coordinate u + k * du needs no
    // holding: [first, last].
    void Unheld(int64_t u, int64_t du, int count, int& first, int& last) const
    {
        first = 0;
        last = count - 1;
        if (!mClamp)
            return;
        auto inside = [&](int k) { return u + k * du >= 0 && u + k * du <= mLast; };
        while (first <= last && !inside(first))
            ++first;
        while (first <= last && !inside(last))
            --last;
    }

private:
    static constexpr int kMaxColumns = 1024;

    int64_t Held(int64_t u) const { return mClamp ? std::clamp<int64_t>(u, 0, mLast) : u; }
    __m128i Pair(int64_t u) const
    {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mColumns + ((u >> 16) - mLow)));
    }
    // Two pixels' column pairs [a0 a1 b0 b1] mixed into [a b].
    static __m128i Mix(__m128i pairs, __m128i weights)
    {
        const __m128i zero = _mm_setzero_si128();
        __m128i lo = _mm_unpacklo_epi8(pairs, zero), hi = _mm_unpackhi_epi8(pairs, zero);
        return Lerp8(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi), weights);
    }

    alignas(16) uint32_t mRow[kMaxColumns + kSlack];
    const uint32_t* mColumns = mRow;
    int64_t mLow = 0, mLast = 0;
    bool mClamp = false;
};

bool BilinearOnOneRow(const TTextureView& view, int64_t u, int64_t du, int64_t v, int count, uint32_t* out)
{
    TColumnRow row;
    if (!row.Mix(view, u, du, v, count, false))
        return false;
    __m128i at = _mm_set_epi32(int(u + 3 * du), int(u + 2 * du), int(u + du), int(u));
    const __m128i step = _mm_set1_epi32(int(4 * du));
    int i = 0;
    for (; i + 4 <= count; i += 4, u += 4 * du, at = _mm_add_epi32(at, step)) {
        __m128i first, second;
        row.Four(u, du, at, first, second);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
    }
    for (; i < count; ++i, u += du) {
        __m128i m = row.One(u);
        out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(m, m)));
    }
    return true;
}

// Four source pixels (16-bit lanes, two per half) blended onto four
// destination pixels as the kind says.
template <TBlendKind Kind> inline __m128i BlendFour(__m128i sLo, __m128i sHi, __m128i d)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    if constexpr (Kind == TBlendKind::Copy) {
        (void)d;
        return _mm_packus_epi16(sLo, sHi);
    } else {
        __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        __m128i aLo = AlphaOf(sLo), aHi = AlphaOf(sHi);
        if constexpr (Kind == TBlendKind::Add)
            return _mm_packus_epi16(_mm_add_epi16(Mul255(sLo, aLo), dLo), _mm_add_epi16(Mul255(sHi, aHi), dHi));
        // s * a + d * (255 - a) is at most 255 * 255: one rounded division.
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo)));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi)));
        return _mm_packus_epi16(Div255(lo), Div255(hi));
    }
}

// Writes 'out' where 'pass' is set, keeps 'old' elsewhere.
inline void StoreWhere(uint32_t* destination, __m128i pass, int passing, __m128i out, __m128i old)
{
    if (passing != 0xFFFF)
        out = _mm_or_si128(_mm_and_si128(pass, out), _mm_andnot_si128(pass, old));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), out);
}

// Shades samples (16-bit lanes, two pixels per half) and puts them into a
// 32-bit row: times the colour unless it is white, dropped where their
// alpha is below the reference, blended as the kind says.
template <TBlendKind Kind, bool White> class TShader {
public:
    TShader(uint32_t colour, uint32_t alphaRef, uint32_t alphaOr)
        : mTint(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128())),
          mBelow(_mm_set1_epi32(int(alphaRef) - 1)), mOr(_mm_set1_epi32(int(alphaOr))), mOrs(alphaOr != 0)
    {}

    // Four pixels at 'at'.
    void Four(__m128i lo, __m128i hi, uint32_t* at) const
    {
        __m128i alpha, pass = Shade(lo, hi, alpha);
        int passing = _mm_movemask_epi8(pass);
        if (!passing)
            return;
        // Opaque samples put over anything are the samples themselves.
        if (Kind == TBlendKind::Over && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_or_si128(_mm_packus_epi16(lo, hi), mOr));
            return;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Clear samples blended over or added leave the destination as it is:
        // the empty parts of a layer as large as the screen cost no blending.
        if (Kind != TBlendKind::Copy && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) {
            if (!mOrs)
                return;
            StoreWhere(at, pass, passing, _mm_or_si128(d, mOr), d);
            return;
        }
        StoreWhere(at, pass, passing, _mm_or_si128(BlendFour<Kind>(lo, hi, d), mOr), d);
    }

    // The first 'left' (1 to 3) pixels at 'at'; the lanes past them are
    // neither read nor written.
    void Last(__m128i lo, __m128i hi, uint32_t* at, int left) const
    {
        __m128i alpha, lanes = _mm_cmpgt_epi32(_mm_set1_epi32(left), _mm_setr_epi32(0, 1, 2, 3));
        __m128i pass = _mm_and_si128(Shade(lo, hi, alpha), lanes);
        if (!_mm_movemask_epi8(pass))
            return;
        __m128i d = _mm_setr_epi32(int(at[0]), left > 1 ? int(at[1]) : 0, left > 2 ? int(at[2]) : 0, 0);
        __m128i out = _mm_or_si128(BlendFour<Kind>(lo, hi, d), mOr);
        out = _mm_or_si128(_mm_and_si128(pass, out), _mm_andnot_si128(pass, d));
        if (left > 1)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(at), out);
        else
            at[0] = uint32_t(_mm_cvtsi128_si32(out));
        if (left > 2)
            at[2] = uint32_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(out, out)));
    }

    // One pixel, its sample in the low lanes of 'lo'.
    void One(__m128i lo, uint32_t* at) const
    {
        __m128i hi = _mm_setzero_si128(), alpha;
        __m128i pass = _mm_and_si128(Shade(lo, hi, alpha), _mm_cvtsi32_si128(-1));
        if (!_mm_movemask_epi8(pass))
            return;
        __m128i d = _mm_cvtsi32_si128(int(*at));
        *at = uint32_t(_mm_cvtsi128_si32(_mm_or_si128(BlendFour<Kind>(lo, hi, d), mOr)));
    }

private:
    // The samples tinted; their alphas, and the lanes that pass the test.
    __m128i Shade(__m128i& lo, __m128i& hi, __m128i& alpha) const
    {
        if constexpr (!White) {
            lo = Mul255(lo, mTint);
            hi = Mul255(hi, mTint);
        }
        alpha = _mm_srli_epi32(_mm_packus_epi16(lo, hi), 24);
        return _mm_cmpgt_epi32(alpha, mBelow);
    }

    __m128i mTint, mBelow, mOr;
    bool mOrs;
};

// How a row's pixels are sampled: one by one only, four at a time with the
// last few one by one, or four at a time throughout (the samples past the
// end may be read but are not drawn).
enum class TSampling { Ones, Fours, FoursOverEnd };

// Pixels from .. to - 1 of a textured row, four at a time or one by one in
// the low lanes as the sampling says. 'sample' gives the samples at i,
// i + 1, i + 2, i + 3 in 16-bit lanes (two per half), for i going up by
// four; 'sampleOne' the one at i.
template <TBlendKind Kind, bool White, TSampling Sampling, class Sample, class SampleOne>
void ShadeRow(Sample sample, SampleOne sampleOne, int from, int to, uint32_t colour, uint32_t alphaRef,
              uint32_t* destination, uint32_t alphaOr)
{
    const TShader<Kind, White> shader(colour, alphaRef, alphaOr);
    int i = from;
    for (; Sampling != TSampling::Ones && i + 4 <= to; i += 4) {
        __m128i lo, hi;
        sample(i, lo, hi);
        shader.Four(lo, hi, destination + i);
    }
    if (Sampling == TSampling::FoursOverEnd && i < to) {
        __m128i lo, hi;
        sample(i, lo, hi);
        shader.Last(lo, hi, destination + i, to - i);
        return;
    }
    for (; i < to; ++i)
        shader.One(sampleOne(i), destination + i);
}

template <TBlendKind Kind, bool White>
void FilteredRow(const TTextureView& view, int64_t s, int64_t du, int64_t t, int count, bool clamp, uint32_t colour,
                 uint32_t alphaRef, uint32_t* destination, uint32_t alphaOr)
{
    TColumnRow row;
    if (!row.Mix(view, s, du, t, count, clamp)) {
        const TTexturedSpan span{destination, s + 0x8000, t + 0x8000, count};
        PlainKernels().texturedSpans(view, &span, 1, du, 0, colour, alphaRef, Kind, alphaOr);
        return;
    }
    // The ends that a clamp holds to the edge, one by one; the rest four at a time.
    int first, last;
    row.Unheld(s, du, count, first, last);
    auto one = [&](int i) { return row.One(s + i * du); };
    auto none = [](int, __m128i&, __m128i&) {};
    __m128i at = _mm_set_epi32(int(s + (first + 3) * du), int(s + (first + 2) * du), int(s + (first + 1) * du),
                               int(s + first * du));
    const __m128i step = _mm_set1_epi32(int(4 * du));
    auto four = [&](int i, __m128i& lo, __m128i& hi) {
        row.Four(s + i * du, du, at, lo, hi);
        at = _mm_add_epi32(at, step);
    };
    ShadeRow<Kind, White, TSampling::Ones>(none, one, 0, std::min(first, count), colour, alphaRef, destination,
                                           alphaOr);
    // Up to one texel per pixel, samples past the end read columns within
    // the row's slack.
    if (du == 0x10000) {
        // One texel per pixel: every pixel mixes its columns alike.
        __m128i weight = Weight2(s);
        auto stepping = [&](int i, __m128i& lo, __m128i& hi) { row.FourStepping(s + i * du, weight, lo, hi); };
        ShadeRow<Kind, White, TSampling::FoursOverEnd>(stepping, one, first, last + 1, colour, alphaRef, destination,
                                                       alphaOr);
    } else if (du >= 0 && du < 0x10000) {
        ShadeRow<Kind, White, TSampling::FoursOverEnd>(four, one, first, last + 1, colour, alphaRef, destination,
                                                       alphaOr);
    } else {
        ShadeRow<Kind, White, TSampling::Fours>(four, one, first, last + 1, colour, alphaRef, destination, alphaOr);
    }
    ShadeRow<Kind, White, TSampling::Ones>(none, one, std::max(last + 1, first), count, colour, alphaRef, destination,
                                           alphaOr);
}

// Samples on texel centres one texel apart: the texels themselves.
template <TBlendKind Kind, bool White>
void TexelRow(const uint32_t* texels, int count, uint32_t colour, uint32_t alphaRef, uint32_t* destination,
              uint32_t alphaOr)
{
    const __m128i zero = _mm_setzero_si128();
    if constexpr (Kind == TBlendKind::Copy && White) {
        // Copied as they are where they pass the alpha test.
        const __m128i below = _mm_set1_epi32(int(alphaRef) - 1), orValue = _mm_set1_epi32(int(alphaOr));
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
            __m128i pass = _mm_cmpgt_epi32(_mm_srli_epi32(t, 24), below);
            int passing = _mm_movemask_epi8(pass);
            if (passing == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_or_si128(t, orValue));
            } else if (passing) {
                __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
                StoreWhere(destination + i, pass, passing, _mm_or_si128(t, orValue), d);
            }
        }
        for (; i < count; ++i)
            if ((texels[i] >> 24) >= alphaRef)
                destination[i] = texels[i] | alphaOr;
        return;
    }
    if constexpr (Kind != TBlendKind::Copy && White) {
        // A layer as large as the screen is mostly clear or opaque: four
        // texels alike in that are told from their alphas alone, unblended.
        const TShader<Kind, White> shader(colour, alphaRef, alphaOr);
        const __m128i alphas = _mm_set1_epi32(int(0xFF000000u)), orValue = _mm_set1_epi32(int(alphaOr));
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
            __m128i alpha = _mm_and_si128(t, alphas);
            if (alphaOr == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
                continue;
            if (Kind == TBlendKind::Over && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphas)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_or_si128(t, orValue));
                continue;
            }
            shader.Four(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), destination + i);
        }
        for (; i < count; ++i)
            shader.One(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(texels[i])), zero), destination + i);
        return;
    }
    ShadeRow<Kind, White, TSampling::Fours>(
        [&](int i, __m128i& lo, __m128i& hi) {
            __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
            lo = _mm_unpacklo_epi8(t, zero);
            hi = _mm_unpackhi_epi8(t, zero);
        },
        [&](int i) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(texels[i])), zero); }, 0, count, colour, alphaRef,
        destination, alphaOr);
}

// The bilinear samples of four pixels anywhere within the view's frame, at
// the 16.16 coordinates (biased by half a texel) in the lanes of s and t;
// 16-bit lanes, the first two pixels in 'first', the other two in 'second'.
// The texture's rows must be shorter than 32767 texels, which makes the
// texel offsets one multiply-add of 16-bit lanes.
class TFootprints {
public:
    explicit TFootprints(const TTextureView& view)
        : mTexels(view.texels), mStride(view.stride), mRowAndColumn(_mm_set1_epi32((view.stride << 16) | 1))
    {}

    void Four(__m128i s, __m128i t, __m128i& first, __m128i& second) const
    {
        const __m128i zero = _mm_setzero_si128();
        // Each lane's texel row in its high half and column in its low one.
        __m128i at = _mm_or_si128(_mm_and_si128(t, _mm_set1_epi32(int(0xFFFF0000u))), _mm_srli_epi32(s, 16));
        at = _mm_madd_epi16(at, mRowAndColumn);
        int64_t low = _mm_cvtsi128_si64(at), high = _mm_cvtsi128_si64(_mm_unpackhi_epi64(at, at));
        const uint32_t* p[4] = {mTexels + int32_t(low), mTexels + (low >> 32), mTexels + int32_t(high),
                                mTexels + (high >> 32)};
        // Twice the weights, as 16-bit lanes: across (u) then down (v).
        __m128i weights = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(s, 7), _mm_set1_epi32(0x1FE)),
                                          _mm_and_si128(_mm_srli_epi32(t, 7), _mm_set1_epi32(0x1FE)));
        __m128i across = _mm_unpacklo_epi16(weights, weights), down = _mm_unpackhi_epi16(weights, weights);
        // Down each pixel's two columns, then across them.
        const __m128i downOf[4] = {_mm_shuffle_epi32(down, 0x00), _mm_shuffle_epi32(down, 0x55),
                                   _mm_shuffle_epi32(down, 0xAA), _mm_shuffle_epi32(down, 0xFF)};
        __m128i columns[4];
        for (int k = 0; k < 4; k += 2) {
            __m128i top = _mm_unpacklo_epi64(Pair(p[k]), Pair(p[k + 1]));
            __m128i bottom = _mm_unpacklo_epi64(Pair(p[k] + mStride), Pair(p[k + 1] + mStride));
            columns[k] = Lerp8(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), downOf[k]);
            columns[k + 1] = Lerp8(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero), downOf[k + 1]);
        }
        first = Lerp8(_mm_unpacklo_epi64(columns[0], columns[1]), _mm_unpackhi_epi64(columns[0], columns[1]),
                      _mm_unpacklo_epi32(across, across));
        second = Lerp8(_mm_unpacklo_epi64(columns[2], columns[3]), _mm_unpackhi_epi64(columns[2], columns[3]),
                       _mm_unpackhi_epi32(across, across));
    }

private:
    static __m128i Pair(const uint32_t* texel) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel)); }

    const uint32_t* mTexels;
    int mStride;
    __m128i mRowAndColumn;
};

// Spans whose samples step across texel rows, every one within the view's
// frame: four footprints gathered at a time. The coordinates of the samples
// drawn fit 32 bits, so 32-bit lanes stepping with wrap-around hold them
// exactly; lanes past the end of a span take its first lane's sample
// instead.
template <TBlendKind Kind, bool White>
void SteppedSpans(const TTextureView& view, const TTexturedSpan* spans, int spanCount, int64_t du, int64_t dv,
                  uint32_t colour, uint32_t alphaRef, uint32_t alphaOr)
{
    const TFootprints footprints(view);
    const TShader<Kind, White> shader(colour, alphaRef, alphaOr);
    auto wrapped = [](int64_t value) { return int(uint32_t(uint64_t(value))); };
    auto lanes = [&](int64_t step) {
        return _mm_setr_epi32(0, wrapped(step), wrapped(int64_t(uint64_t(step) * 2)),
                              wrapped(int64_t(uint64_t(step) * 3)));
    };
    const __m128i laneS = lanes(du), laneT = lanes(dv);
    const __m128i stepS = _mm_set1_epi32(wrapped(int64_t(uint64_t(du) * 4))),
                  stepT = _mm_set1_epi32(wrapped(int64_t(uint64_t(dv) * 4)));
    for (const TTexturedSpan* span = spans; span < spans + spanCount; ++span) {
        __m128i s = _mm_add_epi32(_mm_set1_epi32(wrapped(span->u - 0x8000)), laneS);
        __m128i t = _mm_add_epi32(_mm_set1_epi32(wrapped(span->v - 0x8000)), laneT);
        uint32_t* destination = span->destination;
        for (int i = 0, count = span->count; i < count; i += 4) {
            int left = count - i;
            if (left < 4) {
                __m128i past = _mm_cmpgt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(left - 1));
                s = _mm_or_si128(_mm_andnot_si128(past, s), _mm_and_si128(past, _mm_shuffle_epi32(s, 0)));
                t = _mm_or_si128(_mm_andnot_si128(past, t), _mm_and_si128(past, _mm_shuffle_epi32(t, 0)));
            }
            __m128i lo, hi;
            footprints.Four(s, t, lo, hi);
            if (left >= 4)
                shader.Four(lo, hi, destination + i);
            else
                shader.Last(lo, hi, destination + i, left);
            s = _mm_add_epi32(s, stepS);
            t = _mm_add_epi32(t, stepT);
        }
    }
}

// Narrows the pixels [from, to) of a row filtered from a clamped texture
// (its samples at s + i * du, biased by half a texel; t held inside) to
// those whose samples can read a texel that is not clear; false when none
// can.
bool SamplesShown(const TTextureView& view, int64_t s, int64_t du, int64_t t, int& from, int& to)
{
    if (du <= 0)
        return true;
    // The rows the samples mix, and the columns where either holds a texel
    // that is not clear.
    const int row = int(t >> 16);
    int first = view.width, end = 0;
    for (int r : {row, row + 1}) {
        if (r >= view.height || (r > row && (t & 0xFF00) == 0))
            continue;
        const TTexelExtent& extent = view.extents[r];
        if (extent.first < extent.end) {
            first = std::min(first, extent.first);
            end = std::max(end, extent.end);
        }
    }
    if (first >= end)
        return false;
    // A sample reads its column and the next, held to the texture's edges.
    const int64_t low = first <= 1 ? INT64_MIN : int64_t(first - 1) << 16;
    const int64_t high = end == view.width ? INT64_MAX : int64_t(end) << 16;
    auto firstReaching = [&](int64_t bound) {
        if (s >= bound)
            return 0;
        if (bound == INT64_MAX)
            return to;
        return int(std::min<int64_t>((bound - s + du - 1) / du, to));
    };
    from = low == INT64_MIN ? 0 : firstReaching(low);
    to = firstReaching(high);
    return from < to;
}

// One span along one texel row.
template <TBlendKind Kind, bool White>
void RowSpan(const TTextureView& view, int64_t u, int64_t du, int64_t v, int count, uint32_t colour, uint32_t alphaRef,
             uint32_t* destination, uint32_t alphaOr)
{
    bool clamp = view.addressU == D3DTADDRESS_CLAMP && view.addressV == D3DTADDRESS_CLAMP;
    int64_t s = u - 0x8000, t = v - 0x8000, lastS = s + du * (count - 1);
    if (clamp)
        t = std::clamp<int64_t>(t, 0, (int64_t(view.height) - 1) << 16);
    bool inside = std::min(s, lastS) >= 0 && (std::max(s, lastS) >> 16) < view.width;
    // Clear texels change nothing where they blend or fail the alpha test:
    // the row's clear ends are not read.
    const bool leavesClear = view.extents && ((Kind != TBlendKind::Copy && alphaOr == 0) || alphaRef > 0);
    if (du == 0x10000 && (s & 0xFFFF) == 0 && (t & 0xFFFF) == 0 && inside) {
        int from = int(s >> 16), to = from + count;
        if (leavesClear && t >= 0 && (t >> 16) < view.height) {
            const TTexelExtent& extent = view.extents[t >> 16];
            from = std::max(from, extent.first);
            to = std::min(to, extent.end);
            if (from >= to)
                return;
        }
        TexelRow<Kind, White>(view.texels + (t >> 16) * view.stride + from, to - from, colour, alphaRef,
                              destination + (from - (s >> 16)), alphaOr);
    } else if (int from = 0, to = count; !(clamp && leavesClear) || SamplesShown(view, s, du, t, from, to)) {
        FilteredRow<Kind, White>(view, s + from * du, du, t, to - from, clamp, colour, alphaRef, destination + from,
                                 alphaOr);
    }
}

template <TBlendKind Kind, bool White>
void TexturedSpansOf(const TTextureView& view, const TTexturedSpan* spans, int spanCount, int64_t du, int64_t dv,
                     uint32_t colour, uint32_t alphaRef, uint32_t alphaOr)
{
    if (dv == 0) {
        for (const TTexturedSpan* span = spans; span < spans + spanCount; ++span)
            RowSpan<Kind, White>(view, span->u, du, span->v, span->count, colour, alphaRef, span->destination, alphaOr);
    } else if (view.stride < 32767 && view.height < 32767) {
        SteppedSpans<Kind, White>(view, spans, spanCount, du, dv, colour, alphaRef, alphaOr);
    } else {
        PlainKernels().texturedSpans(view, spans, spanCount, du, dv, colour, alphaRef, Kind, alphaOr);
    }
}

void TexturedSpans(const TTextureView& view, const TTexturedSpan* spans, int spanCount, int64_t du, int64_t dv,
                   uint32_t colour, uint32_t alphaRef, TBlendKind blend, uint32_t alphaOr)
{
    using TSpansLoop =
        void (*)(const TTextureView&, const TTexturedSpan*, int, int64_t, int64_t, uint32_t, uint32_t, uint32_t);
    static const TSpansLoop loops[3][2] = {
        {TexturedSpansOf<TBlendKind::Copy, false>, TexturedSpansOf<TBlendKind::Copy, true>},
        {TexturedSpansOf<TBlendKind::Over, false>, TexturedSpansOf<TBlendKind::Over, true>},
        {TexturedSpansOf<TBlendKind::Add, false>, TexturedSpansOf<TBlendKind::Add, true>},
    };
    loops[size_t(blend)][colour == 0xFFFFFFFF](view, spans, spanCount, du, dv, colour, alphaRef, alphaOr);
}

void Bilinear(const TTextureView& view, int64_t u, int64_t du, int64_t v, int64_t dv, int count, uint32_t* out)
{
    u -= 0x8000;
    v -= 0x8000;
    if (dv == 0 && BilinearOnOneRow(view, u, du, v, count, out))
        return;
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const uint32_t* t = view.texels + (v >> 16) * view.stride + (u >> 16);
        __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)), zero);
        __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + view.stride)), zero);
        __m128i columns = Lerp8(top, bottom, Weight2(v));  // left in the low half, right in the high
        __m128i mixed = Lerp8(columns, _mm_srli_si128(columns, 8), Weight2(u));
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
    PlainKernels().modulate(a + i, b + i, count - i, out + i);
}

template <bool Additive>
void Blend(const uint32_t* source, uint32_t* destination, const uint8_t* mask, int count, uint32_t alphaOr)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i orValue = _mm_set1_epi32(int(alphaOr));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t any;
        std::memcpy(&any, mask + i, 4);
        if (!any)
            continue;
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        __m128i out = BlendFour < Additive
                          ? TBlendKind::Add
                          : TBlendKind::Over > (_mm_unpacklo_epi8(s, zero), _mm_unpackhi_epi8(s, zero), d);
        Store(destination + i, mask + i, _mm_or_si128(out, orValue), d);
    }
    if (Additive)
        PlainKernels().blendAdd(source + i, destination + i, mask + i, count - i, alphaOr);
    else
        PlainKernels().blendOver(source + i, destination + i, mask + i, count - i, alphaOr);
}

void AlphaAtLeast(const uint32_t* colour, uint32_t reference, uint8_t* mask, int count)
{
    // Alphas are 0..255, so signed compares of the shifted words are right.
    const __m128i below = _mm_set1_epi32(int(reference) - 1), one = _mm_set1_epi8(1);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i m[4];
        for (int q = 0; q < 4; ++q)
            m[q] = _mm_cmpgt_epi32(
                _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i + 4 * q)), 24), below);
        __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(m[0], m[1]), _mm_packs_epi32(m[2], m[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mask + i), _mm_and_si128(bytes, one));
    }
    PlainKernels().alphaAtLeast(colour + i, reference, mask + i, count - i);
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

const TSpanKernels& Sse2Kernels()
{
    static const TSpanKernels kernels{Point,       Bilinear,     Modulate, Blend<false>,
                                      Blend<true>, AlphaAtLeast, Copy,     TexturedSpans};
    return kernels;
}
