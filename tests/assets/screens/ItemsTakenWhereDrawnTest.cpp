// A findable item is taken by a click on any solid pixel of its picture as
// the scene draws it (where no other findable item is drawn over it): the
// landing stage's mallet and every other item of every scene's table, its
// picture read from the built asset and laid where its table row places it.
// The hint's sparks on an item lie where a click takes it and it is seen.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics/Texture.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "host/window/WinConstants.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

// A words box takes its keys this long after it opens.
constexpr uint32_t kWordsBoxReadMs = 600;
// An item's own pixel, as the pick sees it solid.
constexpr uint32_t kSolidAlpha = 128;

class ItemsTakenWhereDrawn : public GameScreenFixture {
protected:
    // The alphas of the texture's pixels, row by row.
    static std::vector<uint8_t> Alphas(TTexture& texture)
    {
        std::vector<uint8_t> alphas;
        uint32_t* pixels = nullptr;
        uint32_t stride = 0;
        if (!texture.Lock(pixels, stride))
            return alphas;
        for (int32_t y = 0; y < texture.GetHeight(); ++y)
            for (int32_t x = 0; x < texture.GetWidth(); ++x)
                alphas.push_back(uint8_t(pixels[size_t(y) * stride + size_t(x)] >> 24));
        texture.Unlock();
        return alphas;
    }

    // The scene's items drawn later than the one of the index: on a higher
    // layer, or on its layer after it.
    static bool DrawnOver(const CGameScenario& scene, size_t index, const CGameItem* other)
    {
        const CGameItem& item = *scene.mItems[index];
        for (size_t i = 0; i < scene.mItems.size(); ++i)
            if (scene.mItems[i].get() == other)
                return other->layer > item.layer || (other->layer == item.layer && i > index);
        return false;
    }

    // Each listed item in the scene: its solid pixels that a click does not
    // take it at (nor an item drawn over it), as "name x,y", the first of
    // each item, and the count of the rest.
    std::vector<std::string> Misses(CGameScenario& scene)
    {
        std::vector<std::string> misses;
        scene.ProcessClick();
        for (size_t index = 0; index < scene.mItems.size(); ++index) {
            CGameItem& item = *scene.mItems[index];
            if (!item.sceneSprite || item.inScene == 0 || item.picked || !scene.IsOnItemList(item.name))
                continue;
            TTexturePtr texture = item.sceneSprite->GetTexture();
            if (!texture)
                continue;
            const std::vector<uint8_t> alphas = Alphas(*texture);
            EXPECT_FALSE(alphas.empty()) << item.name.CStr() << ": its picture cannot be read";
            int missed = 0;
            std::string first;
            for (int32_t y = 0; y < texture->GetHeight(); ++y)
                for (int32_t x = 0; x < texture->GetWidth(); ++x) {
                    if (alphas.empty() || alphas[size_t(y * texture->GetWidth() + x)] < kSolidAlpha)
                        continue;
                    const int32_t sx = int32_t(item.x) + x, sy = int32_t(item.y) + y;
                    const CGameItem* taken = scene.ItemToPickAt(sx, sy, nullptr);
                    if (taken == &item || (taken && DrawnOver(scene, index, taken)))
                        continue;
                    if (missed++ == 0)
                        first = std::to_string(sx) + "," + std::to_string(sy);
                }
            if (missed > 0)
                misses.push_back(std::string(item.name.CStr()) + " " + first + " (" + std::to_string(missed) +
                                 " pixels)");
        }
        return misses;
    }

    // Each listed item in the scene whose hint's sparks do not lie where a
    // click takes it (its spot's middle, then every pixel of its spread), or
    // where the player cannot see it.
    std::vector<std::string> HintsOffTheirItems(CGameScenario& scene)
    {
        std::vector<std::string> misses;
        scene.ProcessClick();
        const TArgbImage shown = DrawScreen();
        for (const std::unique_ptr<CGameItem>& owned : scene.mItems) {
            CGameItem& item = *owned;
            if (!item.sceneSprite || item.inScene == 0 || item.picked || !scene.IsOnItemList(item.name))
                continue;
            TSolidSpot spot;
            if (!scene.FindHintSpot(item, spot)) {
                misses.push_back(std::string(item.name.CStr()) + ": no spot");
                continue;
            }
            const auto takes = [&](int32_t x, int32_t y) { return scene.ItemToPickAt(x, y, nullptr) == &item; };
            int missed = takes(spot.middle.x, spot.middle.y) ? 0 : 1;
            for (int32_t y = spot.middle.y - spot.reachY; y <= spot.middle.y + spot.reachY; ++y)
                for (int32_t x = spot.middle.x - spot.reachX; x <= spot.middle.x + spot.reachX; ++x)
                    missed += takes(x, y) ? 0 : 1;
            const std::string where = " at " + std::to_string(spot.middle.x) + "," + std::to_string(spot.middle.y);
            if (missed > 0)
                misses.push_back(std::string(item.name.CStr()) + where + " (" + std::to_string(missed) + " pixels)");
            if (!SeenAt(item, spot, shown))
                misses.push_back(std::string(item.name.CStr()) + where + " unseen");
        }
        return misses;
    }

    // Whether the item shows on most of its spot: the frame drawn without it
    // differs there (nothing drawn over it, a shelf's lip, hides it).
    bool SeenAt(CGameItem& item, const TSolidSpot& spot, const TArgbImage& shown)
    {
        item.sceneSprite->SetVisible(false);
        const TArgbImage without = DrawScreen();
        item.sceneSprite->SetVisible(true);
        int pixels = 0, seen = 0;
        for (int32_t y = spot.middle.y - spot.reachY; y <= spot.middle.y + spot.reachY; ++y)
            for (int32_t x = spot.middle.x - spot.reachX; x <= spot.middle.x + spot.reachX; ++x) {
                if (x < 0 || y < 0 || x >= shown.width || y >= shown.height)
                    continue;
                ++pixels;
                seen += shown.At(x, y) != without.At(x, y) ? 1 : 0;
            }
        return pixels > 0 && seen * 2 > pixels;
    }

    // Each hunt scene of the screen table, opened as the map opens it.
    void ForEachHuntScene(const std::function<void(int32_t, CGameScenario&)>& check)
    {
        Run("ToggleHelp()");
        // The safe and the bag stand open: their hunts as a player meets them.
        WriteKey(ProgressKey::ProfSafeOpened, 1);
        WriteKey(ProgressKey::ProfBagOpened, 1);
        const size_t sceneDepth = Manager().GetModalStack().size();
        for (const TScreenRow& row : ScreenRows()) {
            if (row.kind != TScreenKind::Location || !row.script)
                continue;
            SCOPED_TRACE(row.id);
            SwitchTo(row.id);
            Tick();
            Tick();
            // The scene's first words, read and closed, leave its items in view.
            for (int box = 0; box < 3 && Manager().GetModalStack().size() > sceneDepth; ++box) {
                Tick(kWordsBoxReadMs);
                PressKey(VK_ESCAPE);
                Tick();
            }
            CGameScenario* scene = Game().GetActualScenario();
            // A puzzle whose items wait behind its lock draws none of them yet.
            if (!scene || scene->mId != row.id || scene->mItems.empty() || !scene->mItemHuntActive)
                continue;
            check(row.id, *scene);
        }
    }
};

TEST_F(ItemsTakenWhereDrawn, EveryListedItemOfEverySceneAtEachOfItsSolidPixels)
{
    int scenesWithItems = 0;
    bool landingStageSeen = false;
    ForEachHuntScene([&](int32_t id, CGameScenario& scene) {
        ++scenesWithItems;
        if (id == ScreenId(EScreen::VillageLandingStage)) {
            landingStageSeen = true;
            ASSERT_TRUE(scene.IsOnItemList("mallet"));
        }
        EXPECT_EQ(Misses(scene), std::vector<std::string>());
    });
    EXPECT_TRUE(landingStageSeen);
    EXPECT_GT(scenesWithItems, 10);
}

// The hint's sparks gather where a click takes the item and the player sees
// it: its spot and the whole spread of its sparks, on the mallet (its head,
// not the bare middle of its box) and on every other listed item of every
// scene, the bag's shelves among them.
TEST_F(ItemsTakenWhereDrawn, TheHintsSparksLieWhereAClickTakesTheItem)
{
    int scenesWithItems = 0;
    ForEachHuntScene([&](int32_t id, CGameScenario& scene) {
        ++scenesWithItems;
        if (id == ScreenId(EScreen::VillageLandingStage)) {
            CGameItem* mallet = scene.FindItem("mallet", -1);
            ASSERT_NE(mallet, nullptr);
            TSolidSpot spot;
            ASSERT_TRUE(scene.FindHintSpot(*mallet, spot));
            EXPECT_GE(std::min(spot.reachX, spot.reachY), 3) << "the sparks hardly spread";
        }
        EXPECT_EQ(HintsOffTheirItems(scene), std::vector<std::string>());
    });
    EXPECT_GT(scenesWithItems, 10);
}

}  // namespace
