#pragma once

#include <cstdint>
#include <vector>

#include "core/base/String.h"
#include "core/base/Vector.h"

class TVecFont;

// A stretch of a line drawn with one font and one set of attributes. Pen
// positions inside it are in quarter pixels; its edges are whole pixels.
struct TTextRun {
    // `last` while the layout has not closed the run yet.
    static constexpr int32_t kOpen = -2;

    // What it is drawn with, from the font cache (not owned; null when the
    // cache had no font at all).
    const TVecFont* font = nullptr;
    // Quarter pixels per font unit.
    float scale = 0;
    // The point size of its font entry: its share of the line height, in
    // pixels; 0 when it holds no character, caret or line end.
    int32_t size = 0;
    // Quarter pixels below the line's top.
    int32_t baseline = 0;
    // The font of its markup when it is drawn with the fallback font instead.
    const TVecFont* ownFont = nullptr;
    TVec4 fontColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // A caret is drawn behind its characters.
    bool caret = false;
    // Byte indices into the block's text, both inclusive.
    int32_t first = 0;
    int32_t last = kOpen;
    // Pixels from the line's origin.
    int32_t startX = 0;
    int32_t endX = 0;
    // The id of the enclosing link, empty outside links.
    TString linkId;
    // The colour it takes while its link is hovered.
    TVec4 linkColor;
    // Pixels; 0 draws no outline.
    float outlineSize = 0;
    TVec4 outlineColor;
    // Quarter pixels from the line's start where the pen goes after it; 0
    // when no tab follows it.
    int32_t tabPosition = 0;
    // The markup's font depth when it began.
    int32_t fontDepth = 0;
};

// One laid-out line of a text block.
struct TTextLine {
    // Pixels: the largest size of its runs, plus the pad of the "br" that
    // ended it.
    int32_t height = 0;
    // Quarter pixels below the top: the largest baseline of its runs.
    int32_t baseline = 0;
    // Pixels: the anchor its alignment puts it at.
    int32_t x = 0;
    // Pixels added to the anchor (scaled by the draw scale).
    float xOffset = 0;
    std::vector<TTextRun> runs;
};
