// The text a puzzle keeps its board in: records of small numbers written
// and read back, and every text that is not such records refused whole; a
// reader that allows longer numbers takes them up to its length.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/BoardRecords.h"

namespace {

TEST(BoardRecords, RecordsReadBackAsTheyWereWritten)
{
    const struct {
        std::vector<TBoardRecord> records;
        size_t numbers;
        const char* text;
        size_t digits = kBoardDigits;
    } cases[] = {
        {{{0, 1}, {2, 0}}, 2, "0,1;2,0;"},
        {{{99, 10}}, 2, "99,10;"},
        {{{3}, {0}, {5}}, 1, "3;0;5;"},
        {{{1, 2, 3}}, 3, "1,2,3;"},
        {{}, 2, ""},
        {{{20007, 192}, {10011, 5}}, 2, "20007,192;10011,5;", 5},
        {{{999999999}}, 1, "999999999;", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::string(EncodeBoardRecords(c.records).CStr()), c.text);
        EXPECT_EQ(DecodeBoardRecords(c.text, c.numbers, c.digits), std::optional(c.records));
    }
}

TEST(BoardRecords, ATextThatIsNotRecordsOfTheLengthIsRefusedWhole)
{
    const struct {
        const char* text;
        size_t numbers;
        size_t digits = kBoardDigits;
    } cases[] = {
        {"0,1;2", 2},
        {"0,1;2,", 2},
        {"0,1;2,0", 2},
        {"0;1;", 2},
        {"0,1,2;", 2},
        {"0,1;", 1},
        {"100,0;", 2},
        {"007;", 1},
        {"-1,0;", 2},
        {"+1,0;", 2},
        {" 1,0;", 2},
        {"1,0; ", 2},
        {"a,0;", 2},
        {",0;", 2},
        {"0,;", 2},
        {";", 1},
        {"1;;", 1},
        {"1;", 0},
        {"4294967297;", 1},
        {"200070,1;", 2, 5},
        {"4294967297;", 1, 12},
        {"1000000000;", 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeBoardRecords(c.text, c.numbers, c.digits), std::nullopt);
    }
}

// A board of one record, as a lock's dials keep it: exactly one is taken.
TEST(BoardRecords, OneRecordIsTakenOnlyFromATextOfOneRecord)
{
    EXPECT_EQ(DecodeBoardRecord("3,15,20;", 3), std::optional(TBoardRecord{3, 15, 20}));
    for (const char* text : {"", "3,15,20;3,15,20;", "3,15;", "3,15,20"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeBoardRecord(text, 3), std::nullopt);
    }
}

}  // namespace
