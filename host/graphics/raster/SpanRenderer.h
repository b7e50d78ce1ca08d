#pragma once
// Shades the pixels of one span of a primitive and writes them: texture
// sampling, the stage-0 colour and alpha operations, specular add, alpha
// test, depth test and write, blending. Attributes come as planes over the
// screen, evaluated at the pixels' sample points (x, y).

#include "host/graphics/raster/DrawState.h"
#include "host/graphics/raster/SpanKernels.h"

#include <cstdint>
#include <optional>

// A value over the screen: 'at' at the setup's origin, changing by dx per
// pixel to the right and dy per pixel down.
struct TPlane {
    double at = 0, dx = 0, dy = 0;
};

struct TSpanSetup {
    double originX = 0, originY = 0;
    TPlane diffuse[4];   // blue, green, red, alpha in 0..255
    TPlane specular[3];  // blue, green, red
    TPlane depth;        // 0..1
    // Texture coordinates in texels: u and v themselves, or (perspective)
    // u * rhw, v * rhw and rhw, divided at every pixel.
    TPlane u, v, rhw;
    bool perspective = false;
    bool linear = false;  // bilinear filtering (magnifying or minifying, as the states say)

    double At(const TPlane& plane, double x, double y) const
    {
        return plane.at + plane.dx * (x - originX) + plane.dy * (y - originY);
    }
};

// The spans of the commonest textured primitives are gathered and drawn
// together: at the latest when the next primitive begins or the renderer
// goes. The spans of one primitive never share a pixel, so the order within
// it does not matter.
class TSpanRenderer {
public:
    explicit TSpanRenderer(const TDrawState& state);
    ~TSpanRenderer();
    TSpanRenderer(const TSpanRenderer&) = delete;
    TSpanRenderer& operator=(const TSpanRenderer&) = delete;

    void Begin(const TSpanSetup& setup);
    // Pixels x0 .. x1 - 1 of row y, all inside the scissor rectangle.
    void Span(int y, int x0, int x1);

private:
    static constexpr int kChunk = 64;
    static constexpr int kBatch = 64;

    // What a span starts with; chunks of it go 'first' pixels in. The
    // doubles hold values at the row's first sample point.
    struct TSpanStart {
        int x0 = 0;
        int64_t u = 0, du = 0, v = 0, dv = 0;      // 16.16 texels
        int64_t insideFirst = 0, insideLast = -1;  // pixels that sample inside the texture
        double w = 0, uw = 0, vw = 0;              // perspective: rhw, u * rhw, v * rhw
        int64_t colour[7] = {}, step[7] = {};      // diffuse b, g, r, a, specular b, g, r (16.16)
        double depth = 0;
    };

    // Adds pixels x0 .. x0 + count - 1 of row y, sampled from u, v on, to
    // the spans gathered for the inner loop; draws the gathered spans.
    void Gather(int y, int x0, int64_t u, int64_t v, int count);
    void Flush();
    void StartSpan(int x0, double py, int count);
    // Pixels from .. to - 1 of the span, chunk by chunk through every step.
    void Pipeline(int y, int x0, int from, int to);
    void Sample(int first, int count);
    void Colours(int first, int count);
    void Combine(int count);
    void Test(int first, int y, int x, int count);
    void Write(int y, int x, int count);
    uint32_t Argument(uint32_t argument, int i) const;
    uint32_t Operation(uint32_t op, uint32_t arg1, uint32_t arg2, int i) const;

    const TDrawState& mState;
    const TSpanKernels& mKernels;
    TSpanSetup mSetup;
    TSpanStart mStart;
    const bool mSpecularUsed;  // added, or read by the stage
    bool mFlatDiffuse = false, mFlatSpecular = false;
    bool mSteppedColours = false;  // some colour a span uses changes along it
    uint32_t mFlatDiffuseValue = 0, mFlatSpecularValue = 0;
    bool mModulateOnly = false;            // texture times diffuse in colour and alpha, no specular
    std::optional<TBlendKind> mBlendKind;  // none for factors without an inner loop of their own
    bool mFusable = false;                 // the states texturedSpans serves
    bool mRowLoop = false;                 // this primitive's spans go through texturedSpans
    bool mWholeRow = false;                // ... whole: along one texel row of a texture that clamps both ways
    bool mClearLeavesTarget = false;       // a pixel whose diffuse alpha is 0 changes neither colour nor depth
    bool mSkipped = false;                 // this primitive changes no pixel: its spans are not drawn
    uint32_t mAlphaOr = 0;
    uint32_t mTexel[kChunk];
    uint32_t mDiffuse[kChunk];
    uint32_t mSpecular[kChunk];
    uint32_t mColour[kChunk];
    const uint32_t* mResult = mColour;  // the shaded colours (may be mTexel itself)
    uint8_t mMask[kChunk];
    const uint8_t* mUsedMask = mMask;  // mMask, or all set when nothing is tested
    bool mDiffuseFilled = false;       // mDiffuse holds the flat colour in every entry
    TTexturedSpan mBatch[kBatch];
    int mBatched = 0;
};
