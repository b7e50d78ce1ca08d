/*
 * Drives picked items through their flight one UpdatePickFlight call at a time, and draws items in
 * the scene and in the inventory to check the resulting draw specs. The flight's outcome shows in
 * the item's own fields, in the scenario's found and saved counters and in the particle calls the
 * overlay records, whose order matters. Sprite names and state have to be set before LoadSprites,
 * as they decide which pictures are loaded. Flights count calls, while the pulse of a box item
 * follows the clock in now.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/windows/WindowManager.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/core/support/WindowFixture.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

class GameItemFlight : public ScenarioFixture {
protected:
    // A picked item of the scenario at (100, 200), 40 x 30, on its way.
    CGameItem& PickedItem(const char* name, int32_t state)
    {
        // The scenario owns the item through a unique_ptr, so the returned reference stays valid
        // when later cases push more items into the list.
        auto item = std::make_unique<CGameItem>();
        item->name = name;
        item->state = state;
        item->spriteName = "vase";
        item->x = 100;
        item->y = 200;
        item->runX = 75;
        item->runY = 113;
        item->LoadSprites();
        item->owner = &scenario;
        item->picked = true;
        item->flying = true;
        scenario.mItems.push_back(std::move(item));
        return *scenario.mItems.back();
    }

    // The size fixes the centre used throughout: an item at (100, 200) with a 40 x 30 picture has
    // its centre at (120, 215).
    GameItemFlight() { AddPicture("images/sprites/vase.png", 40, 30); }

    // Renderer and overlay are declared before the scenario, so they are destroyed after it and
    // outlive the items it owns.
    RecordingRenderer renderer;
    TRecordingOverlay overlay;
    CGameScenario scenario;
};

TEST_F(GameItemFlight, TheFlightFollowsUpAtStep120AndLandsAt270)
{
    // The burst comes at the item's centre, then the running particles start from runX and runY,
    // which PickedItem sets to 75 and 113.
    const std::vector<std::string> followUp = {"point 120,215", "select PickParticle", "source 75,113 RunningParticle",
                                               "reset  0 0"};
    const struct {
        const char* name;
        int32_t state;
        bool followUpOff;
        int32_t calls;  // until the flight has ended
        bool particles;
        int32_t found, saved;
    } cases[] = {
        {"vase", 5, false, 122, true, 1, 1},     // one of states 1 to 9: saved
        {"vase", 12, false, 122, true, 1, 0},
        {"vase", 0, false, 122, true, 1, 0},
        {"vase_shd", 5, false, 122, false, 0, 1},  // a shadow is not found and starts nothing
        {"vase", 5, true, 271, false, 1, 1},       // without a follow-up the steps go on to 270
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.name) + " " + std::to_string(entry.state));
        // The scenario and the overlay are shared by the cases, so their counters and records
        // start afresh for each.
        scenario.mFoundCount = 0;
        scenario.mSavedCounter = 0;
        overlay.calls.clear();
        CGameItem& item = PickedItem(entry.name, entry.state);
        item.followUpOff = entry.followUpOff;
        for (int call = 1; call < 120; ++call)
            item.UpdatePickFlight();
        EXPECT_TRUE(overlay.calls.empty());
        EXPECT_EQ(item.flightStep, 119);
        EXPECT_EQ(item.flightScale, 1.1f);

        item.UpdatePickFlight();
        // The expected value is worked out in double and narrowed once at the end, which is what
        // makes an exact comparison possible. The second check gives the same value in plain
        // figures.
        EXPECT_EQ(item.fade, float(1 - 120 / 202.5));
        EXPECT_NEAR(item.fade, 0.4074, 1e-4);
        EXPECT_EQ(overlay.calls, entry.particles ? followUp : std::vector<std::string>());
        if (!entry.followUpOff) {
            // The follow-up moves the step from 120 to 269, which cuts the flight short: call 121
            // reaches 270 and call 122 lands. Without it, call 270 reaches 270 and call 271 lands.
            // The shadow jumps ahead as well, though it starts no particles. The list fade was set
            // before the jump, so it still belongs to step 120.
            EXPECT_EQ(item.flightStep, 269);
            EXPECT_EQ(item.listFade, float(120 - 0.009));
        }

        int calls = 120;
        // The limit of 400 keeps a flight that never lands from hanging the test. Checking the
        // found count before each call shows that it rises with the landing call and no sooner.
        while (item.flying && calls < 400) {
            EXPECT_EQ(scenario.mFoundCount, 0);
            item.UpdatePickFlight();
            ++calls;
        }
        EXPECT_EQ(calls, entry.calls);
        EXPECT_EQ(item.flightStep, 0);
        EXPECT_EQ(item.fade, 0);
        EXPECT_EQ(item.flightScale, 1.0f);
        EXPECT_FALSE(item.followUpDone);
        // The list page's fade stays where the last step left it.
        EXPECT_EQ(item.listFade, float(270 - 0.009));
        EXPECT_EQ(scenario.mFoundCount, entry.found);
        EXPECT_EQ(scenario.mSavedCounter, entry.saved);

        // Landed, it moves no more.
        item.UpdatePickFlight();
        EXPECT_EQ(item.flightStep, 0);
    }
}

TEST_F(GameItemFlight, AnItemForTheInventoryRunsToItsNewestSlot)
{
    CreateGameMain();
    CGameMain& game = *CGameMain::GetInstance();
    // The source is the place of the newest item already carried; with none carried it is the same
    // as with one, 53,536. The effect text has to match closely: a trailing space after
    // moveInventory or a second x in showComix gives no run to the inventory.
    const struct {
        const char* effect;
        int32_t state;
        int32_t carried;  // items in the inventory
        const char* source;
    } cases[] = {
        {"moveInventory", 5, 7, "source 109,550 RunningParticle"},
        {"moveInventory", 5, 4, "source 53,593 RunningParticle"},
        {"moveInventory", 5, 2, "source 110,536 RunningParticle"},
        {"moveInventory", 5, 0, "source 53,536 RunningParticle"},
        {"showComix_1", 6, 1, "source 53,536 RunningParticle"},
        {"showComix('map')", 6, 1, "source 53,536 RunningParticle"},
        {"showComix_1", 5, 1, nullptr},  // only a state-6 item carries its comics along
        {"showComixx", 6, 1, nullptr},
        {"moveInventory ", 5, 1, nullptr},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.effect) + " " + std::to_string(entry.carried));
        game.ClearInventory();
        for (int32_t i = 0; i < entry.carried; ++i)
            game.AddItemToInventory(CGameItem());
        overlay.calls.clear();
        CGameItem& item = PickedItem("vase", entry.state);
        item.effect = entry.effect;
        // The last of these 120 calls is the one that sets off the follow-up.
        for (int call = 0; call < 120; ++call)
            item.UpdatePickFlight();
        std::vector<std::string> expected = {"point 120,215", "select PickParticle", "source 75,113 RunningParticle"};
        // The run to the inventory comes between the item's own run and the closing reset, so the
        // expected list is put together in that order.
        if (entry.source)
            expected.push_back(entry.source);
        expected.push_back("reset  0 0");
        EXPECT_EQ(overlay.calls, expected);
        // The pick position is the item's centre, and it is stored even in the cases that do not
        // run to the inventory.
        EXPECT_EQ(game.GetLastPickPosition().x, 120);
        EXPECT_EQ(game.GetLastPickPosition().y, 215);
    }
    // The checks in the loop are all EXPECT, which do not leave the test on failure, so the game
    // object is destroyed in that case too.
    DestroyGameMain();
}

TEST_F(GameItemFlight, AFlyingItemSwellsAndFades)
{
    CGameItem& item = PickedItem("vase", 5);
    for (int step = 0; step < 30; ++step)
        item.UpdatePickFlight();
    item.DrawInScene(-1);
    // Step 30: 90 degrees of the swell.
    const TMat3& m = item.sceneSprite->spec.transform;
    // At 90 degrees the sine is practically 1, so the item is at about 4/3 of its size. The
    // translation stays at (120, 215), so it swells about its centre.
    EXPECT_NEAR(m.m[0][0], 1 + std::sin(90 * 0.017467778f) / 3, 1e-6);
    EXPECT_EQ(m.m[2][0], 120);
    EXPECT_EQ(m.m[2][1], 215);
    EXPECT_EQ(item.sceneSprite->spec.alpha, item.fade);
    EXPECT_EQ(item.fade, float(1 - 30 / 202.5));
}

TEST_F(GameItemFlight, ItemsDrawOnTheirLayer)
{
    CGameItem& item = PickedItem("vase", 5);
    item.picked = false;
    item.flying = false;
    item.inScene = 1;
    item.layer = 2;
    // Layer -1 stands for all layers, so it draws the item on layer 2 just as 2 itself does.
    const struct {
        int32_t layer;
        bool drawn;
    } cases[] = {{-1, true}, {2, true}, {1, false}, {3, false}};
    for (const auto& entry : cases) {
        // A marker spec: drawing an item at rest writes an alpha of 1, so an alpha still at 0.25
        // means that nothing was drawn.
        item.sceneSprite->spec = TDrawSpec(TVec2(-1, -1), 0.25f, 1.0f, 0);
        item.DrawInScene(entry.layer);
        EXPECT_EQ(item.sceneSprite->spec.alpha == 1.0f, entry.drawn) << entry.layer;
    }
    // Out of the scene and at rest, it is not drawn at all.
    item.inScene = 0;
    item.sceneSprite->spec.alpha = 0.25f;
    item.DrawInScene(-1);
    EXPECT_EQ(item.sceneSprite->spec.alpha, 0.25f);
}

TEST_F(GameItemFlight, ABoxItemPulsesWhileThePointerIsOverIt)
{
    AddPicture("images/effects/glow.png", 64, 64);
    CGameItem item;
    // For a box item the second picture is the highlight and comes from images/effects. The item
    // in the slot test below, which is not given this state, finds its picture under
    // images/inventorysiluet.
    item.state = CGameItem::kStateBox;
    item.spriteName = "vase";
    item.inventorySpriteName = "glow";
    item.layer = 1;
    item.x = 100;
    item.y = 200;
    item.LoadSprites();
    ASSERT_TRUE(item.inventorySprite);

    // Not hovered, or on another layer: no highlight, no pulse.
    item.DrawInScene(1);
    item.hovered = true;
    item.DrawInScene(0);
    EXPECT_EQ(item.pulse, 1.0f);

    // Each row goes on from the one before. Down from 1 to 0.5 in steps of 0.01 takes 51 draws, as
    // rounding leaves the 50th just short of the limit, and the way up takes 51 as well. A full
    // cycle is therefore 102 draws, and the count rises at each minimum.
    const struct {
        int draws;
        float pulse;
        int32_t count;
        bool rising;
    } steps[] = {
        {50, 1.0f - 50 * 0.01f, 0, false},  // not quite down: the steps are single precision
        {1, 0.5f, 1, true},                 // the minimum, counted
        {51, 1.0f, 1, false},
        {102, 1.0f, 2, false},
    };
    // A step each tick of the scene's timer.
    for (const auto& step : steps) {
        for (int i = 0; i < step.draws; ++i) {
            // One tick is 16 ms, so each draw in this loop moves the pulse by one step.
            now += 16;
            item.DrawInScene(1);
        }
        EXPECT_NEAR(item.pulse, step.pulse, 1e-5) << step.draws;
        EXPECT_EQ(item.pulseCount, step.count) << step.draws;
        EXPECT_EQ(item.pulseRising, step.rising) << step.draws;
    }
    // Drawn at its centre, unscaled, with the pulse as its alpha, adding.
    const TDrawSpec& spec = item.inventorySprite->spec;
    EXPECT_EQ(spec.transform.m[2][0], 120);
    EXPECT_EQ(spec.transform.m[2][1], 215);
    EXPECT_EQ(spec.transform.m[0][0], 1);
    EXPECT_EQ(spec.alpha, item.pulse);
    EXPECT_EQ(spec.blendMode, 2);
}

TEST_F(GameItemFlight, ABoxItemsPulseAtAMomentIsTheSameWhateverTheFrameRate)
{
    AddPicture("images/effects/glow.png", 64, 64);
    // Made before the items are first drawn, so that it is there to take their request for a next
    // frame, which the last check looks for.
    TWindowManager manager(std::make_unique<FakeManagerHost>());
    CGameItem every, seldom;
    for (CGameItem* item : {&every, &seldom}) {
        item->state = CGameItem::kStateBox;
        item->spriteName = "vase";
        item->inventorySpriteName = "glow";
        item->hovered = true;
        item->LoadSprites();
        ASSERT_TRUE(item->inventorySprite);
    }
    // One drawn at every tick, the other at the animations' rate and now
    // and then late; both first drawn at the same moment.
    every.DrawInScene(0);
    seldom.DrawInScene(0);
    const uint32_t start = now;
    for (uint32_t tick = 1; tick <= 120; ++tick) {
        // Set from the start time and the tick number, so both items see the same moment whenever
        // both are drawn.
        now = start + tick * 16;
        every.DrawInScene(0);
        // The gaps between these draws vary: after tick 36 come 37 and 39, otherwise mostly every
        // third tick.
        if (tick % 3 == 0 || tick % 37 == 0) {
            seldom.DrawInScene(0);
            // Compared exactly, so a late draw has to make up the missed ticks in the same
            // single-precision steps; one larger step could round differently.
            EXPECT_EQ(seldom.pulse, every.pulse) << tick;
            EXPECT_EQ(seldom.pulseCount, every.pulseCount) << tick;
        }
    }
    // The first minimum comes around tick 51 and the second a full cycle of 102 later, so 120
    // ticks hold just one.
    EXPECT_EQ(every.pulseCount, 1);
    // It asks for the animations' next frame.
    EXPECT_TRUE(manager.IsAnimationDue());
}

TEST_F(GameItemFlight, InventoryPicturesFitTheirSlot)
{
    AddPicture("images/inventorysiluet/vase_inv.png", 100, 40);
    CGameItem item;
    item.inventorySpriteName = "vase_inv";
    item.LoadSprites();
    // The centre of the 48 x 48 slot at (23, 43) is 23 + 24 = 47 and 43 + 24 = 67.
    item.SetCenterFromRect(23, 43, 48, 48);
    // Fitted, the picture of width 100 is drawn 50 wide, which is slightly more than the 48 of the
    // rectangle. A highlight multiplies either scale by 1.1, and natural size leaves out the
    // fitting.
    const struct {
        bool highlight, natural;
        float scale;
    } cases[] = {{false, false, 0.5f}, {true, false, 0.5f * 1.1f}, {false, true, 1}, {true, true, 1.1f}};
    for (const auto& entry : cases) {
        item.DrawInInventory(entry.highlight, entry.natural);
        const TDrawSpec& spec = item.inventorySprite->spec;
        EXPECT_FLOAT_EQ(spec.transform.m[0][0], entry.scale) << entry.highlight << entry.natural;
        EXPECT_EQ(spec.transform.m[2][0], 47);
        EXPECT_EQ(spec.transform.m[2][1], 67);
    }
    // In flight the picture keeps the place it had.
    item.flying = true;
    item.SetCenterFromPoint(500, 500);
    // The point is taken as the picture's top left corner, so half the size is added: 500 + 50 and
    // 500 + 20. The slot fields change even in flight, but the draw spec below stays at 47.
    EXPECT_EQ(item.slotX, 550);
    EXPECT_EQ(item.slotY, 520);
    item.DrawInInventory(false, false);
    EXPECT_EQ(item.inventorySprite->spec.transform.m[2][0], 47);
}

}  // namespace
