// The museum scale's shipped table (screen 20006) as the game loads it: its
// fifteen pictures in the order the scale draws them, the seven objects
// placeable on either pan, and weights that balance on the sides the skip
// lays them on (so some split solves the scale, and the skip leaves each
// object its own weight).

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr int32_t kScaleScreen = ScreenId(EScreen::MuseumScale);

class MuseumScaleTable : public GameScreenFixture {
protected:
    CGameScenario* OpenScale()
    {
        SwitchTo(kScaleScreen);
        return Game().FindLoadedScenario(kScaleScreen);
    }
};

TEST_F(MuseumScaleTable, FifteenPicturesInDrawingOrderWithTheObjectsOnEitherPan)
{
    const CGameScenario* scale = OpenScale();
    ASSERT_NE(scale, nullptr);
    const auto& entries = scale->mSpecialSprites;
    const std::vector<std::string> names = {"stand",           "leftchains",     "leftpan",    "rightchains",
                                            "rightpan",        "weight",         "buddha",     "yellowmug",
                                            "gross_blue_book", "slim_blue_book", "brown_book", "red_books",
                                            "leftfront",       "rightfront",     "beam"};
    ASSERT_EQ(entries.size(), names.size());
    for (size_t index = 0; index < names.size(); ++index) {
        SCOPED_TRACE(names[index]);
        EXPECT_EQ(entries[index]->name.CStr(), names[index]);
        ASSERT_TRUE(entries[index]->sprite && entries[index]->sprite->GetTexture()) << "no picture";
    }
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const TSprite& sprite = *entries[size_t(ScaleModel::SpriteIndex(kind))]->sprite;
        SCOPED_TRACE(ScaleModel::ItemName(kind));
        EXPECT_STREQ(entries[size_t(ScaleModel::SpriteIndex(kind))]->name.CStr(), ScaleModel::ItemName(kind));
        // Its place is on the left pan; across it must land on the right
        // one, still inside the screen.
        const TVec2 left = sprite.spec.GetPosition();
        const TVec2 right = ScaleModel::MoveAcross(left, ScaleModel::EPan::kRight);
        const float halfWidth = float(sprite.GetTexture()->GetWidth()) / 2;
        EXPECT_GT(right.x, left.x);
        EXPECT_LE(right.x + halfWidth, float(kWidth));
        EXPECT_GE(left.x - halfWidth, 0.0f);
    }
}

TEST_F(MuseumScaleTable, TheSevenWeightsBalanceOnTheSidesTheSkipLaysThemOn)
{
    const CGameScenario* scale = OpenScale();
    ASSERT_NE(scale, nullptr);
    ASSERT_GE(scale->mSpecialSprites.size(), size_t(ScaleModel::SpriteIndex(ScaleModel::kKinds)));
    int32_t left = 0;
    int32_t right = 0;
    std::string named;
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const int32_t weight = scale->mSpecialSprites[size_t(ScaleModel::SpriteIndex(kind))]->value;
        (ScaleModel::TableSide(kind) == ScaleModel::EPan::kLeft ? left : right) += weight;
        named += std::string(ScaleModel::ItemName(kind)) + " " + std::to_string(weight) + "; ";
    }
    EXPECT_EQ(left, right) << "the skip's split does not balance: " << named;
}

}  // namespace
