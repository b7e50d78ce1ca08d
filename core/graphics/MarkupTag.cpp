/*
 * Turns the bytes from a '<' on into a tag's normalised text and kind, then answers attribute
 * queries by searching that text again on each call. Read must succeed first: when it returns 0,
 * the text and kind of the previous read stay. Lookups are textual, not a parse into pairs, and
 * the colour and number readers both go through FindAttribute.
 */
#include "core/graphics/MarkupTag.h"

#include <cstring>

namespace {

constexpr int kTagCapacity = 128;

// Indexed by kind, from kBreak on.
const char* const kNames[] = {"br",     "/p",   "a",      "/a",      "b",        "/b",   "i",     "/i",
                              "u",      "/u",   "cursor", "center",  "/center",  "left", "/left", "right",
                              "/right", "font", "/font",  "outline", "/outline", "tab"};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

TMarkupTag::EKind KindOf(const char* name)
{
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
        // Only the beginning is compared, as the dropped blanks join name and attributes: "<font
        // size=" is kept as "<fontsize=". "br" must therefore come before "b".
        if (std::strncmp(name, kNames[i], std::strlen(kNames[i])) == 0)
            return TMarkupTag::EKind(TMarkupTag::kBreak + i);
    }
    return TMarkupTag::kUnknown;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

int TMarkupTag::Read(const char* text, int length, int position)
{
    char kept[kTagCapacity];
    int count = 0;
    bool valueMode = false;
    bool quoted = false;
    for (int at = position; at < length; ++at) {
        const char c = text[at];
        if (c == '=')
            valueMode = true;
        else if (c == ' ')
            valueMode = false;
        if (c == '"' || c == '\'')
            quoted = !quoted;
        if (c == ' ' && !quoted)
            continue;
        kept[count++] = valueMode ? c : LowerAscii(c);
        if (c == '>' || count == kTagCapacity) {
            mText.Assign(kept, count);
            mKind = KindOf(mText.CStr() + 1);
            // Counts the source bytes, dropped blanks included: "<b >" keeps three bytes but
            // returns 4.
            return at + 1 - position;
        }
    }
    return 0;
}

int TMarkupTag::FindQuote(int start) const
{
    const int quote = mText.FindChar('"', 0, start);
    return quote >= 0 ? quote : mText.FindChar('\'', 0, start);
}

bool TMarkupTag::FindAttribute(const char* name, TString& value) const
{
    const int at = mText.Find(name);
    if (at < 0)
        return false;
    const int open = FindQuote(at + int(std::strlen(name)));
    const int close = open < 0 ? -1 : FindQuote(open + 1);
    if (close < 0)
        return false;
    value = mText.Substring(open + 1, close - open - 1);
    return true;
}

int TMarkupTag::GetNumber(const char* name) const
{
    TString value;
    return FindAttribute(name, value) ? value.ToInt() : 0;
}

bool TMarkupTag::FindColor(const char* name, bool alphaDigits, TVec4& color) const
{
    TString value;
    // The colour stays untouched here, which lets PushFont keep the inherited one.
    if (!FindAttribute(name, value))
        return false;
    const char* digits = value.CStr();
    if (*digits == '#')
        ++digits;
    uint32_t bits = 0;
    int count = 0;
    // Above 0x0FFFFFFF another shift would lose the top digit, so from there on the value sticks
    // at all ones. The loop ends at the first character that is no digit.
    for (; HexDigit(digits[count]) >= 0; ++count)
        bits = bits > 0x0FFFFFFF ? 0xFFFFFFFF : bits << 4 | uint32_t(HexDigit(digits[count]));
    float alpha = 1.0f;
    // With alphaDigits, "80FF0040" gives alpha 64/255 and colour 80FF00; without it the top two
    // digits are ignored, leaving FF0040.
    if (alphaDigits && count == 8) {
        alpha = float(bits & 0xFF) / 255.0f;
        bits >>= 8;
    }
    color =
        TVec4(float(bits >> 16 & 0xFF) / 255.0f, float(bits >> 8 & 0xFF) / 255.0f, float(bits & 0xFF) / 255.0f, alpha);
    return true;
}
