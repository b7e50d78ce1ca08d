/*
 * Runs effect sprites with Lua scripts from memory files on a simulated clock, and checks when
 * they step, what their scripts can read and how they leave. Sprites with a script are stepped by
 * one shared TFxSpriteAnimTask, which passes a sprite by until its first Draw. Time moves through
 * RunUntil, or by changing now and calling Step directly, and the outcome is read back from the
 * script's globals. Draw has to come before the time is run, since it both wakes the sprite and
 * sets the place its script reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"
#include "core/files/ScriptFileSource.h"
#include "core/script/LuaTable.h"
#include "game/scenario/FxSprite.h"
#include "game/scenario/FxSpriteAnimTask.h"
#include "tests/core/anim/support/SpriteFixture.h"
#include "tests/core/support/RecordingRenderer.h"

namespace {

const TDrawSpec kIdentity(TVec2(0, 0), 1.0f, 1.0f, 0);

// Effect sprites on the fixture's task list and clock, with effect scripts
// in memory files.
class FxSpriteTest : public SpriteFixture {
protected:
    FxSpriteTest()
    {
        InstallScriptFileSource();
        // The counter starts at 0 in the script body, so each fresh load sets it back, and a value
        // of 0 means loaded but never updated.
        AddFile("fx/count.lua", "gUpdates = 0\n"
                                "function Update(seconds) gUpdates = gUpdates + 1 end\n");
    }

    ~FxSpriteTest() override { RemoveScriptFileSource(); }

    static double Global(TFxSprite& sprite, const char* name)
    {
        // The table wrapper belongs to the caller, hence the unique_ptr. The fallback of -1 keeps
        // a global that was never set apart from a counter that is still 0.
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(sprite.GetParticles().GetScriptState()));
        return globals->GetNumber(name, -1);
    }

    RecordingRenderer renderer;
};

TEST_F(FxSpriteTest, StepsOnTheSharedTaskOnceDrawn)
{
    TFxSpritePtr sprite = TFxSprite::Create(1, "fx/count.lua", nullptr);
    EXPECT_EQ(sprite->GetScriptName(), "fx/count.lua");
    EXPECT_EQ(sprite->GetScriptDir(), "fx");
    TFxSpriteAnimTask* task = TFxSpriteAnimTask::GetInstance();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(tasks.Size(), 1u);
    EXPECT_EQ(task->GetSpriteCount(), 1u);

    // Not drawn yet: the task passes it by.
    RunUntil(now + 100);
    EXPECT_EQ(Global(*sprite, "gUpdates"), 0);

    sprite->Draw(kIdentity, -1);
    // Less than one update's time since the task's last step.
    task->Step();
    EXPECT_EQ(Global(*sprite, "gUpdates"), 0);
    // An update takes 12 ms, and one step makes at most four. So 30 ms gives 2 updates, 100 ms
    // gives 4 more and not 8, 11 ms gives none, and 48 ms gives exactly 4. The second column is
    // the running total: 2, 6, 6, 10.
    const struct {
        uint32_t elapsed;
        double updates;
    } steps[] = {{30, 2}, {100, 6}, {11, 6}, {48, 10}};
    for (const auto& step : steps) {
        now += step.elapsed;
        task->Step();
        EXPECT_EQ(Global(*sprite, "gUpdates"), step.updates) << step.elapsed;
    }
    // Every 15 ms one update of 12: the rest is dropped.
    RunUntil(now + 15);
    // The count is taken after one run, so that only the next 150 ms are measured. They make ten
    // steps of 15 ms with one update each; carrying the spare 3 ms over would give 12 updates.
    const double before = Global(*sprite, "gUpdates");
    RunUntil(now + 150);
    EXPECT_EQ(Global(*sprite, "gUpdates"), before + 10);

    // Reloading with reset waits for a draw again.
    ASSERT_TRUE(sprite->LoadScript("fx/count.lua", nullptr, true));
    EXPECT_FALSE(sprite->IsActive());
    RunUntil(now + 100);
    EXPECT_EQ(Global(*sprite, "gUpdates"), 0);

    // The task ends with the last sprite.
    sprite.reset();
    // Releasing the sprite does not end the task at once: the task has to run once more to find
    // that nothing is left. GetInstance must still give a usable object after that, with a count
    // of 0.
    RunUntil(now + 15);
    EXPECT_TRUE(tasks.IsEmpty());
    EXPECT_EQ(TFxSpriteAnimTask::GetInstance()->GetSpriteCount(), 0u);
}

TEST_F(FxSpriteTest, SpritesStepInTheOrderTheyCameWhateverTheirPlacesInMemory)
{
    // Both draw from the one particle random generator: the order of their
    // steps decides which numbers each gets.
    AddFile("fx/draw.lua", "function Update(seconds) if not gDrawn then gDrawn = RandomRange(0, 1000000) end end\n");
    TFxSpritePtr first = TFxSprite::Create(0, "", nullptr);
    TFxSpritePtr second = TFxSprite::Create(0, "", nullptr);
    // The first to come lies further on in memory than the second.
    if (first.owner_before(second))
        std::swap(first, second);
    ASSERT_TRUE(first->LoadScript("fx/draw.lua", nullptr, false));
    ASSERT_TRUE(second->LoadScript("fx/draw.lua", nullptr, false));
    ASSERT_NE(GetParticleRandom(), nullptr);
    // Seeded after both loads and before the first step, so that only the updates take numbers
    // from this sequence.
    GetParticleRandom()->Seed(20261212);
    first->Draw(kIdentity, -1);
    second->Draw(kIdentity, -1);
    RunUntil(now + 15);

    // The same seed replays the sequence, which gives the expected numbers without writing them
    // down here.
    GetParticleRandom()->Seed(20261212);
    const int expectedFirst = GetParticleRandom()->RandomRange(0, 1000000);
    const int expectedSecond = GetParticleRandom()->RandomRange(0, 1000000);
    EXPECT_EQ(Global(*first, "gDrawn"), expectedFirst);
    EXPECT_EQ(Global(*second, "gDrawn"), expectedSecond);
}

TEST_F(FxSpriteTest, ScriptsReadTheGameNamesAndTheDrawnPlace)
{
    // The particle fields lie in the record in the order the script sets them: position in 0 and
    // 1, up in 2 and 3, scale in 4.
    AddFile("fx/line.lua", "SetNumParticles(2)\n"
                           "pPosition:Init(dLocus + fLinePath(Vec2(0, 0), Vec2(dRadiusX, 0), 2, 1))\n"
                           "pUp:Init(dUp)\n"
                           "pScale:Init(fCos(0) + dMaxPartNum)\n");
    TFxSpritePtr sprite = TFxSprite::Create(0, "fx/line.lua", nullptr);
    sprite->radiusX->value = 40;
    sprite->SetPosition(TVec2(100, 50));
    TDrawSpec turned(TVec2(10, 20), 1.0f, 1.0f, 0);
    // The assignment replaces the whole matrix, so the translation in the third row has to be put
    // back after it.
    turned.transform = TMat3::MakeRotation(3.1415927f / 2);
    turned.transform.m[2][0] = 10;
    turned.transform.m[2][1] = 20;
    sprite->Draw(TDrawSpec(TVec2(10, 20), 1.0f, 1.0f, 0), -1);
    // The locus is the sprite's own position moved by the parent's place: 100 + 10 and 50 + 20.
    EXPECT_EQ(sprite->locus->value.x, 110);
    EXPECT_EQ(sprite->locus->value.y, 70);
    EXPECT_EQ(sprite->up->value.x, 0);
    EXPECT_EQ(sprite->up->value.y, -1);

    // Particles are made after the draw because their start position reads the locus that the draw
    // has just set.
    sprite->GetParticles().CreateParticles(1);
    ASSERT_EQ(sprite->GetParticles().GetParticleCount(), 1);
    const float* record = sprite->GetParticles().GetCollection().live.front();
    // The line runs from 0 to the radius of 40, and this particle sits halfway along it: 110 + 20
    // = 130. The scale of 101 is the cosine of 0, which is 1, plus a dMaxPartNum of 100.
    EXPECT_EQ(record[0], 130);
    EXPECT_EQ(record[1], 70);
    EXPECT_EQ(record[3], -1);
    EXPECT_EQ(record[4], 101);

    // A turned parent turns the up direction.
    sprite->Draw(turned, -1);
    // A quarter turn takes up from (0, -1) to (-1, 0). The angle is a rounded pi / 2, so the
    // comparison needs a tolerance.
    EXPECT_NEAR(sprite->up->value.x, -1, 1e-6);
    EXPECT_NEAR(sprite->up->value.y, 0, 1e-6);
}

TEST_F(FxSpriteTest, CreateFxSpawnsChildrenBesideItsScript)
{
    AddFile("fx/child.lua", "gChild = 1\n");
    TFxSpritePtr sprite = TFxSprite::Create(0, "fx/count.lua", nullptr);
    // The spec is looked up in the directory of the calling script, so 'child.lua' becomes
    // fx/child.lua. The fractional layer is cut towards zero: -2.7 gives -2, where rounding down
    // would give -3.
    ASSERT_TRUE(sprite->GetParticles().RunScript("CreateFx{x = 5, y = 6, layer = -2.7, spec = 'child.lua'}\n"
                                                 "CreateFx{x = 1}\n"));
    ASSERT_EQ(sprite->GetChildren().size(), 2u);
    const TFxSpritePtr child = TFxSprite::CastFrom(sprite->GetChildren().front());
    const TFxSpritePtr bare = TFxSprite::CastFrom(sprite->GetChildren().back());
    ASSERT_TRUE(child && bare);
    EXPECT_EQ(child->GetLayer(), -2);
    EXPECT_EQ(child->GetScriptName(), "fx/child.lua");
    EXPECT_EQ(Global(*child, "gChild"), 1);
    EXPECT_EQ(child->GetPosition().x, 5);
    EXPECT_EQ(child->GetPosition().y, 6);
    // Without a spec the child loads no script.
    EXPECT_EQ(bare->GetLayer(), 0);
    EXPECT_EQ(bare->GetScriptName(), "");
    EXPECT_EQ(bare->GetPosition().x, 1);
    EXPECT_EQ(bare->GetPosition().y, 0);

    // A reset gives the script a new start, with CreateFx still bound.
    ASSERT_TRUE(sprite->LoadScript("fx/count.lua", nullptr, true));
    ASSERT_TRUE(sprite->GetParticles().RunScript("CreateFx{}"));
    // The two earlier children outlive the reset, and the new one makes three.
    EXPECT_EQ(sprite->GetChildren().size(), 3u);
}

TEST_F(FxSpriteTest, ADoneSpriteLeavesItsParentAfterTheWalk)
{
    struct TCase {
        const char* label;
        bool effectParent;
        // The done child leaves at the parent's draw, or at the task's step.
        bool leavesAtDraw;
    };
    const TCase cases[] = {{"under an effect", true, true}, {"under a plain sprite", false, false}};
    for (const TCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        TSpritePtr parent = entry.effectParent ? TSpritePtr(TFxSprite::Create(0, "", nullptr)) : TSprite::Create(0);
        TFxSpritePtr done = TFxSprite::Create(0, "fx/count.lua", nullptr);
        TFxSpritePtr sibling = TFxSprite::Create(0, "fx/count.lua", nullptr);
        // The done child stands before its sibling, so removing it in the middle of the walk could
        // make the walk skip the sibling. That the sibling is active after the draw shows it was
        // reached.
        parent->AddChild(done);
        parent->AddChild(sibling);
        done->GetParticles().Done();
        // Gives up the test's own reference, so that the parent's child list is what still holds
        // the done sprite.
        done.reset();

        parent->Draw(kIdentity, -1);
        EXPECT_TRUE(sibling->IsActive());
        EXPECT_EQ(parent->GetChildren().size(), entry.leavesAtDraw ? 1u : 2u);
        RunUntil(now + 15);
        ASSERT_EQ(parent->GetChildren().size(), 1u);
        EXPECT_EQ(parent->GetChildren().front(), sibling);
        // One in both cases, although in the first the parent is a TFxSprite too: just the sibling
        // is still being stepped.
        EXPECT_EQ(TFxSpriteAnimTask::GetInstance()->GetSpriteCount(), 1u);
    }
}

TEST_F(FxSpriteTest, AScriptThatEndsItselfLeavesItsParent)
{
    AddFile("fx/once.lua", "function Update(seconds) Done() end\n");
    TSpritePtr parent = TSprite::Create(0);
    TFxSpritePtr sprite = TFxSprite::Create(0, "fx/once.lua", nullptr);
    parent->AddChild(sprite);
    parent->Draw(kIdentity, -1);
    // The first step runs Update, which marks the sprite done; it is the next step that takes it
    // from its parent. The task then ends even though the test still holds the sprite.
    RunUntil(now + 15);
    EXPECT_TRUE(sprite->IsDone());
    RunUntil(now + 15);
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_TRUE(tasks.IsEmpty());
}

}  // namespace
