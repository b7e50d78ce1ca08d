/*
 * Holds a block's text, font, box and flags, and rebuilds its lines when one of them changes. The
 * setters store the new value and call Layout, which resets the markup state, builds the lines and
 * derives the vertical anchor from their total height. Scrolling and hovering leave the layout
 * alone; the bounds and the link search start at the line the scroll position selects.
 */
#include "core/graphics/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "core/graphics/FontCache.h"
#include "core/graphics/MarkupState.h"
#include "core/graphics/PixelRounding.h"
#include "core/graphics/TextLayout.h"
#include "core/settings/Config.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Rotations closer than this to none are none.
constexpr float kRotationSnap = 0.0001f;

bool SameColor(const TVec4& a, const TVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

TTextBlock::TTextBlock()
    : mMarkup(std::make_unique<TMarkupState>()), mSpriteRenderMode(GetConfig("textspriterender").ToInt() > 0)
{}

TTextBlock::~TTextBlock() = default;

TTextBlock* TTextBlock::Create(const TString& text, int32_t width, int32_t height, int32_t flags, const char* fontName,
                               int32_t pointSize, const TVec4& color)
{
    auto* block = new TTextBlock();
    block->mFlags = flags;
    block->SetFont(fontName);
    block->mPointSize = pointSize;
    block->mColor = color;
    block->mWidth = width;
    block->mHeight = height;
    // The text goes last, so that the layout it sets off sees the font, size, colour and box set
    // above.
    block->SetText(text);
    return block;
}

void TTextBlock::Destroy(TTextBlock* block) { delete block; }

void TTextBlock::SetText(const TString& text)
{
    if (text == mText)
        return;
    mText = text;
    Layout();
}

void TTextBlock::SetFont(const char* fontName)
{
    const TString name = fontName && *fontName ? fontName : TFontCache::kBuiltinFontName;
    if (name == mFontName)
        return;
    mFontName = name;
    Layout();
}

void TTextBlock::SetSize(int32_t width, int32_t height)
{
    if (width == mWidth && height == mHeight)
        return;
    mWidth = width;
    mHeight = height;
    Layout();
}

void TTextBlock::SetColor(const TVec4& color)
{
    if (SameColor(color, mColor))
        return;
    mColor = color;
    Layout();
}

void TTextBlock::SetFlags(int32_t flags)
{
    if (flags == mFlags)
        return;
    mFlags = flags;
    Layout();
}

void TTextBlock::SetRotation(float degrees, int32_t pivotX, int32_t pivotY)
{
    const double radians = degrees * kPi / 180;
    mCosine = float(std::cos(radians));
    mSine = float(std::sin(radians));
    // Both are tested because the sine is also near 0 at 180 degrees. Draw skips its rotation only
    // when the sine is exactly 0, which a computed 360 degrees would miss.
    if (std::fabs(mCosine - 1) < kRotationSnap && std::fabs(mSine) < kRotationSnap) {
        mCosine = 1;
        mSine = 0;
    }
    mPivotX = pivotX;
    mPivotY = pivotY;
    Layout();
}

bool TTextBlock::SetScrollPosition(float position)
{
    // The whole part indexes the lines.
    if (!(position >= 0))
        return false;
    mScrollPosition = position;
    return true;
}

void TTextBlock::Layout()
{
    mMarkup->Reset();
    // The reset comes first; the block's own font, size and colour are then the base entry the
    // markup starts from.
    mMarkup->fonts[0] = TMarkupFont{mFontName, mPointSize, mColor};
    TTextLayout layout(mText, mWidth, mFlags, *mMarkup, TFontCache::GetInstance());
    mLines = layout.Build(mTextHeight);
    // Anchor and offset stay apart because only the offset scales. A text 40 high centred in a box
    // of 100 has anchor 50 and offset -20; at scale 2 its top is 50 - 40 = 10.
    if (mFlags & kCenterVertically) {
        mVerticalAnchor = mHeight / 2;
        mVerticalOffset = -float(mTextHeight) * 0.5f;
    } else if (mFlags & kAlignBottom) {
        mVerticalAnchor = mHeight;
        mVerticalOffset = -float(mTextHeight);
    } else {
        mVerticalAnchor = 0;
        mVerticalOffset = 0;
    }
}

// A position past the end gives the line count, so loops starting here do nothing.
int TTextBlock::FirstScrollLine() const { return std::min(TruncateToInt(mScrollPosition), GetLineCount()); }

int TTextBlock::GetScrollLimit(float scale, int32_t lineGap) const
{
    float sum = 0;
    for (int i = GetLineCount() - 1; i >= 0; --i) {
        sum += float(int64_t(mLines[i]->height) + lineGap) * scale;
        if (sum > float(mHeight))
            return i + 1;
    }
    return 0;
}

TRect TTextBlock::GetTextBounds(float scale) const
{
    TRect bounds;
    bool anyRuns = false;
    for (int i = FirstScrollLine(); i < GetLineCount(); ++i) {
        const TTextLine& line = *mLines[i];
        // A line without runs has no horizontal extent and must not pull the left or right edge.
        if (line.runs.empty())
            continue;
        const float offset = scale * line.xOffset;
        const int32_t left = TruncateToInt(float(line.runs.front().startX) * scale + float(line.x) + offset);
        const int32_t right = TruncateToInt(float(line.runs.back().endX) * scale + float(line.x) + offset);
        bounds.left = anyRuns ? std::min(bounds.left, left) : left;
        bounds.right = anyRuns ? std::max(bounds.right, right) : right;
        anyRuns = true;
    }
    bounds.top = SaturateToInt(int64_t(mVerticalAnchor) + TruncateToInt(mVerticalOffset * scale));
    bounds.bottom = TruncateToInt(scale * float(mTextHeight) + float(bounds.top));
    return bounds;
}

TString TTextBlock::GetTagAtPoint(TPoint point, int32_t lineGap) const
{
    float top = float(mVerticalAnchor) + mVerticalOffset;
    for (int i = FirstScrollLine(); i < GetLineCount(); ++i) {
        const TTextLine& line = *mLines[i];
        const float bottom = top + float(line.height);
        // The gap above a line belongs to that line: with heights of 20 and a gap of 4, the second
        // line takes 20 up to, but not including, 44.
        if (float(point.y) >= top - float(lineGap) && float(point.y) < bottom) {
            const float origin = float(line.x) + line.xOffset;
            for (const TTextRun& run : line.runs) {
                // The right edge is excluded, so an edge shared by two runs belongs to the later
                // one.
                if (origin + float(run.startX) <= float(point.x) && float(point.x) < origin + float(run.endX))
                    return run.linkId;
            }
            return "";
        }
        top = bottom + float(lineGap);
    }
    return "";
}

bool TTextBlock::UpdateHoverTag(const TPoint* point, int32_t lineGap)
{
    // The hovered link only selects a colour in Draw, so changing it needs no new layout.
    const TString tag = point ? GetTagAtPoint(*point, lineGap) : TString();
    if (tag == mHoverTag)
        return false;
    mHoverTag = tag;
    return true;
}
