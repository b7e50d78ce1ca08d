/*
 * Balances the scale by search and then by mouse. Solve reads the weights from the scene's
 * sprites, has BalancedSplit choose a pan for each object, and calls Lay for those not yet on
 * their pan. Lay leaves it to Aim to take the object in hand and bring the pointer over the pan,
 * then clicks and checks the result. Screen points on the scale move with the beam, so each is
 * worked out only after the beam has come to rest.
 */
#include "tests/assets/solver/MuseumScalePlayer.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/shell/GameMain.h"

namespace {

using EPan = ScaleModel::EPan;

// The pans' pictures in the scene's sprite list.
constexpr size_t kLeftPanEntry = 2;
// The higher of the two indices, so a sprite list longer than this holds both pans.
constexpr size_t kRightPanEntry = 4;
// A drop lands this far above the pan's middle, over whatever lies on it.
constexpr int32_t kAbovePan = 30;

const CMuseumScaleWindow* ScaleOnScreen(WalkthroughDriver& driver)
{
    return static_cast<const CMuseumScaleWindow*>(driver.ShownWindowOfKind(CMuseumScaleWindow::ClassId()));
}

// The offset follows the angle shown at the moment of the call, so a point worked out while the
// beam swings goes stale. The sprite list must already have been checked to reach the right pan's
// entry.
TPoint PanPoint(const CGameScenario& scene, const ScaleModel& scale, EPan pan)
{
    const size_t entry = pan == EPan::kLeft ? kLeftPanEntry : kRightPanEntry;
    const TVec2 centre =
        scene.mSpecialSprites[entry]->sprite->spec.GetPosition() + ScaleModel::EndOffset(pan, scale.ShownAngle());
    return TPoint(int32_t(centre.x), int32_t(centre.y) - kAbovePan);
}

TPoint Rounded(TVec2 point) { return TPoint(int32_t(point.x), int32_t(point.y)); }

// Waits for the beam to stop swinging, so that the next click finds the
// pans and objects where they are drawn.
void AwaitBeamAtRest(WalkthroughDriver& driver, const ScaleModel& scale)
{
    // At rest the angle equals the right weight less the left: with 7 on the right and 4 on the
    // left the wait ends at exactly 3.
    driver.Until("the beam at rest",
                 [&] { return scale.Angle() == float(scale.Weight(EPan::kRight) - scale.Weight(EPan::kLeft)); });
}

}  // namespace

std::optional<TMuseumScalePlayer::TSplit> TMuseumScalePlayer::BalancedSplit(const TWeights& weights)
{
    // Each bit of the mask stands for one kind, set for the right pan: mask 5 puts kinds 0 and 2
    // on the right and the others on the left. The lowest mask that balances wins, which makes the
    // answer depend on the weights alone.
    for (uint32_t rightMask = 0; rightMask < (1u << ScaleModel::kKinds); ++rightMask) {
        TSplit split{};
        int64_t difference = 0;
        for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
            const bool right = (rightMask >> kind) & 1u;
            split[size_t(kind)] = right ? ScaleModel::EPan::kRight : ScaleModel::EPan::kLeft;
            // Right weights add and left ones subtract. With weights 3, 1, 2 and the rest 0, mask
            // 0 gives -6 and mask 1 gives 3 - 1 - 2 = 0. The weight is widened before it is
            // negated, so that neither the sign change nor the sum overflows 32 bits.
            difference += right ? weights[size_t(kind)] : -int64_t(weights[size_t(kind)]);
        }
        if (difference == 0)
            return split;
    }
    return std::nullopt;
}

std::optional<TPoint> TMuseumScalePlayer::Aim(WalkthroughDriver& driver, int32_t kind, EPan pan)
{
    const CMuseumScaleWindow* window = ScaleOnScreen(driver);
    CGameScenario* scene = driver.Scenario();
    CGameMain* game = CGameMain::GetInstance();
    if (!window || !scene || !game || scene->mSpecialSprites.size() <= kRightPanEntry) {
        ADD_FAILURE() << "no museum scale with its pans on screen";
        return std::nullopt;
    }
    const ScaleModel& scale = window->Scale();
    // An object on the scale is lifted from where the tilted beam shows it; any other must come
    // from its slot in the bar.
    if (const ScaleModel::TPlaced* placed = scale.Placed(kind)) {
        AwaitBeamAtRest(driver, scale);
        const TPoint at = Rounded(scale.OnScreen(*placed));
        driver.MoveMouse(at.x, at.y);
        driver.Click(at.x, at.y);
        driver.Passes(2);
        // A click that missed, or that took a neighbouring object, is caught here, before the
        // wrong thing is carried to the pan.
        if (scale.CarriedKind() != kind) {
            ADD_FAILURE() << ScaleModel::ItemName(kind) << " was not picked up at its place on the scale";
            return std::nullopt;
        }
    } else {
        CGameItem* item = game->FindMiniInventoryItem(ScaleModel::ItemName(kind));
        if (!item) {
            ADD_FAILURE() << ScaleModel::ItemName(kind) << " is neither on the scale nor in the bar";
            return std::nullopt;
        }
        driver.MoveMouse(int32_t(item->slotX), int32_t(item->slotY));
        driver.Passes(2);
        driver.Click(int32_t(item->slotX), int32_t(item->slotY));
        driver.Passes(2);
    }
    // Taking an object off the scale may set the beam moving again, so the first wait does not
    // cover the drop point.
    AwaitBeamAtRest(driver, scale);
    const TPoint drop = PanPoint(*scene, scale, pan);
    driver.MoveMouse(drop.x, drop.y);
    return drop;
}

bool TMuseumScalePlayer::Lay(WalkthroughDriver& driver, int32_t kind, EPan pan)
{
    const std::optional<TPoint> drop = Aim(driver, kind, pan);
    const CMuseumScaleWindow* window = ScaleOnScreen(driver);
    if (!drop || !window)
        return false;
    driver.Click(drop->x, drop->y);
    driver.Passes(2);
    const ScaleModel::TPlaced* laid = window->Scale().Placed(kind);
    // An object can have a place on the scale and still be marked as lifted, so its presence on
    // the right pan is not enough.
    if (!laid || laid->side != pan || laid->lifted) {
        ADD_FAILURE() << ScaleModel::ItemName(kind) << " did not come to rest on its pan";
        return false;
    }
    return true;
}

bool TMuseumScalePlayer::Solve(WalkthroughDriver& driver)
{
    const CMuseumScaleWindow* window = ScaleOnScreen(driver);
    CGameScenario* scene = driver.Scenario();
    if (!window || !scene || scene->mSpecialSprites.size() <= kRightPanEntry) {
        ADD_FAILURE() << "no museum scale with its pans on screen";
        return false;
    }
    const ScaleModel& scale = window->Scale();
    TWeights weights{};
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const size_t entry = size_t(ScaleModel::SpriteIndex(kind));
        // A sprite index past the end of the list counts as weight 0 instead of reading out of
        // range.
        weights[size_t(kind)] = entry < scene->mSpecialSprites.size() ? scene->mSpecialSprites[entry]->value : 0;
    }
    const std::optional<TSplit> split = BalancedSplit(weights);
    if (!split) {
        std::string shipped;
        for (int32_t weight : weights)
            shipped += " " + std::to_string(weight);
        ADD_FAILURE() << "no split of the scale's weights" << shipped << " balances";
        return false;
    }
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const EPan pan = (*split)[size_t(kind)];
        const ScaleModel::TPlaced* placed = scale.Placed(kind);
        // The placement is asked for anew for each kind. An object already on its pan is left
        // alone, since lifting it would only cost clicks.
        if ((!placed || placed->side != pan) && !Lay(driver, kind, pan))
            return false;
    }
    // Success is the game's own finished state, not the beam's angle; as long as there is no game
    // state the wait goes on.
    return driver.Until("the scale level", [] {
        TGameState* state = TGameState::GetInstance();
        return state && std::string(state->GetState("MuseumScaleFinished").CStr()) == "1";
    });
}
