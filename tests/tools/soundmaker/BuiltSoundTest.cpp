// The built effects and a tiny score's music, decoded by the framework's
// Ogg data source: short effects that never clip, and music whose loop is
// as long as its score and joins without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/sound/SoundDataSource.h"
#include "tests/core/support/SoundFixture.h"
#include "tests/support/FileContents.h"
#include "tests/tools/support/ToolRun.h"

namespace {

class BuiltSound : public SoundTest {
protected:
    // Every 16-bit sample of the file, through the framework.
    std::vector<int16_t> Decode(const std::string& path, const std::string& name, int& channels, double& seconds)
    {
        const std::string bytes = FileContents(path);
        EXPECT_FALSE(bytes.empty()) << path;
        WriteAsset(name, bytes);
        std::shared_ptr<TSoundDataSource> source = OpenSoundDataSource(name.c_str(), true);
        if (!source)
            return {};
        channels = source->GetChannels();
        seconds = source->GetDuration();
        std::vector<int16_t> samples(source->GetLength() / 2);
        const uint32_t got = source->Read(samples.data(), 0, uint32_t(samples.size() * 2));
        samples.resize(got / 2);
        return samples;
    }
    static int Peak(const std::vector<int16_t>& samples)
    {
        int peak = 0;
        for (int16_t sample : samples)
            peak = std::max(peak, std::abs(int(sample)));
        return peak;
    }
};

TEST_F(BuiltSound, EveryEffectIsShortAudibleAndNeverClips)
{
    const char* const effects[] = {"sfx_typing_01",    "sfx_typing_02",       "sfx_typing_03", "sfx_typing_04",
                                   "sfx_button_press", "sfx_button_rollover", "sfx_pick",      "sfx_arrival",
                                   "sfx_hint",         "sfx_useplace",        "sfx_door",      "sfx_effect_start",
                                   "sfx_effect_stop"};
    for (const char* effect : effects) {
        SCOPED_TRACE(effect);
        const std::string name = std::string("audio/sfx/") + effect + ".ogg";
        int channels = 0;
        double seconds = 0;
        const std::vector<int16_t> samples =
            Decode(std::string(TW_BINARY_DIR) + "/bin/assets/" + name, name, channels, seconds);
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(channels, 1);
        EXPECT_LT(seconds, 0.8);
        EXPECT_GT(Peak(samples), 6000);
        EXPECT_LT(Peak(samples), 32767);
    }
}

TEST_F(BuiltSound, ATinyScoreLoopsAsLongAsItIsWithoutASeam)
{
    TScratchFolder scratch;
    // Two bars of four quarters at 120 a minute: four seconds.
    const std::string score = scratch.Write("tiny.abc", "X:1\nT:tiny\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n"
                                                        "%%MIDI program 0\n\"C\"C E G c|\"G\"B G D G|\n");
    const std::string music = scratch.Path() + "/tiny.ogg";
    const std::string makeMusic = std::string(TW_SOURCE_DIR) + "/tools/soundmaker/make-music ";
    const TToolResult made = RunTool(makeMusic + score + " " + music + " " + BuiltProgram("soundmaker"));
    ASSERT_EQ(made.status, 0) << made.said;
    int channels = 0;
    double seconds = 0;
    const std::vector<int16_t> samples = Decode(music, "audio/music/tiny.ogg", channels, seconds);
    ASSERT_EQ(channels, 2);
    EXPECT_GE(seconds, 4.0);
    EXPECT_LT(seconds, 4.1);
    // Peaks near -3 dBFS (Vorbis moves them a little).
    EXPECT_NEAR(Peak(samples), 23197, 3000);
    // The last frame runs into the first as neighbouring samples do.
    ASSERT_GT(samples.size(), 4u);
    EXPECT_LT(std::abs(samples[0] - samples[samples.size() - 2]), 2500);
    EXPECT_LT(std::abs(samples[1] - samples[samples.size() - 1]), 2500);

    const std::string bad = scratch.Write("bad.abc", "X:1\nT:bad\nM:4/4\nL:1/4\nK:C\nC E G c|\nC D ]] E|\n");
    const TToolResult refused =
        RunTool(makeMusic + bad + " " + scratch.Path() + "/bad.ogg " + BuiltProgram("soundmaker"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.said.find("bad.abc:7: "), std::string::npos) << refused.said;
}

}  // namespace
