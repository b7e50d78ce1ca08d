// The study (screen 10001) as its player meets it: more to find than the
// item list's page holds, and the items that act carry what their action
// shows. The rules every scene's items keep (in the play area, large
// enough, with list pictures of their own) are SceneContentTest's.

#include <string>

#include <gtest/gtest.h>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ScenarioLabel.h"
#include "game/shell/GameMain.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

class StudyScene : public GameScreenFixture {
protected:
    CGameScenario* OpenStudy()
    {
        Game().SwapMapScreen(Game().SetActualScreen(10001));
        return Game().FindLoadedScenario(10001);
    }
};

TEST_F(StudyScene, MoreItemsAreListedThanAPageHolds)
{
    CGameScenario* study = OpenStudy();
    ASSERT_NE(study, nullptr);
    int findable = 0, listed = 0;
    for (const auto& item : study->mItems) {
        if (item->name.Find("_shd") >= 0)
            continue;
        ++findable;
        listed += item->notListed ? 0 : 1;
    }
    EXPECT_GE(findable, 20);
    // More than a page's worth, so that found entries are replaced.
    EXPECT_GT(listed, CGameScenario::kListedEntries);
}

TEST_F(StudyScene, ItemsThatActCarryWhatTheirActionShows)
{
    CGameScenario* study = OpenStudy();
    ASSERT_NE(study, nullptr);
    int toBag = 0, shown = 0, comics = 0;
    for (const auto& item : study->mItems) {
        SCOPED_TRACE(item->name.CStr());
        if (item->effect == "moveInventory") {
            ++toBag;
            EXPECT_TRUE(item->inventorySprite);
        } else if (item->effect == "show") {
            ++shown;
            EXPECT_TRUE(item->bigSprite);
        } else if (CGameItem::IsComicsAction(item->effect)) {
            ++comics;
            const TString name = CGameItem::ComicsName(item->effect);
            const CScenarioLabel* variable = study->FindLabel("comicswindow" + name);
            ASSERT_NE(variable, nullptr);
            EXPECT_GE(variable->textValue.Find("name='" + name + "'"), 0);
            EXPECT_GT(BuiltPicture("images/comics/" + std::string(name.CStr()) + ".png").width, 0);
        }
    }
    EXPECT_EQ(toBag, 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(comics, 1);
}

}  // namespace
