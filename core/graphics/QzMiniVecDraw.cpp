/*
 * Draws glyph outlines and vector shapes as horizontal pixel runs with stepped alpha. BeginShape
 * fixes the pen and the target. DrawShape replays a shape's runs from the glyph cache, or has
 * Interpret turn the stream into edges, ScanConvert sample them at quarter-pixel steps and
 * EmitPixelRow make runs, which are recorded for the cache. These runs, and those of
 * DrawDirectRun, gather in mPending until Flush writes them to the locked texture or sends them to
 * the renderer as lines. Settings that Flush reads must not change while runs are pending;
 * EndDrawing flushes and then releases the texture.
 */
#include "core/graphics/QzMiniVecDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/graphics/Outline.h"
#include "core/graphics/PixelRounding.h"
#include "core/graphics/Renderer.h"
#include "core/graphics/RunCalibration.h"

namespace {

TQzMiniVecDraw* gInstance = nullptr;

// Shape units per 16-bit stream value.
constexpr float kStreamScale = 1.0f / 128.0f;
// Quarter rows around a shape's origin that are scanned: the pixel rows the
// coverage reaches sideways, so that no shape can make the scan run long.
constexpr int32_t kRowLimit = 4 * TCoverageRows::kPixels / 2;
// Quarter columns beyond which a crossing is clamped: past the coverage row.
constexpr float kColumnLimit = 4.0f * TCoverageRows::kPixels;
// A smaller batch for devices that drop runs from long line lists.
constexpr int kSmallBatch = 64;
constexpr int kMaxEmptyTests = 75;

// Bytes 0x80 0x01 give 384, that is 3 shape units; 0xC0 0xFF give -64, that is -0.5.
float ReadValue(const uint8_t* at) { return float(int16_t(uint16_t(at[0] | at[1] << 8))) * kStreamScale; }

// Where a sample line crosses from y0 to y1: the first quarter row whose
// centre lies at or below y.
int32_t RowAt(float y)
{
    // A y of 2.5 gives row 2, whose centre it is, and 2.6 gives row 3. The clamp comes before the
    // conversion, which is undefined for floats outside the integer range.
    const float row = std::ceil(y - 0.5f);
    return int32_t(std::clamp(row, float(-kRowLimit), float(kRowLimit)));
}

int32_t ColumnAt(float x) { return int32_t(std::clamp(std::ceil(x - 0.5f), -kColumnLimit, kColumnLimit)); }

uint8_t AlphaStep(int alpha, int numerator) { return uint8_t(alpha * numerator / 256); }

}  // namespace

TQzMiniVecDraw* TQzMiniVecDraw::GetInstance() { return gInstance; }

void TQzMiniVecDraw::SetInstance(TQzMiniVecDraw* drawer) { gInstance = drawer; }

TQzMiniVecDraw::TQzMiniVecDraw()
{
    // Strokes keep slots of their own, so that the first stroke lies under
    // the second and both under the glyph's fill.
    mStyleSlots.fill(2);
    mStyleSlots[0] = 2;
    mStyleSlots[kFillStyle] = 3;
    mStyleSlots[kSecondStrokeStyle] = 1;
    mStyleSlots[kFirstStrokeStyle] = 0;
    mVertices.reserve(size_t(mBatchCapacity));
}

TQzMiniVecDraw::~TQzMiniVecDraw()
{
    EndTextureTarget();
    if (gInstance == this)
        gInstance = nullptr;
}

void TQzMiniVecDraw::SetColor(int style, const TVec4& color, float alphaFactor)
{
    SetStyleColor(style, TColor32(color), alphaFactor);
}

void TQzMiniVecDraw::SetStyleColor(int style, TColor32 color, float alphaFactor)
{
    style = std::clamp(style, 0, 255);
    const float scaled = float(color.GetAlpha()) * alphaFactor;
    // Written so that a negative or NaN product ends as 0; alpha 200 at factor 0.5 gives 100.
    const int a = scaled > 0 ? int(std::min(scaled, 255.0f)) : 0;
    auto withAlpha = [&color](uint8_t alpha) {
        TColor32 step = color;
        step.SetAlpha(alpha);
        return step;
    };
    // A direct run covers one quarter row, so up to four of them can blend over the same pixel.
    // With alpha 255 the last step is 127, about half, and four such layers leave about a
    // sixteenth of what was below.
    static const int kDirectSteps[4] = {17, 40, 73, 128};
    for (int k = 0; k < 4; ++k)
        mDirectRamps[style][k] = withAlpha(AlphaStep(a, kDirectSteps[k]));
    auto& ramp = mCoverageRamps[mStyleSlots[style]];
    // With a = 100 the first sixteen entries climb from 6, over 50 at k = 7, to 100; the upper
    // sixteen stay at 99.
    for (int k = 0; k < 32; ++k)
        ramp[k] = withAlpha(AlphaStep(a, k < 16 ? 16 * (k + 1) : 255));
    mCurrentStyle = style;
}

void TQzMiniVecDraw::SetRunOffsets(int start, int end, int row)
{
    // Runs already pending were placed for the old offsets.
    Flush();
    // The two ends are quarter pixels less one whole pixel: a start of 5 becomes 0.25. Flush adds
    // the offsets to renderer lines only; a texture target ignores them.
    mStartOffset = float(start) / 4 - 1;
    mEndOffset = float(end) / 4 - 1;
    mRowOffset = float(row) / 4;
}

void TQzMiniVecDraw::SetWriteModes(bool copy, bool accumulate)
{
    Flush();
    mCopy = copy;
    mAccumulate = accumulate;
}

void TQzMiniVecDraw::SetRotation(float cosine, float sine)
{
    mCosine = cosine;
    mSine = sine;
}

void TQzMiniVecDraw::SetScale(float x, float y)
{
    mScaleX = x;
    mScaleY = y;
}

void TQzMiniVecDraw::SetStrokeWidths(float first, float second)
{
    mStrokes[0] = first;
    mStrokes[1] = second;
}

void TQzMiniVecDraw::BeginShape(float x, float y, const TTexturePtr& target)
{
    mPenX = TruncateToInt(x);
    mPenY = TruncateToInt(y);
    // x = 10.6 gives pen 10 and phase 42 % 4 = 2. Below zero the remainder is negative: -0.5 gives
    // pen 0 and phase -2, which DrawShape turns into a floored pixel and a quarter from 0 to 3.
    mPhaseX = TruncateToInt(x * 4) % 4;
    mPhaseY = TruncateToInt(y * 4) % 4;
    // While the target stays the same its lock is kept from shape to shape. On a change the
    // pending runs go to the old target first.
    if (target != mTarget) {
        EndDrawing();
        if (target)
            BeginTextureTarget(target);
    }
    if (!target) {
        if (TRenderer* renderer = TRenderer::GetInstance())
            renderer->SetTexture(nullptr);
    }
}

void TQzMiniVecDraw::DrawShape(const uint8_t* stream, int32_t x, int32_t y)
{
    if (!stream)
        return;
    const size_t size = MeasureOutline(stream, std::numeric_limits<size_t>::max());
    if (size == 0)
        return;
    // Summed in 64 bits so that large positions cannot overflow. A sum of -3 gives pixel -1 and
    // quarter 1, as the shift rounds down.
    const int64_t qx = int64_t(x) + mPhaseX;
    const int64_t qy = int64_t(y) + mPhaseY;
    mShapeX = SaturateToInt(mPenX + (qx >> 2));
    mShapeY = SaturateToInt(mPenY + (qy >> 2));
    mShiftX = float(qx & 3);
    mShiftY = float(qy & 3);

    // One key serves every lookup: a text's hundreds of glyphs a frame
    // need no string made for each.
    TGlyphCache::TKey& key = mLookupKey;
    key.shape.assign(reinterpret_cast<const char*>(stream), size);
    // The key holds what forms the edges: the stream, the quarter phase and the settings that
    // Transform and AddStroke read. Whole pixels stay out, so one entry serves a glyph at many
    // places. A new setting that moves edges has to be added here, or stale runs would be
    // replayed.
    key.phaseX = uint8_t(qx & 3);
    key.phaseY = uint8_t(qy & 3);
    key.oblique = mOblique;
    key.scaleX = mScaleX;
    key.scaleY = mScaleY;
    key.strokes[0] = mStrokes[0];
    key.strokes[1] = mStrokes[1];
    key.cosine = mCosine;
    key.sine = mSine;
    const TGlyphCache::TRuns cached = mGlyphCache.Find(key);
    if (cached.found) {
        Replay(cached);
        return;
    }
    mRecorded.clear();
    mRecording = true;
    mEdges.clear();
    Interpret(stream);
    ScanConvert();
    mRecording = false;
    ++mRasterisedCount;
    mGlyphCache.Store(key, mRecorded);
}

void TQzMiniVecDraw::Interpret(const uint8_t* stream)
{
    int definedStyles = 0;
    int base = 0;
    mFillStyles[0] = mFillStyles[1] = 0;
    // Groups 0 and 1 are the two strokes; fills start at 2.
    mGroup = 2;
    float px = 0, py = 0;
    // The stream was measured: every command lies before its end command.
    for (const uint8_t* at = stream; *at != kOutlineEnd; at += OutlineCommandSize(*at)) {
        switch (*at) {
        case kOutlineNewGroup:
            // After three definitions a style byte of 1 in the new group means style 4.
            base = definedStyles;
            mFillStyles[0] = mFillStyles[1] = 0;
            // Groups index a table of 256 states, so further groups share number 255.
            if (mGroup < 255)
                ++mGroup;
            break;
        case kOutlineFirstStyle:
        case kOutlineSecondStyle:
            // Styles 254 and 255 belong to the strokes.
            mFillStyles[*at == kOutlineSecondStyle] = at[1] ? uint8_t(std::min(at[1] + base, 253)) : 0;
            break;
        case kOutlineMoveTo:
            px = ReadValue(at + 1);
            py = ReadValue(at + 3);
            break;
        case kOutlineLineTo: {
            const float x = ReadValue(at + 1), y = ReadValue(at + 3);
            AddPiece(px, py, x, y);
            px = x;
            py = y;
            break;
        }
        case kOutlineCurveTo: {
            const float cx = ReadValue(at + 1), cy = ReadValue(at + 3);
            const float ex = ReadValue(at + 5), ey = ReadValue(at + 7);
            float fromX = px, fromY = py;
            // Three chords stand in for the curve. From 0 over control 9 back to 0 they pass
            // through 4 and 4; the last one takes the end point itself, so rounding cannot open
            // the outline.
            for (int step = 1; step <= 3; ++step) {
                const float t = float(step) / 3;
                const float x = step == 3 ? ex : px + 2 * t * (cx - px) + t * t * (px - 2 * cx + ex);
                const float y = step == 3 ? ey : py + 2 * t * (cy - py) + t * t * (py - 2 * cy + ey);
                AddPiece(fromX, fromY, x, y);
                fromX = x;
                fromY = y;
            }
            px = ex;
            py = ey;
            break;
        }
        case kOutlineDefineStyle:
            if (definedStyles < 253) {
                ++definedStyles;
                SetStyleColor(definedStyles, TColor32(at[1], at[2], at[3], 255), 1.0f);
            }
            break;
        default:
            break;
        }
    }
}

void TQzMiniVecDraw::AddPiece(float x0, float y0, float x1, float y1)
{
    for (int stroke = 0; stroke < 2; ++stroke) {
        if (mStrokes[stroke] > 0)
            AddStroke(stroke, x0, y0, x1, y1);
    }
    AddEdge(x0, y0, x1, y1, mFillStyles[0] ? mFillStyles[0] : mFillStyles[1], mGroup);
}

// Surrounds the piece with a closed hexagon whose points run past both ends, so neighbouring
// pieces overlap at their joint. At scale 1 a width of 0.5 around (0, 0) to (8, 0) gives half =
// 0.25 and the corners (-2, 0), (0, 2), (8, 2), (10, 0), (8, -2), (0, -2).
void TQzMiniVecDraw::AddStroke(int index, float x0, float y0, float x1, float y1)
{
    if (mScaleX == 0 || mScaleY == 0)
        return;
    // The hexagon is built where the stroke's width is measured, after the
    // scale, and taken back to shape units.
    const float dx = (x1 - x0) * mScaleX, dy = (y1 - y0) * mScaleY;
    const float length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length))
        return;
    const float half = mStrokes[index] * 4 / length;
    const float alongX = dx * half / mScaleX, alongY = dy * half / mScaleY;
    const float sideX = -dy * half / mScaleX, sideY = dx * half / mScaleY;
    const float corners[6][2] = {
        {x0 - alongX, y0 - alongY}, {x0 + sideX, y0 + sideY}, {x1 + sideX, y1 + sideY},
        {x1 + alongX, y1 + alongY}, {x1 - sideX, y1 - sideY}, {x0 - sideX, y0 - sideY},
    };
    const uint8_t style = uint8_t(255 - index);
    for (int i = 0; i < 6; ++i) {
        const float* from = corners[i];
        const float* to = corners[(i + 1) % 6];
        AddEdge(from[0], from[1], to[0], to[1], style, uint8_t(index));
    }
}

// The order matters: slant and scale work on the shape's own axes, then comes the turn, and the
// quarter phase is added last so that neither scale nor rotation changes it. A point at y = -12
// slants 4 to the right.
void TQzMiniVecDraw::Transform(float& x, float& y) const
{
    if (mOblique)
        x -= y / 3;
    x *= mScaleX;
    y *= mScaleY;
    if (mSine != 0) {
        const float rx = x * mCosine - y * mSine;
        y = x * mSine + y * mCosine;
        x = rx;
    }
    x += mShiftX;
    y += mShiftY;
}

void TQzMiniVecDraw::AddEdge(float x0, float y0, float x1, float y1, uint8_t style, uint8_t group)
{
    Transform(x0, y0);
    Transform(x1, y1);
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Edges are stored with the smaller y first, as rows are walked upwards in number; the flag
    // keeps the original direction for the strokes' winding count.
    const bool swapped = y1 < y0;
    if (swapped) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    TEdge edge{x0, y0, x1, y1, RowAt(y0), RowAt(y1), style, group, swapped};
    // Such an edge crosses no row centre: from 2.6 to 3.4 both ends give row 3. What remains has
    // y1 greater than y0, so ScanConvert can divide by the difference.
    if (edge.firstRow == edge.endRow)
        return;
    mEdges.push_back(edge);
}

int TQzMiniVecDraw::EffectiveStyle(const std::array<int16_t, 256>& states, int topGroup) const
{
    // A later group lies over an earlier one, the fill over both strokes and
    // the second stroke over the first.
    for (int group = topGroup; group >= 2; --group) {
        // From group 2 up a state is the open style itself; below that it is a winding count, so
        // the stroke's style is returned instead.
        if (states[group] != 0)
            return states[group];
    }
    if (states[1] != 0)
        return kSecondStrokeStyle;
    if (states[0] != 0)
        return kFirstStrokeStyle;
    return 0;
}

void TQzMiniVecDraw::ScanConvert()
{
    if (mEdges.empty())
        return;
    // Sorted by first row, the edges can enter the active list in a single pass.
    std::sort(mEdges.begin(), mEdges.end(), [](const TEdge& a, const TEdge& b) { return a.firstRow < b.firstRow; });
    int32_t lastRow = mEdges.front().endRow;
    int topGroup = 2;
    for (const TEdge& edge : mEdges) {
        lastRow = std::max(lastRow, edge.endRow);
        topGroup = std::max<int>(topGroup, edge.group);
    }
    std::vector<const TEdge*> active;
    std::vector<std::pair<float, const TEdge*>> crossings;
    std::array<int16_t, 256> states{};
    size_t next = 0;
    for (int32_t row = mEdges.front().firstRow; row < lastRow; ++row) {
        while (next < mEdges.size() && mEdges[next].firstRow <= row)
            active.push_back(&mEdges[next++]);
        std::erase_if(active, [row](const TEdge* edge) { return edge->endRow <= row; });
        crossings.clear();
        const float sampleY = float(row) + 0.5f;
        for (const TEdge* edge : active) {
            const float x = edge->x0 + (sampleY - edge->y0) * (edge->x1 - edge->x0) / (edge->y1 - edge->y0);
            crossings.emplace_back(x, edge);
        }
        std::sort(crossings.begin(), crossings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int style = 0;
        int32_t spanStart = 0;
        for (const auto& [x, edge] : crossings) {
            int16_t& state = states[edge->group];
            // Strokes count direction, so a point under overlapping hexagons stays inside until
            // the count is back at 0. Fills toggle: one crossing opens the style, the next closes
            // it.
            if (edge->group < 2)
                state = int16_t(state + (edge->swapped ? 1 : -1));
            else
                state = state != 0 ? 0 : edge->style;
            const int now = EffectiveStyle(states, topGroup);
            if (now == style)
                continue;
            const int32_t column = ColumnAt(x);
            if (style != 0)
                mCoverage.AddSpan(mStyleSlots[style], spanStart, column - 1);
            spanStart = column;
            style = now;
        }
        // An outline that does not close would otherwise carry its state into the next row.
        std::fill(states.begin(), states.begin() + topGroup + 1, int16_t(0));
        // Four quarter rows make a pixel row; the last one is sent even when incomplete. The shift
        // rounds down, so rows -4 to -1 belong to pixel row -1.
        if ((row & 3) == 3 || row == lastRow - 1)
            EmitPixelRow(row >> 2);
    }
}

void TQzMiniVecDraw::EmitPixelRow(int32_t pixelRow)
{
    mCoverage.EmitRow([this, pixelRow](const TCoverageRows::TRun& run) {
        const int level = std::clamp(run.level, 0, 31);
        AddRun(mShapeX + run.start, mShapeX + run.end, mShapeY + pixelRow, mCoverageRamps[run.layer][level]);
        // Recorded without the shape's position, which Replay adds again for wherever the glyph is
        // drawn next.
        if (mRecording) {
            mRecorded.push_back(
                {int16_t(run.start), int16_t(run.end), int16_t(pixelRow), int8_t(level), uint8_t(run.layer)});
        }
    });
}

// The records name a slot and a level, not a colour, so cached runs take the ramps as they stand
// at this call.
void TQzMiniVecDraw::Replay(const TGlyphCache::TRuns& runs)
{
    for (size_t i = 0; i < runs.count; ++i) {
        const TGlyphCache::TRecord& record = runs.records[i];
        AddRun(mShapeX + record.start, mShapeX + record.end, mShapeY + record.row,
               mCoverageRamps[record.slot][record.level]);
    }
}

void TQzMiniVecDraw::AddRun(int32_t x0, int32_t x1, int32_t y, TColor32 color)
{
    mPending.push_back({x0, x1, y, color});
    if (int(mPending.size()) * 2 >= mBatchCapacity)
        Flush();
}

// Takes quarter columns x0 to x1, both included; ramp[k] stands for k + 1 covered quarters. From 2
// to 9, pixel 0 has two quarters and gets ramp[1], pixel 1 is whole and gets ramp[3], and pixel 2
// has two and gets ramp[1].
void TQzMiniVecDraw::DrawDirectRun(int32_t quarterRow, int32_t x0, int32_t x1)
{
    if (x1 < x0)
        return;
    // Up to three runs follow, which take six vertices.
    if (int(mPending.size()) * 2 + 6 > mBatchCapacity)
        Flush();
    const auto& ramp = mDirectRamps[mCurrentStyle];
    const int32_t y = mPenY + (quarterRow >> 2);
    const int32_t first = mPenX + (x0 >> 2), last = mPenX + (x1 >> 2);
    const int32_t firstQuarter = x0 & 3, lastQuarter = x1 & 3;
    if (first == last) {
        mPending.push_back({first, first + 1, y, ramp[lastQuarter - firstQuarter]});
        return;
    }
    // Pixels covered whole by the run's ends join the middle line.
    int32_t middleStart = first, middleEnd = last + 1;
    if (firstQuarter != 0) {
        mPending.push_back({first, first + 1, y, ramp[3 - firstQuarter]});
        middleStart = first + 1;
    }
    if (lastQuarter != 3) {
        mPending.push_back({last, last + 1, y, ramp[lastQuarter]});
        middleEnd = last;
    }
    if (middleStart < middleEnd)
        mPending.push_back({middleStart, middleEnd, y, ramp[3]});
}

void TQzMiniVecDraw::Flush()
{
    if (mPending.empty())
        return;
    // A target whose lock failed still lands here, and WritePixelRun skips its null pixels, so the
    // runs do not stray to the screen.
    if (mTarget) {
        const EPixelWrite mode =
            mCopy ? EPixelWrite::kCopy : (mAccumulate ? EPixelWrite::kAccumulate : EPixelWrite::kBlend);
        for (const TPixelRun& run : mPending)
            WritePixelRun(mPixels, run, mode);
    } else if (TRenderer* renderer = TRenderer::GetInstance()) {
        // A text's runs are thousands a frame: written in place, two ends each.
        mVertices.resize(mPending.size() * 2);
        TVertex* end = mVertices.data();
        for (const TPixelRun& run : mPending) {
            TVertex vertex;
            vertex.position = TVec3(float(run.x0) + mStartOffset, float(run.y) + mRowOffset, 0.1f);
            vertex.rhw = 0.5f;
            vertex.diffuse = run.color;
            *end++ = vertex;
            vertex.position.x = float(run.x1) + mEndOffset;
            *end++ = vertex;
        }
        renderer->DrawVertices(TRenderer::kLineList,
                               {TVertexSet::kTransformed, mVertices.data(), uint32_t(mVertices.size())});
    }
    mPending.clear();
}

void TQzMiniVecDraw::EndDrawing()
{
    Flush();
    EndTextureTarget();
}

bool TQzMiniVecDraw::BeginTextureTarget(const TTexturePtr& texture)
{
    mTarget = texture;
    mPixels = TPixelTarget();
    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!texture->Lock(pixels, stride))
        return false;
    mPixels = {pixels, texture->GetWidth(), texture->GetHeight(), stride};
    return true;
}

void TQzMiniVecDraw::EndTextureTarget()
{
    // Unlock is paired only with a Lock that succeeded.
    if (mTarget && mPixels.pixels)
        mTarget->Unlock();
    mTarget.reset();
    mPixels = TPixelTarget();
}

bool TQzMiniVecDraw::CalibrateRunOffsets()
{
    if (!TRenderer::GetInstance())
        return false;
    const TTexturePtr target =
        TTexture::CreateRenderTarget(RunCalibration::kTargetWidth, RunCalibration::kTargetHeight, true);
    if (!target)
        return false;
    int emptyTests = 0;
    if (!RunCalibration(target, emptyTests))
        return false;
    // Too many empty tests switch the drawer to the small batch, which it keeps, and repeat the
    // tests once; the size check avoids a repeat with the same batch.
    if (emptyTests > kMaxEmptyTests && mBatchCapacity != kSmallBatch) {
        mBatchCapacity = kSmallBatch;
        return RunCalibration(target, emptyTests);
    }
    return true;
}

bool TQzMiniVecDraw::RunCalibration(const TTexturePtr& target, int& emptyTests)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->BeginRenderTarget(target, 0))
        return false;
    // Put back after the tests, so that the offsets in use survive when no result is found.
    const float startOffset = mStartOffset, endOffset = mEndOffset, rowOffset = mRowOffset;
    if (renderer->Begin2d()) {
        // The target is drawn on the screen's picture, which must not count
        // as lit.
        renderer->SetBlendMode(TRenderer::kBlendOpaque);
        renderer->FillRect(TRect(0, 0, RunCalibration::kTargetWidth, RunCalibration::kTargetHeight), TVec4(0, 0, 0, 1),
                           nullptr);
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        SetColor(kFillStyle, TVec4(1, 1, 1, 1), 1.0f);
        BeginShape(0, 0, nullptr);
        RunCalibration::DrawTests(*this);
        renderer->End2d();
    }
    renderer->EndRenderTarget();
    mStartOffset = startOffset;
    mEndOffset = endOffset;
    mRowOffset = rowOffset;

    uint32_t* pixels = nullptr;
    uint32_t stride = 0;
    if (!target->Lock(pixels, stride))
        return false;
    const int32_t width = target->GetWidth(), height = target->GetHeight();
    const RunCalibration::TResult result = RunCalibration::Score([&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        return (pixels[size_t(y) * stride + size_t(x)] & 0x00FFFFFFu) != 0;
    });
    target->Unlock();
    emptyTests = result.emptyTests;
    if (result.found)
        SetRunOffsets(result.offsets.start, result.offsets.end, result.offsets.row);
    // True means the target could be read, even when no offsets were found.
    return true;
}
