// UTF-8 and UTF-16 conversions of the window layer, including malformed input.

#include "host/window/WindowText.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowText, ConvertsBothWays)
{
    // Each row is checked in both directions, so it may hold only well-formed text. The rows cover
    // one to four bytes per character. U+1F600 less 0x10000 is 0xF600, whose upper ten bits give
    // 0xD83D and lower ten 0xDE00. The last row is U+10FFFF, the highest code point.
    const std::pair<std::string, std::vector<uint16_t>> cases[] = {
        {"", {}},
        {"abc", {'a', 'b', 'c'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(WindowUtf8ToUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(WindowUtf16ToUtf8(utf16), utf8) << utf8;
    }
}

TEST(WindowText, MalformedInputBecomesReplacementCharacters)
{
    // A whole malformed sequence gives one U+FFFD, not one per byte, and a valid character after
    // it survives. "a" is a separate literal because it would otherwise be read as part of the hex
    // escape.
    const std::pair<std::string, std::vector<uint16_t>> cases[] = {
        {"\x80", {0xFFFD}},
        {"\xC3", {0xFFFD}},  // cut short at the end
        {"\xE2\x82", {0xFFFD}},
        {"\xF5\x80\x80\x80", {0xFFFD}},  // beyond U+10FFFF
        {"\xED\xA0\x80", {0xFFFD}},      // an encoded surrogate
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},
        {"\xC0\x80", {0xFFFD}},  // overlong forms
        {"\xC1\xBF", {0xFFFD}},
        {"\xE0\x80\xAF", {0xFFFD}},
        {"\xF0\x8F\xBF\xBF", {0xFFFD}},
    };
    for (const auto& [utf8, utf16] : cases)
        EXPECT_EQ(WindowUtf8ToUtf16(utf8), utf16);
    // A low surrogate with no high one before it and a high one at the end each become U+FFFD,
    // which is EF BF BD in UTF-8.
    EXPECT_EQ(WindowUtf16ToUtf8({0xDC00, 'a', 0xD800}), "\xEF\xBF\xBD"
                                                        "a\xEF\xBF\xBD");
}

}  // namespace
