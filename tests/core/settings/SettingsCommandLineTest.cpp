#include "core/settings/Config.h"
#include "core/settings/SettingsCommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class SettingsCommandLine : public ::testing::Test {
protected:
    void SetUp() override { ClearConfig(); }
    void TearDown() override { ClearConfig(); }
};

std::map<std::string, std::string> OptionsOf(const char* line, std::initializer_list<const char*> keys)
{
    ClearConfig();
    ApplyOptions(line);
    std::map<std::string, std::string> found;
    for (const char* key : keys) {
        const TString value = GetConfig(key, "<unset>");
        if (value != "<unset>")
            found[key] = value.CStr();
    }
    return found;
}

TEST_F(SettingsCommandLine, OptionsPairs)
{
    using M = std::map<std::string, std::string>;
    struct Case {
        const char* line;
        M expected;
    } cases[] = {
        // Two pairs joined by "&", then a blank and a word without "=".
        {"game.exe options=a=1&b=two word", M{{"a", "1"}, {"b", "two"}}},
        // The last pair takes the rest of the line.
        {"game.exe -x options=a=1&b=last/value", M{{"a", "1"}, {"b", "last/value"}}},
        {"options=a=1", M{{"a", "1"}}},
        // A blank ends the options when no "&" follows.
        {"options=a=1 b=2", M{{"a", "1"}}},
        // A value holds blanks when its argument is quoted; unquoted, the
        // blank ends the argument, and what follows is an argument of its own.
        {"options=a=\"x y&b=2\"", M{{"a", "x y"}, {"b", "2"}}},
        {"options=a=x y&b=2", M{{"a", "x"}}},
        // A pair without "=" stops the scan.
        {"options=a=1&flag&b=2", M{{"a", "1"}}},
        // A blank in front of a pair stops it.
        {"options=a=1& b=2", M{{"a", "1"}}},
        {"options= a=1", M{}},
        {"options=", M{}},
        {"options=a=&b=c=d", M{{"a", ""}, {"b", "c=d"}}},
        {"no switch a=1", M{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionsOf(c.line, {"a", "b", "flag"}), c.expected) << c.line;
}

TEST_F(SettingsCommandLine, CheatCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"game.exe --cheat=ABCD efg", "ABCD"},
        {"game.exe --cheat ABCD", "ABCD"},
        {"--cheat=", ""},   // nothing behind the separator
        {"x --cheat", ""},  // the line ends inside the switch's eight characters
        {"x --chea", ""},
        {"x --cheat= y", ""},
    };
    for (const auto& [line, code] : cases)
        EXPECT_STREQ(ReadCheatCode(line).CStr(), code) << line;
}

TEST_F(SettingsCommandLine, StartupSwitches)
{
    ApplyStartupSwitches("game.exe -url=http://example.test/get?x=1 --stringtest");
    EXPECT_STREQ(GetConfig("downloadurl").CStr(), "http://example.test/get?x=1");
    EXPECT_STREQ(GetConfig("stringtest").CStr(), "1");

    ClearConfig();
    ApplyStartupSwitches("game.exe -url=");
    EXPECT_STREQ(GetConfig("downloadurl", "<unset>").CStr(), "");
    EXPECT_STREQ(GetConfig("stringtest", "<unset>").CStr(), "<unset>");
}

TEST_F(SettingsCommandLine, WorkingFolderAndParentWindow)
{
    const std::pair<const char*, const char*> folders[] = {
        {"game.exe -wd=\"C:/My Games/x\" -y", "C:/My Games/x"},
        {"game.exe -wd=/tmp/a b", "/tmp/a"},
        {"game.exe -wd=\"unclosed folder", "unclosed folder"},
        {"game.exe -wd=", ""},
        {"game.exe", ""},
    };
    for (const auto& [line, folder] : folders)
        EXPECT_STREQ(ReadWorkingDirectory(line).CStr(), folder) << line;

    uint64_t handle = 99;
    EXPECT_FALSE(ReadParentWindow("game.exe", handle));
    EXPECT_TRUE(ReadParentWindow("game.exe -wnd=1aF0 x", handle));
    EXPECT_EQ(handle, 0x1AF0u);
    EXPECT_TRUE(ReadParentWindow("-wnd=0x10", handle));
    EXPECT_EQ(handle, 0x10u);
    EXPECT_TRUE(ReadParentWindow("-wnd=zz", handle));
    EXPECT_EQ(handle, 0u);
}

}  // namespace
