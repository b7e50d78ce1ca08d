#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Vector.h"
#include "core/graphics/CoverageRows.h"
#include "core/graphics/GlyphCache.h"
#include "core/graphics/PixelRuns.h"
#include "core/graphics/Texture.h"
#include "core/graphics/Vertex.h"

// Fills vector shapes (glyph outlines and shape streams in the outline byte
// code) with antialiased edges. A shape is scaled, slanted and rotated,
// optionally stroked along its edges, scan-converted at quarter-pixel
// precision in both directions, and turned into horizontal runs whose alpha
// carries the coverage. The runs are drawn through the renderer as a line
// list, or written into the locked pixels of a target texture. Rasterised
// shapes are kept per drawing state and replayed when drawn again.
//
// A draw: BeginShape at the origin, DrawShape per shape, EndDrawing.
// Main thread only.
class TQzMiniVecDraw {
public:
    // Palette entries: glyphs fill with style 1; the strokes take 255 (the
    // first) and 254 (the second).
    static constexpr int kFillStyle = 1;
    static constexpr int kFirstStrokeStyle = 255;
    static constexpr int kSecondStrokeStyle = 254;

    TQzMiniVecDraw();
    virtual ~TQzMiniVecDraw();
    TQzMiniVecDraw(const TQzMiniVecDraw&) = delete;
    TQzMiniVecDraw& operator=(const TQzMiniVecDraw&) = delete;

    // The platform's drawer; null until the platform has made one.
    static TQzMiniVecDraw* GetInstance();
    static void SetInstance(TQzMiniVecDraw* drawer);

    // Draws test runs into a render target of its own through the renderer,
    // reads them back and sets the run offsets that put the runs on the
    // pixels they cover. Keeps the offsets it has (false) when no target can
    // be made, drawn into or read. Outside any frame or render target.
    bool CalibrateRunOffsets();

    // The style's colour, its alpha multiplied by the factor, and its
    // coverage ramps.
    void SetColor(int style, const TVec4& color, float alphaFactor);
    // Quarter pixels (0 to 3) that move the two ends and the row of every run
    // drawn through the renderer: -1 + a / 4, -1 + b / 4 and c / 4 pixels.
    void SetRunOffsets(int start, int end, int row);

    void SetWriteModes(bool copy, bool accumulate);
    void SetRotation(float cosine, float sine);
    // Slants shapes to the right by a third of their height.
    void SetOblique(bool oblique) { mOblique = oblique; }
    // Quarter pixels per shape unit.
    void SetScale(float x, float y);
    // Pixels; 0 draws no stroke. The first stroke is drawn under the second.
    void SetStrokeWidths(float first, float second);

    // Moves the origin to (x, y) pixels, kept to the quarter pixel. Without a
    // target the runs go to the renderer (its texture is cleared); with one
    // they are written into its pixels, which stay locked until EndDrawing or
    // a BeginShape with another target.
    void BeginShape(float x, float y, const TTexturePtr& target);
    // Draws the stream (ended by its end command) at the offset from the
    // origin, in quarter pixels, with the current state.
    void DrawShape(const uint8_t* stream, int32_t x, int32_t y);
    // A run of one quarter row from quarter column x0 to x1 (inclusive)
    // from the origin, in the current style without coverage: partly
    // covered pixels take the style's four-step ramp.
    void DrawDirectRun(int32_t quarterRow, int32_t x0, int32_t x1);
    // Draws or writes the pending runs.
    void Flush();
    // Flushes, then unlocks and lets go of the target texture.
    void EndDrawing();

    // Vertices of one batch sent to the renderer, two per run.
    int GetBatchCapacity() const { return mBatchCapacity; }
    const TGlyphCache& GetGlyphCache() const { return mGlyphCache; }
    // Shapes scan-converted so far (replays do not count).
    uint64_t GetRasterisedCount() const { return mRasterisedCount; }

private:
    struct TEdge {
        float x0, y0, x1, y1;
        int32_t firstRow;
        int32_t endRow;
        uint8_t style;
        uint8_t group;
        bool swapped;
    };

    void Interpret(const uint8_t* stream);
    void AddPiece(float x0, float y0, float x1, float y1);
    void AddStroke(int index, float x0, float y0, float x1, float y1);
    void AddEdge(float x0, float y0, float x1, float y1, uint8_t style, uint8_t group);
    void Transform(float& x, float& y) const;
    void ScanConvert();
    int EffectiveStyle(const std::array<int16_t, 256>& states, int topGroup) const;
    void EmitPixelRow(int32_t pixelRow);
    void AddRun(int32_t x0, int32_t x1, int32_t y, TColor32 color);
    void Replay(const TGlyphCache::TRuns& runs);
    void SetStyleColor(int style, TColor32 color, float alphaFactor);
    bool BeginTextureTarget(const TTexturePtr& texture);
    void EndTextureTarget();
    // One pass of the calibration; false when the target took no drawing.
    bool RunCalibration(const TTexturePtr& target, int& emptyTests);

    // Style ramps: per style four steps for direct runs, per slot 32 steps
    // of coverage.
    std::array<std::array<TColor32, 4>, 256> mDirectRamps{};
    std::array<std::array<TColor32, 32>, TCoverageRows::kLayers> mCoverageRamps{};
    std::array<uint8_t, 256> mStyleSlots{};
    int mCurrentStyle = 0;

    std::vector<TEdge> mEdges;
    TCoverageRows mCoverage;

    float mScaleX = 1;
    float mScaleY = 1;
    float mCosine = 1;
    float mSine = 0;
    float mStrokes[2] = {0, 0};
    bool mOblique = false;
    bool mCopy = false;
    bool mAccumulate = false;

    // The origin in pixels and its quarter phases.
    int32_t mPenX = 0;
    int32_t mPenY = 0;
    int32_t mPhaseX = 0;
    int32_t mPhaseY = 0;
    // The shape being drawn: its origin pixel, its quarter phases, and the
    // interpreter's state.
    int32_t mShapeX = 0;
    int32_t mShapeY = 0;
    float mShiftX = 0;
    float mShiftY = 0;
    uint8_t mFillStyles[2] = {0, 0};
    uint8_t mGroup = 2;

    float mStartOffset = 0.25f;
    float mEndOffset = 0.25f;
    float mRowOffset = 0.25f;

    std::vector<TPixelRun> mPending;
    std::vector<TVertex> mVertices;
    int mBatchCapacity = 256;

    TGlyphCache mGlyphCache;
    TGlyphCache::TKey mLookupKey;
    bool mRecording = false;
    std::vector<TGlyphCache::TRecord> mRecorded;
    uint64_t mRasterisedCount = 0;

    TTexturePtr mTarget;
    TPixelTarget mPixels;
};
