/*
 * Loads scenarios from small Lua scene tables and checks what the loader made of them. Each test
 * hands script text to LoadScene, which runs it, reads the global "scene" and gives back a
 * CGameScenario whose fields are then compared. Lists such as ItemList are flat, and the loader
 * cuts them into records of a fixed number of values, so a test that adds or drops one value
 * shifts all that follow it. The checks run from plain keys and defaults through items, variables,
 * sounds and places to the drawing of a place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anim/AnimatedSprite.h"
#include "core/sound/Sound.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

using SceneTable = ScenarioFixture;

// Reduces the items to their names in load order, so one comparison checks both how many records
// were read and where each one began.
std::vector<std::string> Names(const std::vector<std::unique_ptr<CGameItem>>& items)
{
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item->name.CStr());
    return names;
}

TEST_F(SceneTable, ScalarKeysAndTheirDefaults)
{
    // A table without keys shows the defaults. Hints are the one flag here that starts on.
    auto empty = LoadScene("scene = {}");
    EXPECT_EQ(empty->mName, "");
    EXPECT_EQ(empty->mMusic, "");
    EXPECT_EQ(empty->mId, 0);
    EXPECT_TRUE(empty->mHintAllowed);
    EXPECT_FALSE(empty->mInventoryUse);
    EXPECT_FALSE(empty->mItemHuntActive);
    EXPECT_TRUE(empty->mItems.empty());
    EXPECT_TRUE(empty->mPlaces.empty());

    // The fractions show that numbers are cut towards zero, not rounded or floored: 10002.9 gives
    // 10002, and -10001.5 gives -10001, where flooring would give -10002.
    auto full = LoadScene("scene = { name = 'museum', scenario_Music = 'audio/music/museum.ogg', scenarioID = 10002.9,"
                          " next_Scenario = 10003, prev_Scenario = -10001.5, scenario_Name = 'Museum',"
                          " scenario_gameType = 'hunt' }");
    EXPECT_EQ(full->mName, "museum");
    EXPECT_EQ(full->mMusic, "audio/music/museum.ogg");
    EXPECT_EQ(full->mId, 10002);
    EXPECT_EQ(full->mNextScenario, 10003);
    EXPECT_EQ(full->mPrevScenario, -10001);
    EXPECT_EQ(full->mScenarioName, "Museum");
    EXPECT_EQ(full->mGameType, "hunt");
}

// Each flag leaves its default only for one word given as text, in upper or lower case. Other
// words, Lua booleans and words with a space before or after keep the default, so hints stay on
// and the inventory stays off.
TEST_F(SceneTable, HintsAreOffOnlyForFalseAndTheInventoryOnOnlyForTrue)
{
    const struct {
        const char* keys;
        bool hints, inventory;
    } cases[] = {
        {"", true, false},
        {"hintallowed = 'false', inventoryuse = 'true'", false, true},
        {"hintallowed = 'FALSE', inventoryuse = 'True'", false, true},
        {"hintallowed = 'no', inventoryuse = 'yes'", true, false},
        {"hintallowed = false, inventoryuse = true", true, false},  // not texts
        {"hintallowed = ' false', inventoryuse = 'true '", true, false},
    };
    for (const auto& entry : cases) {
        // Every row assigns the global "scene" a new table, so no key of the row before carries
        // over.
        auto scenario = LoadScene(std::string("scene = {") + entry.keys + "}");
        EXPECT_EQ(scenario->mHintAllowed, entry.hints) << entry.keys;
        EXPECT_EQ(scenario->mInventoryUse, entry.inventory) << entry.keys;
    }
}

TEST_F(SceneTable, AListEndingInsideARecordReadsTheRestAsDefaults)
{
    // 25 values: two whole items and the first value of a third.
    auto scenario = LoadScene("scene = { ItemList = {"
                              " 'vase', 'a vase', 10.5, 20.75, 'vase', 1, 5, 1, 'show', 'vase_big', 'Old.', 'vase_inv',"
                              " 'key', '', 30, 40, '', 0, 2, 0, 'moveInventory', '', '', '',"
                              " 'coin' } }");
    // An item takes twelve values, so 25 values make 2 x 12 + 1 and the lone 'coin' still counts
    // as a third item. The assertion ends the test on a wrong count, before the items are indexed
    // below.
    ASSERT_EQ(Names(scenario->mItems), (std::vector<std::string>{"vase", "key", "coin"}));
    const CGameItem& vase = *scenario->mItems[0];
    EXPECT_EQ(vase.text, "a vase");
    EXPECT_EQ(vase.x, 10.5f);
    EXPECT_EQ(vase.y, 20.75f);
    EXPECT_EQ(vase.spriteName, "vase");
    EXPECT_EQ(vase.layer, 1);
    EXPECT_EQ(vase.state, 5);
    EXPECT_EQ(vase.inScene, 1);
    EXPECT_EQ(vase.effect, "show");
    EXPECT_EQ(vase.bigSpriteName, "vase_big");
    EXPECT_EQ(vase.dialogText, "Old.");
    EXPECT_EQ(vase.inventorySpriteName, "vase_inv");
    // The item points back at the scenario that holds it, so it must not be used once that
    // scenario is gone.
    EXPECT_EQ(vase.owner, scenario.get());
    // Only the name of this record was in the list. Its other fields read past the end and must
    // come out as empty text or 0.
    const CGameItem& coin = *scenario->mItems[2];
    EXPECT_EQ(coin.text, "");
    EXPECT_EQ(coin.x, 0);
    EXPECT_EQ(coin.state, 0);
    EXPECT_EQ(coin.effect, "");
    EXPECT_EQ(coin.inventorySpriteName, "");

    // A length the table only claims reads no records past its values, and
    // a list that is no table reads none.
    auto claimed = LoadScene("scene = { ItemList = { n = 1200000000, 'vase' }, useable_place = 'no table' }");
    // The claimed length would make 1200000000 / 12 = 100000000 records. Just the one that has a
    // value behind it is made.
    EXPECT_EQ(Names(claimed->mItems), (std::vector<std::string>{"vase"}));
    EXPECT_TRUE(claimed->mPlaces.empty());
    // Values of the wrong type read as the defaults.
    auto wrong = LoadScene("scene = { ItemList = { {}, 'text', 'ten', {} } }");
    // Four values still make one record, and a bad value spoils only its own field: the table
    // given as name reads as empty, 'text' is kept, and 'ten' as x reads as 0.
    ASSERT_EQ(wrong->mItems.size(), 1u);
    EXPECT_EQ(wrong->mItems[0]->name, "");
    EXPECT_EQ(wrong->mItems[0]->text, "text");
    EXPECT_EQ(wrong->mItems[0]->x, 0);
}

// The state, and for shadows the "_shd" ending of the name, decides which lists an item joins. The
// ten rows cover states 0, 1, 2, 5, 6, 10 and 99, with the shadow ending on both a box item and an
// item of state 99.
TEST_F(SceneTable, StatesSortTheItemsIntoPoolsBoxesAndHuntItems)
{
    // Item returns the twelve values of a record with the state in seventh place. The braces
    // around the call collect all of them, and the inner loop appends them one by one, which gives
    // the flat list of 120 values that the loader expects.
    auto scenario = LoadScene("function Item(name, state) "
                              "  return name, '', 0, 0, '', 0, state, 1, '', '', '', '' end "
                              "local list = {} "
                              "for _, row in ipairs({{'a', 0}, {'b', 1}, {'c', 2}, {'d', 10}, {'e', 99}, {'f', 5},"
                              "                      {'f_shd', 99}, {'g_shd', 10}, {'h', 6}, {'i', 0}}) do "
                              "  local values = { Item(row[1], row[2]) } "
                              "  for _, v in ipairs(values) do table.insert(list, v) end "
                              "end "
                              "scene = { ItemList = list }");
    ASSERT_EQ(scenario->mItems.size(), 10u);
    // The pools are small enough to be drawn whole at the end of loading.
    EXPECT_TRUE(scenario->mState0Items.empty());
    EXPECT_TRUE(scenario->mState1Items.empty());
    EXPECT_TRUE(scenario->mState2Items.empty());
    // These are indices into mItems, not states: 5 is 'f' with state 5 and 8 is 'h' with state 6.
    EXPECT_EQ(scenario->mHuntItems, (std::vector<int32_t>{5, 8}));
    EXPECT_EQ(scenario->mHuntLoaded, 2);
    // The total adds the four items of states 0 to 2 (a, b, c and i) to the two already loaded as
    // hunt items (f and h).
    EXPECT_EQ(scenario->mHuntTotal, 6);
    ASSERT_EQ(scenario->mBoxItems.size(), 2u);
    EXPECT_EQ(scenario->mBoxItems[0]->name, "d");
    EXPECT_EQ(scenario->mBoxItems[1]->name, "g_shd");
    EXPECT_EQ(scenario->mBoxItemCount, 2);
    // The lists overlap: 'g_shd' has state 10 and the shadow ending, so it is both a box item and
    // a shadow.
    ASSERT_EQ(scenario->mShadowItems.size(), 2u);
    EXPECT_EQ(scenario->mShadowItems[0]->name, "f_shd");
    EXPECT_EQ(scenario->mShadowItems[1]->name, "g_shd");
    EXPECT_TRUE(scenario->mItemHuntActive);
    EXPECT_EQ(scenario->mFoundCount, 0);
    EXPECT_EQ(scenario->mSavedCounter, 0);
    // An item is left off the list unless its state is one of the hunted ones. Here that marks d,
    // e, f_shd and g_shd.
    for (const auto& item : scenario->mItems) {
        const bool hunted = item->state <= 2 || item->state == 5 || item->state == 6;
        EXPECT_EQ(item->notListed, !hunted) << item->name.CStr();
    }
}

// Variables come in threes of name, type and value, and the type picks the one field that is set
// while the others keep their defaults. A bool of 0.5 reads false and one of 2.5 true, and the int
// -7.9 is cut to -7. The text value keeps its quotes and comma as written.
TEST_F(SceneTable, VariablesTakeTheValueOfTheirType)
{
    auto scenario = LoadScene("scene = { scenario_variables = {"
                              " 'open', 'bool', 2.5, 'shut', 'bool', 0.5, 'count', 'int', -7.9, 'speed', 'real', 0.25,"
                              " 'comicswindow' .. 'map', 'str', \"'scripts/comics.lua', page = 2\","
                              " 'odd', 'colour', 9, 'count', 'int', 3 } }");
    const struct {
        const char* name;
        bool boolValue;
        int32_t intValue;
        float realValue;
        const char* text;
    } cases[] = {
        {"open", true, 0, 0, ""},
        {"shut", false, 0, 0, ""},
        {"count", false, -7, 0, ""},  // the first of the name
        {"speed", false, 0, 0.25f, ""},
        {"comicswindowmap", false, 0, 0, "'scripts/comics.lua', page = 2"},
        {"odd", false, 0, 0, ""},  // a type of no meaning sets nothing
    };
    // Both records named 'count' are stored, which makes seven. FindLabel stops at the first, so
    // the later value 3 is not reached by name.
    EXPECT_EQ(scenario->mVariables.size(), 7u);
    for (const auto& entry : cases) {
        const CScenarioLabel* label = scenario->FindLabel(entry.name);
        ASSERT_NE(label, nullptr) << entry.name;
        EXPECT_EQ(label->boolValue, entry.boolValue) << entry.name;
        EXPECT_EQ(label->intValue, entry.intValue) << entry.name;
        EXPECT_EQ(label->realValue, entry.realValue) << entry.name;
        EXPECT_EQ(label->textValue, entry.text) << entry.name;
    }
    EXPECT_EQ(scenario->FindLabel("missing"), nullptr);
}

// A sound is a pair of name and file, and a place is nine values: four for the rectangle, then
// name, action, target, picture and layer. A file that can't be found leaves its record in the
// list, without a sound or animation.
TEST_F(SceneTable, SoundsAndPlacesWithTheirPicturesAndAnimations)
{
    AddSound("audio/sfx/useplace.ogg");
    AddAnimation("door", 4);
    const TTexturePtr blur = AddPicture("images/places/shelf.png", 80, 40);
    // The clock is set before loading because a place takes its glowStart from the time at which
    // it is loaded.
    now = 5000;
    auto scenario = LoadScene("scene = {"
                              " scenario_BgEffect_List = { 'useplace', 'audio/sfx/useplace.ogg', 'wind', 'missing.ogg' },"
                              " useable_place = {"
                              "  10, 20, 110, 60, 'door', 'PLAY', 'scripts/hall.lua', 'anims/door', 2,"
                              "  0, 0, 50, 50, 'shelf', 'blur', '', 'images/places/shelf', 0,"
                              "  5, 5, 6, 6, 'nothing', 'open', 'scripts/next.lua', '', 0,"
                              "  7, 7, 8, 8, 'lost', 'play', '', 'anims/missing', 0 } }");
    ASSERT_EQ(scenario->mSounds.size(), 2u);
    EXPECT_EQ(scenario->mSounds[0]->name, "useplace");
    ASSERT_TRUE(scenario->mSounds[0]->sound);
    EXPECT_EQ(scenario->mSounds[0]->sound->GetGroup(), 1100);
    EXPECT_FALSE(scenario->mSounds[0]->playing);
    EXPECT_FALSE(scenario->mSounds[1]->sound);

    ASSERT_EQ(scenario->mPlaces.size(), 4u);
    const CUseablePlace& door = *scenario->mPlaces[0];
    EXPECT_EQ(door.rect, TRect(10, 20, 110, 60));
    EXPECT_EQ(door.name, "door");
    // The action keeps its spelling, yet 'PLAY' gets an animation below just as 'play' would, so
    // its case does not matter.
    EXPECT_EQ(door.action, "PLAY");
    EXPECT_EQ(door.target, "scripts/hall.lua");
    EXPECT_EQ(door.layer, 2);
    EXPECT_EQ(door.glowStart, 5000u);
    EXPECT_EQ(door.glowMax, 1.0f);
    EXPECT_EQ(door.glowMin, 0.5f);
    EXPECT_TRUE(door.enabled);
    // A "play" place shows its animation, playing, in an empty sprite.
    ASSERT_TRUE(door.sprite);
    EXPECT_FALSE(door.sprite->GetTexture());
    ASSERT_EQ(door.sprite->GetChildren().size(), 1u);
    const TAnimatedSpritePtr animation = TAnimatedSprite::CastFrom(door.sprite->GetChildren().front());
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->GetLayer(), 2);
    EXPECT_TRUE(animation->IsPlaying(0));
    EXPECT_EQ(door.animWidth, 10);
    EXPECT_EQ(door.animHeight, 20);

    // The table names the picture without an extension, and the .png file added above is found.
    EXPECT_EQ(scenario->mPlaces[1]->sprite->GetTexture(), blur);
    // A place with no picture name gets no sprite at all, while a "play" place whose animation is
    // missing still gets its empty sprite. Code that uses the sprite has to allow for both.
    EXPECT_FALSE(scenario->mPlaces[2]->sprite);
    ASSERT_TRUE(scenario->mPlaces[3]->sprite);
    EXPECT_TRUE(scenario->mPlaces[3]->sprite->GetChildren().empty());
}

TEST_F(SceneTable, APlayPlaceShowsItsAnimationAtItsCentreWhileThePointerIsInside)
{
    AddAnimation("door", 4);
    auto scenario = LoadScene("scene = { useable_place = { 10, 20, 110, 60, 'door', 'play', '', 'anims/door', 0 } }");
    ASSERT_EQ(scenario->mPlaces.size(), 1u);
    CUseablePlace& door = *scenario->mPlaces[0];
    // The point is inside the rectangle but close to a corner, so an animation placed at the
    // pointer instead of the centre would fail the check below.
    scenario->HitTestPlaces(12, 58);
    ASSERT_TRUE(door.playHover);
    scenario->DrawPlaces(0);
    // The first frame (10 x 20) hangs from its registration point (5, 0),
    // which lands on the place's centre (60, 40).
    TRect shown;
    // The centre is ((10 + 110) / 2, (20 + 60) / 2) = (60, 40). Taking off the registration point
    // (5, 0) puts the top left corner at (55, 40), and the 10 x 20 frame ends at (65, 60).
    door.sprite->GetBoundingRect(shown, IdentitySpec(), -1);
    EXPECT_EQ(shown, TRect(55, 40, 65, 60));
}

}  // namespace
