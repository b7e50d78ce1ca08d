/*
 * Clears the painting by scraping stains until the scene's sprite list is empty. Solve makes sure
 * the blade is in hand, then asks ScrapePoint for a click that touches the front stain alone, and
 * checks after each click that the list became one shorter. Hit tests are made where the blade's
 * edge meets the picture, while the points returned are those of the pointer, lower by the blade's
 * reach.
 */
#include "tests/assets/solver/RestorerPlayer.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/library/ElbibRestaurator.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"

namespace {

constexpr const char* kBlade = "restorer_blade";
// The restorer's threshold: fainter pixels do not stop the blade.
constexpr int32_t kStainAlpha = 20;
// The grid the stains' pixels are looked for on.
constexpr int32_t kStep = 2;
// A player's pause between two clicks, in passes of the game.
constexpr int kPause = 6;

// A stain without a picture is never hit, so it neither blocks another stain nor offers a point
// itself.
bool Hits(const CSpecialSprite& stain, const TPoint& point)
{
    return stain.sprite && stain.sprite->HitTest(point, IdentitySpec(), kStainAlpha, -1);
}

// Whether the stain alone holds the pixel among the scene's stains.
bool HoldsAlone(const CGameScenario& scene, const CSpecialSprite& stain, const TPoint& point)
{
    if (!Hits(stain, point))
        return false;
    for (const std::unique_ptr<CSpecialSprite>& other : scene.mSpecialSprites)
        if (other.get() != &stain && Hits(*other, point))
            return false;
    return true;
}

}  // namespace

std::optional<TPoint> TRestorerPlayer::ScrapePoint(const CGameScenario& scene, const CSpecialSprite& stain)
{
    const auto holdsAlone = [&](const TPoint& point) { return HoldsAlone(scene, stain, point); };
    // The middle is sought in the blade's coordinates and shifted only on return: a middle at 300,
    // 200 becomes a click at 300, 220.
    const std::optional<TPoint> middle = MiddleOfPointsWhere(kStep, holdsAlone);
    if (!middle)
        return std::nullopt;
    // A ring's middle may lie off its pixels: then the first pixel found.
    if (holdsAlone(*middle))
        return TPoint(middle->x, middle->y + kBladeAbovePointer);
    // This walks the same grid as the middle was averaged from, where at least one point held, and
    // takes the topmost, then leftmost, of them.
    for (int32_t y = 0; y < 768; y += kStep)
        for (int32_t x = 0; x < 1024; x += kStep)
            if (holdsAlone(TPoint(x, y)))
                return TPoint(x, y + kBladeAbovePointer);
    return std::nullopt;
}

bool TRestorerPlayer::Solve(WalkthroughDriver& driver)
{
    CGameScenario* scene = driver.Scenario();
    if (!scene || !driver.ShownWindowOfKind(CElbibRestaurator::ClassId())) {
        ADD_FAILURE() << "no restorer on screen";
        return false;
    }
    // The blade stays in hand from an earlier stroke.
    CGameMain* game = CGameMain::GetInstance();
    const CGameItem* held = game ? game->GetSelectedInventoryItem() : nullptr;
    if ((!held || held->name != kBlade) && !driver.TakeFromTheBar(kBlade)) {
        ADD_FAILURE() << "the restorer's blade was not taken in hand from the inventory bar";
        return false;
    }
    // The front stain is taken each time because a scraped one leaves the list. Each round must
    // shorten the list or return, so the loop ends.
    while (!scene->mSpecialSprites.empty()) {
        const CSpecialSprite& stain = *scene->mSpecialSprites.front();
        // Copied before the click: the scraped stain leaves the list, and the failure message
        // below must not read its name through the old reference.
        const std::string name = stain.name.CStr();
        const std::optional<TPoint> point = ScrapePoint(*scene, stain);
        if (!point) {
            ADD_FAILURE() << "stain " << name << " holds no pixel of its own for the blade";
            return false;
        }
        const size_t before = scene->mSpecialSprites.size();
        driver.MoveMouse(point->x, point->y);
        driver.Click(point->x, point->y);
        driver.Passes(kPause);
        // Exactly one stain must go: from 3 to 2 is right, while 3 still there or only 1 left is a
        // failure.
        if (scene->mSpecialSprites.size() != before - 1) {
            ADD_FAILURE() << "stain " << name << " was not scraped off at " << point->x << ", " << point->y;
            return false;
        }
    }
    // An empty list alone is not the end; the game must also set its finished state, which may
    // take further passes.
    return driver.Until("the painting restored", [] {
        TGameState* state = TGameState::GetInstance();
        return state && std::string(state->GetState("EBRestauratorFinished").CStr()) == "1";
    });
}
