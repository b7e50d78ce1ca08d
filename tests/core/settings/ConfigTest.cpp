/*
 * Checks the settings store through its free functions: what a lookup gives for absent and empty
 * keys, how text reads as a flag, and what storing a value sets off. The store is shared by the
 * tests, so the fixture clears it around each one. For cheat mode, a code is enciphered here from
 * a computer id, and the store is expected to work out "cheatmode" itself.
 */
#include "core/settings/Config.h"
#include "core/settings/PrefCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Config : public ::testing::Test {
protected:
    void SetUp() override { ClearConfig(); }
    void TearDown() override
    {
        // The hook a test sets may hold a reference to that test's local vector, which is gone by
        // now.
        SetConfigApplyHook(nullptr);
        ClearConfig();
    }
};

TEST_F(Config, AbsentKeyGivesTheDefaultAndStaysAbsent)
{
    EXPECT_STREQ(GetConfig("missing", "first").CStr(), "first");
    // A different default shows that the first lookup did not store its own.
    EXPECT_STREQ(GetConfig("missing", "second").CStr(), "second");
    EXPECT_STREQ(GetConfig("missing").CStr(), "");
    SetConfig("present", "");
    EXPECT_STREQ(GetConfig("present", "default").CStr(), "");
    SetConfig("present", "new");
    EXPECT_STREQ(GetConfig("present").CStr(), "new");
}

TEST_F(Config, IsEnabledReadsAnInteger)
{
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"0", false}, {"1", true}, {"2", true}, {"true", false}, {" 1", true}, {"-1", true},
    };
    for (const auto& [value, enabled] : cases) {
        SetConfig("flag", value);
        EXPECT_EQ(IsEnabled("flag"), enabled) << '"' << value << '"';
    }
    EXPECT_FALSE(IsEnabled("absent"));
}

std::string CheatCodeFor(const char* key, const char* computerId)
{
    TStringCipher cipher;
    CreateStringCipher(cipher, key);
    // The id's NUL is enciphered too: 16 letters make 17 bytes, padded to 24, so size is 32 Base64
    // characters and a NUL, 33.
    const int size = EncryptToBase64(cipher, computerId, int(strlen(computerId)) + 1, nullptr, 0, true);
    std::vector<char> text(size);
    EncryptToBase64(cipher, computerId, int(strlen(computerId)) + 1, text.data(), size, true);
    return text.data();
}

TEST_F(Config, CheatModeWaitsForBothKeyAndCode)
{
    SetConfig("computerid", "ABCDEFGHIJKLMNOP");
    SetConfig("cheatcode", CheatCodeFor("Tarnwick", "ABCDEFGHIJKLMNOP").c_str());
    EXPECT_STREQ(GetConfig("cheatmode", "unset").CStr(), "unset");
    SetConfig("encryptionkey", "Tarnwick");
    EXPECT_STREQ(GetConfig("cheatmode").CStr(), "1");

    // A code made for another computer, or under another key, is refused.
    SetConfig("cheatcode", CheatCodeFor("Tarnwick", "PONMLKJIHGFEDCBA").c_str());
    // A refused code turns the earlier "1" into "0" rather than leaving it.
    EXPECT_STREQ(GetConfig("cheatmode").CStr(), "0");
    SetConfig("cheatcode", CheatCodeFor("Otherkey", "ABCDEFGHIJKLMNOP").c_str());
    EXPECT_STREQ(GetConfig("cheatmode").CStr(), "0");
    SetConfig("cheatcode", "garbage");
    EXPECT_STREQ(GetConfig("cheatmode").CStr(), "0");
}

TEST_F(Config, EverySettingReachesThePlatformHook)
{
    std::vector<std::string> applied;
    SetConfigApplyHook([&](const TString& key, const TString& value) {
        applied.push_back(std::string(key.CStr()) + "=" + value.CStr());
    });
    SetConfig("vsync", "1");
    SetConfig("legacylinewrap", "0");
    EXPECT_EQ(applied, (std::vector<std::string>{"vsync=1", "legacylinewrap=0"}));
    // True although the value stored is "0": it tells that the key was set, not what it holds.
    EXPECT_TRUE(IsLegacyLineWrapSet());
}

}  // namespace
