#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/TextLine.h"
#include "core/graphics/Texture.h"

struct TMarkupState;

// A text with inline markup laid out into lines of runs inside a box of a
// width and height, in a vector font at a point size and colour, optionally
// rotated about a pivot and scrolled by whole or fractional lines. Text
// widgets and the game's text boxes make one with Create, change it (each
// effective change lays it out again) and ask it for its lines, bounds and
// the link under the mouse. Main thread only.
//
// Markup: "<br pad=\"n\">" and "</p>" end the line (pad pixels are added to
// its height); "<a id=\"..\" color=\"#rrggbb\">" .. "</a>" make a link;
// "<b>", "<i>", "<u>" and their closers; "<cursor>" marks the caret;
// "<center>", "<left>", "<right>" and their closers align the lines after
// them; "<font size=\"..\" color=\"#rrggbb[aa]\" face=\"..\">" .. "</font>";
// "<outline color=\"..\" size=\"..\">" .. "</outline>"; "<tab pos=\"n\">".
// A backslash makes the next character ordinary, a line feed ends the line,
// and a soft hyphen (U+00AD) is a break that shows only when used.
class TTextBlock {
public:
    // Layout flags. Centring is tested before right alignment, vertical
    // centring before the bottom; without either the lines are left-aligned
    // and the text starts at the top.
    static constexpr int32_t kCenterLines = 0x1;
    static constexpr int32_t kRightLines = 0x2;
    static constexpr int32_t kCenterVertically = 0x4;
    static constexpr int32_t kAlignBottom = 0x8;

    // The only maker. A null or empty font name is the built-in font.
    static TTextBlock* Create(const TString& text, int32_t width, int32_t height, int32_t flags, const char* fontName,
                              int32_t pointSize, const TVec4& color);
    static void Destroy(TTextBlock* block);

    TTextBlock(const TTextBlock&) = delete;
    TTextBlock& operator=(const TTextBlock&) = delete;

    // Each lays the text out again when the value changes.
    void SetText(const TString& text);
    void SetFont(const char* fontName);
    void SetSize(int32_t width, int32_t height);
    void SetColor(const TVec4& color);
    void SetFlags(int32_t flags);
    // Degrees, about the pivot (pixels from the text's origin). Angles within
    // a hair of 0 are exactly 0. Always lays out again.
    void SetRotation(float degrees, int32_t pivotX, int32_t pivotY);

    const TString& GetText() const { return mText; }
    const TString& GetFontName() const { return mFontName; }
    int32_t GetPointSize() const { return mPointSize; }
    const TVec4& GetColor() const { return mColor; }
    float GetRotationCosine() const { return mCosine; }
    float GetRotationSine() const { return mSine; }
    TPoint GetRotationPivot() const { return TPoint(mPivotX, mPivotY); }

    // The first line shown and searched is the whole part; the fraction
    // moves the text up by that share of a line. Negative (and NaN)
    // positions are refused with false.
    bool SetScrollPosition(float position);
    float GetScrollPosition() const { return mScrollPosition; }

    void Layout();

    int GetLineCount() const { return int(mLines.size()); }
    const std::vector<std::shared_ptr<TTextLine>>& GetLines() const { return mLines; }
    // Pixels: the sum of the line heights.
    int32_t GetTextHeight() const { return mTextHeight; }
    // Where the text hangs in the box (pixels) and its offset from there
    // (pixels, scaled when drawn), both from the vertical flags.
    int32_t GetVerticalAnchor() const { return mVerticalAnchor; }
    float GetVerticalOffset() const { return mVerticalOffset; }

    // The first line from which all the rest fits the height when each line
    // takes (height + gap) × scale; 0 when everything fits.
    int GetScrollLimit(float scale, int32_t lineGap) const;
    // The rectangle the lines from the scroll line on cover, drawn at the
    // scale.
    TRect GetTextBounds(float scale) const;
    // The link id of the run under the point (pixels from the text's origin,
    // unscaled and unrotated); "" when none.
    TString GetTagAtPoint(TPoint point, int32_t lineGap) const;
    // Makes the link under the point (none for a null point) the hovered one;
    // true when that changed it.
    bool UpdateHoverTag(const TPoint* point, int32_t lineGap);
    const TString& GetHoverTag() const { return mHoverTag; }

    // Draws the lines from the scroll line on whose bottom lies within the
    // clip height, at the position (pixels) and scale, each line taking its
    // height plus the gap, with the alpha applied to every colour. Without a
    // target the text goes to the screen through the renderer, offset by its
    // viewport; a target texture takes it into its pixels. A scale that is
    // not above 0 draws nothing.
    void Draw(const TVec2& position, int32_t clipHeight, float scale, int32_t lineGap, float alpha,
              const TTexturePtr& target) const;
    // Draws at the rectangle's top left, clipped to its height.
    void DrawAt(const TRect& rect, float scale, int32_t lineGap, float alpha, const TTexturePtr& target) const;

private:
    TTextBlock();
    ~TTextBlock();

    int FirstScrollLine() const;

    TString mText;
    std::unique_ptr<TMarkupState> mMarkup;
    int32_t mVerticalAnchor = 0;
    int32_t mTextHeight = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    float mCosine = 1;
    float mSine = 0;
    int32_t mPivotX = 0;
    int32_t mPivotY = 0;
    std::vector<std::shared_ptr<TTextLine>> mLines;
    TString mFontName;
    int32_t mPointSize = 0;
    TVec4 mColor;
    float mScrollPosition = 0;
    float mVerticalOffset = 0;
    TString mHoverTag;
    int32_t mFlags = 0;
    // "textspriterender": line positions are taken in unscaled units.
    bool mSpriteRenderMode = false;
};
