/*
 * Converts between bytes and text one group at a time: three bytes and four characters meet in a
 * 24-bit integer, first byte on top. The caller sizes the output buffer with the matching length
 * function beforehand, and both converters return the count they really wrote.
 */
#include "core/base/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

uint32_t SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0;
}

}  // namespace

int Base64EncodedLength(int n) { return n <= 0 ? 0 : (n + 2) / 3 * 4; }

int Base64Encode(char* out, const uint8_t* in, int n)
{
    int written = 0;
    for (int at = 0; at < n; at += 3) {
        const int left = n - at;
        uint32_t group = uint32_t(in[at]) << 16;
        if (left > 1)
            group |= uint32_t(in[at + 1]) << 8;
        if (left > 2)
            group |= in[at + 2];
        // The group never exceeds 24 bits, so this shift leaves six bits without a mask.
        out[written++] = kAlphabet[group >> 18];
        out[written++] = kAlphabet[(group >> 12) & 63];
        // A lone last byte 0x4D makes the group 0x4D0000, sextets 19 and 16, and so "TQ==".
        out[written++] = left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out[written++] = left > 2 ? kAlphabet[group & 63] : '=';
    }
    return written;
}

int Base64DecodedLength(int n) { return n <= 0 ? 0 : (n + 3) / 4 * 3; }

int Base64Decode(uint8_t* out, const char* in, int n)
{
    int written = 0;
    for (int at = 0; at < n; at += 4) {
        char c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = at + i < n ? in[at + i] : '=';
        const uint32_t group = SextetOf(c[0]) << 18 | SextetOf(c[1]) << 12 | SextetOf(c[2]) << 6 | SextetOf(c[3]);
        int bytes = 3;
        // "TQ==" gives one byte; a "=" in third place before another character is just zero bits
        // in a full three-byte group.
        if (c[3] == '=') {
            bytes = c[2] == '=' ? 1 : 2;
        }
        // A padded group in the middle keeps only its real bytes, so the output
        // never holds bytes that the count leaves out.
        out[written++] = uint8_t(group >> 16);
        if (bytes > 1)
            out[written++] = uint8_t(group >> 8);
        if (bytes > 2)
            out[written++] = uint8_t(group);
    }
    return written;
}
