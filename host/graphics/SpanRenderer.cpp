/*
 * Draws horizontal runs of pixels into a colour target, working in chunks of at most kChunk
 * pixels. Begin stores the planes of what is drawn, and Span then takes each chunk through
 * sampling, colour interpolation, combining, testing and writing, which pass their results on in
 * member arrays. The order matters: the alpha test reads the combined colour, and the write reads
 * the mask the tests leave. Common cases go to a kernel table picked in the constructor, the
 * others to the per-pixel helpers.
 */
#include "host/graphics/SpanRenderer.h"

#include "host/graphics/ColourMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 16.16 fixed point of a value, held to +-2^30 (NaN gives 0).
int64_t ToFixed(double value)
{
    constexpr double kLimit = 1073741824.0;
    // Written as a negated comparison so that NaN, which fails every ordering, enters this branch
    // too; converting NaN to an integer would be undefined.
    if (!(value > -kLimit))
        value = value != value ? 0 : -kLimit;
    if (value > kLimit)
        value = kLimit;
    // Rounds to the nearest 1/65536, so 1.5 becomes 98304. At the limit the result is 2^46, which
    // leaves headroom in 64 bits for adding steps.
    return int64_t(std::floor(value * 65536.0 + 0.5));
}

uint32_t ClampChannel(int64_t fixed)
{
    // The shift rounds down: 255.9 gives 255, and -0.5 gives -1, which is then held to 0.
    int64_t v = fixed >> 16;
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

bool IsFlat(const TPlane& plane)
{
    return plane.dx == 0 && plane.dy == 0;
}

bool Compare(uint32_t func, uint32_t value, uint32_t reference)
{
    switch (func) {
    case D3DCMP_NEVER: return false;
    case D3DCMP_LESS: return value < reference;
    case D3DCMP_EQUAL: return value == reference;
    case D3DCMP_LESSEQUAL: return value <= reference;
    case D3DCMP_GREATER: return value > reference;
    case D3DCMP_NOTEQUAL: return value != reference;
    case D3DCMP_GREATEREQUAL: return value >= reference;
    // D3DCMP_ALWAYS, and any number outside the enumeration, lets the pixel pass.
    default: return true;
    }
}

// Gives the weight of one channel, where 255 stands for one. The colour factors differ from
// channel to channel, while the alpha factors are shared by all four: a source alpha of 64 gives
// 64 for SrcAlpha and 191 for InvSrcAlpha.
uint32_t Factor(TBlendFactor factor, uint32_t source, uint32_t sourceAlpha, uint32_t dest, uint32_t destAlpha)
{
    switch (factor) {
    case TBlendFactor::Zero: return 0;
    case TBlendFactor::One: return 255;
    case TBlendFactor::SrcColor: return source;
    case TBlendFactor::InvSrcColor: return 255 - source;
    case TBlendFactor::SrcAlpha: return sourceAlpha;
    case TBlendFactor::InvSrcAlpha: return 255 - sourceAlpha;
    case TBlendFactor::DestAlpha: return destAlpha;
    case TBlendFactor::InvDestAlpha: return 255 - destAlpha;
    case TBlendFactor::DestColor: return dest;
    case TBlendFactor::InvDestColor: return 255 - dest;
    }
    return 0;
}

// Blends alpha by the same two factors as the colours. Each sum is held to 255 before it is
// shifted into place, since products of 200 and 100 would otherwise carry into the next channel.
uint32_t BlendPixel(uint32_t s, uint32_t d, TBlendFactor sourceFactor, TBlendFactor destFactor)
{
    uint32_t sa = s >> 24, da = d >> 24, out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sc = ChannelOf(s, shift), dc = ChannelOf(d, shift);
        uint32_t sum = Mul255(sc, Factor(sourceFactor, sc, sa, dc, da)) + Mul255(dc, Factor(destFactor, sc, sa, dc, da));
        out |= std::min(sum, 255u) << shift;
    }
    return out;
}

// One sample of the view at 16.16 texel coordinates, with its addressing.
uint32_t SampleAt(const TTextureView& view, int64_t u, int64_t v, bool linear)
{
    auto texel = [&](int64_t i, int64_t j) {
        return view.texels[size_t(AddressTexel(j, view.height, view.addressV)) * size_t(view.stride) +
                           size_t(AddressTexel(i, view.width, view.addressU))];
    };
    // The shift floors, so 2.9 reads texel 2 and -0.1 asks for texel -1, which AddressTexel
    // resolves.
    if (!linear)
        return texel(u >> 16, v >> 16);
    // Texel centres lie at half coordinates. Stepping back half a texel makes the whole part name
    // the left or upper neighbour and the fraction the weight of the next one: u = 2.25 becomes
    // 1.75, so texels 1 and 2 are mixed with a fraction of 192 out of 256.
    u -= 0x8000;
    v -= 0x8000;
    int64_t i = u >> 16, j = v >> 16;
    return BilerpArgb(texel(i, j), texel(i + 1, j), texel(i, j + 1), texel(i + 1, j + 1), uint32_t(u >> 8) & 0xFF,
                      uint32_t(v >> 8) & 0xFF);
}

// Whether every sample from 'first' to 'last' (16.16) reads texels inside
// the view's padded rows, so that no addressing is needed.
bool Inside(int64_t first, int64_t last, int size, bool linear)
{
    // Coordinates change by a constant step, so the two ends bound all samples between them. A
    // linear sample may start at texel size - 1, because its neighbour at index size is the
    // padding that TTextureCache::View fills.
    int64_t bias = linear ? 0x8000 : 0;
    int64_t low = std::min(first, last) - bias, high = std::max(first, last) - bias;
    return low >= 0 && (high >> 16) < size;
}

}  // namespace

// Settles once what depends on the draw state alone. The state must have a target, as its layout
// is read here.
TSpanRenderer::TSpanRenderer(const TDrawState& state)
    : mState(state), mKernels(state.simd ? Sse2Kernels() : PlainKernels())
{
    TPixelLayout layout = state.target->Layout();
    // For a layout without alpha, these bits make the destination alpha count as 255 in blending
    // and are set in the 32-bit pixels written.
    mAlphaOr = HasAlpha(layout) ? 0 : 0xFF000000;
    auto isDiffuse = [](uint32_t arg) {
        return arg == D3DTA_DIFFUSE || arg == D3DTA_CURRENT;
    };
    // Compares whole argument values, so an argument carrying a complement or alpha-replicate
    // modifier does not match and takes the general path in Combine.
    auto modulates = [&](uint32_t op, uint32_t arg1, uint32_t arg2) {
        return op == D3DTOP_MODULATE &&
               ((arg1 == D3DTA_TEXTURE && isDiffuse(arg2)) || (arg2 == D3DTA_TEXTURE && isDiffuse(arg1)));
    };
    mModulateOnly = !state.specular && modulates(state.colorOp, state.colorArg1, state.colorArg2) &&
                    modulates(state.alphaOp, state.alphaArg1, state.alphaArg2);
}

// Must run before Span, and again whenever the planes change, because the flat flags are derived
// from them.
void TSpanRenderer::Begin(const TSpanSetup& setup)
{
    mSetup = setup;
    mFlatDiffuse = std::all_of(std::begin(setup.diffuse), std::end(setup.diffuse), IsFlat);
    mFlatSpecular = std::all_of(std::begin(setup.specular), std::end(setup.specular), IsFlat);
}

// Draws x0 up to but not including x1; an empty or reversed range draws nothing. There is no
// clipping here, so the caller must keep the row and range inside the target and depth buffer.
void TSpanRenderer::Span(int y, int x0, int x1)
{
    for (int x = x0; x < x1; x += kChunk) {
        int count = std::min(kChunk, x1 - x);
        // Planes are evaluated at pixel centres and afresh for each chunk, so rounding in the
        // fixed-point steps cannot build up beyond one chunk.
        double px = x + 0.5, py = y + 0.5;
        Sample(px, py, count);
        Colours(px, py, count);
        Combine(count);
        Test(px, py, y, x, count);
        Write(y, x, count);
    }
}

void TSpanRenderer::Sample(double px, double py, int count)
{
    const TTextureView* view = mState.texture;
    // With no texture the texels are opaque white, which leaves the other factor of a modulate
    // unchanged.
    if (!view) {
        std::fill(mTexel, mTexel + count, 0xFFFFFFFFu);
        return;
    }
    bool linear = mSetup.linear;
    // Here u and v hold coordinates already multiplied by rhw, which are linear on screen, and the
    // division at each pixel recovers the coordinate: 6 over an rhw of 0.5 gives 12. A zero rhw
    // yields an infinity or NaN, which ToFixed bounds.
    if (mSetup.perspective) {
        double w = mSetup.At(mSetup.rhw, px, py), uw = mSetup.At(mSetup.u, px, py), vw = mSetup.At(mSetup.v, px, py);
        for (int i = 0; i < count; ++i) {
            double pw = w + i * mSetup.rhw.dx;
            double u = (uw + i * mSetup.u.dx) / pw, v = (vw + i * mSetup.v.dx) / pw;
            mTexel[i] = SampleAt(*view, ToFixed(u), ToFixed(v), linear);
        }
        return;
    }
    int64_t u = ToFixed(mSetup.At(mSetup.u, px, py)), du = ToFixed(mSetup.u.dx);
    int64_t v = ToFixed(mSetup.At(mSetup.v, px, py)), dv = ToFixed(mSetup.v.dx);
    // The last sample is count - 1 steps away; adding count would reject runs that end exactly at
    // the edge.
    int64_t lastU = u + du * (count - 1), lastV = v + dv * (count - 1);
    if (Inside(u, lastU, view->width, linear) && Inside(v, lastV, view->height, linear)) {
        // Samples on texel centres need no mixing: bilinear gives the texel itself.
        bool centred = du == 0x10000 && dv == 0 && (u & 0xFFFF) == 0x8000 && (v & 0xFFFF) == 0x8000;
        // A step of 0x10000 is one whole texel, so a run that starts on a centre stays on centres
        // throughout.
        if (!linear || centred)
            mKernels.point(*view, u, du, v, dv, count, mTexel);
        else
            mKernels.bilinear(*view, u, du, v, dv, count, mTexel);
        return;
    }
    // The run leaves the view somewhere, so each sample goes through addressing.
    for (int i = 0; i < count; ++i, u += du, v += dv)
        mTexel[i] = SampleAt(*view, u, v, linear);
}

void TSpanRenderer::Colours(double px, double py, int count)
{
    // Channels are ORed in one by one, so the output must be cleared first. The first plane fills
    // the lowest byte, and three-channel colours get an alpha of 255.
    auto interpolate = [&](const TPlane* planes, int channels, uint32_t* out) {
        std::fill(out, out + count, channels == 3 ? 0xFF000000u : 0u);
        for (int c = 0; c < channels; ++c) {
            int64_t value = ToFixed(mSetup.At(planes[c], px, py)), step = ToFixed(planes[c].dx);
            for (int i = 0; i < count; ++i, value += step)
                out[i] |= ClampChannel(value) << (8 * c);
        }
    };
    auto flat = [&](const TPlane* planes, int channels, uint32_t* out) {
        uint32_t colour = channels == 3 ? 0xFF000000u : 0u;
        for (int c = 0; c < channels; ++c)
            colour |= ClampChannel(ToFixed(mSetup.At(planes[c], px, py))) << (8 * c);
        std::fill(out, out + count, colour);
    };
    auto fill = [&](bool isFlat, const TPlane* planes, int channels, uint32_t* out) {
        if (isFlat)
            flat(planes, channels, out);
        else
            interpolate(planes, channels, out);
    };
    fill(mFlatDiffuse, mSetup.diffuse, 4, mDiffuse);
    if (mState.specular)
        fill(mFlatSpecular, mSetup.specular, 3, mSpecular);
}

uint32_t TSpanRenderer::Argument(uint32_t argument, int i) const
{
    uint32_t v;
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE: v = mTexel[i]; break;
    case D3DTA_TFACTOR: v = mState.textureFactor; break;
    case D3DTA_SPECULAR: v = mSpecular[i]; break;
    default: v = mDiffuse[i]; break;  // diffuse, and the current colour of stage 0
    }
    // Complement comes before replication, so with both set an alpha of 0x40 becomes 0xBF and then
    // 0xBFBFBFBF.
    if (argument & D3DTA_COMPLEMENT)
        v = ~v;
    if (argument & D3DTA_ALPHAREPLICATE)
        v = (v >> 24) * 0x01010101u;
    return v;
}

// Computes all four channels; Combine calls it separately for colour and alpha and masks off the
// part it does not need.
uint32_t TSpanRenderer::Operation(uint32_t op, uint32_t arg1, uint32_t arg2, int i) const
{
    switch (op) {
    case D3DTOP_SELECTARG1: return Argument(arg1, i);
    case D3DTOP_SELECTARG2: return Argument(arg2, i);
    case D3DTOP_MODULATE: return ModulateArgb(Argument(arg1, i), Argument(arg2, i));
    default: return mDiffuse[i];  // disabled (and operations the device does not know)
    }
}

void TSpanRenderer::Combine(int count)
{
    if (mModulateOnly) {
        // The diffuse colour is the same across a flat chunk, so the first pixel speaks for all.
        // mResult then points straight at the texels, without a copy.
        if (mFlatDiffuse && mDiffuse[0] == 0xFFFFFFFF) {
            mResult = mTexel;  // times opaque white: the texel itself
        } else {
            mKernels.modulate(mTexel, mDiffuse, count, mColour);
            mResult = mColour;
        }
        return;
    }
    const TDrawState& s = mState;
    for (int i = 0; i < count; ++i) {
        uint32_t colour = Operation(s.colorOp, s.colorArg1, s.colorArg2, i) & 0xFFFFFF;
        uint32_t alpha = Operation(s.alphaOp, s.alphaArg1, s.alphaArg2, i) & 0xFF000000;
        // Specular is added after the stage operation and to the three colour channels alone, held
        // to 255; alpha joins afterwards.
        if (s.specular) {
            uint32_t spec = mSpecular[i], sum = 0;
            for (int shift = 0; shift < 24; shift += 8)
                sum |= std::min(ChannelOf(colour, shift) + ChannelOf(spec, shift), 255u) << shift;
            colour = sum;
        }
        mColour[i] = colour | alpha;
    }
    mResult = mColour;
}

// Leaves 1 in mMask for pixels to write and 0 for rejected ones.
void TSpanRenderer::Test(double px, double py, int y, int x, int count)
{
    std::memset(mMask, 1, size_t(count));
    if (mState.alphaTest)
        for (int i = 0; i < count; ++i)
            mMask[i] = Compare(mState.alphaFunc, mResult[i] >> 24, mState.alphaRef);
    TPixelBuffer* depth = mState.depth;
    if (!depth || (!mState.depthTest && !mState.depthWrite))
        return;
    TPixelLayout layout = depth->Layout();
    int bytes = BytesPerPixel(layout);
    uint8_t* row = depth->Row(y) + x * bytes;
    double z = mSetup.At(mSetup.depth, px, py);
    bool wrote = false;
    for (int i = 0; i < count; ++i, row += bytes) {
        // A pixel that failed the alpha test neither compares nor writes depth.
        if (!mMask[i])
            continue;
        uint32_t value = QuantiseDepth(layout, z + i * mSetup.depth.dx);
        // The new depth is on the left of the comparison, the stored one on the right: D3DCMP_LESS
        // passes 10 against a stored 20. With the test off, depth can still be written.
        if (mState.depthTest && !Compare(mState.depthFunc, value, ReadDepth(layout, row))) {
            mMask[i] = 0;
            continue;
        }
        if (mState.depthWrite) {
            WriteDepth(layout, row, value);
            wrote = true;
        }
    }
    if (wrote)
        depth->Touch();
}

void TSpanRenderer::Write(int y, int x, int count)
{
    TPixelBuffer& target = *mState.target;
    TPixelLayout layout = target.Layout();
    const uint32_t* colour = mResult;
    if (BytesPerPixel(layout) == 4) {
        auto* row = reinterpret_cast<uint32_t*>(target.Row(y)) + x;
        // One with Zero is the source unchanged, so it shares the copy kernel. Two more pairs have
        // kernels of their own, and the rest are blended pixel by pixel.
        TBlendFactor from = mState.srcBlend, to = mState.destBlend;
        if (!mState.blend || (from == TBlendFactor::One && to == TBlendFactor::Zero))
            mKernels.copy(colour, row, mMask, count, mAlphaOr);
        else if (from == TBlendFactor::SrcAlpha && to == TBlendFactor::InvSrcAlpha)
            mKernels.blendOver(colour, row, mMask, count, mAlphaOr);
        else if (from == TBlendFactor::SrcAlpha && to == TBlendFactor::One)
            mKernels.blendAdd(colour, row, mMask, count, mAlphaOr);
        else
            for (int i = 0; i < count; ++i)
                if (mMask[i])
                    row[i] = BlendPixel(colour[i], row[i] | mAlphaOr, from, to) | mAlphaOr;
        return;
    }
    int bytes = BytesPerPixel(layout);
    uint8_t* pixel = target.Row(y) + x * bytes;
    for (int i = 0; i < count; ++i, pixel += bytes) {
        if (!mMask[i])
            continue;
        // Other pixel sizes are blended as ARGB: the stored pixel is unpacked, mixed and packed
        // again.
        uint32_t out = colour[i];
        if (mState.blend)
            out = BlendPixel(out, UnpackArgb(layout, ReadRaw(layout, pixel)), mState.srcBlend, mState.destBlend);
        WriteRaw(layout, pixel, PackArgb(layout, out));
    }
}
