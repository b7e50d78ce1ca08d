/*
 * Runs sprites on a test clock and checks which frame their Lua scripts show at which millisecond,
 * and how sprites pause, draw, measure themselves and end. A test describes an animation with
 * AddAnimation, makes a sprite of it, starts a script function with Play and moves the clock with
 * RunUntil or FramesUntil, which lists frame changes as "time:frame". Play runs the script up to
 * its first wait at once, so the first frame shows before the clock moves and is missing from
 * those lists. Scripts count frames from 1, sprites from 0.
 */
#include "core/anim/AnimatedSprite.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/script/Script.h"
#include "tests/core/anim/support/SpriteFixture.h"

namespace {

using TFrames = std::vector<std::string>;

class AnimatedSpriteTest : public SpriteFixture {};

// A frame lasts 16 ms until delay sets another time. The third script waits 16 + 50 + 16 = 82 ms
// between its two frames, hence 1082. The fourth has still not gone on to its second frame at
// 1200.
TEST_F(AnimatedSpriteTest, ScriptsShowFramesOnTime)
{
    struct TCase {
        const char* script;
        TFrames frames;
    };
    // Every script starts at 1000 with the sprite's frame at 1 (0-based).
    const TCase cases[] = {
        {"function Go() frames{2,3,4} end", {"1016:2", "1032:3"}},
        {"function Go() delay(30) frames{2} loop(2, {1,2}) end", {"1030:0", "1060:1", "1090:0", "1120:1"}},
        {"function Go() frames{2} pause(50) showFrame() frames{5} end", {"1082:4"}},
        {"function Go() frames{2} WaitLuaNextFrame() frames{3} end", {}},
    };
    for (const TCase& test : cases) {
        AddAnimation("walk", 5, test.script);
        // Textures are shared by key, so the one of the case before is dropped from the manager;
        // otherwise MakeSprite could get it back with the old script.
        manager.Erase("anims/walk::");
        now = 1000;
        TAnimatedSpritePtr sprite = MakeSprite("walk");
        sprite->Play("Go");
        EXPECT_EQ(sprite->GetCurrentFrame(), 1) << test.script;
        EXPECT_EQ(FramesUntil(*sprite, 1200), test.frames) << test.script;
    }
}

// The default script holds each frame for 60 ms: three frames start at 1000, 1060 and 1120, and
// the sequence ends at 1180. At 1179 it is still playing.
TEST_F(AnimatedSpriteTest, DefaultScriptPlaysEveryFrameOnceAndEnds)
{
    AddAnimation("walk", 3);
    TAnimatedSpritePtr sprite = MakeSprite("walk");
    sprite->Play("DoAnim");
    EXPECT_EQ(sprite->GetCurrentFrame(), 0);
    EXPECT_TRUE(sprite->IsPlaying(0));
    EXPECT_EQ(FramesUntil(*sprite, 1179), (TFrames{"1060:1", "1120:2"}));
    EXPECT_TRUE(sprite->IsPlaying(0));
    RunUntil(1180);
    EXPECT_FALSE(sprite->IsPlaying(0));
    // Lua puts the module's name in place of each question mark and tries the patterns from left
    // to right, so a file under anims/ is found only after the plain name and scripts/ have
    // failed.
    EXPECT_STREQ(TScript::GetDefaultPath().CStr(), "?;?.lua;scripts/?;scripts/?.lua;anims/?;anims/?.lua");
}

TEST_F(AnimatedSpriteTest, PlayModeDecidesWhetherAPlayingSequenceStartsOver)
{
    struct TCase {
        int32_t mode;
        TFrames frames;  // after a second Play at 1070
    };
    const TCase cases[] = {
        {TAnimatedSprite::kPlayRestarts, {"1070:0", "1130:1", "1190:2"}},
        {1, {"1070:0", "1130:1", "1190:2"}},
        {TAnimatedSprite::kPlayLetsFinish, {"1120:2"}},
    };
    AddAnimation("walk", 3);
    for (const TCase& test : cases) {
        now = 1000;
        TAnimatedSpritePtr sprite = MakeSprite("walk");
        sprite->playMode = test.mode;
        sprite->Play("DoAnim");
        // Frame 1 has been showing since 1060, so a frame 0 after the second Play can only come
        // from a restart.
        RunUntil(1070);
        TFrames frames;
        sprite->Play("DoAnim");
        // Play itself shows frame 0, before FramesUntil begins to watch, so a restart is noted by
        // hand.
        if (sprite->GetCurrentFrame() == 0)
            frames.push_back("1070:0");
        // A run restarted at 1070 takes 180 ms and is over at 1250; one left to finish is over at
        // 1180. Either way the Play below meets an ended sequence.
        for (const std::string& frame : FramesUntil(*sprite, 1250))
            frames.push_back(frame);
        EXPECT_EQ(frames, test.frames) << test.mode;
        // Once the sequence has ended, every mode starts it again.
        sprite->Play("DoAnim");
        EXPECT_TRUE(sprite->IsPlaying(0)) << test.mode;
        EXPECT_EQ(sprite->GetCurrentFrame(), 0) << test.mode;
    }
}

TEST_F(AnimatedSpriteTest, MadeFromATextureWithFlagsAndPlacedByPosition)
{
    AddAnimation("walk", 3);
    TAnimatedSpritePtr sprite =
        TAnimatedSprite::Create(TAnimatedTexture::Create("anims/walk", "", ""), TDrawSpec::kMirrorX);
    EXPECT_EQ(sprite->GetLayer(), 0);
    EXPECT_EQ(sprite->spec.flags, TDrawSpec::kMirrorX);
    ASSERT_TRUE(sprite->GetAnimatedTexture());
    EXPECT_EQ(sprite->GetTexture(), sprite->GetAnimatedTexture());
    sprite->Play("DoAnim");
    EXPECT_TRUE(sprite->IsPlaying(0));

    // The arguments are position, alpha, scale and flags; the scale ends up on the diagonal of the
    // transform.
    sprite->spec = TDrawSpec(TVec2(1, 2), 0.5f, 2.0f, 0);
    sprite->SetPosition(TVec2(300, 40));
    EXPECT_EQ(sprite->GetPosition().x, 300);
    EXPECT_EQ(sprite->GetPosition().y, 40);
    // Only the translation moves: the scale and the alpha stay.
    EXPECT_EQ(sprite->spec.transform.m[0][0], 2);
    EXPECT_EQ(sprite->spec.transform.m[1][1], 2);
    EXPECT_EQ(sprite->spec.alpha, 0.5f);
}

// fadeout(4) takes a quarter off the alpha with each frame shown, the first included, so the
// fourth frame is at 0 and the fifth stays there.
TEST_F(AnimatedSpriteTest, FadeSpreadsOverTheNextFrames)
{
    AddAnimation("walk", 5, "function Go() fadeout(4) frames{1,2,3,4,5} SetLayer(alphadelta + 7) end");
    TAnimatedSpritePtr sprite = MakeSprite("walk");
    std::vector<float> alphas;
    sprite->Play("Go");
    alphas.push_back(sprite->spec.alpha);
    for (int frame = 1; frame < 5; ++frame) {
        RunUntil(now + 16);
        ASSERT_EQ(sprite->GetCurrentFrame(), frame);
        alphas.push_back(sprite->spec.alpha);
    }
    // One more step takes the script past its last frame to SetLayer, which carries alphadelta out
    // where the test can read it: 0 + 7 = 7 means no fade is left.
    RunUntil(now + 16);
    const std::vector<float> expected = {0.75f, 0.5f, 0.25f, 0, 0};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], expected[i]) << i;
    EXPECT_EQ(sprite->GetLayer(), 7);
}

TEST_F(AnimatedSpriteTest, RunPlaysAnotherDescriptionInTheSameCoroutine)
{
    AddAnimation("walk", 2, "function Go() frames{2} run{'anims/jump'} end");
    AddAnimation("jump", 2);
    TAnimatedSpritePtr sprite = MakeSprite("walk");
    sprite->Play("Go");
    // Frame 1 of the first sheet shows at 1000 and is over at 1016, where run goes straight on
    // with the default script of the second sheet: frame 0 at once, frame 1 after 60 ms.
    EXPECT_EQ(FramesUntil(*sprite, 1100), (TFrames{"1016:0", "1076:1"}));
    ASSERT_TRUE(sprite->GetAnimatedTexture());
    EXPECT_STREQ(sprite->GetAnimatedTexture()->GetData().descriptionName.CStr(), "anims/jump");
    EXPECT_EQ(sprite->GetTexture(), sprite->GetAnimatedTexture());
    EXPECT_EQ(sprite->GetScript(), sprite->GetAnimatedTexture()->GetScript());
}

TEST_F(AnimatedSpriteTest, PlayingAndPausingReachChildrenToADepth)
{
    AddAnimation("walk", 3, "function Go() loop(100, {1,2,3}) end");
    TAnimatedSpritePtr parent = TAnimatedSprite::Create(0);
    TAnimatedSpritePtr child = MakeSprite("walk");
    TAnimatedSpritePtr grandchild = MakeSprite("walk");
    parent->AddChild(child);
    child->AddChild(grandchild);
    grandchild->Play("Go");
    // The depth counts the levels below the sprite: 0 asks the parent alone, 1 its child too, and
    // 2 reaches the grandchild, the only one playing. uint32_t(-1) is the largest depth and so
    // sets no limit.
    EXPECT_FALSE(parent->IsPlaying(0));
    EXPECT_FALSE(parent->IsPlaying(1));
    EXPECT_TRUE(parent->IsPlaying(2));
    EXPECT_TRUE(parent->IsPlaying(uint32_t(-1)));

    // A sprite that never played does not reach its children.
    parent->Pause(true, uint32_t(-1));
    EXPECT_EQ(FramesUntil(*grandchild, 1020), (TFrames{"1016:1"}));

    child->Play("Go");
    child->Pause(true, 0);
    EXPECT_EQ(FramesUntil(*grandchild, 1040), (TFrames{"1032:2"}));
    // The clock moves on for the grandchild too, which loops on to frame 0 at 1096 while its
    // parent is paused.
    EXPECT_TRUE(FramesUntil(*child, 1100).empty());
    child->Pause(true, uint32_t(-1));
    EXPECT_TRUE(FramesUntil(*grandchild, 1200).empty());
    child->Pause(false, 1);
    EXPECT_EQ(child->GetCurrentFrame(), 0);
    // Both sprites were due for their next frame during the pause, so each shows it at the first
    // step after being let go, without catching up on the frames missed.
    EXPECT_EQ(FramesUntil(*grandchild, 1201), (TFrames{"1201:1"}));
    EXPECT_EQ(child->GetCurrentFrame(), 1);
}

// The current frame is kept in the shared texture as well as in each sprite, so a sprite has to
// set its own frame again when it draws. Otherwise both would show the frame set last.
TEST_F(AnimatedSpriteTest, FramesOfASharedTexture)
{
    AddAnimation("walk", 3);
    TAnimatedSpritePtr first = MakeSprite("walk");
    TAnimatedSpritePtr second = MakeSprite("walk");
    ASSERT_EQ(first->GetAnimatedTexture(), second->GetAnimatedTexture());
    const TAnimatedTexturePtr texture = first->GetAnimatedTexture();
    first->SetCurrentFrame(2);
    second->SetCurrentFrame(1);
    const TDrawSpec screen({0, 0}, 1, 1, 0);
    first->Draw(screen, -1);
    EXPECT_EQ(texture->GetCurrentFrame(), 2);
    second->Draw(screen, -1);
    EXPECT_EQ(texture->GetCurrentFrame(), 1);

    // The sprite refuses frames below -1 but not those past the end: 3 is kept by the sprite,
    // while the texture, with frames 0 to 2, stays at 1. -1 stands for no frame and is taken by
    // both.
    first->SetCurrentFrame(-2);
    EXPECT_EQ(first->GetCurrentFrame(), 2);
    first->SetCurrentFrame(3);
    EXPECT_EQ(first->GetCurrentFrame(), 3);
    EXPECT_EQ(texture->GetCurrentFrame(), 1);
    first->SetCurrentFrame(-1);
    EXPECT_EQ(texture->GetCurrentFrame(), -1);
    EXPECT_EQ(first->GetFrameCount(), 3);
    EXPECT_EQ(TAnimatedSprite::Create(0)->GetFrameCount(), 1);
}

TEST_F(AnimatedSpriteTest, BoundingRectTakesTheFramesOriginAndTransform)
{
    AddAnimation("walk", 3);
    TAnimatedSpritePtr sprite = MakeSprite("walk");
    sprite->SetCurrentFrame(2);  // 10 x 20, registration point (5, 2)
    TRect rect;
    // The registration point lies on (100, 50), so the rectangle starts at (100 - 5, 50 - 2) and
    // is 10 x 20.
    sprite->GetBoundingRect(rect, TDrawSpec({100, 50}, 1, 1, 0), 0);
    EXPECT_EQ(rect, TRect(95, 48, 105, 68));
    // Measuring works out an origin for the frame but must not leave its flags in the sprite's own
    // spec.
    EXPECT_EQ(sprite->spec.flags, 0u);

    sprite->spec.flags = TDrawSpec::kMirrorY;
    // Mirrored, the registration point is 20 - 2 = 18 from the top, so the rectangle starts at 50
    // - 18 = 32.
    sprite->GetBoundingRect(rect, TDrawSpec({100, 50}, 1, 1, 0), 0);
    EXPECT_EQ(rect, TRect(95, 32, 105, 52));

    sprite->spec.flags = TDrawSpec::kUseOrigin;
    sprite->spec.origin = {0, 0};
    // A given origin takes the place of the registration point, and scale 2 makes the frame 20 x
    // 40 from (100, 50).
    sprite->GetBoundingRect(rect, TDrawSpec({100, 50}, 1, 2, 0), 0);
    EXPECT_EQ(rect, TRect(100, 50, 120, 90));

    // A turned frame is measured as it is drawn: turned about its
    // registration point, then placed.
    AddFile("anims/turn.xml",
            "<sequence name=\"turn\"><img name=\"walk.png\"/><framelist><frame x=\"0\" y=\"0\" "
            "w=\"10\" h=\"20\" regx=\"5\" regy=\"2\" xform=\"0 1 -1 0 0 0\"/></framelist></sequence>");
    TAnimatedSpritePtr turned = MakeSprite("turn");
    // Around the registration point the frame spans -5 to 5 across and -2 to 18 down. The
    // transform takes (x, y) to (-y, x), giving -18 to 2 and -5 to 5, which are then moved by
    // (100, 50).
    turned->GetBoundingRect(rect, TDrawSpec({100, 50}, 1, 1, 0), 0);
    EXPECT_EQ(rect, TRect(82, 45, 102, 55));

    // A plain sprite holding an animated texture draws the frame from its
    // registration point, and is measured and hit there.
    AddFile("anims/corner.xml", "<sequence name=\"corner\"><img name=\"walk.png\"/><framelist><frame x=\"0\" "
                                "y=\"0\" w=\"10\" h=\"20\" regx=\"0\" regy=\"0\"/></framelist></sequence>");
    TSpritePtr plain = TSprite::Create(0, TAnimatedTexture::Create("anims/corner", "", ""));
    plain->GetBoundingRect(rect, TDrawSpec({100, 50}, 1, 1, 0), 0);
    EXPECT_EQ(rect, TRect(100, 50, 110, 70));
    // The two points tell the cases apart: a frame centred on (100, 50) would span (95, 40) to
    // (105, 60), missing the first point and holding the second.
    EXPECT_TRUE(plain->HitTest(TPoint(107, 65), TDrawSpec({100, 50}, 1, 1, 0), -1, 0));
    EXPECT_FALSE(plain->HitTest(TPoint(97, 45), TDrawSpec({100, 50}, 1, 1, 0), -1, 0));
}

TEST_F(AnimatedSpriteTest, StartsReportsAndStops)
{
    AddAnimation("walk", 2, "showFrame() function Go() frames{2} end");
    // A sprite without an animated texture has no script to run, so Play must leave no task
    // behind.
    TAnimatedSprite::Create(0)->Play("Go");
    EXPECT_TRUE(tasks.IsEmpty());

    TAnimatedSpritePtr sprite = MakeSprite("walk");
    sprite->Play("Missing");
    EXPECT_NE(LogText().find("TAnimatedSprite::Play: lua_resume error: '"), std::string::npos);
    // The sheet's file name is that of its pixels, which need a display.
    EXPECT_NE(LogText().find("' when attempting to call function 'Missing' in ''"), std::string::npos);
    // The library's wait at load time runs outside the coroutine: no error.
    EXPECT_EQ(LogText().find("Lua error"), std::string::npos);

    sprite->Play("Go");
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    // Die ends the script in the middle of a frame and takes its tasks away, yet the sprite can be
    // played again.
    sprite->Die();
    EXPECT_FALSE(sprite->IsPlaying(0));
    EXPECT_TRUE(tasks.IsEmpty());
    sprite->Play("Go");
    EXPECT_TRUE(sprite->IsPlaying(0));
    EXPECT_EQ(tasks.Size(), 2u);
}

// The upper bound is left out: 3 + 12 % (10 - 3) = 8. Equal bounds give the bound itself, where a
// remainder by 0 would fail. With the bounds reversed, 3 - 10 wraps to a huge unsigned range, so
// the result is 10 + 5 = 15.
TEST_F(AnimatedSpriteTest, RandomDrawsInItsRange)
{
    struct TCase {
        int32_t a, b;
        uint32_t random, expected;
    };
    const TCase cases[] = {
        {5, 5, 12345, 5},
        {-3, -3, 7, uint32_t(-3)},
        {3, 10, 12, 8},
        {10, 3, 5, 15},
    };
    for (const TCase& test : cases) {
        nextRandom = test.random;
        EXPECT_EQ(TAnimatedSprite::Random(test.a, test.b), test.expected) << test.a << " " << test.b;
    }
}

// A script may stop its own sprite, twice over, and may take away the last
// reference to it, while its coroutine runs or while the texture's script
// is loaded.
TEST_F(AnimatedSpriteTest, ScriptsThatEndTheirOwnSprite)
{
    const char* scripts[] = {
        "Die() function Go() frames{2} end",
        "die() die() function Go() frames{2} end",
        "function Go() frames{2} die() die() frames{1} end",
        "function Go() die() die() halt() end",
        "function Go() frames{2} RemoveSprite() RemoveSprite() frames{1} SetCurrentFrame(0) end",
        "function Go() frames{2} while true do RemoveSprite() frames{1} end end",
        "function Go() RemoveSprite() frames{1} end",
    };
    for (const char* script : scripts) {
        AddAnimation("walk", 2, script);
        manager.Erase("anims/walk::");
        TAnimatedSpritePtr root = TAnimatedSprite::Create(0);
        {
            // The local pointer ends with this block, leaving the root's child list as the
            // sprite's owner. RemoveSprite in a script can then drop the last reference while the
            // coroutine is still running.
            TAnimatedSpritePtr sprite = MakeSprite("walk");
            root->AddChild(sprite);
            sprite->Play("Go");
        }
        RunUntil(now + 100);
        EXPECT_TRUE(root->GetChildren().size() <= 1u) << script;
        // A second run gives tasks left over from a sprite that has gone the chance to show
        // themselves.
        RunUntil(now + 100);
        // Removing a sprite that has no parent must do nothing.
        TAnimatedSprite::Create(0)->RemoveSprite();
    }
}

}  // namespace
