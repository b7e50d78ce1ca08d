// Golden pictures, at full size, of the two boards a player reasons on: the
// boat engine's wiring (20020) as a start lays it, its terminals numbered,
// each wire in its colour with its tags, and the museum scale (20006) with
// all seven objects on its pans, each tagged with its weight, the beam
// tilted by the difference.

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/shell/GameMain.h"
#include "host/system/CRand.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

class GoldenPuzzleBoards : public GameScreenFixture {
protected:
    static void SetState(const char* key, const char* value) { TGameState::GetInstance()->SetState(key, value); }
};

TEST_F(GoldenPuzzleBoards, TheBoatEnginesWiresInTheirColoursWithTheirTags)
{
    SetState("BoatEngineStartDlg", "1");
    SetState("BoatEngineIsFinished", "0");
    CSrand(7);
    SwitchTo(20020);
    ASSERT_NE(FindInTopModal("boatengine"), nullptr);
    MoveMouse(940, 420);
    Tick();
    ExpectGolden("puzzle_boatengine", DrawScreen(), 3);
}

TEST_F(GoldenPuzzleBoards, TheScalesObjectsTaggedWithTheirWeights)
{
    SetState("MuseumFirstDialog", "1");
    // A scale saved empty: no object laid by itself.
    SetState("Muzeum_Scale_minigame_save", "1");
    SetState("Muzeum_Scale_minigame_insert_items", "");
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        auto item = std::make_unique<CGameItem>();
        item->name = ScaleModel::ItemName(kind);
        item->miniSlot = 20006;
        Game().AppendMiniInventoryItem(std::move(item));
    }
    SwitchTo(20006);
    auto* scale = dynamic_cast<CMuseumScaleWindow*>(FindInTopModal("museumscale"));
    ASSERT_NE(scale, nullptr);
    const CGameScenario* scene = scale->GetScenario();
    ASSERT_NE(scene, nullptr);
    // Over each pan's floor, where the scale lays what is let go.
    const auto over = [&](size_t entry) {
        const TVec2 centre = scene->mSpecialSprites[entry]->sprite->spec.GetPosition();
        return TPoint(int32_t(centre.x), int32_t(centre.y) - 30);
    };
    // The table's split, but for the slim book on the right: 15 against 19.
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const bool left = kind != 4 && ScaleModel::TableSide(kind) == ScaleModel::EPan::kLeft;
        for (size_t index = 0; index < Game().GetMiniInventoryCount(); ++index)
            if (Game().GetMiniInventoryItem(index)->name == ScaleModel::ItemName(kind))
                Game().SetSelectedMiniInventoryIndex(int32_t(index));
        scale->OnMouseUp(over(left ? 2 : 4));
    }
    ASSERT_EQ(scale->Scale().PlacedCount(), ScaleModel::kKinds);
    MoveMouse(940, 120);
    for (int tick = 0; tick < 8; ++tick)
        Tick();
    ASSERT_EQ(scale->Scale().Angle(), 4.0f);
    ExpectGolden("puzzle_museumscale", DrawScreen(), 3);
}

}  // namespace
