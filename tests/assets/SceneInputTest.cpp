// What a scene and the travel map answer to the player's pointer, played
// through the window system on prepared games: a click on a carried item
// in a room that takes none in hand is heard, and the travel map's card
// tells of the room under the pointer and of none elsewhere.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/sound/Sound.h"
#include "core/windows/Window.h"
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

}  // namespace
