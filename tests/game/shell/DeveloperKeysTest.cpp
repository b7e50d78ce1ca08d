// The developer keys through synthetic events: outlines on F1, every
// pickable item clicked on F2 (after the scene's own callback), the next
// listed one on F3, and nothing outside developer mode.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

constexpr uint32_t kF1 = 112, kF2 = 113, kF3 = 114;

// A scene window: each click picks the item whose centre it hits, as the
// scene's own handling would, and is recorded.
class TClickScene : public TWindow {
public:
    bool OnMouseUp(const TPoint& point) override
    {
        clicks.push_back(std::to_string(point.x) + "," + std::to_string(point.y));
        CGameScenario* scenario = CGameMain::GetInstance()->GetActualScenario();
        for (const auto& item : scenario->mItems) {
            if (int32_t(item->centerX) == point.x && int32_t(item->centerY) == point.y && !item->picked) {
                EXPECT_TRUE(CGameMain::GetInstance()->IsAutoPickRunning());
                item->picked = true;
                item->inScene = 0;
                scenario->ProcessClick();
                break;
            }
        }
        return true;
    }
    std::vector<std::string> clicks;
};

class DeveloperKeys : public ShellFixture {
protected:
    void SetUp() override
    {
        StartShell();
        Profiles().CreateNewUser("vexor31_dev");
        scene = new TClickScene;
        scene->SetSize(1024, 768);
        Manager().GetRootWindow()->AddChild(scene, false);

        // From first to last: a box item, a hunt item, an unwanted one, two
        // drawn from the pools, an item of the scene and one already picked.
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = 10001;
        const struct {
            const char* name;
            int32_t state;
            bool notListed, picked;
        } items[] = {{"box", 10, false, false}, {"bell", 5, false, false}, {"spare", 0, true, false},
                     {"cup", 0, false, false},  {"vase", 1, false, false}, {"tree", 99, false, false},
                     {"gone", 2, false, true}};
        int32_t x = 10;
        for (const auto& entry : items) {
            auto item = std::make_unique<CGameItem>();
            item->name = entry.name;
            item->state = entry.state;
            item->notListed = entry.notListed;
            item->picked = entry.picked;
            item->inScene = entry.picked ? 0 : 1;
            item->centerX = float(x) + 0.75f;
            item->centerY = 20.5f;
            x += 100;
            scenario->mItems.push_back(std::move(item));
        }
        scenario->ProcessClick();
        // The scene's callback records how many clicks came before it.
        scenario->mSkipCallback = [](void* context) {
            auto* test = static_cast<DeveloperKeys*>(context);
            test->skips.push_back(test->scene->clicks.size());
        };
        scenario->mSkipContext = this;
        Game().AddScenario(std::move(scenario));
        Game().SetActualScreen(10001);
    }

    void Key(uint32_t key, uint32_t type = TPlatformEvent::KeyUp)
    {
        TPlatformEvent event;
        event.type = type;
        event.param = key;
        Game().OnDeveloperKey(event);
    }

    TClickScene* scene = nullptr;
    std::vector<size_t> skips;
};

TEST_F(DeveloperKeys, F1ShowsTheOutlinesUntilDeveloperModeEnds)
{
    Key(kF1, TPlatformEvent::KeyDown);
    EXPECT_FALSE(Game().AreOutlinesShown());
    Key(kF1);
    EXPECT_TRUE(Game().AreOutlinesShown());
    Key(kF1);
    EXPECT_FALSE(Game().AreOutlinesShown());
    Key(kF1);
    Game().SetDeveloperMode(false);
    TPlatformEvent move;
    move.type = TPlatformEvent::MouseMove;
    Game().OnDeveloperKey(move);
    EXPECT_FALSE(Game().AreOutlinesShown());
    // Nor do F2 and F3 pick anything now.
    Key(kF2);
    Key(kF3);
    EXPECT_TRUE(scene->clicks.empty());
    EXPECT_TRUE(skips.empty());
}

TEST_F(DeveloperKeys, F2ClicksEveryPickableItemFromTheTopTheHuntItemsLast)
{
    Game().GetDisplay().extraWidth = 257;
    Game().GetDisplay().extraHeight = 64;
    Key(kF2);
    // Offsets of the margins: 128 and 32. The scene's own item counts as
    // one to pick; the box item and the bell come last, in list order.
    EXPECT_EQ(scene->clicks, (std::vector<std::string>{"638,52", "538,52", "438,52", "138,52", "238,52"}));
    EXPECT_EQ(skips, (std::vector<size_t>{0}));
    EXPECT_FALSE(Game().IsAutoPickRunning());
    EXPECT_TRUE(Game().GetActualScenario()->mItems[3]->followUpOff);
}

TEST_F(DeveloperKeys, F3ClicksOnlyTheFirstItemTheListAsksFor)
{
    Key(kF3);
    EXPECT_EQ(scene->clicks, (std::vector<std::string>{"510,20"}));
    Key(kF3);
    EXPECT_EQ(scene->clicks, (std::vector<std::string>{"510,20", "410,20"}));
    EXPECT_TRUE(skips.empty());
    // A list that asks for nothing: no click.
    Game().GetActualScenario()->mListEntries.clear();
    Key(kF3);
    EXPECT_EQ(scene->clicks.size(), 2u);
}

}  // namespace
