// Token streams and lexical errors of script source, narrow and UTF-16.
#include <gtest/gtest.h>

#include <vector>

#include "tests/lua/ParseTestSupport.h"

using namespace parse_test;

namespace {

// Turns source text into a line of readable tokens, or into the message of the error it raises,
// and compares that with the expected text. tokens() drives the lexer over input that arrives in
// blocks of a chosen size, and lexError() runs the same loop for its exception alone. Wide strings
// are spelled as four hex digits per unit, so expectations stay plain text. The last tests call
// chunk naming, unescaping and the block reader directly, without a lexer.
std::string hexUnits(const std::u16string& units)
{
    std::string out;
    char text[8];
    for (char16_t u : units) {
        std::snprintf(text, sizeof text, "%s%04X", out.empty() ? "" : ",", unsigned(u));
        out += text;
    }
    return out;
}

// The tokens of a chunk, one word each: "name:x", "number:16", "string:abc",
// "wstring:0041,263A", reserved words and symbols as their text.
std::string tokens(const std::string& text, bool wide = false, size_t blockSize = 4096)
{
    // A small block size makes units and tokens run across refills of the reader.
    StringSource source{text, blockSize};
    ZIO z;
    luaZ_init(&z, &StringSource::read, &source, "=test");
    // The width is chosen by the caller, as no byte order mark is examined here, and it is set
    // before the lexer receives its input.
    z.wide = wide;
    LexState ls;
    luaX_setinput(&ls, &z, "=test");
    std::string out;
    for (luaX_next(&ls); ls.t.token != TK_EOS; luaX_next(&ls)) {
        if (!out.empty())
            out += ' ';
        char number[64];
        switch (ls.t.token) {
        case TK_NAME:
            out += "name:" + *ls.t.seminfo.ts;
            break;
        case TK_STRING:
            out += "string:" + *ls.t.seminfo.ts;
            break;
        case TK_WSTRING:
            out += "wstring:" + hexUnits(ls.t.seminfo.ws);
            break;
        case TK_NUMBER:
            // Fourteen digits print the largest hex literal, 4294967295, in full and not with an
            // exponent.
            std::snprintf(number, sizeof number, "number:%.14g", ls.t.seminfo.r);
            out += number;
            break;
        default:
            out += luaX_token2str(ls.t.token);
        }
    }
    return out;
}

std::string lexError(const std::string& text, bool wide = false)
{
    try {
        // The token text is thrown away; what counts is whether the loop reaches the end of the
        // input.
        tokens(text, wide);
    } catch (const SyntaxError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ParseLexer, TokenCodesOfTheAddedTokens)
{
    // TK_AND to TK_WHILE take the 22 codes from 257 to 278. The codes are consecutive, so a token
    // added in the middle shifts all that follow.
    EXPECT_EQ(TK_AND, 257);
    EXPECT_EQ(TK_CONTINUE, 259);
    EXPECT_EQ(TK_DO, 260);
    EXPECT_EQ(TK_WHILE, 278);
    EXPECT_EQ(TK_NAME, 279);
    EXPECT_EQ(TK_WSTRING, 288);
    EXPECT_EQ(TK_SHL, 289);
    EXPECT_EQ(TK_SHR, 290);
    EXPECT_EQ(TK_EOS, 291);
}

TEST(ParseLexer, TokenStreams)
{
    // A hex number takes at most eight digits, so 0xFFFFFFFF1 splits into 4294967295 and 1, and a
    // capital X is not a prefix: 0X10 is 0 followed by the name X10. L starts a wide string only
    // directly before a double quote; L'x' is a name and a narrow string. There is no <<= token,
    // so it reads as << and =. A newline right after [[ is dropped, and nested brackets must
    // balance.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"Label L ( L'x' ) f(L)", "name:Label name:L ( name:L string:x ) name:f ( name:L )"},
        {"L\"\\x263A\" L\"\\x41g\"", "wstring:263A wstring:0041,0067"},
        {"0x10 0xffffffff 0xFFFFFFFF1 0X10",
         "number:16 number:4294967295 number:4294967295 number:1 number:0 name:X10"},
        {"0x1g", "number:1 name:g"},
        {"a << b >> c <<= d", "name:a << name:b >> name:c << = name:d"},
        {"a <= b >= c ~= d == e", "name:a <= name:b >= name:c ~= name:d == name:e"},
        {"\"\\x41\" \"\\x4\" \"\\xg\" \"\\65\\066x\" '\\\\\\'\\\"'",
         "string:A string:\x04 string:xg string:ABx string:\\'\""},
        {"continue break do", "continue break do"},
        {"x = 3 .. 4 ... 5", "name:x = number:3 .. number:4 ... number:5"},
        {".5 1.5e3 2E-1", "number:0.5 number:1500 number:0.2"},
        {"[[\nline1\n[[nested]]]] --[[ long\ncomment ]] y -- rest\nz", "string:line1\n[[nested]] name:y name:z"},
        {"#!/bin/script\nx", "name:x"},
        {"a\tb\r\v\fc", "name:a name:b name:c"},
        {"x\xE9", "name:x \xE9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(c.text), c.expected) << c.text;
}

TEST(ParseLexer, Utf16SourceReadsUnits)
{
    // x = L"é☺" .. "é" ; in a UTF-16 chunk
    const std::string chunk = utf16le(u"x = L\"\u00E9\u263A\" .. \"\u00E9\"");
    // The same character is the unit 00E9 in the wide string and the single byte E9 in the narrow
    // one.
    EXPECT_EQ(tokens(chunk, true), "name:x = wstring:00E9,263A .. string:\xE9");
    // Blocks of one byte split every unit.
    EXPECT_EQ(tokens(chunk, true, 1), "name:x = wstring:00E9,263A .. string:\xE9");
    // The same literal in a narrow Latin-1 chunk gives the byte as one unit.
    EXPECT_EQ(tokens("L\"\xE9\""), "wstring:00E9");
    // A unit missing its high byte ends the input.
    EXPECT_EQ(tokens(utf16le(u"ab") + "c", true), "name:ab");
}

TEST(ParseLexer, LexicalErrors)
{
    const struct {
        std::string text;
        bool wide;
        std::string message;
    } cases[] = {
        {"x = \"abc", false, "test:1: unfinished string near `<eof>'"},
        {"x = \"abc\ny\"", false, "test:1: unfinished string near `\"abc'"},
        {"x = L\"abc", false, "test:1: unfinished string near `<eof>'"},
        {"x = '\\256'", false, "test:1: escape sequence too large near `''"},
        {"x = [[abc", false, "test:1: unfinished long string near `<eof>'"},
        {"--[[abc\n\n", false, "test:3: unfinished long comment near `<eof>'"},
        // a CR is blank space: CR LF is one line end, a lone CR none
        {"a\r\n\r\nb = \"x", false, "test:3: unfinished string near `<eof>'"},
        {"a\rb\r= \"x", false, "test:1: unfinished string near `<eof>'"},
        {"f(0x)", false, "test:1: malformed integer near `0x'"},
        {"x = 1e+", false, "test:1: malformed number near `1e+'"},
        {"x = 3..2", false, "test:1: ambiguous syntax (decimal point x string concatenation) near `3..'"},
        {"x = 1\n\x01", false, "test:2: invalid control char near `char(1)'"},
        {"x = \xFF", false, "test:1: invalid wide char near `char(255)'"},
        {utf16le(u"x = \u20AC"), true, "test:1: invalid wide char near `char(8364)'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexError(c.text, c.wide), c.message) << c.text;
}

TEST(ParseLexer, ChunkNamesInMessages)
{
    EXPECT_EQ(luaX_chunkid("=stdin"), "stdin");
    EXPECT_EQ(luaX_chunkid("@scripts/main.lua"), "scripts/main.lua");
    // A long file name loses its beginning, since the end tells files apart: 3 dots, 66 letters
    // and "/f.lua" make 75 characters.
    EXPECT_EQ(luaX_chunkid("@" + std::string(100, 'd') + "/f.lua"), "..." + std::string(66, 'd') + "/f.lua");
    EXPECT_EQ(luaX_chunkid("x = 1"), "[string \"x = 1\"]");
    // Just the first line of a source string is shown, and the dots say that more follows.
    EXPECT_EQ(luaX_chunkid("x = 1\ny = 2"), "[string \"x = 1...\"]");
    EXPECT_EQ(luaX_chunkid(std::string(100, 'a')), "[string \"" + std::string(63, 'a') + "...\"]");
}

TEST(ParseLexer, UnescapeForStringLualex)
{
    // Unlike the lexer, unescaping raises no range error: \300 keeps 300 - 256 = 44, the comma. A
    // backslash at the very end yields a zero byte. Wide output is a string of bytes, low byte
    // first, so 263A comes out as 3A 26.
    const struct {
        std::string text;
        bool wide;
        std::string expected;
    } cases[] = {
        {"\\x41", false, "A"},
        {"\\65B", false, "AB"},
        {"\\300", false, ","},  // low 8 bits, no range error
        {"\\xg", false, "xg"},
        {"a\\n\\t\\\\\\\"", false, "a\n\t\\\""},
        {"end\\", false, std::string("end\0", 4)},
        {"\\x263A", true, "\x3A\x26"},
        {"A", true, std::string("A\0", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(luaX_unescape(c.text.data(), c.text.size(), c.wide), c.expected) << c.text;
    }
}

TEST(ParseLexer, ChunkReaderLookAheadAcrossBlocks)
{
    // FF FE split over two blocks is still seen as one unit and not consumed.
    StringSource source{"\xFF\xFEx", 1};
    ZIO z;
    luaZ_init(&z, &StringSource::read, &source, "=test");
    // The mark must be put together from two one-byte blocks, FF low and FE high, and the reads
    // that follow must still return both bytes.
    EXPECT_EQ(luaZ_lookahead16(&z), 0xFEFF);
    EXPECT_EQ(zgetc(&z), 0xFF);
    EXPECT_EQ(zgetc(&z), 0xFE);
    EXPECT_EQ(zgetc(&z), 'x');
    EXPECT_EQ(luaZ_lookahead16(&z), EOZ);
    char buffer[4];
    // The result is the number of bytes that could not be read: two were asked for and none are
    // left.
    EXPECT_EQ(luaZ_read(&z, buffer, 2), 2u);
}
