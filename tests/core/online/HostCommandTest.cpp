// How command texts travel to the host: 8-byte pieces of the text and its
// zero byte, little-endian words, rebuilt whole by the host.

#include "core/online/HostCommand.h"
#include "host/net/HostCommandAssembler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostCommand, PiecesOfEightBytesWithTheZeroByte)
{
    const std::string gameEnd = HostCommandText("GameEnd", "<gamedata></gamedata>").CStr();
    ASSERT_EQ(gameEnd, "GameEnd(\"<gamedata></gamedata>\")");
    struct Case {
        std::string text;
        size_t pieces;
    };
    const Case cases[] = {
        {"", 1},
        {std::string(7, 'x'), 1},
        {std::string(8, 'x'), 2},
        {std::string(15, 'x'), 2},
        {std::string(16, 'x'), 3},
        {gameEnd, 5},
    };
    for (const Case& c : cases) {
        const auto pieces = EncodeHostCommand(c.text.c_str());
        EXPECT_EQ(pieces.size(), c.pieces) << c.text.size();
        THostCommandAssembler host;
        std::string rebuilt;
        bool complete = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            complete = host.Add(THostFrame{kHostCommandMessage, pieces[i].wParam, pieces[i].lParam}, rebuilt);
            EXPECT_EQ(complete, i + 1 == pieces.size());
        }
        EXPECT_EQ(rebuilt, c.text);
    }
    const auto pieces = EncodeHostCommand(gameEnd.c_str());
    // "Game" and "End(" as little-endian words; the last piece is the zero byte alone.
    EXPECT_EQ(pieces[0].wParam, 0x656D6147u);
    EXPECT_EQ(pieces[0].lParam, 0x28646E45u);
    EXPECT_EQ(pieces[4].wParam, 0u);
    EXPECT_EQ(pieces[4].lParam, 0u);
}

TEST(HostCommand, CutsOnlyBetweenWholeUtf8Sequences)
{
    const std::string e = "\xC3\xA9";             // 2 bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // 4 bytes
    struct Case {
        std::string text;
        int max;
        std::string cut;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"a" + e, 2, "a"},
        {"a" + e, 3, "a" + e},
        {"ab" + clef, 5, "ab"},
        {clef + clef, 7, clef},
        {clef, 2, ""},
        {"abc", -1, ""},
        {"ab" + std::string(10, '\x88'), 8, "ab" + std::string(3, '\x88')},  // not UTF-8: 3 steps at most
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CutUtf8(c.text.c_str(), c.max).CStr()), c.cut) << c.text << " " << c.max;
}

}  // namespace
