// The settings start-up that the platform's constructor and the run function
// carry out: which values win when several steps set a key, what later steps
// see of earlier ones, the string tables, the computer id and the random
// re-seed.

#include "core/base/Log.h"
#include "core/settings/StringTable.h"
#include "core/files/VirtualFiles.h"
#include "host/system/CRand.h"
#include "tests/core/support/StringSheet.h"
#include "tests/support/PlatformFixture.h"
#include "win32/platform/PlatformRun.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// What the game's main function saw.
struct TSeen {
    std::map<std::string, std::string> settings;
    bool hiddenFileExists = true;
    bool shownFileExists = false;
    bool logInUserFolder = false;
    std::string userFolder;
    std::optional<bool> vsync;
};
TSeen gSeen;
TFakeDisplay* gDisplay = nullptr;

const char* const kWatchedKeys[] = {"site", "downloadurl", "memorymax", "gamename", "startupdir", "cheatcode"};

int ObservingGameMain(TPlatform&)
{
    for (const char* key : kWatchedKeys)
        gSeen.settings[key] = GetConfig(key, "(absent)").CStr();
    gSeen.hiddenFileExists = FileExists("hidden.txt");
    gSeen.shownFileExists = FileExists("shown.txt");
    gSeen.logInUserFolder = GetLogPath() == GetUserDataFolder().CStr() + std::string("/logfile.txt");
    gSeen.userFolder = GetUserDataFolder().CStr();
    gSeen.vsync = gDisplay ? gDisplay->vsync : std::nullopt;
    return 0;
}

class SettingsOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearConfig();
        gSeen = TSeen{};
        gDisplay = nullptr;
        TVersionRecord record;
        record.productName = "Tarnwick Trail";
        host.Version().SetRecord(record);
    }
    void TearDown() override { ClearConfig(); }

    void Run(const std::string& arguments)
    {
        host.Process().SetCommandLine(arguments);
        TPlatformDeps deps{host.Services(),
                           windows,
                           clipboard,
                           shell,
                           [this](IDisplayPlatform& platform) {
                               auto display = std::make_unique<TFakeDisplay>(windows, platform);
                               gDisplay = display.get();
                               return display;
                           },
                           {},
                           {},
                           {}};
        PlatformRunWith(deps, &ObservingGameMain, false);
    }
    std::string Program() const { return host.Root() + "/program/"; }

    TFakeHost host;
    TWindowSystemFake windows;
    TClipboardFake clipboard;
    TShellFake shell;
};

TEST_F(SettingsOrder, EachStepSeesTheOnesBeforeAndTheLastWriterWins)
{
    WriteFile(Program() + "assets/settings.xml",
              "<settings site=\"file\" downloadurl=\"file\" memorymax=\"5\" gamename=\"file\" "
              "startupdir=\"file\" brinkwatch=\"1\" vsync=\"1\"/>");
    // "brinkwatch" from the settings file chooses the file system's exclusion list.
    WriteFile(Program() + "brinkwatch.txt", "hidden.txt");
    WriteFile(Program() + "final.txt", "shown.txt");
    WriteFile(Program() + "assets/hidden.txt", "");
    WriteFile(Program() + "assets/shown.txt", "");

    Run("-url=switch options=site=options&startupdir=options --cheat");

    const std::pair<const char*, const char*> expected[] = {
        {"site", "options"},             // "options=" comes last of all
        {"startupdir", "options"},       // ... also after the run function's own values
        {"downloadurl", "file"},         // the settings file is read after the "-url=" switch
        {"memorymax", "5"},              // ... and after the built-in limits
        {"gamename", "Tarnwick Trail"},  // the game's name is published after the file
        {"cheatcode", "(absent)"},       // "--cheat" with nothing behind it sets nothing
    };
    for (auto [key, value] : expected)
        EXPECT_EQ(gSeen.settings[key], value) << key;
    EXPECT_FALSE(gSeen.hiddenFileExists);
    EXPECT_TRUE(gSeen.shownFileExists);
    // "memorymax" reaches the log as a limit, never as a folder.
    EXPECT_TRUE(gSeen.logInUserFolder);
    // "vsync" was read before the display existed and applied when it was made.
    EXPECT_EQ(gSeen.vsync, true);
}

TEST_F(SettingsOrder, WithoutBrinkwatchTheFinalListAppliesAndThePublisherNamesTheFolders)
{
    SetConfig("publisher", "Kobrel");
    WriteFile(Program() + "brinkwatch.txt", "hidden.txt");
    WriteFile(Program() + "final.txt", "shown.txt");
    WriteFile(Program() + "assets/hidden.txt", "");
    WriteFile(Program() + "assets/shown.txt", "");
    Run("--cheat=ABCDEF");
    EXPECT_TRUE(gSeen.hiddenFileExists);
    EXPECT_FALSE(gSeen.shownFileExists);
    EXPECT_EQ(gSeen.settings["cheatcode"], "ABCDEF");
    EXPECT_EQ(gSeen.vsync, std::nullopt);
    // The entry function's publisher names the data folders' parent.
    EXPECT_NE(gSeen.userFolder.find("/Kobrel/Tarnwick Trail"), std::string::npos) << gSeen.userFolder;
}

class PlatformSettingsStartup : public PlatformFixture {};

TEST_F(PlatformSettingsStartup, StringTablesLoadFromTheAssetTreeAndTheDataFolders)
{
    // Without the run function the data folders are the program's own.
    const std::string program = host.Root() + "/program/";
    WriteFile(program + "assets/strings.xml", StringSheet({{"A", "assets"}, {"B", "assets"}}));
    WriteFile(program + "strings_patch.xml", StringSheet({{"B", "user"}}));
    Start();
    ASSERT_NE(platform->GetStringTable(), nullptr);
    EXPECT_STREQ(platform->GetStringTable()->GetString("A").CStr(), "assets");
    EXPECT_STREQ(platform->GetStringTable()->GetString("B").CStr(), "user");
    EXPECT_STREQ(platform->GetStringTable()->GetString("C").CStr(), "#####");
}

TEST_F(PlatformSettingsStartup, TheComputerIdComesFromTheFirstAdapter)
{
    host.Identity().SetAdapterAddress(TAdapterAddress{0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E, 0x77, 0x88});
    Start();
    EXPECT_STREQ(GetConfig("computerid").CStr(), "[BZD]DQHSFBJQKMK");
    EXPECT_STREQ(GetConfig("postmetricsid").CStr(), "[BZD]DQHSFBJQKMK");
    EXPECT_EQ(GetConfig("postsettingsparam"), TString("?game=") + platform->GetGameName());
}

TEST_F(PlatformSettingsStartup, TheRandomSequenceFollowsTheTimerAtStartup)
{
    // The C library's generator is seeded with (timer x 8627) mod 104729, and
    // twelve of its values re-seed the platform's generator.
    const struct {
        uint32_t startTime;
        uint32_t first[3];
        int nextCRand;
    } cases[] = {
        {0, {1113002369u, 561501896u, 3533132604u}, 1142},
        {1000, {1462565716u, 177367891u, 228758062u}, 12893},
    };
    for (const auto& c : cases) {
        host.Clock().SetTime(c.startTime);
        Start();
        for (uint32_t value : c.first)
            EXPECT_EQ(platform->Rand(), value) << "start time " << c.startTime;
        // Scripts draw from the same C library sequence, right behind the re-seed.
        EXPECT_EQ(CRand(), c.nextCRand);
        platform.reset();
    }
}

TEST_F(PlatformSettingsStartup, DisplaySettingsReachTheDisplay)
{
    Start();
    EXPECT_EQ(display->vsync, std::nullopt);
    SetConfig("vsync", "1");
    EXPECT_EQ(display->vsync, true);
    SetConfig("vsync", "0");
    EXPECT_EQ(display->vsync, false);

    float scale = 0;
    bool scaling = false;
    SetConfig("viewportscale", "2.5");
    impl->GetViewportScale(scale, scaling);
    EXPECT_FLOAT_EQ(scale, 2.5f);
    for (const char* refused : {"0", "-1", "abc", "inf"}) {
        SetConfig("viewportscale", refused);
        impl->GetViewportScale(scale, scaling);
        EXPECT_FLOAT_EQ(scale, 2.5f) << refused;
    }
}

}  // namespace
