/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and builds the clipboard's byte
 * form on top of those two conversions. A bad sequence does not stop the work: it yields U+FFFD
 * and decoding goes on with the next unread byte.
 */
#include "host/window/WindowText.h"

std::vector<uint16_t> WindowUtf8ToUtf16(const std::string& utf8)
{
    std::vector<uint16_t> out;
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t c = static_cast<unsigned char>(utf8[i++]);
        // Number of continuation bytes the lead byte announces. A stray continuation byte (0x80 to
        // 0xBF) or a byte from 0xF8 up gives -1.
        int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : c >= 0x80 ? -1 : 0;
        if (extra < 0) {
            out.push_back(0xFFFD);
            continue;
        }
        // Strips the length marker. For E2 82 AC, extra is 2 and the mask 0x1F, leaving 2; the
        // loop then makes 0x82 and finally 0x20AC.
        c &= 0x7F >> extra;
        bool ok = true;
        for (int k = 0; k < extra; ++k) {
            // The offending byte is not consumed, so C3 41 gives U+FFFD and then "A".
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
        }
        // An overlong form would let a hidden NUL or "/" through.
        static const uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            out.push_back(0xFFFD);
        } else if (c >= 0x10000) {
            // 0x1F600 less 0x10000 is 0xF600, which splits into 0x3D and 0x200: the pair D83D
            // DE00.
            out.push_back(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<uint16_t>(c));
        }
    }
    return out;
}

std::string WindowUtf16ToUtf8(const std::vector<uint16_t>& utf16)
{
    std::string out;
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t c = utf16[i];
        bool high = c >= 0xD800 && c < 0xDC00;
        // The bounds test must come before the look at the next unit. ++i consumes the low half; a
        // half without its partner becomes U+FFFD.
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string WindowUtf8ToUnicodeText(const std::string& utf8)
{
    std::string bytes;
    std::vector<uint16_t> units = WindowUtf8ToUtf16(utf8);
    // Added even for empty text, which therefore gives two zero bytes.
    units.push_back(0);
    for (uint16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

std::string WindowUnicodeTextToUtf8(const std::string& bytes)
{
    std::vector<uint16_t> units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The unsigned casts keep bytes from 0x80 up from being sign-extended over the other half:
        // AC 20 reads as 0x20AC.
        auto u = static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (u == 0)
            break;
        units.push_back(u);
    }
    return WindowUtf16ToUtf8(units);
}
