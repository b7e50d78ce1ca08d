/*
 * Two decoders serve different needs. DecodeStrict replaces malformed input with U+FFFD and drives
 * the conversion to UTF-16, while DecodeUtf8Char is lenient and reports failure as 0.
 * PrintableCharacterCount makes up for that leniency by encoding each result again and comparing
 * the bytes. Encoding rests on EncodeAny in both directions of use: EncodeUtf8Char puts a filter
 * for three code points in front of it, and Utf16ToUtf8 calls it directly so that those code
 * points survive.
 */
#include "core/base/Utf.h"

#include <cstring>
#include <string>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// Every code point up to U+10FFFF, the noncharacters and the byte order mark
// included: the converters carry text through unchanged.
int EncodeAny(uint32_t cp, char* out)
{
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | cp >> 6);
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    // U+20AC, for example, splits into 2, 2 and 0x2C and becomes E2 82 AC.
    if (cp < 0x10000) {
        out[0] = char(0xE0 | cp >> 12);
        out[1] = char(0x80 | (cp >> 6 & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    if (cp <= 0x10FFFF) {
        out[0] = char(0xF0 | cp >> 18);
        out[1] = char(0x80 | (cp >> 12 & 0x3F));
        out[2] = char(0x80 | (cp >> 6 & 0x3F));
        out[3] = char(0x80 | (cp & 0x3F));
        return 4;
    }
    return 0;
}

// Decodes one well-formed sequence at `p` and moves past it. A malformed one
// gives U+FFFD and moves past its longest valid beginning (at least one
// byte), so that the byte that broke it starts the next sequence; a NUL is
// never passed.
uint32_t DecodeStrict(const unsigned char*& p)
{
    unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int count;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    uint32_t cp;
    // C0 and C1 could only begin overlong forms, so they fall to the last branch along with lone
    // continuation bytes and leads above F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // overlong
        if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;  // overlong
        if (lead == 0xF4)
            high = 0x8F;  // above U+10FFFF
    } else {
        return kReplacement;
    }
    // The pointer moves only past accepted bytes. E2 82 41 gives one U+FFFD, and 41 is then read
    // as "A"; a NUL fails the range test and stays for the caller's loop to stop on.
    for (int i = 0; i < count; ++i) {
        unsigned char b = *p;
        bool ok = i == 0 ? (b >= low && b <= high) : IsContinuation(b);
        if (!ok)
            return kReplacement;
        cp = cp << 6 | (b & 0x3F);
        ++p;
    }
    return cp;
}

}  // namespace

int Utf8SequenceLength(unsigned char lead)
{
    if (lead == 0)
        return 0;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

int EncodeUtf8Char(uint32_t codePoint, char* out)
{
    if (codePoint == 0xFFFE || codePoint == 0xFEFF || codePoint == 0xFFFF)
        return 0;
    return EncodeAny(codePoint, out);
}

uint32_t DecodeUtf8Char(const char* p)
{
    // The sum of the marker bits for each length, taken off in one step at the end. For C3 A9 the
    // loop gives 0x30C0 + 0xA9 = 0x3169, and less 0x3080 that is 0xE9.
    static constexpr uint32_t kOffsets[5] = {0, 0, 0x3080, 0xE2080, 0x3C82080};
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    int length = Utf8SequenceLength(bytes[0]);
    if (length == 0)
        return 0;
    if (length == 1)
        return bytes[0] < 0x80 ? bytes[0] : 0;
    uint32_t value = bytes[0];
    for (int i = 1; i < length; ++i) {
        // Tested before the next byte is read, which is what stops a cut-off sequence at the
        // terminator.
        if (bytes[i] < 0x80)
            return 0;
        value = (value << 6) + bytes[i];
    }
    return value - kOffsets[length];
}

int PrintableCharacterCount(const TString& text)
{
    const char* bytes = text.CStr();
    const int length = text.Length();
    int characters = 0;
    for (int at = 0; at < length; ++characters) {
        const uint32_t codePoint = DecodeUtf8Char(bytes + at);
        char encoded[4];
        // Size 0 stands for a control character, a failed decode or a code point the encoder
        // refuses. The comparison then catches overlong forms: C1 81 decodes to 0x41, whose
        // encoding is the single byte 41, so the text is rejected.
        const int size = codePoint < 0x20 || codePoint == 0x7F ? 0 : EncodeUtf8Char(codePoint, encoded);
        if (size == 0 || size > length - at || std::memcmp(encoded, bytes + at, size_t(size)) != 0)
            return -1;
        at += size;
    }
    return characters;
}

bool IsPlainAscii(TString text)
{
    for (const char* p = text.CStr(); *p; ++p)
        if (Utf8SequenceLength(static_cast<unsigned char>(*p)) != 1)
            return false;
    return true;
}

TString Utf16ToUtf8(const char16_t* text)
{
    if (!text || !*text)
        return TString();
    std::string out;
    for (const char16_t* p = text; *p; ++p) {
        uint32_t cp = *p;
        // Reading p[1] stays inside the text because *p is not the terminator. The pair D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = U+1F600, and the extra step skips its second half.
        if (cp >= 0xD800 && cp <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        char bytes[4];
        out.append(bytes, size_t(EncodeAny(cp, bytes)));
    }
    return TString(out.c_str());
}

const char16_t* Utf8ToUtf16(TString text)
{
    static const char16_t kEmpty[1] = {0};
    thread_local std::u16string buffer;
    int length = text.Length();
    if (length == 0) {
        // Swapping with an empty string gives the memory back, where clear() could keep it. The
        // result is therefore the static array, not the buffer.
        std::u16string().swap(buffer);
        return kEmpty;
    }
    buffer.clear();
    buffer.reserve(size_t(length) + 1);  // a UTF-8 byte never makes more than one unit
    const auto* p = reinterpret_cast<const unsigned char*>(text.CStr());
    while (*p) {
        uint32_t cp = DecodeStrict(p);
        // Code points past the 16-bit range take two units: U+1F600 less 0x10000 is 0xF600, whose
        // upper part 0x3D gives D83D and lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            buffer.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            buffer.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            buffer.push_back(char16_t(cp));
        }
    }
    return buffer.c_str();
}
