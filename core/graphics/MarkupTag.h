#pragma once

#include "core/base/String.h"
#include "core/base/Vector.h"

// One tag of markup text ("<b>", "<font size=\"20\">", ...) as the layout
// reads it: the tag's bytes with the blanks outside quotes dropped and
// everything but attribute values lower-cased, what it is, and its
// attributes.
class TMarkupTag {
public:
    // In the order the names are tried: the first name the tag begins with
    // wins, so "<bold>" is "b" and "<about>" is "a".
    enum EKind {
        kUnknown,
        kBreak,         // "br"
        kEndParagraph,  // "/p"
        kLink,          // "a"
        kEndLink,
        kBold,
        kEndBold,
        kItalic,
        kEndItalic,
        kUnderline,
        kEndUnderline,
        kCursor,
        kCenter,
        kEndCenter,
        kLeft,
        kEndLeft,
        kRight,
        kEndRight,
        kFont,
        kEndFont,
        kOutline,
        kEndOutline,
        kTab,
    };

    // Reads the tag at `position` (a '<' before `length`) and returns the
    // bytes it takes, or 0 when the text ends before its '>' (the '<' is
    // then ordinary text). A tag that keeps 128 bytes without a '>' ends
    // there.
    int Read(const char* text, int length, int position);

    EKind GetKind() const { return mKind; }
    // The bytes kept, from the '<'.
    const TString& GetText() const { return mText; }

    // The value of the first occurrence of the name anywhere in the tag: the
    // text between the next two quotes, each a double quote or, when none
    // follows, an apostrophe. False without the name or the quotes.
    bool FindAttribute(const char* name, TString& value) const;
    // The value as a decimal integer (saturating); 0 when absent or not a
    // number.
    int GetNumber(const char* name) const;
    // Hexadecimal after an optional '#': red from bits 16-23, green 8-15,
    // blue 0-7, alpha 1; with `alphaDigits`, eight digits carry the alpha in
    // their last two. Not hexadecimal gives black. False when absent.
    bool FindColor(const char* name, bool alphaDigits, TVec4& color) const;

private:
    int FindQuote(int start) const;

    TString mText;
    EKind mKind = kUnknown;
};
