#include "core/graphics/MarkupChar.h"

TMarkupChar ReadMarkupChar(const char* text, int length, int position)
{
    if (text[position] == '\\' && position + 1 < length)
        ++position;
    const uint8_t lead = uint8_t(text[position]);
    const int continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (continuations == 0 || continuations >= length - position)
        return {lead, position + 1};
    uint32_t code = lead & (0x3F >> continuations);
    for (int i = 1; i <= continuations; ++i)
        code = code << 6 | (uint8_t(text[position + i]) & 0x3F);
    return {code, position + continuations + 1};
}

namespace {

// The replacement character, in UTF-8.
constexpr const char* kControlMark = "\xEF\xBF\xBD";

}  // namespace

TString QuoteMarkup(const TString& text)
{
    TString quoted;
    for (int i = 0; i < text.Length(); ++i) {
        const char c = text.CharAt(i);
        // A control character would break the line or show nothing.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            quoted += kControlMark;
            continue;
        }
        if (c == '<' || c == '>' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}
