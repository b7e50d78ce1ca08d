// A new player's saved-game file name stays in the player folder whatever
// the player typed: separators, "..", ":" and control characters become "_".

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

}  // namespace
