/*
 * Checks how an item's sprite names become pictures: first the name rule alone, then the full load
 * through CGameItem. The second test registers a few pictures in the folders the loader reads,
 * then runs one table of items against them. Each row sets the names, state and inScene first and
 * calls LoadSprites after, since the load reads them. Results are compared by texture identity, so
 * a picture taken from the wrong folder fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scenario/GameItem.h"
#include "game/scenario/ListPicture.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

using GameItemPictures = ScenarioFixture;

TEST(GameItemNames, ListPicturesDropTheSizeMarks)
{
    // With "key_70_" the mark goes first, leaving "key_", and then the one trailing underscore,
    // leaving "key".
    const struct {
        const char* sprite;
        const char* list;
    } cases[] = {
        {"vase_70_3", "vase"},          // "_70" then "_3"
        {"key_70_", "key"},             // the underscore left behind goes
        {"cup__", "cup_"},              // but only one
        {"lamp_70_70", "lamp_70"},      // a second "_70" stays
        {"clock_5_99_10_20", "clock"},  // each mark once, whatever their order
        {"bowl_3_3", "bowl_3"},
        {"book", "book"},
        {"", ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ListSpriteName(entry.sprite), entry.list) << entry.sprite;
}

TEST_F(GameItemPictures, EachPictureComesFromItsFolderByTheNamingRule)
{
    const TTexturePtr vase = AddPicture("images/sprites/vase_70_3.png", 40, 30);
    const TTexturePtr vaseList = AddPicture("images/listsprites/vase.png", 20, 20);
    // No list picture is added for the mug, so its rows show the fallback to the scene picture.
    const TTexturePtr mug = AddPicture("images/sprites/mug_3.jpg", 60, 80);
    const TTexturePtr shadow = AddPicture("images/sprites/key_shd.png", 10, 10);
    const TTexturePtr silhouette = AddPicture("images/inventorysiluet/vase_inv.png", 50, 50);
    const TTexturePtr glow = AddPicture("images/effects/glow.png", 64, 64);
    const TTexturePtr big = AddPicture("images/big_sprites/vase_big.png", 300, 200);

    const struct {
        const char* label;
        const char* sprite;
        // State 10 takes the inventory picture from the effects folder, while 5 and 20 take it
        // from the silhouettes. For state 99, inScene decides whether there is a list picture.
        int32_t state, inScene;
        const char* inventory;
        TTexturePtr scene, list, inventoryPicture;
        bool listIsScene;
    } cases[] = {
        {"list picture by the rule", "vase_70_3", 5, 1, "vase_inv", vase, vaseList, silhouette, false},
        {"no list picture: the scene's", "mug_3", 5, 1, "", mug, mug, nullptr, true},
        {"a shadow has none", "key_shd", 5, 1, "", shadow, nullptr, nullptr, false},
        {"a box item's highlight", "vase_70_3", 10, 0, "glow", vase, nullptr, glow, false},
        {"an inventory effect has no list picture", "mug_3", 20, 0, "vase_inv", mug, nullptr, silhouette, false},
        {"an unlisted object in the scene has none", "mug_3", 99, 1, "", mug, nullptr, nullptr, false},
        {"an unlisted object out of it has one", "mug_3", 99, 0, "", mug, mug, nullptr, true},
        {"a missing scene picture", "ghost", 5, 1, "vase_inv", nullptr, nullptr, silhouette, false},
        {"a highlight looked for among the silhouettes", "mug_3", 5, 1, "glow", mug, mug, nullptr, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        // A fresh item for each row, so no picture or centre carries over from the row before.
        CGameItem item;
        item.spriteName = entry.sprite;
        item.state = entry.state;
        item.inScene = entry.inScene;
        item.inventorySpriteName = entry.inventory;
        item.bigSpriteName = "vase_big";
        item.x = 100;
        item.y = 200;
        item.LoadSprites();
        // An absent sprite counts as a null texture, which is what the rows with nullptr expect.
        EXPECT_EQ(item.sceneSprite ? item.sceneSprite->GetTexture() : nullptr, entry.scene);
        EXPECT_EQ(item.listSprite ? item.listSprite->GetTexture() : nullptr, entry.list);
        EXPECT_EQ(item.inventorySprite ? item.inventorySprite->GetTexture() : nullptr, entry.inventoryPicture);
        ASSERT_TRUE(item.bigSprite);
        EXPECT_EQ(item.bigSprite->GetTexture(), big);
        // Without a list picture the flag is not checked, so its value in those rows has no
        // effect.
        if (entry.list) {
            EXPECT_EQ(item.listSpriteIsScene, entry.listIsScene);
        }
        const float width = entry.scene ? float(entry.scene->GetWidth()) : 0;
        const float height = entry.scene ? float(entry.scene->GetHeight()) : 0;
        EXPECT_EQ(item.width, width);
        // The vase, 40 by 30 at (100, 200), has its centre at (120, 215). Without a scene picture
        // the centre stays 0, not the item's position.
        EXPECT_EQ(item.centerX, entry.scene ? 100 + width / 2 : 0);
        EXPECT_EQ(item.centerY, entry.scene ? 200 + height / 2 : 0);
        // A box item's highlight stands at its centre.
        EXPECT_EQ(item.slotX, entry.state == 10 ? item.centerX : 0);
    }
}

}  // namespace
