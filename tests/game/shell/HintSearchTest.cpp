// The hint: a full charge points the overlay's effects at an item of the
// actual scene; and the pointer spin that punishes rapid clicking.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/AnimationHost.h"
#include "core/graphics/Sprite.h"
#include "core/runtime/Platform.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/game/common/RecordingOverlay.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// A list picture of fixed bounds, wherever it was drawn.
class TBoxSprite : public TSprite {
public:
    explicit TBoxSprite(const TRect& bounds) : TSprite(0), mBounds(bounds) {}
    void GetBoundingRect(TRect& out, const TDrawSpec&, int32_t) override { out = mBounds; }

private:
    TRect mBounds;
};

class HintSearch : public ShellFixture {
protected:
    void SetUp() override
    {
        StartShell();
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = 10001;
        scenario->mItemHuntActive = true;
        scene = scenario.get();
        Game().AddScenario(std::move(scenario));
        Game().SetActualScreen(10001);
        Game().SetHintAllowed(true);
    }

    // A findable item in the scene at its centre, listed as the list's
    // rebuild lists it (the item added last first).
    CGameItem& AddItem(const char* name, int32_t x, int32_t y)
    {
        auto item = std::make_unique<CGameItem>();
        item->name = name;
        item->centerX = float(x);
        item->centerY = float(y);
        item->width = 40;
        item->height = 20;
        item->inScene = 1;
        item->state = 3;
        CGameItem& added = *item;
        scene->mItems.push_back(std::move(item));
        CItemListEntry entry;
        entry.name = name;
        entry.count = 1;
        entry.x = x;
        entry.y = y;
        entry.item = &added;
        scene->mListEntries.insert(scene->mListEntries.begin(), entry);
        scene->mVisibleEntries.insert(scene->mVisibleEntries.begin(), entry);
        return added;
    }

    CGameScenario* scene = nullptr;
};

TEST_F(HintSearch, OnlyAFullChargeGivesAHint)
{
    TRecordingOverlay overlay;
    AddItem("vase", 300, 200);
    Game().SetHintCharge(99.99f);
    EXPECT_FALSE(Game().FindHintTarget());
    EXPECT_TRUE(overlay.calls.empty());
    EXPECT_EQ(Game().GetHintCharge(), 99.99f);

    Game().SetHintCharge(100.0f);
    EXPECT_TRUE(Game().FindHintTarget());
    EXPECT_EQ(Game().GetHintCharge(), 0.0f);
}

TEST_F(HintSearch, TheEffectsPointFromTheListToTheItem)
{
    TRecordingOverlay overlay;
    CGameItem& vase = AddItem("vase", 300, 200);
    // Without a list picture the line starts at the origin, and the item's
    // own effect starts once, its sparks over the middle of the item (two
    // fifths of its 40 x 20 each way from its centre).
    EXPECT_TRUE(Game().FindHintTarget());
    EXPECT_EQ(overlay.calls,
              (std::vector<std::string>{"target HintParticle 16,8", "point 300,200", "reset HintParticle 0 0",
                                        "source 300,200 HintLineParticle", "point 0,0", "reset HintLineParticle 0 0"}));

    // With one, "HintParticle" starts around it too (so twice), and the
    // line runs from it to the item.
    vase.listSprite = std::make_shared<TBoxSprite>(TRect(50, 43, 100, 83));
    overlay.calls.clear();
    Game().SetHintCharge(100.0f);
    EXPECT_TRUE(Game().FindHintTarget());
    EXPECT_EQ(overlay.calls, (std::vector<std::string>{
                                 "target HintParticle 20,16", "point 75,63", "reset HintParticle 0 0",
                                 "target HintParticle 16,8", "point 300,200", "reset HintParticle 0 0",
                                 "source 300,200 HintLineParticle", "point 75,63", "reset HintLineParticle 0 0"}));
}

TEST_F(HintSearch, NoTargetOrABadPointKeepsTheCharge)
{
    TRecordingOverlay overlay;
    EXPECT_FALSE(Game().FindHintTarget());
    EXPECT_EQ(Game().GetHintCharge(), 100.0f);

    AddItem("coin", -1, 50);
    EXPECT_FALSE(Game().FindHintTarget());
    EXPECT_EQ(Game().GetHintCharge(), 100.0f);
    EXPECT_TRUE(overlay.calls.empty());
}

TEST_F(HintSearch, WithoutAnOverlayTheChargeIsSpentForNothing)
{
    AddItem("vase", 300, 200);
    EXPECT_FALSE(Game().FindHintTarget());
    EXPECT_EQ(Game().GetHintCharge(), 0.0f);
}

TEST_F(HintSearch, ASceneWithoutAHuntShowsItsHelpAgain)
{
    TRecordingOverlay overlay;
    scene->mItemHuntActive = false;
    scene->mHelp = std::make_unique<CHelpBoxData>();
    scene->mHelp->shown = true;
    // At the scene's next update, though the player keeps help boxes off.
    Game().SetHelpOff(true);
    Run("function DisplayDialog(t) gShown = t[1] end");
    EXPECT_TRUE(Game().FindHintTarget());
    EXPECT_FALSE(scene->mHelp->shown);
    scene->Update();
    EXPECT_EQ(Global("gShown"), "scripts/help_box.lua");
    EXPECT_TRUE(scene->mHelp->shown);
    EXPECT_EQ(Game().GetHintCharge(), 100.0f);
    EXPECT_TRUE(overlay.calls.empty());
}

// A puzzle whose items wait behind its lock (a safe still shut) lists them,
// but they are not there to find yet.
TEST_F(HintSearch, APuzzleWithoutAHuntOrAHelpPointsAtNothingAndKeepsTheCharge)
{
    TRecordingOverlay overlay;
    AddItem("crown", 330, 194);
    scene->mItemHuntActive = false;
    EXPECT_FALSE(Game().FindHintTarget());
    EXPECT_EQ(Game().GetHintCharge(), 100.0f);
    EXPECT_TRUE(overlay.calls.empty());
}

TEST_F(HintSearch, ThePointerCirclesForTwoSecondsWithinTheScreen)
{
    Game().GetDisplay().extraWidth = 256;
    Game().SetPointerPosition(TPoint(1000, 700));
    Game().SetRapidClickCount(3);
    int32_t maxX = 0;
    int steps = 0;
    do {
        Game().SpinPointer();
        maxX = std::max(maxX, Game().GetPointerPosition().x);
        host.Clock().Advance(16);
        ++steps;
    } while (Game().IsPointerSpinning() && steps < 200);
    EXPECT_EQ(steps, 126);
    EXPECT_EQ(Game().GetRapidClickCount(), 0);
    // The right limit grows by half the margin: 992 + 128.
    EXPECT_EQ(maxX, 1120);
}

}  // namespace
