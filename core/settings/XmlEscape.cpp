/*
 * Converts between plain bytes and XML entities, with one table of names for both directions.
 * EscapeXml builds a new string; UnescapeXml works on a copy through UnescapeXmlBytes, which
 * decodes in place with DecodeEntity. A numeric reference stands for one byte, not for a Unicode
 * character, and both directions must keep to that for UTF-8 text to survive the round trip.
 */
#include "core/settings/XmlEscape.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct NamedEntity {
    char character;
    const char* name;  // without the ampersand
};

const NamedEntity kEntities[] = {
    {'&', "amp;"}, {'<', "lt;"}, {'>', "gt;"}, {'"', "quot;"}, {'\'', "apos;"},
};

// Decodes the entity at text[at] (an ampersand); gives the byte and the
// entity's length, or 0 when it is no entity.
int DecodeEntity(const char* text, int at, int length, char& byte)
{
    const char* rest = text + at + 1;
    const int left = length - at - 1;
    if (left >= 1 && rest[0] == '#') {
        // "&#" digits, then everything through the next ";".
        int digits = 0, value = 0;
        while (digits + 1 < left && rest[1 + digits] >= '0' && rest[1 + digits] <= '9') {
            // Reduced at each digit, so a long number cannot overflow: "&#289;" goes 2, 28, 289 %
            // 256 = 33, which is "!".
            value = (value * 10 + (rest[1 + digits] - '0')) % 256;
            ++digits;
        }
        const void* semicolon = std::memchr(rest + 1, ';', left - 1);
        // A reference without digits, or of byte 0 (which would end the
        // text), stays as written.
        if (!semicolon || digits == 0 || value == 0)
            return 0;
        byte = char(value);
        return int(static_cast<const char*>(semicolon) - (text + at)) + 1;
    }
    for (const NamedEntity& entity : kEntities) {
        const int n = int(std::strlen(entity.name));
        // The length test comes first and keeps the comparison inside the buffer when the text
        // ends in the middle of a name, as in "&am".
        if (left >= n && std::memcmp(rest, entity.name, n) == 0) {
            byte = entity.character;
            return n + 1;
        }
    }
    return 0;
}

}  // namespace

TString EscapeXml(const char* text)
{
    std::string out;
    const int length = text ? int(std::strlen(text)) : 0;
    out.reserve(length * 2);
    for (int i = 0; i < length; ++i) {
        // Unsigned, so that byte 0xE9 is 233 and gives "&#233;"; as a signed char it would be
        // negative.
        const unsigned char c = text[i];
        if (c < 0x20 || c >= 0x80) {
            out += "&#" + std::to_string(c) + ";";
            continue;
        }
        bool named = false;
        for (const NamedEntity& entity : kEntities) {
            if (entity.character == char(c)) {
                out += '&';
                out += entity.name;
                named = true;
                break;
            }
        }
        if (!named)
            out += char(c);
    }
    return TString(out.data(), int(out.size()));
}

int UnescapeXmlBytes(char* text, int length, bool* beganWithEntity)
{
    if (beganWithEntity)
        *beganWithEntity = false;
    int out = 0;
    for (int at = 0; at < length;) {
        char byte;
        const int used = text[at] == '&' ? DecodeEntity(text, at, length, byte) : 0;
        if (used > 0) {
            // Nothing has been written yet, so this is the first byte of the result.
            if (out == 0 && beganWithEntity)
                *beganWithEntity = true;
            // Writing never overtakes reading, because an entity takes at least four bytes and
            // gives one. The decoded byte is not looked at again: "&amp;lt;" becomes "&lt;", not
            // "<".
            text[out++] = byte;
            at += used;
        } else {
            text[out++] = text[at++];
        }
    }
    return out;
}

void UnescapeXml(TString& text, int& length, bool* beganWithEntity)
{
    // A negative length counts as 0, and one past the end is cut to the text's own length.
    std::string bytes(text.CStr(), std::clamp(length, 0, text.Length()));
    length = UnescapeXmlBytes(bytes.data(), int(bytes.size()), beganWithEntity);
    text.Assign(bytes.data(), length);
}
