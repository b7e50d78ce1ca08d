// Drawing of laid-out text blocks through the vector drawer.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/graphics/MarkupChar.h"
#include "core/graphics/Outline.h"
#include "core/graphics/PixelRounding.h"
#include "core/graphics/QzMiniVecDraw.h"
#include "core/graphics/Renderer.h"
#include "core/graphics/TextBlock.h"
#include "core/graphics/VecFont.h"

namespace {

// Stroke width per point of size and unit of the font's bold weight.
constexpr float kBoldWidthPerPoint = 0.0125f;
// The underline's top and bottom, quarter pixels below the baseline.
constexpr float kUnderlineTop = 8;
constexpr float kUnderlineBottom = 11;
// The caret's width in quarter pixels.
constexpr float kCaretWidth = 3;

using TBoxShape = std::array<uint8_t, 28>;

void PutValue(uint8_t*& at, float value)
{
    const int32_t units = std::clamp(RoundToInt(value * 128), -32768, 32767);
    *at++ = uint8_t(units & 0xFF);
    *at++ = uint8_t((units >> 8) & 0xFF);
}

// A rectangle filled with the glyph style, in the drawer's shape code.
TBoxShape BoxShape(float x0, float y0, float x1, float y1)
{
    TBoxShape shape{};
    uint8_t* at = shape.data();
    *at++ = kOutlineFirstStyle;
    *at++ = TQzMiniVecDraw::kFillStyle;
    const float corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int i = 0; i < 5; ++i) {
        *at++ = i == 0 ? kOutlineMoveTo : kOutlineLineTo;
        PutValue(at, corners[i][0]);
        PutValue(at, corners[i][1]);
    }
    *at = kOutlineEnd;
    return shape;
}

// What a block's draw holds for all its runs.
struct TDrawContext {
    TQzMiniVecDraw& drawer;
    const char* text;
    int length;
    // The block's scale times the screen's: glyphs are drawn in the
    // screen's pixels.
    float scale;
    // The screen's alone (1 when it is not scaled), for sizes given in
    // pixels.
    float screenScale;
    float alpha;
    float cosine;
    float sine;
};

// The pen offset along a line, quarter pixels from the line's origin.
struct TPen {
    float dx = 0;
    float dy = 0;
    bool italic = false;

    void Move(float distance, const TDrawContext& context)
    {
        dx += distance * context.cosine;
        dy += distance * context.sine;
    }
    void Draw(const TDrawContext& context, const uint8_t* shape) const
    {
        context.drawer.DrawShape(shape, RoundToInt(dx), TruncateToInt(dy));
    }
};

// Strokes and palette of the run: the outline under a bold stroke, both
// under the glyphs' fill.
void SetRunStyle(const TDrawContext& context, const TTextRun& run, const TVec4& textColor)
{
    TQzMiniVecDraw& drawer = context.drawer;
    float strokes[2] = {0, 0};
    const bool outline = run.outlineSize != 0;
    if (outline) {
        strokes[0] = run.outlineSize * context.screenScale;
        drawer.SetColor(TQzMiniVecDraw::kFirstStrokeStyle, run.outlineColor, context.alpha);
    }
    if (run.bold || run.font->IsEmboldened()) {
        const float bold = float(run.size) * context.scale * kBoldWidthPerPoint * run.font->GetBoldWeight();
        if (outline) {
            strokes[1] = bold;
            strokes[0] += bold;
            drawer.SetColor(TQzMiniVecDraw::kSecondStrokeStyle, textColor, context.alpha);
        } else {
            strokes[0] = bold;
            drawer.SetColor(TQzMiniVecDraw::kFirstStrokeStyle, textColor, context.alpha);
        }
    }
    drawer.SetStrokeWidths(strokes[0], strokes[1]);
    drawer.SetColor(TQzMiniVecDraw::kFillStyle, textColor, context.alpha);
}

void DrawRun(const TDrawContext& context, const TTextRun& run, const TVec4& textColor, TPen& pen)
{
    TQzMiniVecDraw& drawer = context.drawer;
    const TVecFont& font = *run.font;
    drawer.SetOblique(run.italic);
    SetRunStyle(context, run, textColor);
    // An italic run leans over its neighbours: it starts clear of the
    // upright text before it, and upright text starts clear of it.
    if (run.italic != pen.italic) {
        const float extent = run.italic ? font.GetDescent() : font.GetAscent();
        pen.Move(run.scale * context.scale / 3 * extent, context);
        pen.italic = run.italic;
    }
    const TPen start = pen;
    const float unitsToQuarters = run.scale * context.scale;
    float advance = 0;
    const int last = std::min(run.last, context.length - 1);
    for (int at = run.first; at >= 0 && at <= last;) {
        const TMarkupChar character = ReadMarkupChar(context.text, context.length, at);
        at = character.next;
        const int glyph = font.FindShownGlyph(character.code);
        if (glyph < 0)
            continue;
        drawer.SetScale(unitsToQuarters, unitsToQuarters * font.GetFitScale(glyph));
        pen.Draw(context, font.GetOutline(glyph));
        pen.Move(font.GetAdvance(glyph) * unitsToQuarters, context);
        advance += font.GetAdvance(glyph);
    }
    // The stop is in the layout's quarter pixels, which the glyph advances
    // above are scaled from as well.
    if (run.tabPosition != 0) {
        pen.dx = float(run.tabPosition) * context.scale * context.cosine;
        pen.dy = float(run.tabPosition) * context.scale * context.sine;
    }
    if (run.caret) {
        drawer.SetScale(1, unitsToQuarters);
        const TBoxShape caret =
            BoxShape(0, -float(RoundToInt(font.GetAscent())), kCaretWidth, float(RoundToInt(font.GetDescent())));
        pen.Draw(context, caret.data());
    }
    if (run.underline) {
        drawer.SetOblique(false);
        drawer.SetScale(unitsToQuarters * advance, 1);
        drawer.SetStrokeWidths(0, 0);
        const TBoxShape underline = BoxShape(0, kUnderlineTop, 1, kUnderlineBottom);
        start.Draw(context, underline.data());
    }
}

}  // namespace

void TTextBlock::Draw(const TVec2& position, int32_t clipHeight, float scale, int32_t lineGap, float alpha,
                      const TTexturePtr& target) const
{
    TQzMiniVecDraw* drawer = TQzMiniVecDraw::GetInstance();
    if (!(scale > 0) || !drawer)
        return;
    TVec2 origin = position;
    // The runs are drawn in the screen's pixels, which the device does not
    // scale for them: a scaled screen scales the text here.
    float screenScale = 1;
    bool screenScaled = false;
    if (!target) {
        if (TRenderer* renderer = TRenderer::GetInstance()) {
            const TRect viewport = renderer->GetViewport();
            origin.x += float(viewport.left);
            origin.y += float(viewport.top);
            screenScaled = renderer->GetViewportScale(screenScale);
        }
    }
    if (!screenScaled)
        screenScale = 1;
    else if (!(screenScale > 0 && std::isfinite(screenScale)))
        return;
    drawer->SetWriteModes(false, false);
    drawer->SetRotation(mCosine, mSine);
    float y = mSpriteRenderMode ? float(mVerticalAnchor) / scale + mVerticalOffset
                                : mVerticalOffset * scale + float(mVerticalAnchor);
    const int firstLine = FirstScrollLine();
    origin.y -= (mScrollPosition - float(firstLine)) * float(mPointSize) * scale;
    const TDrawContext context{*drawer,     mText.CStr(), mText.Length(), scale * screenScale,
                               screenScale, alpha,        mCosine,        mSine};

    for (int i = firstLine; i < GetLineCount(); ++i) {
        const TTextLine& line = *mLines[i];
        const float bottom = mSpriteRenderMode ? (float(mPointSize) + y) * scale : float(line.height) * scale + y;
        if (bottom <= float(clipHeight) && bottom >= 0) {
            TPen pen;
            for (const TTextRun& run : line.runs) {
                if (!run.font)
                    continue;
                float x = float(line.x) + scale * line.xOffset;
                float baseline = (float(line.baseline) / 4 + y) * scale;
                if (mSine != 0) {
                    const float rx = x - float(mPivotX), ry = baseline - float(mPivotY);
                    x = float(mPivotX) + rx * mCosine - ry * mSine;
                    baseline = float(mPivotY) + rx * mSine + ry * mCosine;
                }
                if (screenScaled) {
                    x = float(TruncateToInt(screenScale * origin.x + 0.5f)) + x * screenScale;
                    baseline = float(TruncateToInt(screenScale * origin.y + 0.5f)) + baseline * screenScale;
                } else {
                    x += origin.x;
                    baseline += origin.y;
                }
                drawer->BeginShape(x, baseline, target);
                const bool hovered = mHoverTag.Length() != 0 && mHoverTag == run.linkId;
                DrawRun(context, run, hovered ? run.linkColor : run.fontColor, pen);
            }
        }
        y += float(line.height) + float(lineGap);
    }
    drawer->EndDrawing();
}

void TTextBlock::DrawAt(const TRect& rect, float scale, int32_t lineGap, float alpha, const TTexturePtr& target) const
{
    Draw(TVec2(float(rect.left), float(rect.top)), rect.bottom - rect.top, scale, lineGap, alpha, target);
}
