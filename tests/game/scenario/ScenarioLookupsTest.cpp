/*
 * Exercises what a loaded scenario does by name, by pointer position and by clock: finding items
 * and places, hovering, playing sounds, glowing and opening dialogs. Each test loads a scene from
 * a script table, calls the scenario and then reads its records directly. Sounds are judged by the
 * plays that reach the device, and dialogs by the script text sent to the window manager's script
 * host. Many steps build on the state the step before left, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/script/LuaTable.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "host/sound/SoundMixer.h"
#include "tests/core/support/WindowFixture.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

class ScenarioLookups : public ScenarioFixture {
protected:
    // A running total for the whole test, so checks compare it with the sum so far and not with
    // the last call alone.
    size_t DevicePlays() { return device->Calls(ESoundCall::Play).size(); }
};

TEST_F(ScenarioLookups, ItemsByNameAndState)
{
    // Each item takes twelve values; the seventh is its state, here 5, 3 and 99.
    auto scenario = LoadScene("scene = { ItemList = {"
                              " 'vase', '', 0, 0, '', 0, 5, 1, '', '', '', '',"
                              " 'vase', '', 0, 0, '', 0, 3, 1, '', '', '', '',"
                              " 'vase_shd', '', 0, 0, '', 0, 99, 1, '', '', '', '' } }");
    // State -1 accepts any state and gives the first item of that name, so "vase" finds index 0,
    // while state 3 passes over it to index 1.
    const struct {
        const char* name;
        int32_t state;
        int index;  // -1: none
    } cases[] = {{"vase", -1, 0}, {"vase", 3, 1}, {"vase", 5, 0}, {"vase", 7, -1}, {"bowl", -1, -1}, {"vase_shd", 99, 2}};
    for (const auto& entry : cases) {
        CGameItem* expected = entry.index < 0 ? nullptr : scenario->mItems[size_t(entry.index)].get();
        EXPECT_EQ(scenario->FindItem(entry.name, entry.state), expected) << entry.name << " " << entry.state;
    }
    EXPECT_EQ(scenario->FindShadowItem("vase_shd"), scenario->mItems[2].get());
    EXPECT_EQ(scenario->FindShadowItem("vase"), nullptr);

    // The point goes to every item of that exact name: both vases get it, while "vase_shd", which
    // merely begins the same way, keeps 0.
    scenario->SetItemRunPoint("vase", 75, 113);
    EXPECT_EQ(scenario->mItems[0]->runX, 75);
    EXPECT_EQ(scenario->mItems[1]->runY, 113);
    EXPECT_EQ(scenario->mItems[2]->runX, 0);
}

TEST_F(ScenarioLookups, BoxItemsUnderThePointer)
{
    auto scenario = LoadScene("scene = { ItemList = {"
                              " 'chest', '', 10.9, 10, '', 0, 10, 0, '', '', '', '',"
                              " 'drawer', '', 100, 100, '', 0, 10, 0, '', '', '', '',"
                              " 'vase', '', 10, 10, '', 0, 5, 1, '', '', '', '' } }");
    for (auto& item : scenario->mItems) {
        // Position and size are cut to whole numbers separately: 10.9 and 40.9 become 10 + 40 =
        // 50. Their sum, 51.8, would still cover x = 50, which the table below expects to miss.
        item->width = 40.9f;
        item->height = 30;
        // Pulse values unlike those of a fresh start, so that a reset shows.
        item->pulse = 0.7f;
        item->pulseCount = 3;
        item->pulseRising = true;
    }
    CGameItem& chest = *scenario->mItems[0];
    CGameItem& drawer = *scenario->mItems[1];
    // The box is truncated: 10 to 50 across, 10 to 40 down.
    const struct {
        int32_t x, y;
        CGameItem* hovered;
    } cases[] = {{10, 10, &chest}, {49, 39, &chest}, {50, 20, nullptr}, {20, 40, nullptr}, {120, 120, &drawer}};
    // The moves follow one another: the chest is entered, kept, left for empty space, and then the
    // drawer is entered. Each call has to clear the old hover as well as set the new one.
    for (const auto& entry : cases) {
        EXPECT_EQ(scenario->UpdateItemHover(entry.x, entry.y), entry.hovered) << entry.x << "," << entry.y;
        EXPECT_EQ(chest.hovered, entry.hovered == &chest);
        EXPECT_EQ(drawer.hovered, entry.hovered == &drawer);
    }
    // Those left behind start their pulse over; the item of state 5 is no
    // box item.
    EXPECT_EQ(chest.pulse, 1.0f);
    EXPECT_EQ(chest.pulseCount, 0);
    EXPECT_FALSE(chest.pulseRising);
    EXPECT_EQ(scenario->mItems[2]->pulse, 0.7f);

    // The drawer is still hovered from the last move, so picking the chest by name must also take
    // the hover away from it.
    EXPECT_EQ(scenario->HoverHighlightByName("chest", true), &chest);
    EXPECT_TRUE(chest.hovered);
    EXPECT_FALSE(drawer.hovered);

    scenario->ResetItem(&chest);
    EXPECT_FALSE(chest.hovered);
    // Resetting an item takes it off the box list and raises the used count. The vase was never on
    // that list, so resetting it leaves the count at 1.
    EXPECT_EQ(scenario->mBoxItems.size(), 1u);
    EXPECT_EQ(scenario->mBoxItemsUsed, 1);
    scenario->ResetItem(scenario->mItems[2].get());
    EXPECT_EQ(scenario->mBoxItemsUsed, 1);
    // This point lies inside the chest's box, but the chest no longer takes part in the hit test.
    EXPECT_EQ(scenario->UpdateItemHover(20, 20), nullptr);
}

TEST_F(ScenarioLookups, ASoundPlayedAgainStopsItsFirstInstance)
{
    AddSound("audio/sfx/bell.ogg");
    auto scenario = LoadScene("scene = { scenario_BgEffect_List = { 'bell', 'audio/sfx/bell.ogg', 'mute', '' } }");
    const std::shared_ptr<TSound>& bell = scenario->mSounds[0]->sound;
    ASSERT_TRUE(bell);
    scenario->PlaySound("bell", true);
    EXPECT_EQ(bell->GetInstanceCount(), 1u);
    scenario->PlaySound("bell", false);
    // Two plays reached the device, yet one instance is left: the second call stopped the first
    // before starting its own.
    EXPECT_EQ(bell->GetInstanceCount(), 1u);
    EXPECT_EQ(DevicePlays(), 2u);
    EXPECT_TRUE(scenario->mSounds[0]->playing);

    // Names without a sound do nothing.
    scenario->PlaySound("mute", false);
    scenario->PlaySound("nothing", false);
    EXPECT_EQ(DevicePlays(), 2u);

    // StopSound ends the instance but leaves the playing flag set. StopSoundIfPlaying is what
    // clears the flag, and StopAllSounds does both, so the order of these calls is part of the
    // test.
    scenario->StopSound("bell");
    EXPECT_EQ(bell->GetInstanceCount(), 0u);
    EXPECT_TRUE(scenario->mSounds[0]->playing);
    scenario->StopSoundIfPlaying("bell");
    EXPECT_FALSE(scenario->mSounds[0]->playing);
    scenario->PlaySound("bell", false);
    scenario->StopAllSounds();
    EXPECT_EQ(bell->GetInstanceCount(), 0u);
    EXPECT_FALSE(scenario->mSounds[0]->playing);
}

TEST_F(ScenarioLookups, AGlowAtAMomentIsTheSameWhateverTheFrameRate)
{
    AddPicture("images/places/star.png", 20, 20);
    TWindowManager manager(std::make_unique<FakeManagerHost>());
    const std::string table = "scene = { useable_place = { 0, 0, 50, 50, 'star', 'glow2', '', 'images/places/star', 0 } }";
    // Two scenarios from one table, lit at the same clock time, so any difference can come only
    // from how often each is drawn.
    auto every = LoadScene(table), seldom = LoadScene(table);
    every->LightGlow2Places();
    seldom->LightGlow2Places();
    CUseablePlace& fast = *every->mPlaces[0];
    CUseablePlace& slow = *seldom->mPlaces[0];
    ASSERT_TRUE(fast.sprite && slow.sprite);
    // One drawn at every tick of the scene's timer, the other at the
    // animations' rate and now and then late.
    const uint32_t start = now;
    // The clock moves 16 per tick. The slow scene draws on every third tick and also on 37 and 74,
    // which fall between those, so its gaps are uneven. The alphas can match at each of its draws
    // only if they follow the clock and not the number of draws.
    for (uint32_t tick = 0; tick <= 80; ++tick) {
        now = start + tick * 16;
        every->DrawPlaces(0);
        if (tick % 3 == 0 || tick % 37 == 0) {
            seldom->DrawPlaces(0);
            EXPECT_EQ(slow.glowAlpha, fast.glowAlpha) << tick;
        }
    }
    EXPECT_TRUE(fast.glowRising);
    // It asks for the animations' next frame.
    EXPECT_TRUE(manager.IsAnimationDue());
}

TEST_F(ScenarioLookups, PlacesLightUpUnderThePointer)
{
    AddSound("audio/sfx/useplace.ogg");
    // Shelf, lamp and door share one square inside the larger gate, so a single point tests which
    // place answers and which ones merely light up. Each place takes nine values, the sixth being
    // its action.
    auto scenario = LoadScene("scene = { scenario_BgEffect_List = { 'useplace', 'audio/sfx/useplace.ogg' },"
                              " useable_place = {"
                              "  0, 0, 100, 100, 'shelf', 'blur', '', '', 0,"
                              "  0, 0, 100, 100, 'lamp', 'glow', '', '', 0,"
                              "  0, 0, 100, 100, 'door', 'open', 'scripts/hall.lua', '', 0,"
                              "  0, 0, 200, 200, 'gate', 'open', 'scripts/yard.lua', '', 0,"
                              "  0, 0, 50, 50, 'star', 'glow2', '', '', 0 } }");
    CUseablePlace& shelf = *scenario->mPlaces[0];
    CUseablePlace& lamp = *scenario->mPlaces[1];
    CUseablePlace& door = *scenario->mPlaces[2];
    CUseablePlace& gate = *scenario->mPlaces[3];

    // The glow's sound marks the way in: once per entry.
    const struct {
        int32_t x, y;
        CUseablePlace* found;
        size_t plays;
    } moves[] = {{10, 10, &door, 1}, {20, 20, &door, 1}, {150, 150, &gate, 1}, {99, 99, &door, 2}, {300, 0, nullptr, 2}};
    // Moving from (10, 10) to (20, 20) stays inside the lamp, so no new play. (150, 150) leaves
    // it, which lets (99, 99) count as a second entry and brings the total to 2.
    for (const auto& move : moves) {
        EXPECT_EQ(scenario->HitTestPlaces(move.x, move.y), move.found) << move.x;
        EXPECT_EQ(DevicePlays(), move.plays) << move.x;
        EXPECT_EQ(shelf.hover, move.x < 100) << move.x;
        EXPECT_EQ(lamp.glowing, move.x < 100) << move.x;
    }

    // A disabled place of its own action is still answered by the light
    // test, never by the named one; the named one skips to the next.
    door.enabled = false;
    EXPECT_EQ(scenario->HitTestPlaces(10, 10), &door);
    EXPECT_EQ(scenario->HitTestNamedPlace(10, 10, "open"), &gate);
    // An empty action matches any place, so the first one under the pointer is returned.
    EXPECT_EQ(scenario->HitTestNamedPlace(10, 10, ""), &shelf);
    EXPECT_EQ(scenario->HitTestNamedPlace(150, 150, "blur"), nullptr);
    // A disabled glow does not light.
    lamp.enabled = false;
    // The hit test at (10, 10) above lit the lamp while it was enabled, so this call has to put
    // the light out, not just refrain from lighting it.
    scenario->HitTestPlaces(10, 10);
    EXPECT_FALSE(lamp.glowing);

    // The pointer has been over the star several times without lighting it; a "glow2" place waits
    // for LightGlow2Places, which in turn leaves the "glow" lamp dark.
    EXPECT_FALSE(scenario->mPlaces[4]->glowing);
    scenario->LightGlow2Places();
    EXPECT_TRUE(scenario->mPlaces[4]->glowing);
    EXPECT_FALSE(lamp.glowing);
}

TEST_F(ScenarioLookups, DialogTextsQuoteTheItemsFieldsButNotTheComicsBody)
{
    FakeScriptHost windowScript;
    TWindowManager manager(std::make_unique<FakeManagerHost>());
    manager.SetScript(&windowScript);
    // ShowComics puts "comicswindow" before the name it is given and looks up that variable. Its
    // value is already Lua source for the inside of a table, so it is passed on unquoted.
    auto scenario = LoadScene("scene = { scenario_variables = {"
                              " 'comicswindowmap', 'str', \"'scripts/comics.lua', page = 2\","
                              " 'comicswindowblank', 'str', '' } }");
    CGameItem item;
    // An apostrophe, a backslash, a line break and text that would close the table: each would
    // break or change the script if it were pasted in without quoting.
    item.name = "Ben's key";
    item.bigSpriteName = "key\\big";
    item.dialogText = "It says '}; os.exit(); --\nand more";
    windowScript.calls.clear();
    scenario->ShowItemDialog(item);
    scenario->ShowComics("map");
    scenario->ShowComics("blank");
    scenario->ShowComics("");
    scenario->ShowComics("none");
    // Just the item dialog and "map" send anything; a blank value, an empty name and an unknown
    // name are all silent.
    ASSERT_EQ(windowScript.calls.size(), 2u);
    EXPECT_EQ(windowScript.calls[1], "DoLuaString DisplayDialog{'scripts/comics.lua', page = 2};");

    // Run, the item dialog's text hands the dialog the fields as they are.
    const std::string prefix = "DoLuaString ";
    ASSERT_EQ(windowScript.calls[0].rfind(prefix, 0), 0u);
    script.DoLuaString("function DisplayDialog(t) gFile, gBody, gImg, gLabel = t[1], t.body, t.img, t.label end");
    script.DoLuaString(windowScript.calls[0].substr(prefix.size()).c_str());
    std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script.GetState()));
    EXPECT_EQ(globals->GetString("gFile", ""), "scripts/show_item.lua");
    EXPECT_EQ(globals->GetString("gBody", ""), item.dialogText);
    EXPECT_EQ(globals->GetString("gImg", ""), item.bigSpriteName);
    EXPECT_EQ(globals->GetString("gLabel", ""), item.name);
    manager.SetScript(nullptr);
}

}  // namespace
