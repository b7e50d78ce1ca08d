/*
 * Checks the conversions between code points, UTF-8 and UTF-16, first on chosen edge cases and
 * then over the whole code space. The single-character functions are lenient: surrogates and
 * overlong forms get through, and 0 signals failure. The text conversions are strict about their
 * input and put U+FFFD where it is malformed, so the same bytes can have different expected
 * results in the two groups.
 */
#include "core/base/Utf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies the converted text into an owning string, so a comparison does not depend on how long the
// returned pointer stays valid.
std::u16string Wide(const char* utf8) { return Utf8ToUtf16(utf8); }

TEST(Utf8, SequenceLength)
{
    // The length is read from the lead byte alone. A stray continuation byte counts as 1, which
    // lets a scan move past it, while the NUL gives 0.
    const std::pair<unsigned char, int> cases[] = {{0x00, 0}, {0x41, 1}, {0x7F, 1}, {0x80, 1}, {0xBF, 1}, {0xC0, 2},
                                                   {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xFF, 4}};
    for (auto [lead, length] : cases)
        EXPECT_EQ(Utf8SequenceLength(lead), length) << int(lead);
}

TEST(Utf8, EncodeRefusesTheMarkersAndOutOfRange)
{
    struct Case {
        uint32_t cp;
        const char* bytes;  // "" = refused
    };
    const Case cases[] = {
        {0x41, "A"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD800, "\xED\xA0\x80"},  // surrogates are encoded like any other
        {0xFEFF, ""},
        {0xFFFE, ""},
        {0xFFFF, ""},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, ""},
    };
    for (const Case& c : cases) {
        // The fill shows whether a refused code point wrote anything. The encoder's output is read
        // by its count, as this array has no room for a NUL behind four bytes.
        char out[4] = {'#', '#', '#', '#'};
        int n = EncodeUtf8Char(c.cp, out);
        EXPECT_EQ(n, int(std::strlen(c.bytes))) << std::hex << c.cp;
        EXPECT_EQ(std::string(out, size_t(n)), c.bytes) << std::hex << c.cp;
        if (n == 0) {
            EXPECT_EQ(out[0], '#') << "refused code point wrote a byte";
        }
        EXPECT_STREQ(TString::FromCodePoint(c.cp).CStr(), c.bytes);
    }
}

TEST(Utf8, DecodeCharacters)
{
    struct Case {
        const char* bytes;
        uint32_t cp;
    };
    // 0xC1 0xBF decodes as (1 << 6) | 0x3F = 0x7F. The literal around the "A" is split because a
    // hex escape takes in every hex digit that follows, and 'A' is one.
    const Case cases[] = {
        {"A", 0x41},
        {"\xC3\xA9", 0xE9},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
        {"", 0},
        {"\x80", 0},  // lone continuation byte
        {"\xC3", 0},  // cut short by the terminator
        {"\xE2\x82", 0},
        {"\xE2"
         "A"
         "\x82",
         0},
        {"\xC1\xBF", 0x7F},  // overlong forms are not refused
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8Char(c.bytes), c.cp) << c.bytes;
}

TEST(Utf8, EveryEncodableCodePointDecodesBack)
{
    for (uint32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        // The fifth byte stays zero, so even a four-byte sequence is terminated for the decoder.
        char out[5] = {};
        int n = EncodeUtf8Char(cp, out);
        if (n == 0)
            continue;
        ASSERT_EQ(DecodeUtf8Char(out), cp) << std::hex << cp;
        ASSERT_EQ(Utf8SequenceLength(static_cast<unsigned char>(out[0])), n) << std::hex << cp;
    }
}

TEST(Utf8, PlainAscii)
{
    EXPECT_TRUE(IsPlainAscii(TString()));
    EXPECT_TRUE(IsPlainAscii("assets/scripts/a.lua"));
    EXPECT_TRUE(IsPlainAscii("\x80\xBF"));  // continuation bytes count as single bytes
    EXPECT_FALSE(IsPlainAscii("caf\xC3\xA9"));
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters)
{
    struct Case {
        const char* utf8;
        std::u16string wide;
    };
    // A sequence that began validly and then broke off costs one U+FFFD in total, as 0xE2 0x82
    // does. Where the second byte can never follow the lead, as in 0xED 0xA0, each byte is
    // replaced by itself, hence three for an encoded surrogate.
    const Case cases[] = {
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xEF\xBB\xBF"
         "a",
         u"\uFEFFa"},  // a byte order mark is carried, not dropped
        {"\x80", u"\uFFFD"},
        {"\xC3"
         "A",
         u"\uFFFDA"},                             // the byte that broke a sequence starts the next
        {"ab\xE2\x82", u"ab\uFFFD"},              // cut short at the end
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF5\xFF", u"\uFFFD\uFFFD"},
        {"\xF0\x9F\x98", u"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wide(c.utf8), c.wide) << c.utf8;
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters)
{
    struct Case {
        std::u16string wide;
        const char* utf8;
    };
    // In the fourth case the first high surrogate is alone, and the second must still pair with
    // the 0xDE00 after it. U+FEFF and U+FFFF pass here, although EncodeUtf8Char refuses them.
    const Case cases[] = {
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"a\xD83D", "a\xEF\xBF\xBD"},
        {u"\xDE00z", "\xEF\xBF\xBDz"},
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {u"\uFEFF\uFFFF", "\xEF\xBB\xBF\xEF\xBF\xBF"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Utf16ToUtf8(c.wide.c_str()).CStr(), c.utf8);
    EXPECT_STREQ(Utf16ToUtf8(u"").CStr(), "");
    EXPECT_STREQ(Utf16ToUtf8(nullptr).CStr(), "");
}

TEST(Utf16, RoundTripsOfEveryScalarValue)
{
    std::u16string wide;
    // Starts at 1 because a zero unit would end the text passed through c_str().
    for (uint32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        if (cp < 0x10000) {
            wide.push_back(char16_t(cp));
        } else {
            // For U+1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D and its lower ten
            // bits 0x200 give 0xDE00.
            wide.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            wide.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    TString utf8 = Utf16ToUtf8(wide.c_str());
    EXPECT_EQ(std::u16string(Utf8ToUtf16(utf8)), wide);
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(utf8)), utf8);
}

TEST(Utf16, EmptyTextGivesAnEmptyWideText)
{
    // Puts other text through the converter first, so leftovers would show in the empty result.
    Wide("some text to fill the buffer");
    const char16_t* empty = Utf8ToUtf16(TString());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(Utf8ToUtf16(""), empty);
    EXPECT_EQ(Wide("again"), u"again");  // the buffer comes back after being freed
}

}  // namespace
