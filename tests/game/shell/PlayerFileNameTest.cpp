// A new player's saved-game file name stays in the player folder whatever
// the player typed: separators, "..", ":" and control characters become "_";
// a name read back is checked to be the player's.

#include <gtest/gtest.h>

#include "game/shell/PlayerFileName.h"

namespace {

TEST(PlayerFileName, NamesThatWouldLeaveThePlayerFolderAreMadeSafe)
{
    struct Case {
        const char* name;
        uint32_t timer;
        const char* file;
    };
    const Case cases[] = {
        {"Ann", 1234, "Ann_1234"},
        {"", 7, "_7"},
        {"../../etc/passwd", 1, "____etc_passwd_1"},
        {"a\\b:c", 2, "a_b_c_2"},
        {"...x..", 3, "_.x__3"},
        {"tab\there\x7F", 4, "tab_here__4"},
        {"O'Brien \xC3\xA9", 5, "O'Brien \xC3\xA9_5"},
        {"big", 0xFFFFFFFFu, "big_-1"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(PlayerFileName(c.name, c.timer).CStr(), c.file) << c.name;
}

// The check made of every player read from the store: the file name is the
// name's, with a timer in the form PlayerFileName writes it.
TEST(PlayerFileName, OnlyTheNamesOwnFileNameIsOfTheName)
{
    const struct {
        const char* file;
        const char* name;
        bool ofTheName;
    } cases[] = {
        {"Ann_1234", "Ann", true},
        {"Ann_-1", "Ann", true},
        {"Ann_-2147483648", "Ann", true},
        {"____etc_passwd_1", "../../etc/passwd", true},
        {"Ann_", "Ann", false},
        {"Ann", "Ann", false},
        {"Ann_01", "Ann", false},
        {"Ann_-0", "Ann", false},
        {"Ann_+1", "Ann", false},
        {"Ann_1x", "Ann", false},
        {"Ann_2147483648", "Ann", false},
        {"ann_1", "Ann", false},
        {"Bob_1", "Ann", false},
        {"../Ann_1", "Ann", false},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09", "Ann", false},
        {"", "Ann", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlayerFileNameOf(c.file, c.name), c.ofTheName) << c.file << " of " << c.name;
}

}  // namespace
