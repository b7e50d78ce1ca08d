// Whole sessions of either statistics handler: the order of the records at
// shutdown, the time file, and sessions that follow one another.

#include "tests/core/online/support/MetricsFixture.h"
#include "tests/support/FileContents.h"

#include <filesystem>

namespace {

using TLines = std::vector<std::string>;

// The parameter chooses which of the two handlers StartSession creates; both must give the same
// records.
class MetricsSession : public MetricsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(MetricsSession, RecordsComeAsTheyHappenThenSessionBlocksDueBlocksAndTheSystem)
{
    // These sizes come back in the DxInfo record as 4096x2048.
    graphics->caps.maxTextureWidth = 4096;
    graphics->caps.maxTextureHeight = 2048;
    StartSession(GetParam());
    At(1000);
    Set("level", "1");
    Define("begin-session", "Totals", {{"add-timer", "level"}, {"add-state", "level"}});
    Define("begin-elapsed-1", "Minute", {{"add-value", "m"}});
    Define("begin-elapsed-2", "Two", {{"add-value", "t"}});
    Define("begin-status", "Start", {{"add-value", "s"}});
    Define("begin-elapsed-0", "Bad", {});
    // At 90 seconds the query finds the one-minute block due but not yet the two-minute one.
    At(90000);
    handler->QueryPauseGame();
    // The two-minute mark passes with no query after it, so that block is left for the shutdown,
    // which writes it after the session block.
    At(130000);
    EndSession();

    // The number after the time is the play time in whole seconds. Totals holds the level timer,
    // 130 - 1 = 129 seconds, and then the state 1.
    EXPECT_EQ(Lines(), (TLines{
                           "Start,09.12.2026,14:03:07,1,\"s\"",
                           "TBrinkwatchHandlerError,09.12.2026,14:03:07,1,\"Incorrect time value in: begin-elapsed-0\"",
                           "Minute,09.12.2026,14:03:07,90,\"m\"",
                           "Totals,09.12.2026,14:03:07,130,129,1",
                           "Two,09.12.2026,14:03:07,130,\"t\"",
                           "DxInfo,09.12.2026,14:03:07,130,\"Max Texture Size 4096x2048\",\"Pixel/Vertex 0/0\","
                           "\"MaxSimultaneousTextures 0\",\"MaxPrimitiveCount 0\",\"StretchRectFilterCaps 0\","
                           "\"TextureAddressCaps  0\",\"PrimitiveMiscCaps  0\",\"RasterCaps  0\",\"DevCaps  0\","
                           "\"FVFCaps  0\"",
                           "DxDiagNames,09.12.2026,14:03:07,130",
                           "DxDiag,09.12.2026,14:03:07,130",
                       }));
    EXPECT_EQ(FileContents(TimePath()), std::string("\xD0\xFB\x01\x00", 4));  // 130000
}

// Names the two runs after their handlers instead of by index.
INSTANTIATE_TEST_SUITE_P(BothHandlers, MetricsSession, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostMetrics" : "Brinkwatch"; });

class MetricsSessions : public MetricsFixture {};

TEST_F(MetricsSessions, ALaterSessionAppendsAndCountsOnFromTheEarlierPlayTime)
{
    // Without graphics the DxInfo record carries an error text in place of the capabilities.
    graphics.reset();
    StartSession();
    Define("begin-status", "First", {});
    At(120000);
    EndSession();

    // The clock starts over, so anything beyond this session's 60 seconds must come from the time
    // file.
    At(0);
    // The other handler this time: it goes on with the files the first one left.
    StartSession(true);
    At(60000);
    Define("begin-status", "Second", {});
    EndSession();

    EXPECT_EQ(Records(),
              (TLines{"First", "DxInfo,\"DirectX 9 lib not found or couldn't load\"", "DxDiagNames", "DxDiag", "Second",
                      "DxInfo,\"DirectX 9 lib not found or couldn't load\"", "DxDiagNames", "DxDiag"}));
    // Record 4 is the first of the second session, and 120 + 60 gives 180 seconds.
    EXPECT_EQ(Lines()[4], "Second,09.12.2026,14:03:07,180");
    EXPECT_EQ(FileContents(TimePath()), std::string("\x20\xBF\x02\x00", 4));  // 180000
}

// Links planted at the statistics file and the time file, to files outside
// the user folder: the session writes its own files in the folder, and not
// one byte outside.
TEST_F(MetricsSessions, NoLinkAtTheirNamesIsWrittenThrough)
{
    const std::vector<std::pair<std::string, std::string>> links = {
        {MetricsPath(), host.Root() + "/outside-metrics.txt"}, {TimePath(), host.Root() + "/outside-time.dat"}};
    for (const auto& [path, outside] : links) {
        // Seven bytes, so even if the time file were read through its link it would not count as
        // earlier play time.
        WriteBytes(outside, "outside");
        std::filesystem::create_symlink(outside, path);
    }
    StartSession(true);
    Define("begin-status", "First", {});
    At(120000);
    EndSession();

    for (const auto& [path, outside] : links) {
        EXPECT_EQ(FileContents(outside), "outside") << path;
        // Each link has been replaced by a regular file of the session's own.
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << path;
    }
    EXPECT_EQ(Records().front(), "First");
    // Just this session's two minutes, with nothing added from the linked file.
    EXPECT_EQ(FileContents(TimePath()), std::string("\xC0\xD4\x01\x00", 4));  // 120000
}

}  // namespace
