/*
 * Draws horizontal spans of one primitive into a pixel buffer under a fixed draw state. Begin
 * takes a primitive's planes, turns slopes and flat colours into ready values and picks a route;
 * Span then sends its pixels down that route. The fast route gathers textured spans into a batch
 * that Flush hands to one kernel; the general route runs chunks through Sample, Colours, Combine,
 * Test and Write, which pass data on in member buffers. Batched spans share the slopes and flat
 * colour of the current primitive, so Begin and the destructor flush first.
 */
#include "host/graphics/raster/SpanRenderer.h"

#include "host/graphics/raster/ColourMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// 16.16 fixed point of a value, held to +-2^30 (NaN gives 0).
int64_t ToFixed(double value)
{
    constexpr double kLimit = 1073741824.0;
    // NaN fails every comparison, so the negated form lets it into this branch, where value !=
    // value tells it from a number that is merely too low.
    if (!(value > -kLimit))
        value = value != value ? 0 : -kLimit;
    if (value > kLimit)
        value = kLimit;
    // The added half and the floor below round to the nearest 1/65536. The limit keeps the product
    // near 2^46, which both a double and an int64_t hold without overflow.
    double scaled = value * 65536.0 + 0.5;
    int64_t whole = int64_t(scaled);  // toward zero; one less below zero makes it the floor
    // For scaled = -2.25 the cast gives -2, which is greater than -2.25, so 1 is taken off and the
    // result is -3.
    return whole - (double(whole) > scaled);
}

// The shift drops the fraction before the clamp, so 254.9 gives 254, and anything below zero or
// above 255 ends at the nearest limit.
uint32_t ClampChannel(int64_t fixed)
{
    int64_t v = fixed >> 16;
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The comparison is exact: a slope that would round to zero in 16.16 still counts as sloped.
bool IsFlat(const TPlane& plane) { return plane.dx == 0 && plane.dy == 0; }

// The new value stands on the left and the stored or reference value on the right, so LESS passes
// when the new one is smaller. D3DCMP_ALWAYS and unknown codes fall to the default and pass.
bool Compare(uint32_t func, uint32_t value, uint32_t reference)
{
    switch (func) {
    case D3DCMP_NEVER:
        return false;
    case D3DCMP_LESS:
        return value < reference;
    case D3DCMP_EQUAL:
        return value == reference;
    case D3DCMP_LESSEQUAL:
        return value <= reference;
    case D3DCMP_GREATER:
        return value > reference;
    case D3DCMP_NOTEQUAL:
        return value != reference;
    case D3DCMP_GREATEREQUAL:
        return value >= reference;
    default:
        return true;
    }
}

// Works on one channel at a time. When BlendPixel handles the alpha byte, source and dest are
// themselves alphas, so the colour factors act as alpha factors there.
uint32_t Factor(TBlendFactor factor, uint32_t source, uint32_t sourceAlpha, uint32_t dest, uint32_t destAlpha)
{
    switch (factor) {
    case TBlendFactor::Zero:
        return 0;
    case TBlendFactor::One:
        return 255;
    case TBlendFactor::SrcColor:
        return source;
    case TBlendFactor::InvSrcColor:
        return 255 - source;
    case TBlendFactor::SrcAlpha:
        return sourceAlpha;
    case TBlendFactor::InvSrcAlpha:
        return 255 - sourceAlpha;
    case TBlendFactor::DestAlpha:
        return destAlpha;
    case TBlendFactor::InvDestAlpha:
        return 255 - destAlpha;
    case TBlendFactor::DestColor:
        return dest;
    case TBlendFactor::InvDestColor:
        return 255 - dest;
    }
    return 0;
}

uint32_t BlendPixel(uint32_t s, uint32_t d, TBlendFactor sourceFactor, TBlendFactor destFactor)
{
    uint32_t sa = s >> 24, da = d >> 24, out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sc = ChannelOf(s, shift), dc = ChannelOf(d, shift);
        // Factors run from 0 to 255, and adding 127 rounds the division to nearest. With source
        // 200 at alpha 128 over 100, 200 * 128 + 100 * 127 = 38300, which gives 150. Factors that
        // add up to more than 255 can overshoot, hence the min.
        uint32_t sum = sc * Factor(sourceFactor, sc, sa, dc, da) + dc * Factor(destFactor, sc, sa, dc, da);
        out |= std::min((sum + 127) / 255, 255u) << shift;
    }
    return out;
}

// One sample of the view at 16.16 texel coordinates, with its addressing.
uint32_t SampleAt(const TTextureView& view, int64_t u, int64_t v, bool linear)
{
    // Each index goes through the addressing mode of its own axis, so i and j may lie outside the
    // texture. The stride is counted in texels, not bytes.
    auto texel = [&](int64_t i, int64_t j) {
        return view.texels[size_t(AddressTexel(j, view.height, view.addressV)) * size_t(view.stride) +
                           size_t(AddressTexel(i, view.width, view.addressU))];
    };
    if (!linear)
        return texel(u >> 16, v >> 16);
    // Texel centres lie at halves, so half a texel is taken off to make the whole part name the
    // left or upper texel and the fraction the weight of the next. u = 2.75 becomes 2.25: texels 2
    // and 3, weight 64 of 256. Near the edge, 0.25 becomes -0.25 and i is -1.
    u -= 0x8000;
    v -= 0x8000;
    int64_t i = u >> 16, j = v >> 16;
    return BilerpArgb(texel(i, j), texel(i + 1, j), texel(i, j + 1), texel(i + 1, j + 1), uint32_t(u >> 8) & 0xFF,
                      uint32_t(v >> 8) & 0xFF);
}

// Division in C++ cuts toward zero, so a negative inexact quotient needs one less: -7 / 2 is -3
// and becomes -4. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Whether the sample u + k * du (16.16) of pixel k reads texels within the
// view's frame, where no addressing is needed: a texel from -1 to size, or a
// bilinear footprint from -1 to size - 1 on.
class TFrameTest {
public:
    // The start is moved up by one texel so that the lowest allowed position becomes 0 and one
    // range serves both filters. For size 4 a bilinear footprint may start at texels -1 to 3,
    // which makes mLast 0x4FFFF; its second texel then reaches 4 at most.
    TFrameTest(int64_t u, int64_t du, int size, bool linear)
        : mStart(u - (linear ? 0x8000 : 0) + 0x10000), mStep(du),
          mLast((int64_t(size) << 16) + (linear ? 0 : 0x10000) + 0xFFFF)
    {}
    bool Holds(int64_t k) const
    {
        int64_t a = mStart + k * mStep;
        return a >= 0 && a <= mLast;
    }
    // Narrows [first, last] to the pixels it holds.
    void Narrow(int64_t& first, int64_t& last) const
    {
        // The position is linear in k, so when both ends hold, every pixel between them does too.
        // An empty range comes back as it was, which lets calls for u and v be chained.
        if (first > last || (Holds(first) && Holds(last)))
            return;
        // Mostly one pixel at an end is outside.
        for (int tries = 0; tries < 2 && first <= last && !Holds(first); ++tries)
            ++first;
        for (int tries = 0; tries < 2 && first <= last && !Holds(last); ++tries)
            --last;
        if (first > last || (Holds(first) && Holds(last)))
            return;
        // With no step all pixels share one position, and since the ends did not both hold, none
        // does: the range is made empty. This also keeps zero out of the divisions below.
        if (mStep == 0) {
            last = first - 1;
        } else if (mStep > 0) {
            // Solves 0 <= mStart + k * mStep <= mLast for whole k, rounding inward at both ends. A
            // start of -1.5 texels with a step of 1 gives k >= 2.
            first = std::max(first, CeilDiv(-mStart, mStep));
            last = std::min(last, FloorDiv(mLast - mStart, mStep));
        } else {
            // Dividing by a negative step turns the inequalities round, so the upper limit now
            // bounds first and the lower one bounds last.
            first = std::max(first, CeilDiv(mLast - mStart, mStep));
            last = std::min(last, FloorDiv(-mStart, mStep));
        }
    }

private:
    int64_t mStart, mStep, mLast;
};

// The test is a template parameter, so the choice of function is made once for the run and not
// again for each pixel.
template <class Pass> void AlphaLoop(const uint32_t* colour, uint8_t* mask, int count, Pass pass)
{
    for (int i = 0; i < count; ++i)
        mask[i] = pass(colour[i] >> 24);
}

// Fills one mask byte per pixel, by the same rules as Compare with the pixel's alpha on the left.
void AlphaTest(const TSpanKernels& kernels, uint32_t func, uint32_t reference, const uint32_t* colour, uint8_t* mask,
               int count)
{
    switch (func) {
    case D3DCMP_NEVER:
        std::memset(mask, 0, size_t(count));
        break;
    case D3DCMP_LESS:
        AlphaLoop(colour, mask, count, [reference](uint32_t a) { return a < reference; });
        break;
    case D3DCMP_EQUAL:
        AlphaLoop(colour, mask, count, [reference](uint32_t a) { return a == reference; });
        break;
    case D3DCMP_LESSEQUAL:
        AlphaLoop(colour, mask, count, [reference](uint32_t a) { return a <= reference; });
        break;
    case D3DCMP_GREATER:
        AlphaLoop(colour, mask, count, [reference](uint32_t a) { return a > reference; });
        break;
    case D3DCMP_NOTEQUAL:
        AlphaLoop(colour, mask, count, [reference](uint32_t a) { return a != reference; });
        break;
    case D3DCMP_GREATEREQUAL:
        kernels.alphaAtLeast(colour, reference, mask, count);
        break;
    default:
        std::memset(mask, 1, size_t(count));
        break;  // always
    }
}

// Whether the stage's alpha is 0 wherever the diffuse alpha is: the diffuse
// taken as it is, alone or times another argument.
bool AlphaFollowsDiffuse(const TDrawState& state)
{
    auto diffuse = [](uint32_t arg) {
        uint32_t source = arg & D3DTA_SELECTMASK;
        // A complement would turn alpha 0 into 255, so it rules the argument out. Alpha
        // replication needs no check because it leaves the alpha byte as it is.
        return !(arg & D3DTA_COMPLEMENT) && (source == D3DTA_DIFFUSE || source == D3DTA_CURRENT);
    };
    switch (state.alphaOp) {
    case D3DTOP_SELECTARG1:
        return diffuse(state.alphaArg1);
    case D3DTOP_SELECTARG2:
        return diffuse(state.alphaArg2);
    case D3DTOP_MODULATE:
        // One such factor is enough, since a product with 0 is 0.
        return diffuse(state.alphaArg1) || diffuse(state.alphaArg2);
    default:
        return true;  // disabled: the diffuse colour
    }
}

}  // namespace

// Settles what depends on the draw state alone, so that Begin has only the primitive's own planes
// to look at.
TSpanRenderer::TSpanRenderer(const TDrawState& state)
    : mState(state), mKernels(state.simd ? Sse2Kernels() : PlainKernels()), mSpecularUsed(UsesSpecular(state))
{
    TPixelLayout layout = state.target->Layout();
    // For layouts without alpha this is ORed into pixels so that their top byte reads and is
    // stored as opaque.
    mAlphaOr = HasAlpha(layout) ? 0 : 0xFF000000;
    // The whole argument is compared, modifiers included, so a complemented or replicated diffuse
    // does not count as a plain modulation.
    auto isDiffuse = [](uint32_t arg) { return arg == D3DTA_DIFFUSE || arg == D3DTA_CURRENT; };
    auto modulates = [&](uint32_t op, uint32_t arg1, uint32_t arg2) {
        return op == D3DTOP_MODULATE &&
               ((arg1 == D3DTA_TEXTURE && isDiffuse(arg2)) || (arg2 == D3DTA_TEXTURE && isDiffuse(arg1)));
    };
    mModulateOnly = !state.specular && modulates(state.colorOp, state.colorArg1, state.colorArg2) &&
                    modulates(state.alphaOp, state.alphaArg1, state.alphaArg2);
    TBlendFactor from = state.srcBlend, to = state.destBlend;
    // mBlendKind is set only while this stays true. Flush dereferences it, so mFusable has to
    // require it; other factor pairs are left to the per-pixel blend in Write.
    bool known = true;
    if (!state.blend || (from == TBlendFactor::One && to == TBlendFactor::Zero))
        mBlendKind = TBlendKind::Copy;
    else if (from == TBlendFactor::SrcAlpha && to == TBlendFactor::InvSrcAlpha)
        mBlendKind = TBlendKind::Over;
    else if (from == TBlendFactor::SrcAlpha && to == TBlendFactor::One)
        mBlendKind = TBlendKind::Add;
    else
        known = false;
    bool depthUsed = state.depth && (state.depthTest || state.depthWrite);
    // The batch kernel gets only an alpha threshold and writes 32-bit pixels, so other alpha
    // functions, depth work and other pixel sizes must take the pipeline.
    mFusable = known && state.texture && mModulateOnly && BytesPerPixel(layout) == 4 && !depthUsed &&
               (!state.alphaTest || state.alphaFunc == D3DCMP_GREATEREQUAL);
    mClearLeavesTarget = AlphaFollowsDiffuse(state) && ClearLeavesTarget(state);
}

// Spans may still be waiting in the batch, so the target and texture have to be valid until this
// has run.
TSpanRenderer::~TSpanRenderer() { Flush(); }

void TSpanRenderer::Flush()
{
    if (mBatched == 0)
        return;
    // Slopes and colour are passed once for the whole batch; only position, start coordinates and
    // length belong to each span. Without an alpha test the threshold is 0, which every alpha
    // reaches.
    mKernels.texturedSpans(*mState.texture, mBatch, mBatched, mStart.du, mStart.dv, mFlatDiffuseValue,
                           mState.alphaTest ? mState.alphaRef : 0, *mBlendKind, mAlphaOr);
    mBatched = 0;
}

void TSpanRenderer::Begin(const TSpanSetup& setup)
{
    // Must come before anything below changes the slopes and flat colour that the waiting spans
    // were gathered with.
    Flush();
    mSetup = setup;
    mFlatDiffuse = std::all_of(std::begin(setup.diffuse), std::end(setup.diffuse), IsFlat);
    mFlatSpecular = std::all_of(std::begin(setup.specular), std::end(setup.specular), IsFlat);
    auto flat = [](const TPlane* planes, int channels) {
        // Three channels mean specular, which has no alpha plane and starts out opaque. With four,
        // plane 3 fills the alpha byte. The result stands for the primitive only when its planes
        // are flat.
        uint32_t colour = channels == 3 ? 0xFF000000u : 0u;
        for (int c = 0; c < channels; ++c)
            colour |= ClampChannel(ToFixed(planes[c].at)) << (8 * c);
        return colour;
    };
    mFlatDiffuseValue = flat(setup.diffuse, 4);
    // A clear veil (a window's transparent background) is not drawn at all.
    mSkipped = mClearLeavesTarget && IsFlat(setup.diffuse[3]) && (mFlatDiffuseValue >> 24) == 0;
    if (mSpecularUsed)
        mFlatSpecularValue = flat(setup.specular, 3);
    // Slopes and the choice of inner loop are the same for every span.
    mStart.du = ToFixed(setup.u.dx);
    mStart.dv = ToFixed(setup.v.dx);
    mSteppedColours = !mFlatDiffuse || (mSpecularUsed && !mFlatSpecular);
    if (mSteppedColours) {
        // The order matters: Colours and StartSpan take diffuse from entries 0 to 3 and specular
        // from 4 to 6.
        const TPlane* planes[7] = {&setup.diffuse[0],  &setup.diffuse[1],  &setup.diffuse[2], &setup.diffuse[3],
                                   &setup.specular[0], &setup.specular[1], &setup.specular[2]};
        for (int c = 0; c < 7; ++c)
            mStart.step[c] = ToFixed(planes[c]->dx);
    }
    const TTextureView* view = mState.texture;
    bool clamped = view && view->addressU == D3DTADDRESS_CLAMP && view->addressV == D3DTADDRESS_CLAMP;
    // Perspective is excluded because its coordinates do not advance by a constant step, and
    // sloped diffuse because the batch carries a single colour.
    mRowLoop = mFusable && mFlatDiffuse && setup.linear && !setup.perspective;
    mWholeRow = mRowLoop && clamped && mStart.dv == 0;
}

// Needs Begin first. x1 is exclusive.
void TSpanRenderer::Span(int y, int x0, int x1)
{
    if (mSkipped)
        return;
    int count = x1 - x0;
    // A span filtered bilinearly with the common states runs in one inner
    // loop, gathered with the primitive's other spans: the whole of it along
    // one texel row of a clamped texture or when it samples within the
    // texture's frame, which is the common case, else the part that does.
    if (mRowLoop) {
        const TTextureView& view = *mState.texture;
        // Taken at x = 0 and stepped by whole pixels, exactly as StartSpan does, so both routes
        // give a pixel the same coordinates.
        int64_t u = ToFixed(mSetup.At(mSetup.u, 0, y)) + mStart.du * x0;
        int64_t v = ToFixed(mSetup.At(mSetup.v, 0, y)) + mStart.dv * x0;
        auto within = [&](int64_t c, int64_t step, int size) {
            TFrameTest frame(c, step, size, true);
            return frame.Holds(0) && frame.Holds(count - 1);
        };
        if (mWholeRow || (within(u, mStart.du, view.width) && within(v, mStart.dv, view.height))) {
            Gather(y, x0, u, v, count);
            return;
        }
    }
    // Fills the start values and inside range that the pipeline reads; the quick return above does
    // without them.
    StartSpan(x0, y, count);
    const TSpanStart& s = mStart;
    if (mRowLoop) {
        // With 100 pixels of which 3 to 96 sample inside, the pipeline draws 0 to 2 and 97 to 99
        // at once while 94 pixels are gathered for later. The order does not matter, as the three
        // parts cover different pixels.
        int64_t from = std::max<int64_t>(s.insideFirst, 0), to = std::min<int64_t>(s.insideLast, count - 1);
        if (from <= to) {
            Pipeline(y, x0, 0, int(from));
            Gather(y, x0 + int(from), s.u + s.du * from, s.v + s.dv * from, int(to - from + 1));
            Pipeline(y, x0, int(to + 1), count);
            return;
        }
    }
    Pipeline(y, x0, 0, count);
}

void TSpanRenderer::Gather(int y, int x0, int64_t u, int64_t v, int count)
{
    // The row can be treated as 32-bit because mFusable demands four bytes per pixel. Flushing as
    // soon as the batch is full leaves room for the next span.
    mBatch[mBatched++] = TTexturedSpan{reinterpret_cast<uint32_t*>(mState.target->Row(y)) + x0, u, v, count};
    if (mBatched == kBatch)
        Flush();
}

// from and to count pixels from the span's start, with to exclusive; an empty range draws nothing.
// Chunks keep within the member buffers, which are indexed from 0 while first carries the offset
// into the span. Each step reads what the one before it left, so their order is fixed.
void TSpanRenderer::Pipeline(int y, int x0, int from, int to)
{
    for (int first = from; first < to; first += kChunk) {
        int count = std::min(kChunk, to - first);
        Sample(first, count);
        Colours(first, count);
        Combine(count);
        Test(first, y, x0 + first, count);
        Write(y, x0 + first, count);
    }
}

void TSpanRenderer::StartSpan(int x0, double py, int count)
{
    // Values are taken at the row's first sample point and stepped from
    // there, so a pixel gets the same values whichever span it is drawn in
    // (the two triangles of a quad meet without a seam).
    TSpanStart& s = mStart;
    s.x0 = x0;
    const double px = 0;
    if (const TTextureView* view = mState.texture) {
        if (mSetup.perspective) {
            // Kept undivided and at x = 0; Sample steps them to each pixel and divides there.
            s.w = mSetup.At(mSetup.rhw, px, py);
            s.uw = mSetup.At(mSetup.u, px, py);
            s.vw = mSetup.At(mSetup.v, px, py);
        } else {
            s.u = ToFixed(mSetup.At(mSetup.u, px, py)) + s.du * x0;
            s.v = ToFixed(mSetup.At(mSetup.v, px, py)) + s.dv * x0;
            // Both axes narrow the same pair in turn, leaving the pixels that are inside in u and
            // in v, or last below first if there are none.
            s.insideFirst = 0;
            s.insideLast = count - 1;
            TFrameTest(s.u, s.du, view->width, mSetup.linear).Narrow(s.insideFirst, s.insideLast);
            TFrameTest(s.v, s.dv, view->height, mSetup.linear).Narrow(s.insideFirst, s.insideLast);
        }
    }
    if (mSteppedColours) {
        const TPlane* planes[7] = {&mSetup.diffuse[0],  &mSetup.diffuse[1],  &mSetup.diffuse[2], &mSetup.diffuse[3],
                                   &mSetup.specular[0], &mSetup.specular[1], &mSetup.specular[2]};
        for (int c = 0; c < 7; ++c)
            if ((c < 4 && !mFlatDiffuse) || (c >= 4 && mSpecularUsed && !mFlatSpecular))
                s.colour[c] = ToFixed(mSetup.At(*planes[c], px, py)) + s.step[c] * x0;
    }
    if (mState.depth)
        s.depth = mSetup.At(mSetup.depth, px, py);
}

void TSpanRenderer::Sample(int first, int count)
{
    const TTextureView* view = mState.texture;
    if (!view) {
        // White leaves the other argument unchanged when the stage modulates.
        std::fill(mTexel, mTexel + count, 0xFFFFFFFFu);
        return;
    }
    const TSpanStart& s = mStart;
    bool linear = mSetup.linear;
    if (mSetup.perspective) {
        for (int i = 0; i < count; ++i) {
            int k = first + i;
            double x = s.x0 + k;
            double w = s.w + x * mSetup.rhw.dx;
            // The planes are linear across the screen but their quotient is not, so it is worked
            // out for each pixel. Should w be 0, ToFixed turns the NaN or infinity into a bounded
            // number.
            double u = (s.uw + x * mSetup.u.dx) / w, v = (s.vw + x * mSetup.v.dx) / w;
            mTexel[i] = SampleAt(*view, ToFixed(u), ToFixed(v), linear);
        }
        return;
    }
    // The pixels that sample inside the texture go through the inner loops;
    // the span's ends, where addressing applies, one by one.
    int64_t from = std::max<int64_t>(s.insideFirst, first), to = std::min<int64_t>(s.insideLast, first + count - 1);
    for (int64_t k = first; k < first + count; ++k) {
        // An empty range can still have from equal to k, so from <= to is checked as well.
        if (k == from && from <= to) {
            int64_t u = s.u + s.du * k, v = s.v + s.dv * k;
            int n = int(to - from + 1);
            // Samples on texel centres need no mixing: bilinear gives the texel itself.
            bool centred = s.du == 0x10000 && s.dv == 0 && (u & 0xFFFF) == 0x8000 && (v & 0xFFFF) == 0x8000;
            if (!linear || centred)
                mKernels.point(*view, u, s.du, v, s.dv, n, mTexel + (k - first));
            else
                mKernels.bilinear(*view, u, s.du, v, s.dv, n, mTexel + (k - first));
            // The loop's own increment then moves on to the first pixel after the run.
            k = to;
            continue;
        }
        mTexel[k - first] = SampleAt(*view, s.u + s.du * k, s.v + s.dv * k, linear);
    }
}

void TSpanRenderer::Colours(int first, int count)
{
    auto interpolate = [&](int from, int channels, uint32_t* out) {
        // Channels are ORed in below, so the buffer has to start clear; specular gets an opaque
        // alpha.
        std::fill(out, out + count, channels == 3 ? 0xFF000000u : 0u);
        for (int c = 0; c < channels; ++c) {
            // Integer steps add up exactly, so starting at any chunk gives the same colours as
            // stepping there from the span's start.
            int64_t step = mStart.step[from + c], value = mStart.colour[from + c] + step * first;
            for (int i = 0; i < count; ++i, value += step)
                out[i] |= ClampChannel(value) << (8 * c);
        }
    };
    if (!mFlatDiffuse) {
        interpolate(0, 4, mDiffuse);
        mDiffuseFilled = false;
    } else if (!mDiffuseFilled || mDiffuse[0] != mFlatDiffuseValue) {
        std::fill(mDiffuse, mDiffuse + kChunk, mFlatDiffuseValue);  // kept for the chunks that follow
        mDiffuseFilled = true;
    }
    if (!mSpecularUsed)
        return;
    if (mFlatSpecular)
        std::fill(mSpecular, mSpecular + count, mFlatSpecularValue);
    else
        interpolate(4, 3, mSpecular);
}

uint32_t TSpanRenderer::Argument(uint32_t argument, int i) const
{
    uint32_t v;
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE:
        v = mTexel[i];
        break;
    case D3DTA_TFACTOR:
        v = mState.textureFactor;
        break;
    case D3DTA_SPECULAR:
        v = mSpecular[i];
        break;
    default:
        v = mDiffuse[i];
        break;  // diffuse, and the current colour of stage 0
    }
    // The complement inverts alpha too, and replication then spreads it: 0x40112233 with both
    // flags becomes 0xBFEEDDCC and then 0xBFBFBFBF.
    if (argument & D3DTA_COMPLEMENT)
        v = ~v;
    if (argument & D3DTA_ALPHAREPLICATE)
        v = (v >> 24) * 0x01010101u;
    return v;
}

uint32_t TSpanRenderer::Operation(uint32_t op, uint32_t arg1, uint32_t arg2, int i) const
{
    switch (op) {
    case D3DTOP_SELECTARG1:
        return Argument(arg1, i);
    case D3DTOP_SELECTARG2:
        return Argument(arg2, i);
    case D3DTOP_MODULATE:
        return ModulateArgb(Argument(arg1, i), Argument(arg2, i));
    default:
        return mDiffuse[i];  // disabled (and operations the device does not know)
    }
}

void TSpanRenderer::Combine(int count)
{
    if (mModulateOnly) {
        // The first entry speaks for the whole chunk only when diffuse is flat, hence both
        // conditions. mResult then points at the texels and nothing is copied.
        if (mFlatDiffuse && mDiffuse[0] == 0xFFFFFFFF) {
            mResult = mTexel;  // times opaque white: the texel itself
        } else {
            mKernels.modulate(mTexel, mDiffuse, count, mColour);
            mResult = mColour;
        }
        return;
    }
    const TDrawState& s = mState;
    // Without a texture and with flat colours every pixel combines the same
    // values (a fade, a filled box): the first is worked out, the rest copied.
    const bool same = !s.texture && mFlatDiffuse && (!mSpecularUsed || mFlatSpecular);
    const int worked = same ? std::min(count, 1) : count;
    for (int i = 0; i < worked; ++i) {
        // Colour and alpha have separate operations, each worked on all four channels, so the
        // masks keep only the part that belongs to each.
        uint32_t colour = Operation(s.colorOp, s.colorArg1, s.colorArg2, i) & 0xFFFFFF;
        uint32_t alpha = Operation(s.alphaOp, s.alphaArg1, s.alphaArg2, i) & 0xFF000000;
        // Specular is added after the stage and saturates, so 200 + 100 gives 255. It leaves alpha
        // alone.
        if (s.specular) {
            uint32_t spec = mSpecular[i], sum = 0;
            for (int shift = 0; shift < 24; shift += 8)
                sum |= std::min(ChannelOf(colour, shift) + ChannelOf(spec, shift), 255u) << shift;
            colour = sum;
        }
        mColour[i] = colour | alpha;
    }
    // Does nothing unless all pixels are the same, since worked otherwise equals count.
    std::fill(mColour + worked, mColour + count, mColour[0]);
    mResult = mColour;
}

void TSpanRenderer::Test(int first, int y, int x, int count)
{
    TPixelBuffer* depth = mState.depth;
    bool depthUsed = depth && (mState.depthTest || mState.depthWrite);
    if (!mState.alphaTest && !depthUsed) {
        // With nothing to test, one shared mask of ones, built on first use, stands in for filling
        // mMask each time.
        static const auto allSet = [] {
            std::array<uint8_t, kChunk> ones;
            ones.fill(1);
            return ones;
        }();
        mUsedMask = allSet.data();
        return;
    }
    mUsedMask = mMask;
    // Alpha is tested before depth, so a pixel rejected here leaves the depth buffer untouched.
    if (mState.alphaTest)
        AlphaTest(mKernels, mState.alphaFunc, mState.alphaRef, mResult, mMask, count);
    else
        std::memset(mMask, 1, size_t(count));
    if (!depthUsed)
        return;
    TPixelLayout layout = depth->Layout();
    int bytes = BytesPerPixel(layout);
    uint8_t* row = depth->Row(y) + x * bytes;
    bool wrote = false;
    for (int i = 0; i < count; ++i, row += bytes) {
        if (!mMask[i])
            continue;
        // Depth is worked out from the plane at each absolute x and brought to the buffer's format
        // before the comparison, so EQUAL compares like with like.
        uint32_t value = QuantiseDepth(layout, mStart.depth + (mStart.x0 + first + i) * mSetup.depth.dx);
        if (mState.depthTest && !Compare(mState.depthFunc, value, ReadDepth(layout, row))) {
            mMask[i] = 0;
            continue;
        }
        if (mState.depthWrite) {
            WriteDepth(layout, row, value);
            wrote = true;
        }
    }
    // Called once per chunk, and only if some depth value was written.
    if (wrote)
        depth->Touch();
}

// Stores mResult where mUsedMask is set, so Combine and Test must have run for the same chunk.
void TSpanRenderer::Write(int y, int x, int count)
{
    const uint8_t* mask = mUsedMask;
    TPixelBuffer& target = *mState.target;
    TPixelLayout layout = target.Layout();
    const uint32_t* colour = mResult;
    if (BytesPerPixel(layout) == 4) {
        auto* row = reinterpret_cast<uint32_t*>(target.Row(y)) + x;
        TBlendFactor from = mState.srcBlend, to = mState.destBlend;
        if (mBlendKind == TBlendKind::Copy)
            mKernels.copy(colour, row, mask, count, mAlphaOr);
        else if (mBlendKind == TBlendKind::Over)
            mKernels.blendOver(colour, row, mask, count, mAlphaOr);
        else if (mBlendKind == TBlendKind::Add)
            mKernels.blendAdd(colour, row, mask, count, mAlphaOr);
        else
            for (int i = 0; i < count; ++i)
                if (mask[i])
                    row[i] = BlendPixel(colour[i], row[i] | mAlphaOr, from, to) | mAlphaOr;
        return;
    }
    int bytes = BytesPerPixel(layout);
    uint8_t* pixel = target.Row(y) + x * bytes;
    for (int i = 0; i < count; ++i, pixel += bytes) {
        if (!mask[i])
            continue;
        uint32_t out = colour[i];
        // Other pixel sizes are widened to ARGB for the blend and packed again, one pixel at a
        // time; without blending the target is not read.
        if (mState.blend)
            out = BlendPixel(out, UnpackArgb(layout, ReadRaw(layout, pixel)), mState.srcBlend, mState.destBlend);
        WriteRaw(layout, pixel, PackArgb(layout, out));
    }
}
