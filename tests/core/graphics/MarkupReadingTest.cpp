#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/graphics/MarkupChar.h"
#include "core/graphics/MarkupTag.h"

namespace {

TMarkupTag ReadTag(const std::string& text, int* taken = nullptr)
{
    TMarkupTag tag;
    const int count = tag.Read(text.data(), int(text.size()), 0);
    if (taken)
        *taken = count;
    return tag;
}

// Blanks outside quotes are dropped, and all but values lower-cased; a
// blank (even quoted) ends a value's case.
TEST(MarkupReading, TagsKeepTheirTextFoldedAndNameTheFirstMatch)
{
    const std::string longTag = "<" + std::string(200, 'a') + ">";
    const std::string spaced = "<" + std::string(130, ' ') + "b>";
    const struct {
        std::string text;
        int taken;
        TMarkupTag::EKind kind;
        std::string kept;
    } cases[] = {
        {"<BR>x", 4, TMarkupTag::kBreak, "<br>"},
        {"<Font Size=\"20\" FACE=\"My Font\">", 31, TMarkupTag::kFont, "<fontsize=\"20\"face=\"My font\">"},
        {"<bold>", 6, TMarkupTag::kBold, "<bold>"},
        {"<about>", 7, TMarkupTag::kLink, "<about>"},
        {"</br>", 5, TMarkupTag::kEndBold, "</br>"},
        {"</P>", 4, TMarkupTag::kEndParagraph, "</p>"},
        {"<Cursor>", 8, TMarkupTag::kCursor, "<cursor>"},
        {"<centre>", 8, TMarkupTag::kUnknown, "<centre>"},
        {"<>", 2, TMarkupTag::kUnknown, "<>"},
        // 128 bytes kept without a '>' end the tag; dropped blanks count as taken.
        {longTag, 128, TMarkupTag::kLink, longTag.substr(0, 128)},
        {spaced, 133, TMarkupTag::kBold, "<b>"},
        // The text ends before a '>': no tag.
        {"<b", 0, TMarkupTag::kUnknown, ""},
        {"<font face=\"x", 0, TMarkupTag::kUnknown, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int taken = -1;
        const TMarkupTag tag = ReadTag(c.text, &taken);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(tag.GetKind(), c.kind);
        EXPECT_EQ(std::string(tag.GetText().CStr()), c.kept);
    }
}

TEST(MarkupReading, AttributeValuesLieBetweenTheNextTwoQuotes)
{
    const struct {
        const char* tag;
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {"<a id=\"more\">", "id", true, "more"},
        {"<a id='More'>", "id", true, "More"},
        {"<font color=\"#FF0000\" face='x'>", "face", true, "x"},
        {"<a id=more>", "id", false, ""},
        {"<a id=\"open>", "id", false, ""},
        {"<a>", "id", false, ""},
        // The name is searched anywhere and the quotes after it.
        {"<a id=x color=\"y\">", "id", true, "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TString value;
        EXPECT_EQ(ReadTag(c.tag).FindAttribute(c.name, value), c.found);
        EXPECT_EQ(value, TString(c.value));
    }
    EXPECT_EQ(ReadTag("<br pad=\"10\">").GetNumber("pad"), 10);
    EXPECT_EQ(ReadTag("<br pad=\"x\">").GetNumber("pad"), 0);
    EXPECT_EQ(ReadTag("<br>").GetNumber("pad"), 0);
}

TEST(MarkupReading, ColoursAreHexadecimalWithAnOptionalAlpha)
{
    const struct {
        const char* value;
        bool alphaDigits;
        TVec4 color;
    } cases[] = {
        {"#FF000080", true, {1, 0, 0, 128 / 255.0f}},
        {"FF000080", true, {1, 0, 0, 128 / 255.0f}},
        {"#00ff00", true, {0, 1, 0, 1}},
        {"FF000080", false, {0, 0, 128 / 255.0f, 1}},
        {"zz", false, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TVec4 color(9, 9, 9, 9);
        ASSERT_TRUE(ReadTag(std::string("<font color=\"") + c.value + "\">").FindColor("color", c.alphaDigits, color));
        EXPECT_FLOAT_EQ(color.x, c.color.x);
        EXPECT_FLOAT_EQ(color.y, c.color.y);
        EXPECT_FLOAT_EQ(color.z, c.color.z);
        EXPECT_FLOAT_EQ(color.w, c.color.w);
    }
    TVec4 untouched(9, 9, 9, 9);
    EXPECT_FALSE(ReadTag("<font>").FindColor("color", true, untouched));
    EXPECT_EQ(untouched.x, 9);
}

// UTF-8 is decoded without validation, but never past the text's end.
TEST(MarkupReading, CharactersNeverReachPastTheText)
{
    const struct {
        std::string text;
        int position;
        uint32_t code;
        int next;
    } cases[] = {
        {"a", 0, 'a', 1},
        {"\xc3\xa9", 0, 0xe9, 2},
        {"\xe2\x82\xac", 0, 0x20ac, 3},
        {"\xf0\x9f\x98\x80", 0, 0x1f600, 4},
        {"\xc3\x41", 0, 0xc1, 2},
        {"\xff\x80\x80\x80", 0, 0x1c0000, 4},
        {"\\<", 0, '<', 2},
        {"\\\xc3\xa9", 0, 0xe9, 3},
        // Cut off by the end: the lead byte alone, the backslash itself.
        {"\xe2\x82", 0, 0xe2, 1},
        {"x\xf0\x9f\x98", 1, 0xf0, 2},
        {"\xc3", 0, 0xc3, 1},
        {"\\", 0, '\\', 1},
        {"a\\\xe2\x82", 1, 0xe2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the text's own bytes, in a block of exactly that size.
        const std::unique_ptr<char[]> bytes(new char[c.text.size()]);
        std::copy(c.text.begin(), c.text.end(), bytes.get());
        const TMarkupChar character = ReadMarkupChar(bytes.get(), int(c.text.size()), c.position);
        EXPECT_EQ(character.code, c.code);
        EXPECT_EQ(character.next, c.next);
    }
}

// A player's text quoted for markup reads back character by character as
// it was typed, and no tag opens in it.
TEST(MarkupReading, QuotedTextReadsBackAsTyped)
{
    for (const std::string typed : {"<b>Ann</b>", "Zo\xc3\xab <3", "a\\b\\", "x>y", "<cursor>", "<", ""}) {
        SCOPED_TRACE(typed);
        const TString quoted = QuoteMarkup(typed.c_str());
        const std::string bytes(quoted.CStr(), size_t(quoted.Length()));
        std::string read;
        for (int at = 0; at < int(bytes.size());) {
            EXPECT_NE(bytes[size_t(at)], '<') << "a tag would open at " << at;
            const TMarkupChar character = ReadMarkupChar(bytes.data(), int(bytes.size()), at);
            const int first = at + (bytes[size_t(at)] == '\\' ? 1 : 0);
            read += bytes.substr(size_t(first), size_t(character.next - first));
            at = character.next;
        }
        EXPECT_EQ(read, typed);
    }
}

// A control character in a player's text (a name made elsewhere) would
// break the line or show nothing, and a byte of no UTF-8 character would
// take the letters after it into a sequence of its own: each is shown by
// the replacement character, one a byte, and the rest of the text whole.
TEST(MarkupReading, AControlCharacterOrAByteOfNoCharacterIsShownByAMark)
{
    const std::string mark = "\xEF\xBF\xBD";
    const struct {
        const char* text;
        std::string shown;
    } cases[] = {
        {"Bo\tb\n\x7f<", "Bo" + mark + "b" + mark + mark + "\\<"},
        // A lead byte whose continuation bytes are missing, before letters.
        {"\xE5\xB1"
         "5 (x",
         mark + mark + "5 (x"},
        {"Ada\xFF", "Ada" + mark},
        {"\x80\xBF"
         "a",
         mark + mark + "a"},
        // A lead byte no character begins with, and one cut off at the end.
        {"\xC0\xAFok\xF0\x9F", mark + mark + "ok" + mark + mark},
        {"Zo\xC3\xAB \xE5\xB1\xB1", "Zo\xC3\xAB \xE5\xB1\xB1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::string(QuoteMarkup(c.text).CStr()), c.shown);
    }
}

}  // namespace
