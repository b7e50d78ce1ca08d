/*
 * Applies tags one by one to the running text state. Fonts and alignments nest on fixed stacks,
 * whereas bold, italic, underline, link and outline are single values that a closing tag switches
 * off at once, however often they were opened. Depths count on past the stack size, so closing
 * tags beyond it still pair with their opening ones.
 */
#include "core/graphics/MarkupState.h"

#include "core/graphics/MarkupTag.h"

void TMarkupState::Reset()
{
    fontDepth = 0;
    bold = italic = underline = false;
    alignmentDepth = 0;
    alignments[0] = kAlignDefault;
    linkId = "";
    currentColor = TVec4();
    outlineSize = 0;
    outlineColor = TVec4();
}

void TMarkupState::Apply(const TMarkupTag& tag)
{
    switch (tag.GetKind()) {
    case TMarkupTag::kLink: {
        TString id;
        if (tag.FindAttribute("id", id))
            linkId = id;
        // FindColor leaves the colour alone when the attribute is absent, so without this fallback
        // the previous link's colour would remain.
        if (!tag.FindColor("color", false, currentColor))
            currentColor = GetFont().color;
        break;
    }
    case TMarkupTag::kEndLink:
        linkId = "";
        currentColor = GetFont().color;
        break;
    case TMarkupTag::kBold:
    case TMarkupTag::kEndBold:
        bold = tag.GetKind() == TMarkupTag::kBold;
        break;
    case TMarkupTag::kItalic:
    case TMarkupTag::kEndItalic:
        italic = tag.GetKind() == TMarkupTag::kItalic;
        break;
    case TMarkupTag::kUnderline:
    case TMarkupTag::kEndUnderline:
        underline = tag.GetKind() == TMarkupTag::kUnderline;
        break;
    case TMarkupTag::kCenter:
        PushAlignment(kAlignCenter);
        break;
    case TMarkupTag::kLeft:
        PushAlignment(kAlignLeft);
        break;
    case TMarkupTag::kRight:
        PushAlignment(kAlignRight);
        break;
    case TMarkupTag::kEndCenter:
    case TMarkupTag::kEndLeft:
    case TMarkupTag::kEndRight:
        // Any of the three closes the innermost alignment, whatever its name:
        // "<center><left></center>" is centred again.
        Pop(alignmentDepth);
        break;
    case TMarkupTag::kFont:
        PushFont(tag);
        break;
    case TMarkupTag::kEndFont:
        Pop(fontDepth);
        break;
    case TMarkupTag::kOutline:
        tag.FindColor("color", false, outlineColor);
        outlineSize = 2;
        if (TString size; tag.FindAttribute("size", size))
            outlineSize = float(size.ToInt());
        break;
    case TMarkupTag::kEndOutline:
        outlineSize = 0;
        outlineColor = TVec4();
        break;
    default:
        break;
    }
}

void TMarkupState::PushFont(const TMarkupTag& tag)
{
    // With 32 entries, depth 32 stores nothing and GetFont reads entry 31; one closing tag brings
    // back depth 31 and the same entry.
    if (++fontDepth >= kStackSize)
        return;
    TMarkupFont& font = fonts[fontDepth];
    // Starts from the enclosing font, so attributes the tag lacks are inherited.
    font = fonts[fontDepth - 1];
    if (TString size; tag.FindAttribute("size", size))
        font.pointSize = size.ToInt();
    tag.FindColor("color", true, font.color);
    tag.FindAttribute("face", font.face);
}

void TMarkupState::PushAlignment(int alignment)
{
    if (++alignmentDepth < kStackSize)
        alignments[alignmentDepth] = alignment;
}

void TMarkupState::Pop(int32_t& depth)
{
    // A surplus closing tag does nothing, so entry 0 is never popped.
    if (depth > 0)
        --depth;
}
