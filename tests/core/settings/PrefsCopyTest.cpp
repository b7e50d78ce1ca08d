#include "core/settings/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/support/PrefsFixture.h"

namespace {

// Each save writes the file's copy beside it. A damaged file is read from
// its copy when the copy is whole, and as far as it reads when the copy is
// damaged too or missing; a whole file is read as it is, whatever its copy
// holds. The damaged file is kept aside as ever, and the next save writes
// the file and its copy alike.
TEST_F(PrefsTest, ADamagedFileIsReadFromItsCopy)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, false);
        prefs.SetUserString("name", "Bob", 1, true);
    }
    const std::string whole = ReadBytes(PrefsPath());
    ASSERT_EQ(ReadBytes(PrefsPath() + ".backup"), whole);
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Cy", 2, true);
    }
    const std::string withCy = ReadBytes(PrefsPath());
    // Bob's name is the last value.
    const std::string cut = whole.substr(0, whole.size() - 4);
    const struct {
        const char* name;
        std::string file;
        std::string copy;  // "": none
        std::vector<std::string> players;
    } cases[] = {
        {"damaged file, whole copy", cut, whole, {"Ann", "Bob"}},
        {"damaged file, damaged copy", cut, cut, {"Ann", ""}},
        {"damaged file, no copy", cut, "", {"Ann", ""}},
        {"whole file, another copy", whole, withCy, {"Ann", "Bob"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        std::filesystem::remove(PrefsPath() + ".backup");
        std::filesystem::remove(PrefsPath() + ".bad");
        if (!c.copy.empty())
            WriteBytes(PrefsPath() + ".backup", c.copy);
        {
            TPrefs prefs(true);
            std::vector<std::string> players;
            for (int player = 0; player < prefs.GetNumUsers(); ++player)
                players.push_back(prefs.GetUserString("name", "", player).CStr());
            EXPECT_EQ(players, c.players);
        }
        EXPECT_EQ(Exists(PrefsPath() + ".bad"), c.file != whole);
        if (c.file != whole) {
            EXPECT_EQ(ReadBytes(PrefsPath() + ".bad"), c.file);
        }
        EXPECT_EQ(ReadBytes(PrefsPath() + ".backup"), ReadBytes(PrefsPath()));
    }
}

}  // namespace
