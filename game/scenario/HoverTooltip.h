#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/String.h"

class TTextBlock;
class TWindowStyle;

// The name of the thing under the pointer, as the item list and the
// inventory bar show it: black over a pale shadow, centred a little below
// and right of the pointer, kept between the window's sides less a margin
// (shifted left by half the margin of a wide full screen, as the window
// is). "altfontheight", "altfieldheight" and "altfont" of the window's
// style set its font.
class CHoverTooltip {
public:
    // The margin kept from the window's sides; a tooltip that flips above
    // the pointer where there is no room below it.
    CHoverTooltip(int32_t margin, bool flipsAbove) : mMargin(margin), mFlipsAbove(flipsAbove) {}
    ~CHoverTooltip();
    CHoverTooltip(const CHoverTooltip&) = delete;
    CHoverTooltip& operator=(const CHoverTooltip&) = delete;

    // For the window's place on screen.
    void Init(const TWindowStyle& style, const TRect& screen);
    // The text at the pointer (window coordinates); nothing before Init.
    void Draw(const TString& text, const TPoint& pointer, const TRect& screen);
    // No text until the next Draw.
    void Clear();

    const TTextBlock* GetTextBlock() const { return mText; }
    // Where the last tooltip was drawn.
    const TPoint& GetPoint() const { return mPoint; }

private:
    const int32_t mMargin;
    const bool mFlipsAbove;
    TTextBlock* mText = nullptr;
    int32_t mFontHeight = 20;
    int32_t mFieldHeight = 20;
    TPoint mPoint{0, 0};
};
