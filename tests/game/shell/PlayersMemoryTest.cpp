// The players' memory written and read back whole, and nothing of it read
// from a file cut short, grown or changed in its counts.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/PlayersMemory.h"

namespace {

// Builds one sample memory of remembered and forgotten players and uses it to check both
// directions of the stored format. One test encodes it, decodes the bytes and asks the copy the
// questions a home would ask; the other feeds Decode cut, lengthened and altered bytes and wants
// an empty, unknown memory back.
TPlayersMemory AHomesMemory()
{
    TPlayersMemory memory;
    memory.Remember("m1", "Ada", "Ada_5");
    memory.Remember("m2", "Bo", "Bo_7");
    memory.ForgetPlayer("m2", "Bo", "Bo_7");
    // Forgotten without a mark, so this player can be found again by file name alone, through
    // IsDeletedFile.
    memory.ForgetPlayer("", "Cy", "Cy_3");
    memory.SetTold({"notice_players_without_game\nAda\n"});
    return memory;
}

TEST(PlayersMemory, ReadsBackWhatWasWritten)
{
    const std::vector<uint8_t> bytes = AHomesMemory().Encode();
    TPlayersMemory read;
    ASSERT_TRUE(TPlayersMemory::Decode(bytes.data(), bytes.size(), read));
    EXPECT_TRUE(read.IsKnown());
    ASSERT_NE(read.Find("m1"), nullptr);
    EXPECT_EQ(read.Find("m1")->fileName, "Ada_5");
    EXPECT_FALSE(read.IsDeletedMark("m1"));
    EXPECT_TRUE(read.IsDeletedMark("m2"));
    EXPECT_TRUE(read.IsDeletedFile("Cy_3"));
    EXPECT_EQ(read.Find("another home's"), nullptr);
    EXPECT_TRUE(read.WasTold("notice_players_without_game\nAda\n"));
    // Encoding the copy again also compares whatever the lookups above do not ask about.
    EXPECT_EQ(read.Encode(), bytes);
}

TEST(PlayersMemory, AFileNotWholeReadsAsNoMemory)
{
    const std::vector<uint8_t> whole = AHomesMemory().Encode();
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t length = 0; length < whole.size(); ++length)
        damaged.emplace_back(whole.begin(), whole.begin() + std::ptrdiff_t(length));
    damaged.push_back(whole);
    damaged.back().push_back(0);
    // The count of marks made larger than the file holds.
    damaged.push_back(whole);
    damaged.back()[8] = 0xFF;
    for (const std::vector<uint8_t>& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        // The target starts out filled: a refused Decode has to empty it, not just leave it alone.
        TPlayersMemory read = AHomesMemory();
        EXPECT_FALSE(TPlayersMemory::Decode(bytes.data(), bytes.size(), read));
        EXPECT_FALSE(read.IsKnown());
        EXPECT_EQ(read.Find("m1"), nullptr);
    }
}

}  // namespace
