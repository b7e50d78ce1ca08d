/*
 * Checks how a scene table's animations, sprites and background layers become records, and how
 * those records are drawn, cloned and cleared. Pictures are added before the scene loads, and gaps
 * are left among them on purpose, because the rules differ by list on whether a missing file drops
 * a record, keeps it empty or leaves a hole. The later tests change the loaded records by hand and
 * then call the scenario to see what it does with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anim/AnimatedSprite.h"
#include "game/scenario/GameScenario.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

using SceneDecorations = ScenarioFixture;

// Reads the translation row of the sprite's matrix. Sprites are placed by their centre, so a 20 by
// 10 picture at (100, 50) reports (110, 55).
TVec2 Position(const TSprite& sprite) { return TVec2(sprite.spec.transform.m[2][0], sprite.spec.transform.m[2][1]); }

TEST_F(SceneDecorations, AnimationFramesAreNumberedFromTheFirstToTheCount)
{
    std::vector<TTexturePtr> frames;
    // 006 and 011 lie just outside the range the scene asks for, so an error of one at either end
    // would bring in a wrong frame. The mix of .png and .jpg shows that the extension is found by
    // the loader.
    for (const char* name : {"images/anims/torch007.png", "images/anims/torch008.png", "images/anims/torch010.jpg",
                             "images/anims/torch011.png", "images/anims/torch006.png"})
        frames.push_back(AddPicture(name, 20, 10));
    // An animation takes ten values: the fifth is the count and the eighth the first number.
    // "dropped" has no file and gets no record. "many" starts 47 below the largest 32-bit integer,
    // so adding its count to its first number would overflow.
    auto scenario = LoadScene("scene = { specialanims = {"
                              " 'torch', 'images/anims/torch', 100, 50, 3, 1, 2, 7, 4, 2,"
                              " 'dropped', '', 0, 0, 3, 0, 1, 1, 0, 0,"
                              " 'many', 'images/anims/none', 0, 0, 2000000000, 0, 1, 2147483600, 0, 0 } }");
    ASSERT_EQ(scenario->mSpecialAnims.size(), 2u);
    const CSpecialAnim& torch = *scenario->mSpecialAnims[0];
    EXPECT_EQ(torch.name, "torch");
    EXPECT_EQ(torch.frameCount, 3);
    EXPECT_EQ(torch.layer, 1);
    EXPECT_EQ(torch.kind, 2);
    EXPECT_EQ(torch.period, 4);
    EXPECT_EQ(torch.mode, 2);
    EXPECT_TRUE(torch.playing);
    EXPECT_FALSE(torch.moved);
    // 007 to 010: four names, of which 009 is missing.
    ASSERT_EQ(torch.frames.size(), 3u);
    EXPECT_EQ(torch.frames[0]->GetTexture(), frames[0]);
    EXPECT_EQ(torch.frames[1]->GetTexture(), frames[1]);
    EXPECT_EQ(torch.frames[2]->GetTexture(), frames[2]);
    EXPECT_EQ(Position(*torch.frames[0]).x, 110);
    EXPECT_EQ(Position(*torch.frames[0]).y, 55);
    // A huge count is looked for only so far.
    EXPECT_TRUE(scenario->mSpecialAnims[1]->frames.empty());
    EXPECT_EQ(scenario->mSpecialAnims[1]->frameCount, 2000000000);
    // The range includes both ends, so a count of 2000000000 means one more name than that.
    EXPECT_NE(LogText().find("'many' looks for its first 1000 of 2000000001 frames"), std::string::npos);

    // A clone shares the frames, no more than the source counts.
    scenario->mSpecialAnims[0]->frames.push_back(scenario->mSpecialAnims[0]->frames[0]);
    scenario->CloneSpecialAnim("torch", "torch2");
    scenario->CloneSpecialAnim("nothing", "torch3");
    // Only "torch2" was added; cloning an unknown name makes no record.
    ASSERT_EQ(scenario->mSpecialAnims.size(), 3u);
    const CSpecialAnim& clone = *scenario->mSpecialAnims[2];
    EXPECT_EQ(clone.name, "torch2");
    EXPECT_EQ(clone.kind, 2);
    EXPECT_EQ(clone.period, 4);
    ASSERT_EQ(clone.frames.size(), 3u);
    // The same sprite object, not a copy, so a change to a frame shows in both animations.
    EXPECT_EQ(clone.frames[1], torch.frames[1]);
}

TEST_F(SceneDecorations, SpritesSpecialSpritesAndLayers)
{
    const TTexturePtr lamp = AddPicture("images/deco/lamp.png", 30, 60);
    const TTexturePtr chest = AddPicture("images/deco/chest.png", 40, 20);
    const TTexturePtr wall = AddPicture("images/bg/wall.jpg", 1024, 768);
    const TTexturePtr shelf = AddPicture("images/bg/shelf.png", 200, 100);
    AddAnimation("bird", 3);
    // In "sprites" the fourth value is the layer and the fifth the sort, 0 for a picture and 1 for
    // an animation. The empty name and the sort 7 are both skipped, which leaves two of the four
    // entries.
    auto scenario = LoadScene("scene = {"
                              " sprites = { 'images/deco/lamp', 10, 20, 3, 0, 'anims/bird', 0, 0, 2, 1,"
                              "             '', 1, 1, 1, 0, 'images/deco/lamp', 0, 0, 1, 7 },"
                              " specialSprites = { 'chest', 'images/deco/chest', 5, 5, 2, 9, 'gone', 'images/none', 0, 0, 0, 1,"
                              "                    'skipped', '', 0, 0, 0, 0 },"
                              " specialSpritesAnim = { 'bird', 'anims/bird', 40, 40, 4, 'nobird', 'anims/none', 0, 0, 0 },"
                              " BGlayers = { 0, 'images/bg/wall', 0, 0, 5, 'images/bg/missing', 0, 0,"
                              "              7, 'images/bg/shelf', 100, 300, 9, '', 0, 0 } }");
    // "sprites": pictures and animations under the root, in load order.
    ASSERT_TRUE(scenario->mSpriteRoot);
    ASSERT_EQ(scenario->mLayeredSprites.size(), 2u);
    // Layer 3 stands before layer 2, so the list is not sorted by layer.
    EXPECT_EQ(scenario->mLayeredSprites[0].layer, 3);
    EXPECT_EQ(scenario->mLayeredSprites[0].sprite->GetTexture(), lamp);
    EXPECT_EQ(Position(*scenario->mLayeredSprites[0].sprite).x, 25);
    EXPECT_EQ(Position(*scenario->mLayeredSprites[0].sprite).y, 50);
    const TAnimatedSpritePtr bird = TAnimatedSprite::CastFrom(scenario->mLayeredSprites[1].sprite);
    ASSERT_TRUE(bird);
    EXPECT_TRUE(bird->IsPlaying(0));
    EXPECT_EQ(scenario->mSpriteRoot->GetChildren().size(), 2u);

    // Special sprites: a missing picture keeps its record, an empty file
    // name drops it.
    ASSERT_EQ(scenario->mSpecialSprites.size(), 4u);
    CSpecialSprite* found = scenario->FindSprite("chest", false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->sprite->GetTexture(), chest);
    EXPECT_EQ(found->sprite->GetLayer(), 2);
    EXPECT_EQ(found->value, 9);
    EXPECT_EQ(found->alpha, 0);
    CSpecialSprite* gone = scenario->FindSprite("gone", false);
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->sprite);
    EXPECT_EQ(scenario->FindSprite("skipped", false), nullptr);
    // The flag asks for an animated sprite, so a plain one of the same name is not returned.
    EXPECT_EQ(scenario->FindSprite("chest", true), nullptr);
    CSpecialSprite* animated = scenario->FindSprite("bird", true);
    ASSERT_NE(animated, nullptr);
    EXPECT_TRUE(animated->animated);
    ASSERT_TRUE(animated->animSprite);
    // Unlike the bird in "sprites", which plays from loading on, a special animation waits to be
    // started.
    EXPECT_FALSE(animated->animSprite->IsPlaying(0));
    EXPECT_EQ(animated->animSprite->GetLayer(), 4);
    // The record of "nobird" exists but holds no animation, so it is found only when no animation
    // is asked for.
    EXPECT_EQ(scenario->FindSprite("nobird", true), nullptr);
    EXPECT_NE(scenario->FindSprite("nobird", false), nullptr);

    // Layers: a missing picture leaves a hole where it was.
    ASSERT_EQ(scenario->mBgLayers.size(), 3u);
    EXPECT_EQ(scenario->mBgLayers[0]->sprite->GetTexture(), wall);
    // The hole keeps later layers at their index. Code that walks this list must allow for null,
    // as GetBgLayer does when it passes over this one to reach layer 7.
    EXPECT_EQ(scenario->mBgLayers[1], nullptr);
    EXPECT_EQ(scenario->mBgLayers[2]->layer, 7);
    EXPECT_EQ(scenario->mBgLayers[2]->sprite->GetTexture(), shelf);
    EXPECT_EQ(scenario->mBgLayers[2]->sprite->GetLayer(), 7);
    EXPECT_EQ(Position(*scenario->mBgLayers[2]->sprite).x, 200);
    EXPECT_EQ(scenario->GetBgLayer(7), scenario->mBgLayers[2].get());
    EXPECT_EQ(scenario->GetBgLayer(5), nullptr);
}

TEST_F(SceneDecorations, FlyingItemsWaitForTheLastLayer)
{
    AddPicture("images/sprites/coin.png", 20, 20);
    AddPicture("images/bg/wall.png", 64, 64);
    // With no layers the first draw is already the last. With three, the coin waits for layer 2,
    // and the missing picture in the middle still counts as a layer.
    const struct {
        const char* layers;
        std::vector<int32_t> draws;  // the layers drawn, in order
        int32_t drawnAt;             // the draw after which the coin has been drawn
    } cases[] = {
        {"", {0}, 0},
        {"0, 'images/bg/wall', 0, 0, 1, 'images/bg/missing', 0, 0, 2, 'images/bg/wall', 0, 0", {0, 1, 2}, 2},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.layers);
        auto scenario = LoadScene(std::string("scene = { BGlayers = {") + entry.layers +
                                  "}, ItemList = { 'coin', '', 0, 0, 'coin', 0, 5, 1, '', '', '', '' } }");
        CGameItem& coin = *scenario->mItems[0];
        // A picked item on its way out of the scene. The alpha of 0.25 is a marker: drawing the
        // coin sets it to 1, which tells the test when that happened.
        coin.picked = true;
        coin.inScene = 0;
        coin.flying = true;
        coin.sceneSprite->spec.alpha = 0.25f;
        for (int32_t layer : entry.draws) {
            scenario->DrawItems(layer);
            EXPECT_EQ(coin.sceneSprite->spec.alpha == 1.0f, layer >= entry.drawnAt) << layer;
            // The coin is queued by the first draw, stays queued once through layer 1, and leaves
            // the queue when layer 2 draws it.
            EXPECT_EQ(scenario->mFlyingItems.size(), layer >= entry.drawnAt ? 0u : 1u) << layer;
        }
    }
}

TEST_F(SceneDecorations, ClearKeepsTheNamesAndDestroyTheRest)
{
    AddPicture("images/sprites/vase.png", 40, 30);
    auto scenario = LoadScene("scene = { name = 'hall', scenarioID = 10001,"
                              " ItemList = { 'vase', '', 0, 0, 'vase', 0, 5, 1, '', '', '', '' },"
                              " BGlayers = { 0, 'images/sprites/vase', 0, 0 } }");
    // Progress and the purged mark are set by hand to values a fresh load would not give, so
    // surviving Clear can be told from being rebuilt.
    scenario->mFoundCount = 3;
    ASSERT_EQ(scenario->mListEntries.size(), 1u);
    scenario->mListEntries[0].purged = true;
    // The queue holds a bare pointer to an item the scenario owns. Clear frees the items, so it
    // must empty the queue too or the pointer would dangle.
    scenario->mFlyingItems.push_back(scenario->mItems[0].get());
    scenario->Clear();
    EXPECT_TRUE(scenario->mItems.empty());
    EXPECT_TRUE(scenario->mBgLayers.empty());
    EXPECT_TRUE(scenario->mFlyingItems.empty());
    EXPECT_EQ(scenario->mName, "hall");
    EXPECT_EQ(scenario->mId, 10001);
    EXPECT_EQ(scenario->mFoundCount, 3);
    // The entries keep what the next rebuild carries over, not the items.
    ASSERT_EQ(scenario->mListEntries.size(), 1u);
    EXPECT_TRUE(scenario->mListEntries[0].purged);
    // The entry outlives its item, so its pointer has to be null until a rebuild sets it again.
    EXPECT_EQ(scenario->mListEntries[0].item, nullptr);
    EXPECT_TRUE(scenario->mSpriteRoot);

    // Goes further than Clear: the list entries and the sprite root, which Clear left standing,
    // are gone as well.
    scenario->Destroy();
    EXPECT_TRUE(scenario->mListEntries.empty());
    EXPECT_FALSE(scenario->mSpriteRoot);
}

}  // namespace
