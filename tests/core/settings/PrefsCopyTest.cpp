#include "core/settings/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/core/support/PrefsFixture.h"

namespace {

// Each save writes the file's copy beside it. A damaged file (an empty one
// too: the writer never leaves one) is read from its copy when the copy is
// whole, and as far as it reads when the copy is damaged too or missing; a
// whole file is read as it is, whatever its copy holds. The damaged file is
// kept aside as ever, and so is a damaged copy, which may hold what the file
// lost; the next save writes the file and its copy alike.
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
        bool copyKept;
    } cases[] = {
        {"damaged file, whole copy", cut, whole, {"Ann", "Bob"}, false},
        {"damaged file, damaged copy", cut, cut, {"Ann", ""}, true},
        {"damaged file, copy that is no players' file", cut, "junk", {"Ann", ""}, true},
        {"damaged file, no copy", cut, "", {"Ann", ""}, false},
        {"empty file, whole copy", "", whole, {"Ann", "Bob"}, false},
        {"empty file, no copy", "", "", {}, false},
        {"whole file, another copy", whole, withCy, {"Ann", "Bob"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        for (const char* aside : {".backup", ".bad", ".backup.bad"})
            std::filesystem::remove(PrefsPath() + aside);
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
        EXPECT_EQ(Exists(PrefsPath() + ".backup.bad"), c.copyKept);
        if (c.copyKept) {
            EXPECT_EQ(ReadBytes(PrefsPath() + ".backup.bad"), c.copy);
        }
        EXPECT_EQ(ReadBytes(PrefsPath() + ".backup"), ReadBytes(PrefsPath()));
    }
}

// A save whose copy could not be written, or that was stopped after any
// count of changes of the disk, never leaves the copy older than the file:
// the file, damaged later (here by a chunk joined to it), gives back every
// player it held, from its copy or as far as it reads. A copy that could not
// be written holds back no save.
TEST_F(PrefsTest, TheCopyIsNeverOlderThanTheFile)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, true);
    }
    const std::string annsFile = ReadBytes(PrefsPath());
    auto players = [] {
        TPrefs prefs(false);
        std::vector<std::string> names;
        for (int player = 0; player < prefs.GetNumUsers(); ++player)
            names.push_back(prefs.GetUserString("name", "", player).CStr());
        return names;
    };
    // Bob and Cy saved with the fault; true when the save was done.
    auto saveWith = [&](const std::function<void()>& fault) {
        WriteBytes(PrefsPath(), annsFile);
        WriteBytes(PrefsPath() + ".backup", annsFile);
        bool saved = false;
        {
            TPrefs prefs(true);
            prefs.SetUserString("name", "Bob", 1, false);
            prefs.SetUserString("name", "Cy", 2, false);
            fault();
            saved = prefs.Save();
            host.Files().ClearFaults();
            // The close's save would mend what the fault left.
            host.Files().SetReadOnly(UserFolder(), true);
        }
        host.Files().SetReadOnly(UserFolder(), false);
        const std::vector<std::string> held = players();
        WriteBytes(PrefsPath(), ReadBytes(PrefsPath()) + Kvpr("joined", "1"));
        // A copy newer than the file, left by a save stopped between the
        // two, may give back more.
        const std::vector<std::string> read = players();
        EXPECT_TRUE(read.size() >= held.size() && std::equal(held.begin(), held.end(), read.begin()))
            << ::testing::PrintToString(held) << " read as " << ::testing::PrintToString(read);
        return saved && held == std::vector<std::string>{"Ann", "Bob", "Cy"};
    };
    {
        SCOPED_TRACE("the copy refused");
        EXPECT_TRUE(saveWith([this] { host.Files().RefuseOpen(PrefsPath() + ".backup.tmp", EACCES); }));
    }
    int changes = 0;
    for (bool saved = false; !saved; ++changes) {
        SCOPED_TRACE("stopped after " + std::to_string(changes) + " changes");
        ASSERT_LT(changes, 100);
        saved = saveWith([this, changes] { host.Files().StopAfterChanges(changes); });
    }
    EXPECT_GT(changes, 4);
}

}  // namespace
