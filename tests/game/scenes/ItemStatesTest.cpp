// The puzzles' saved two-flag records: written one piece per record, and
// read back piece by piece until a piece is incomplete.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/ItemStates.h"

namespace {

// Each record as two letters, "t" or "f".
std::string Flags(const std::vector<TItemState>& records)
{
    std::string flags;
    for (const TItemState& record : records)
        flags += std::string(record.first ? "t" : "f") + (record.second ? "t" : "f") + " ";
    return flags;
}

TEST(ItemStates, EncodesOnePiecePerRecord)
{
    EXPECT_EQ(std::string(EncodeItemStates({{true, true}, {false, false}, {true, false}}).CStr()), "1|1;0|0;1|0;");
    EXPECT_EQ(EncodeItemStates({}).Length(), 0);
}

TEST(ItemStates, DecodesPiecesUntilOneIsIncomplete)
{
    // Three records, all (false, true) before the reading.
    const struct {
        const char* text;
        const char* flags;
    } cases[] = {
        {"1|1;0|0;1|0;", "tt ff tf "},
        {"1|0;", "tf ft ft "},
        {"", "ft ft ft "},
        // Only "0" reads false.
        {"a|b;|;", "tt tt ft "},
        {"1|1;0|0;1|0;0|0;1|1;", "tt ff tf "},
        // A piece without its ";" or "|" ends the reading.
        {"1|1", "ft ft ft "},
        {"0|0;1|1", "ff ft ft "},
        {"0|0;1|", "ff ft ft "},
        {"0;1|1;", "tt ft ft "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TItemState> records(3, {false, true});
        DecodeItemStates(c.text, records);
        EXPECT_EQ(Flags(records), c.flags);
    }
}

}  // namespace
