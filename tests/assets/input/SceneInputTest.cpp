// What a scene and the travel map answer to the player's pointer, played
// through the window system on prepared games: a click on a carried item
// in a room that takes none in hand is heard, the travel map's card
// tells of the room under the pointer and of none elsewhere, and what
// shows only under the pointer goes however the pointer went away.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics/TextBlock.h"
#include "core/sound/Sound.h"
#include "core/windows/Window.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/maps/MapsWnd.h"
#include "game/overlay/InventoryWindow.h"
#include "game/scenario/ItemListPage.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// The first chapter behind the player: the professor's house and the
// letter.
const std::vector<std::pair<std::string, std::string>> kFirstChapterBegun = {
    {"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"CH01MapsFirstOpen", "1"}, {"ProfHauseFinished", "1"}};

// The bunch of keys the study gives, as the saved game carries it.
SavedItem Keyring()
{
    SavedItem keys;
    keys.name = "keyring";
    keys.spriteName = "profhause/keyring";
    keys.effect = "moveInventory";
    keys.inventorySpriteName = "keyring";
    return keys;
}

class SceneInput : public WalkthroughDriver {
protected:
    // How many occurrences of the sound play now.
    static size_t Playing(const char* name)
    {
        const std::shared_ptr<TSound> sound = TSound::Get(name, false, 1000);
        return sound ? sound->GetInstanceCount() : 0;
    }

    // The text of a name shown under the pointer, "" when none shows.
    template <class TWithTooltip> std::string TooltipOf(const char* window)
    {
        auto* shown = static_cast<TWithTooltip*>(ShownWindowOfKind(TWithTooltip::ClassId()));
        EXPECT_NE(shown, nullptr) << window;
        return shown && shown->GetTooltip() ? shown->GetTooltip()->GetText().CStr() : "";
    }

    struct TJump {
        const char* where;
        std::function<void()> go;
    };

    // For each jump: the pointer on the point, where the thing shows, then
    // gone on that jump, and the thing with it by the next frames.
    void ExpectGoneOnEachJump(TPoint point, const std::function<bool()>& shows, const std::vector<TJump>& jumps)
    {
        for (const TJump& jump : jumps) {
            SCOPED_TRACE(jump.where);
            // The first move off a lit button only lets go of the button.
            MoveMouse(point.x, point.y);
            MoveMouse(point.x, point.y);
            ASSERT_TRUE(Until("the thing under the pointer", shows, 2000))
                << "nothing shows at " << point.x << "," << point.y;
            jump.go();
            EXPECT_TRUE(Until(
                "the thing gone", [&] { return !shows(); }, 2000));
        }
    }
};

TEST_F(SceneInput, TheStoreRoomAnswersAClickOnACarriedItem)
{
    StartFrom({"Porter", 10007, kFirstChapterBegun, {Keyring()}});
    ASSERT_FALSE(HasFatalFailure());
    CGameMain& game = *CGameMain::GetInstance();
    ASSERT_FALSE(game.IsInventoryUsed()) << "the store room takes items in hand";
    ASSERT_EQ(game.GetInventoryCount(), 1u);
    TWindow* bar = ShownWindow("InventoryWindow");
    ASSERT_NE(bar, nullptr);
    const TPoint slot = TSceneSolver::BarSlotPoint(TPoint(bar->GetScreenRect().left, bar->GetScreenRect().top), 0);
    EXPECT_EQ(Playing("audio/sfx/sfx_no_use.ogg"), 0u);
    Click(slot.x, slot.y);
    EXPECT_GT(Playing("audio/sfx/sfx_no_use.ogg"), 0u) << "the click was not answered";
    EXPECT_EQ(game.GetSelectedInventoryIndex(), -1) << "the room took the keys in hand";
}

TEST_F(SceneInput, TheTravelMapsCardFollowsThePointer)
{
    StartFrom({"Visitor", 10007, kFirstChapterBegun});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ClickWindow("OpenMap"));
    ASSERT_TRUE(Until("the travel map", [this] { return TopModalName() == "Mapholder"; }));
    const std::string store = StringText("map01_storage_room_title");
    const std::string ixtlacoya = StringText("map01_ixtlacoya_title");
    ASSERT_FALSE(store.empty() || ixtlacoya.empty());
    const struct {
        TPoint point;
        std::string title;
    } moves[] = {
        {{530, 290}, store},
        // The corridor outside the rooms, then the map's own margin.
        {{480, 342}, ""},
        {{450, 290}, ixtlacoya},
        {{300, 600}, ""},
    };
    for (const auto& move : moves) {
        MoveMouse(move.point.x, move.point.y);
        EXPECT_EQ(ShownText("MapDescriptionHead"), move.title) << move.point.x << "," << move.point.y;
        if (move.title.empty())
            EXPECT_EQ(ShownText("MapDescription"), "") << move.point.x << "," << move.point.y;
        else
            EXPECT_NE(ShownText("MapDescription"), "") << move.point.x << "," << move.point.y;
    }
}

// The item list's and the inventory's names, the travel map's open door
// and card, the chapter map's ring: each goes when the pointer jumps onto
// the scene, onto the panel or a button over the map, or out of the
// game's window, as a warp, a quick hand or the window's edge takes it,
// with no move in between.
TEST_F(SceneInput, WhatShowsUnderThePointerGoesWhenThePointerJumpsAway)
{
    StartFrom({"Visitor", 10007, kFirstChapterBegun, {Keyring()}});
    ASSERT_FALSE(HasFatalFailure());
    const TJump outOfTheWindow{"out of the game's window", [this] { LeaveWindow(); }};
    const std::vector<TJump> offThePanel = {
        {"onto the scene", [this] { MoveMouse(600, 400); }},
        {"onto the panel's hint", [this] { MoveMouse(96, 400); }},
        outOfTheWindow,
    };
    {
        SCOPED_TRACE("the list's name");
        ExpectGoneOnEachJump(
            {75, 43}, [this] { return !TooltipOf<CItemListPage>("ItemListPage").empty(); }, offThePanel);
    }
    TWindow* bar = ShownWindow("InventoryWindow");
    ASSERT_NE(bar, nullptr);
    {
        SCOPED_TRACE("the inventory's name");
        ExpectGoneOnEachJump(
            TSceneSolver::BarSlotPoint(TPoint(bar->GetScreenRect().left, bar->GetScreenRect().top), 0),
            [this] { return !TooltipOf<CInventoryWindow>("InventoryWindow").empty(); }, offThePanel);
    }

    ASSERT_TRUE(ClickWindow("OpenMap"));
    ASSERT_TRUE(Until("the travel map", [this] { return TopModalName() == "Mapholder"; }));
    auto* map = static_cast<CMapsWnd*>(ShownWindowOfKind(CMapsWnd::ClassId()));
    ASSERT_NE(map, nullptr);
    TWindow* back = ShownWindow("MapBack");
    ASSERT_NE(back, nullptr);
    const TRect backRect = back->GetScreenRect();
    const std::string ixtlacoya = StringText("map01_ixtlacoya_title");
    {
        SCOPED_TRACE("the travel map's door and card");
        ExpectGoneOnEachJump(
            {450, 290}, [&] { return map->GetOpenDoor() != 0 || ShownText("MapDescriptionHead") == ixtlacoya; },
            {{"onto the map's back button",
              [&] { MoveMouse((backRect.left + backRect.right) / 2, (backRect.top + backRect.bottom) / 2); }},
             outOfTheWindow});
    }

    ASSERT_TRUE(ClickWindow("ChapterMap"));
    ASSERT_TRUE(Until("the chapter map", [] { return CGameMain::GetInstance()->GetActualScreen() == 30001; }));
    TWindow* museum = Manager().GetRootWindow()->FindChild("Museum");
    ASSERT_NE(museum, nullptr);
    const TRect museumRect = museum->GetScreenRect();
    {
        SCOPED_TRACE("the chapter map's ring");
        ExpectGoneOnEachJump({(museumRect.left + museumRect.right) / 2, (museumRect.top + museumRect.bottom) / 2},
                             [&] { return (museum->GetFlags() & kWindowVisible) != 0; }, {outOfTheWindow});
    }
}

}  // namespace
