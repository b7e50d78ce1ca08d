#pragma once

#include <array>
#include <cstdint>

#include "core/base/String.h"
#include "core/base/Vector.h"

class TMarkupTag;

// A font entry of the markup: face (a font-cache name), point size, colour.
struct TMarkupFont {
    TString face;
    int32_t pointSize = 0;
    TVec4 color;
};

// What the tags read so far have set while one text is laid out: the font
// and alignment stacks and the attributes of the text that follows.
struct TMarkupState {
    static constexpr int kStackSize = 32;
    // Alignment entries; kAlignDefault leaves the block's flags in force.
    static constexpr int kAlignDefault = -1;
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 1;
    static constexpr int kAlignRight = 2;

    // Clears depths, attributes, link, colours and outline; font entries
    // stay as they are (the layout sets entry 0 itself).
    void Reset();

    // The tag's effect on the state. Those of "br", "/p", "cursor" and "tab"
    // are on the line being laid out, not here.
    void Apply(const TMarkupTag& tag);

    // A depth can pass the stacks (each opening tag counts, storing nothing
    // past the last entry); the entry read then is the last one.
    const TMarkupFont& GetFont() const { return fonts[Entry(fontDepth)]; }
    int GetAlignment() const { return alignments[Entry(alignmentDepth)]; }

    std::array<TMarkupFont, kStackSize> fonts;
    int32_t fontDepth = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::array<int32_t, kStackSize> alignments{kAlignDefault};
    int32_t alignmentDepth = 0;
    TString linkId;
    // The colour of a link while the mouse is over it.
    TVec4 currentColor;
    float outlineSize = 0;
    TVec4 outlineColor;

private:
    static int Entry(int depth) { return depth < kStackSize ? depth : kStackSize - 1; }
    void PushFont(const TMarkupTag& tag);
    void PushAlignment(int alignment);
    static void Pop(int32_t& depth);
};
