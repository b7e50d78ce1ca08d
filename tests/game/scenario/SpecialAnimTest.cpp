/*
 * Checks how special animations advance their frames and alpha, first on bare CSpecialAnim objects
 * and then through a loaded scenario. The bare ones are set up by MakeAnim and driven by Steps,
 * with the random draws fixed through nextRandom so that every result is exact. The last test
 * loads two animations of one name and goes through stepping, playing, stopping, moving and
 * drawing in turn, so each part starts from the state that the part before left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/graphics/Renderer.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SpecialAnim.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

using SpecialAnims = ScenarioFixture;

// "frame:fade" after each step.
std::vector<std::string> Steps(CSpecialAnim& anim, int count)
{
    // Three significant digits hide the rounding left by repeated float additions, so the expected
    // texts can be written as plain decimals.
    std::vector<std::string> steps;
    for (int i = 0; i < count; ++i) {
        anim.Step();
        char text[32];
        std::snprintf(text, sizeof text, "%d:%.3g", anim.currentFrame, anim.fade);
        steps.push_back(text);
    }
    return steps;
}

CSpecialAnim MakeAnim(int32_t kind, int32_t frameCount, int32_t period)
{
    CSpecialAnim anim;
    anim.kind = kind;
    anim.frameCount = frameCount;
    anim.period = period;
    return anim;
}

// A frame changes once more than "period" steps have passed, so period 2 changes it on steps 3, 6
// and 9 and wraps on step 12. The fade loop of ten frames moves its alpha by 1 / (10 / 2) = 0.2 a
// frame, up to frame 5 and down again. A random draw is scaled to the frame count: 0x80000000 is
// half the range and gives frame 2 of 4, and the highest draw gives 3, never 4.
TEST_F(SpecialAnims, EachKindStepsItsFramesAndAlpha)
{
    using TSteps = std::vector<std::string>;
    const struct {
        const char* label;
        int32_t kind, frameCount, period;
        uint32_t random;
        TSteps steps;
    } cases[] = {
        {"a loop steps every third frame", 1, 4, 2, 0,
         {"0:0", "0:0", "1:0", "1:0", "1:0", "2:0", "2:0", "2:0", "3:0", "3:0", "3:0", "0:0"}},
        {"a fade loop fades in and out", 2, 10, 0, 0,
         {"1:0.2", "2:0.4", "3:0.6", "4:0.8", "5:1", "6:0.8", "7:0.6", "8:0.4", "9:0.2", "0:0", "1:0.2"}},
        {"a flicker loop", 3, 3, 0, 0xFFFFFFFFu, {"1:0.01", "2:0.02", "0:0.03", "1:0.04"}},
        {"a flicker loop going down stops at 0", 3, 3, 0, 0, {"1:0", "2:0", "0:0"}},
        {"a fade loop with flicker", 4, 4, 0, 0xFFFFFFFFu, {"1:0.501", "2:1", "3:0.501", "0:0", "1:0.501"}},
        {"random frames", 5, 4, 1, 0x80000000u, {"0:0", "2:1", "2:0.99", "2:1"}},
        {"random frames at the top of the draw", 5, 4, 0, 0xFFFFFFFFu, {"3:1", "3:1"}},
        {"played once", 0, 3, 0, 0, {"1:0", "2:0", "0:0"}},
        {"played once, of no frames", 7, 0, 0, 0, {"0:0"}},
    };
    for (const auto& entry : cases) {
        nextRandom = entry.random;
        CSpecialAnim anim = MakeAnim(entry.kind, entry.frameCount, entry.period);
        EXPECT_EQ(Steps(anim, int(entry.steps.size())), entry.steps) << entry.label;
        // Kinds 1 to 5 go on playing after their steps. The others stop by themselves when they
        // come back to frame 0.
        EXPECT_EQ(anim.playing, entry.kind >= 1 && entry.kind <= 5) << entry.label;
    }
}

TEST_F(SpecialAnims, OnlyTheFadeLoopWithFlickerHoldsItsAlphaToOne)
{
    nextRandom = 0xFFFFFFFFu;
    for (int32_t kind : {2, 4}) {
        CSpecialAnim anim = MakeAnim(kind, 10, 0);
        anim.fade = 0.9f;
        for (int i = 0; i < 5; ++i)
            anim.Step();
        // Five steps of 0.2 from 0.9 reach 1.9 for kind 2, which has no upper limit. Kind 4 is
        // held at 1.
        if (kind == 2)
            EXPECT_NEAR(anim.fade, 1.9f, 1e-5) << kind;
        else
            EXPECT_EQ(anim.fade, 1.0f) << kind;
    }
}

TEST_F(SpecialAnims, TheScenarioPlaysStopsAndMovesThemByName)
{
    const TTexturePtr frame = AddPicture("images/anims/fly000.png", 20, 10);
    AddPicture("images/anims/fly001.png", 20, 10);
    // Each animation takes ten values. The first claims three frames although only two pictures
    // exist, which the last part of the test relies on.
    auto scenario = LoadScene("scene = { specialanims = {"
                              " 'fly', 'images/anims/fly', 100, 50, 3, 0, 0, 0, 0, 0,"
                              " 'fly', 'images/anims/fly', 0, 0, 9, 0, 1, 0, 0, 3 } }");
    EXPECT_EQ(scenario->GetSpecialAnimFrameCount("fly"), 3);
    EXPECT_EQ(scenario->GetSpecialAnimFrameCount("none"), 0);
    EXPECT_EQ(scenario->GetSpecialAnimFrame("none"), 0);

    // Played once from 0: 1, 2, then it stops on 0.
    std::vector<int32_t> frames;
    for (int i = 0; i < 4; ++i) {
        scenario->StepSpecialAnims();
        frames.push_back(scenario->GetSpecialAnimFrame("fly"));
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 0, 0}));
    scenario->PlaySpecialAnim("fly", 1);
    EXPECT_TRUE(scenario->mSpecialAnims[0]->playing);
    EXPECT_EQ(scenario->GetSpecialAnimFrame("fly"), 1);
    scenario->StopSpecialAnim("fly", 2);
    scenario->StepSpecialAnims();
    EXPECT_EQ(scenario->GetSpecialAnimFrame("fly"), 2);
    // The second of the name is never the one addressed: it loops on.
    EXPECT_EQ(scenario->mSpecialAnims[1]->currentFrame, 5);

    RecordingRenderer renderer;
    CSpecialAnim& fly = *scenario->mSpecialAnims[0];
    fly.currentFrame = 1;
    fly.frames[1]->spec.alpha = 0.5f;
    scenario->DrawSpecialAnims(0);
    // Where it was loaded, its alpha its own (a kind of no fade).
    EXPECT_EQ(fly.frames[1]->spec.transform.m[2][0], 110);
    EXPECT_EQ(fly.frames[1]->spec.alpha, 0.5f);
    EXPECT_EQ(fly.frames[1]->spec.blendMode, TRenderer::kBlendNormal);

    // The new position replaces the loaded one instead of adding to it. The picture is placed by
    // its centre, so half of 20 x 10 is added: 300 + 10 = 310 and 400 + 5 = 405.
    scenario->SetSpecialAnimOffset("fly", 300, 400);
    fly.kind = 2;
    fly.fade = 0.25f;
    fly.mode = 3;
    scenario->DrawSpecialAnims(0);
    const TDrawSpec& moved = fly.frames[1]->spec;
    EXPECT_EQ(moved.transform.m[2][0], 310);
    EXPECT_EQ(moved.transform.m[2][1], 405);
    // Moved, the alpha of the fade gives way.
    EXPECT_EQ(moved.alpha, 1.0f);
    EXPECT_EQ(moved.blendMode, TRenderer::kBlendSubtractive);

    // Frames outside the pictures held are neither drawn nor read (which
    // AddressSanitizer would see).
    for (int32_t outside : {2, -1}) {
        fly.currentFrame = outside;
        scenario->DrawSpecialAnims(0);
    }
    EXPECT_EQ(fly.frames[0]->GetTexture(), frame);
}

}  // namespace
