// The Ixtlacoya mini-game (screen 20009) as the game loads its shipped
// table: what play relies on. Each scrap has its gap, drawn with the same
// picture, and lies loose off every gap; the pairs are the five things,
// the colour one second; each colour thing is a fair target on the colour
// photograph whose box no other item's box touches (a click answers for
// the first box that holds it); the rings and the staff for the bag are
// there.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Rect.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/museum/IxtlacoyaMiniGame.h"
#include "game/shell/GameMain.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

using EList = IxtlacoyaLists::EList;

class IxtlacoyaMiniGameContent : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        SwitchTo(20009);
        game = dynamic_cast<CIxtlacoyaMiniGame*>(FindInTopModal("ixtlacoya_minigame"));
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->GetScenario(), nullptr);
    }

    const CSpecialSprite* Still(const TString& name) const
    {
        const CSpecialSprite* item = game->GetScenario()->FindSprite(name, false);
        return item && item->sprite && item->sprite->GetTexture() ? item : nullptr;
    }

    // Where a click finds the item, as the game tests it.
    static TRect Box(const CSpecialSprite& item)
    {
        TRect box;
        item.sprite->GetBoundingRect(box, IdentitySpec(), -1);
        return box;
    }

    static bool Overlap(const TRect& a, const TRect& b)
    {
        const TRect common = TRect::Intersect(a, b);
        return common.left < common.right && common.top < common.bottom;
    }

    CIxtlacoyaMiniGame* game = nullptr;
};

TEST_F(IxtlacoyaMiniGameContent, EachScrapHasItsGapDrawnWithItsPictureAndLiesOffEveryGap)
{
    const std::vector<IxtlacoyaLists::TEntry>& scraps = game->Lists().List(EList::Carry);
    const std::vector<IxtlacoyaLists::TEntry>& gaps = game->Lists().List(EList::Place);
    ASSERT_EQ(scraps.size(), 4u);
    ASSERT_EQ(gaps.size(), scraps.size());
    for (const IxtlacoyaLists::TEntry& scrap : scraps) {
        SCOPED_TRACE(scrap.name.CStr());
        const CSpecialSprite* loose = Still(scrap.name);
        const CSpecialSprite* gap = Still(scrap.otherName);
        ASSERT_NE(loose, nullptr);
        ASSERT_NE(gap, nullptr);
        EXPECT_EQ(game->Lists().GetInsertState(scrap.otherName), IxtlacoyaLists::EPlacement::Waiting);
        EXPECT_EQ(loose->sprite->GetTexture(), gap->sprite->GetTexture());
        // Loose on the table above the mini-game bar, and off every gap: a
        // drop there would pick it up with the same click.
        const TRect home = Box(*loose);
        EXPECT_TRUE(home.left >= 0 && home.top >= 0 && home.right <= kWidth && home.bottom <= 660);
        for (const IxtlacoyaLists::TEntry& other : gaps)
            EXPECT_FALSE(Overlap(home, Box(*Still(other.name)))) << other.name.CStr();
    }
}

TEST_F(IxtlacoyaMiniGameContent, TheFiveColourThingsAreFairTargetsThatNoOtherBoxTouches)
{
    const std::vector<IxtlacoyaLists::TEntry>& pairs = game->Lists().List(EList::Compare);
    std::vector<std::string> colourNames;
    for (const IxtlacoyaLists::TEntry& pair : pairs) {
        colourNames.push_back(pair.otherName.CStr());
        EXPECT_EQ(IxtlacoyaLists::BlackAndWhiteTwin(pair.otherName), pair.name);
    }
    EXPECT_EQ(colourNames,
              (std::vector<std::string>{"kosarColor", "dobozoraColor", "szekColor", "dezsaColor", "karperec1Color"}));

    for (const std::string& name : colourNames) {
        SCOPED_TRACE(name);
        const CSpecialSprite* colour = Still(name.c_str());
        ASSERT_NE(colour, nullptr);
        ASSERT_NE(Still(IxtlacoyaLists::BlackAndWhiteTwin(name.c_str())), nullptr);
        float alpha = 1;
        EXPECT_EQ(game->Lists().GetHideState(name.c_str(), alpha), IxtlacoyaLists::EHideState::NotShown);
        // Its ring, to stay on it once found.
        const CSpecialSprite* mark = game->GetScenario()->FindSprite(name.c_str(), true);
        ASSERT_NE(mark, nullptr);
        EXPECT_NE(mark->animSprite, nullptr);

        const TRect box = Box(*colour);
        EXPECT_TRUE(IxtlacoyaLists::IsInCompareRegion(box.left, box.top) &&
                    IxtlacoyaLists::IsInCompareRegion(box.right - 1, box.bottom - 1));
        const int32_t width = box.right - box.left, height = box.bottom - box.top;
        EXPECT_TRUE(width >= 40 && width <= 120 && height >= 40 && height <= 120) << width << " x " << height;
        for (const auto& other : game->GetScenario()->mSpecialSprites) {
            if (other.get() != colour && other->sprite && other->sprite->GetTexture()) {
                EXPECT_FALSE(Overlap(box, Box(*other))) << other->name.CStr();
            }
        }
    }
}

TEST_F(IxtlacoyaMiniGameContent, TheCompareRingAndTheStaffForTheBagAreThere)
{
    const CSpecialSprite* circle = game->GetScenario()->FindSprite("circle1", true);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(circle->animSprite, nullptr);
    EXPECT_GT(circle->animSprite->GetFrameCount(), 1);
    const CGameItem* staff = game->GetScenario()->FindItem("ixtlacoyabot", -1);
    ASSERT_NE(staff, nullptr);
    EXPECT_TRUE(staff->inventorySprite);
    EXPECT_GT(BuiltPicture("images/big_sprites/ixtlacoyawindow/ixtlacoyabot.png").width, 0);
}

}  // namespace
