// Effect recipes: a 0.1 s recipe's length, peak and repeatable bytes, and
// each bad line named by file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/FileContents.h"
#include "tests/tools/support/ToolRun.h"
#include "tools/soundmaker/OggWriter.h"
#include "tools/soundmaker/SoundRecipe.h"

namespace {

// Every text goes in under the name "fx.recipe", which is why the expected messages below start
// with it. The recipe sees no lines at all if splitting the text fails.
bool Parse(const std::string& text, SoundRecipe& recipe)
{
    std::vector<TSourceLine> lines;
    return ParseSourceText("fx.recipe", text, lines) && recipe.Parse(lines);
}

TEST(SoundRecipe, ATenthOfASecondHasItsLengthPeakAndTheSameBytesEachTime)
{
    SoundRecipe recipe;
    // The tone runs from 0 to 0.1 s and the noise from 0.05 for another 0.05 s, so both end at 0.1
    // s: 0.1 * 44100 = 4410 samples.
    ASSERT_TRUE(Parse("tone sine 441 to=882 for=0.1 attack=0.01 decay=0.05\n"
                      "noise at=0.05 for=0.05 gain=0.3 cutoff=2000\n",
                      recipe));
    const TPcmSound sound = recipe.Synthesise();
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 1);
    ASSERT_EQ(sound.samples.size(), 4410u);
    float peak = 0;
    for (float sample : sound.samples)
        peak = std::max(peak, std::abs(sample));
    // No "peak" line is given, so this is the default of -3 dBFS: 10^(-3/20) = 0.708 of full
    // scale.
    EXPECT_NEAR(peak, std::pow(10.0, -3 / 20.0), 1e-5);
    // It starts and ends in silence, so it never clicks.
    EXPECT_EQ(sound.samples.front(), 0.0f);
    EXPECT_LT(std::abs(sound.samples.back()), 0.01f);

    TScratchFolder scratch;
    std::string error;
    // Synthesising again for each file makes the comparison cover the synthesis, the noise
    // included, as well as the encoder.
    ASSERT_TRUE(WriteOggVorbis(scratch.Path() + "/a.ogg", recipe.Synthesise(), 0.5f, error)) << error;
    ASSERT_TRUE(WriteOggVorbis(scratch.Path() + "/b.ogg", recipe.Synthesise(), 0.5f, error)) << error;
    const std::string a = FileContents(scratch.Path() + "/a.ogg");
    // Two empty strings would compare equal too, so the size is checked first.
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, FileContents(scratch.Path() + "/b.ogg"));
}

TEST(SoundRecipe, EachBadLineIsNamedByFileAndLine)
{
    // The values sit just where a rule breaks: 30000 is above half of 44100, an attack of 0.2
    // outlasts a voice of 0.1, and "to", which a tone accepts above, is unknown to noise.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"tone sine for=0.1", "fx.recipe:2: \"tone\" takes a wave and a frequency\n"},
        {"tone organ 440 for=0.1", "fx.recipe:2: the wave is sine, square, triangle or saw\n"},
        {"tone sine 30000 for=0.1", "fx.recipe:2: frequencies lie between 0 and half the rate\n"},
        {"noise gain=0.5", "fx.recipe:2: missing \"for=\"\n"},
        {"noise for=0.1 attack=0.2", "fx.recipe:2: attack and release fit in the voice's length, none below 0\n"},
        {"noise for=0.1 to=300", "fx.recipe:2: unknown option \"to\"\n"},
        {"noise for=20", "fx.recipe:2: a voice lies within the first 10 seconds and lasts a while\n"},
        {"peak 3", "fx.recipe:2: the peak is in dBFS, from -60 to 0\n"},
        {"hum 3", "fx.recipe:2: unknown word \"hum\"\n"},
    };
    for (const auto& c : cases) {
        SoundRecipe recipe;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(std::string("tone sine 440 for=0.1\n") + c.line + "\n", recipe)) << c.line;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    // A peak alone is a valid line, so the complaint is about the whole file and carries no line
    // number.
    SoundRecipe empty;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Parse("peak -6\n", empty));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "fx.recipe: no voice (\"tone\" or \"noise\")\n");
}

TEST(SoundRecipe, TheToolStopsOnABadRecipeAndWritesNothing)
{
    TScratchFolder scratch;
    const std::string out = scratch.Path() + "/fx.ogg";
    const TToolResult result =
        RunTool(BuiltProgram("soundmaker") + " synth " + scratch.Write("fx.recipe", "tone sine 0 for=1\n") + " " + out);
    // RunTool gives -1 for a program that didn't exit by itself, so 1 also rules out a crash.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.said.find("fx.recipe:1: frequencies lie"), std::string::npos) << result.said;
    EXPECT_EQ(FileContents(out), "");
}

}  // namespace
