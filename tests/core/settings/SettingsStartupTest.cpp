/*
 * Tests how configuration is filled at startup: the computer id, the fixed startup values, the
 * settings file, the command-line options and the string tables. The settings are read and written
 * through free functions on shared configuration, so a later step overwrites an earlier one and
 * the order of calls decides the outcome. Files are written into the fixture's folders first and
 * then read through the file layer under test.
 */
#include "core/settings/Config.h"
#include "core/settings/SettingsCommandLine.h"
#include "core/settings/SettingsStartup.h"
#include "core/settings/StringTable.h"
#include "core/files/VirtualFiles.h"
#include "host/system/FakeIdentity.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/StringSheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SettingsStartup : public FileLayerTest {
protected:
    // The configuration outlives a fixture object, so it is cleared on both sides to keep values
    // from leaking between tests.
    SettingsStartup() { ClearConfig(); }
    ~SettingsStartup() override { ClearConfig(); }
};

TEST_F(SettingsStartup, ComputerIdFromTheFirstAdapter)
{
    TFakeIdentity identity;
    // Eight address bytes yield sixteen characters, two for each byte.
    identity.SetAdapterAddress(TAdapterAddress{0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E, 0x77, 0x88});
    EXPECT_STREQ(GetComputerId(identity).CStr(), "[BZD]DQHSFBJQKMK");

    // Without an adapter, a new GUID's first bytes stand in.
    identity.SetAdapterAddress(std::nullopt);
    identity.SetGuid(TGuidBytes{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8});
    const TString fromGuid = GetComputerId(identity);
    EXPECT_STREQ(fromGuid.CStr(), "BCFFBENLBGLMNOHM");

    // Alternating extreme bytes test the character ranges instead of an exact text: even positions
    // stay within '@' to '_', odd ones within 'B' to 'P'.
    identity.SetAdapterAddress(TAdapterAddress{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00});
    const TString id = GetComputerId(identity);
    ASSERT_EQ(id.Length(), 16);
    for (int i = 0; i < 16; i += 2) {
        EXPECT_GE(id.CharAt(i), '@');
        EXPECT_LE(id.CharAt(i), '_');
        EXPECT_GE(id.CharAt(i + 1), 'B');
        EXPECT_LE(id.CharAt(i + 1), 'P');
    }
}

TEST_F(SettingsStartup, StartupValues)
{
    SetConfig("utf8mode", "1");
    // A value that is already present must give way to the startup value.
    SetConfig("memorymax", "5");
    ApplyStartupSettings("game.exe --stringtest");
    EXPECT_STREQ(GetConfig("memorymax").CStr(), "100000000");
    EXPECT_STREQ(GetConfig("texturememorymax").CStr(), "100000000");
    EXPECT_STREQ(GetConfig("utf8modeinit").CStr(), "1");
    EXPECT_STREQ(GetConfig("stringtest").CStr(), "1");

    SetStatisticsIdentifiers("ABCDEFGHIJKLMNOP", "Tarnwick Trail");
    EXPECT_STREQ(GetConfig("computerid").CStr(), "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(GetConfig("postmetricsid").CStr(), "ABCDEFGHIJKLMNOP");
    // The game name goes in as it is, with its blank not escaped.
    EXPECT_STREQ(GetConfig("postsettingsparam").CStr(), "?game=Tarnwick Trail");

    PublishGameIdentity("Tarnwick Trail", "1.0.0.0", "tarnwick");
    EXPECT_STREQ(GetConfig("gamename").CStr(), "Tarnwick Trail");
    EXPECT_STREQ(GetConfig("version").CStr(), "1.0.0.0");
    EXPECT_STREQ(GetConfig("buildtag").CStr(), "tarnwick");
}

TEST_F(SettingsStartup, SettingsFileComesBetweenTheEntryAndOptions)
{
    // The unquoted vsync=0 is deliberate input: the reader must accept it although strict XML
    // would not.
    WriteBytes(UserFolder() + "/settings.xml",
               "<?xml version=\"1.0\"?>\n<settings fps=\"1\" site=\"from-file\" vsync=0/>\n");
    SetConfig("site", "from-entry");
    SetConfig("fps", "0");
    // The file has no "keep", so this entry must survive the load.
    SetConfig("keep", "entry");
    LoadSettingsFile("user:settings.xml");
    EXPECT_STREQ(GetConfig("site").CStr(), "from-file");
    EXPECT_STREQ(GetConfig("fps").CStr(), "1");
    EXPECT_STREQ(GetConfig("vsync").CStr(), "0");
    EXPECT_STREQ(GetConfig("keep").CStr(), "entry");
    ApplyOptions("game.exe options=site=from-options");
    EXPECT_STREQ(GetConfig("site").CStr(), "from-options");

    // A missing file, or one without "settings", changes nothing.
    WriteBytes(UserFolder() + "/other.xml", "<Settings fps=\"7\"/>");
    LoadSettingsFile("user:other.xml");
    LoadSettingsFile("user:missing.xml");
    EXPECT_STREQ(GetConfig("fps").CStr(), "1");
}

TEST_F(SettingsStartup, StringFilesMergeInOrder)
{
    // A is in one sheet, B in two and C in three, so the three results show the order: assets
    // first, then the user folder, then the common folder, the last one winning.
    WriteBytes(Work("assets/strings.xml"), StringSheet({{"A", "assets"}, {"B", "assets"}, {"C", "assets"}}));
    WriteBytes(UserFolder() + "/strings_extra.xml", StringSheet({{"B", "user"}, {"C", "user"}}));
    // The file name contains "strings" but does not start with it, so it must be passed over;
    // otherwise A would read "wrong". "String_patch.xml" below is taken despite its capital.
    WriteBytes(UserFolder() + "/notstrings.xml", StringSheet({{"A", "wrong"}}));
    WriteBytes(CommonFolder() + "/String_patch.xml", StringSheet({{"C", "common"}}));
    InitFileSystem(false, false);

    TStringTable table;
    EXPECT_TRUE(LoadStringTables(table));
    EXPECT_STREQ(table.GetString("A").CStr(), "assets");
    EXPECT_STREQ(table.GetString("B").CStr(), "user");
    EXPECT_STREQ(table.GetString("C").CStr(), "common");
}

TEST_F(SettingsStartup, WithoutStringsXmlTheOthersStillMerge)
{
    WriteBytes(UserFolder() + "/strings2.xml", StringSheet({{"B", "user"}}));
    InitFileSystem(false, false);
    TStringTable table;
    // The result reports that the main sheet was absent, yet the table is filled from the user
    // folder, so false does not mean an empty table.
    EXPECT_FALSE(LoadStringTables(table));
    EXPECT_STREQ(table.GetString("B").CStr(), "user");
}

}  // namespace
