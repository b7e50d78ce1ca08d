/*
 * Brings the altar's dials home one after another by mouse clicks. Solve clears the help, calls
 * TurnHome for each dial in index order and then waits for the progress key. TurnHome finds a
 * point on the dial, has ClicksHome turn its angle into a number of clicks, and checks the angle
 * after each one.
 */
#include "tests/assets/solver/WaterAltarPlayer.h"

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/WaterTempleOltarMini.h"

namespace {

constexpr int32_t kFifth = 72;
// The alpha a click needs under the point, as the altar asks.
constexpr int32_t kHitThreshold = 70;

}  // namespace

// A remainder is negative for a negative angle, hence the added 360 and the second remainder: -72
// becomes 288, four clicks; 360 needs none, and 100 gives -1.
int32_t TWaterAltarPlayer::ClicksHome(int32_t angle)
{
    const int32_t turned = (angle % 360 + 360) % 360;
    return turned % kFifth == 0 ? turned / kFifth : -1;
}

bool TWaterAltarPlayer::TurnHome(WalkthroughDriver& driver, int32_t dial)
{
    auto* altar = static_cast<CWaterTempleOltarMini*>(driver.ShownWindowOfKind(CWaterTempleOltarMini::ClassId()));
    CGameScenario* scenario = driver.Scenario();
    if (!altar || !scenario || scenario->mSpecialSprites.size() < size_t(DialSet::kDials)) {
        ADD_FAILURE() << "no water temple small altar with its six dials on screen";
        return false;
    }
    const DialSet& dials = altar->Dials();
    const TSprite* sprite = scenario->mSpecialSprites[size_t(dial)]->sprite.get();
    if (!sprite || !sprite->GetTexture()) {
        ADD_FAILURE() << "dial " << dial << " has no picture";
        return false;
    }
    // The dial turns about its picture's middle, where its placing puts the
    // picture, and which stays solid.
    const int32_t x = int32_t(sprite->spec.transform.m[2][0]);
    const int32_t y = int32_t(sprite->spec.transform.m[2][1]);
    const CSpecialSprite* hit = scenario->HitTestSprites(x, y, kHitThreshold);
    // A different sprite found at this point would mean the click is not this dial's, so the hit
    // must carry the dial's own index.
    if (!hit || hit->value != dial) {
        ADD_FAILURE() << "a click at (" << x << ", " << y << ") finds no dial " << dial;
        return false;
    }
    const int32_t clicks = ClicksHome(dials.Angle(dial));
    if (clicks < 0) {
        ADD_FAILURE() << "dial " << dial << " stands at " << dials.Angle(dial) << " degrees, off the fifths";
        return false;
    }
    // A dial already home needs zero clicks and skips the loop.
    for (int32_t click = 0; click < clicks; ++click) {
        const int32_t before = dials.Angle(dial);
        driver.MoveMouse(x, y);
        driver.Click(x, y);
        // Each click must lower the count by exactly one, as from 144 degrees to 72, two to one.
        // The expected count is never below 0, so an angle off the fifths, which gives -1, fails
        // here too.
        if (ClicksHome(dials.Angle(dial)) != ClicksHome(before) - 1) {
            ADD_FAILURE() << "the click at (" << x << ", " << y << ") did not turn dial " << dial;
            return false;
        }
    }
    return true;
}

bool TWaterAltarPlayer::Solve(WalkthroughDriver& driver)
{
    // The first visit's help comes up over the altar.
    driver.Passes(2);
    driver.CloseDialogs();
    for (int32_t dial = 0; dial < DialSet::kDials; ++dial)
        if (!TurnHome(driver, dial))
            return false;
    return driver.Until("the water temple's small altar finished", [] {
        return TGameState::GetInstance()->GetState("WaterTempleMiniFinished") == "1";
    });
}
