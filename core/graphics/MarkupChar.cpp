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

// The bytes of the well-formed UTF-8 sequence at `at`; 0 for a byte that
// begins none (a lone continuation byte, a lead byte without its
// continuation bytes).
int WellFormedLength(const TString& text, int at)
{
    const uint8_t lead = uint8_t(text.CharAt(at));
    const int length = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (length == 0 || at + length > text.Length())
        return 0;
    for (int i = 1; i < length; ++i)
        if ((uint8_t(text.CharAt(at + i)) & 0xC0) != 0x80)
            return 0;
    return length;
}

}  // namespace

TString QuoteMarkup(const TString& text)
{
    TString quoted;
    for (int i = 0; i < text.Length();) {
        const char c = text.CharAt(i);
        const int length = WellFormedLength(text, i);
        // A control character would break the line or show nothing, and a
        // byte of no character would take the letters after it into a
        // sequence of its own.
        if (length == 0 || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            quoted += kControlMark;
            ++i;
            continue;
        }
        if (c == '<' || c == '>' || c == '\\')
            quoted += '\\';
        for (int k = 0; k < length; ++k)
            quoted += text.CharAt(i + k);
        i += length;
    }
    return quoted;
}
