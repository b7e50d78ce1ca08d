#include "tests/assets/solver/ProfSafePlayer.h"

#include <optional>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfSafeWindow.h"

namespace {

constexpr const char* kTargets[SafeDials::kDialCount] = {"t0", "t10", "t20"};
// A player's pause between two clicks, in passes of the game.
constexpr int kPause = 6;
// The grid the click targets are looked for on.
constexpr int32_t kStep = 4;

CProfSafeWindow* SafeOnScreen()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return nullptr;
    for (TModalWindow* modal : manager->GetModalStack()) {
        TWindow* window = modal->FindChild("profsafe");
        if (window && window->IsKindOf(CProfSafeWindow::ClassId()))
            return static_cast<CProfSafeWindow*>(window);
    }
    return nullptr;
}

// The middle of the points where a click finds the dial's target first
// among the scene's pictures, as the safe's click does.
std::optional<TPoint> TargetPoint(CGameScenario& scenario, const char* target)
{
    int64_t sumX = 0, sumY = 0, hits = 0;
    for (int32_t y = 0; y < 768; y += kStep)
        for (int32_t x = 0; x < 1024; x += kStep) {
            const CSpecialSprite* hit = scenario.HitTestSprites(x, y, -1);
            if (hit && hit->name == target) {
                sumX += x;
                sumY += y;
                ++hits;
            }
        }
    if (hits == 0)
        return std::nullopt;
    const TPoint middle(int32_t(sumX / hits), int32_t(sumY / hits));
    const CSpecialSprite* hit = scenario.HitTestSprites(middle.x, middle.y, -1);
    if (!hit || hit->name != target)
        return std::nullopt;
    return middle;
}

}  // namespace

std::optional<TPoint> TProfSafePlayer::DialPoint(WalkthroughDriver& driver, int32_t dial)
{
    CGameScenario* scenario = driver.Scenario();
    return scenario ? TargetPoint(*scenario, kTargets[dial]) : std::nullopt;
}

bool TProfSafePlayer::TurnDial(WalkthroughDriver& driver, int32_t dial, int32_t clicks)
{
    const std::optional<TPoint> point = DialPoint(driver, dial);
    if (!point)
        return false;
    for (; clicks > 0; --clicks) {
        driver.Click(point->x, point->y);
        driver.Passes(kPause);
    }
    return true;
}

bool TProfSafePlayer::Solve(WalkthroughDriver& driver)
{
    CProfSafeWindow* safe = SafeOnScreen();
    if (!safe)
        return false;
    for (int32_t dial = 0; dial < SafeDials::kDialCount; ++dial)
        if (!TurnDial(driver, dial, safe->Dials().ClicksToCombination(dial)))
            return false;
    const bool opened = driver.Until("the safe's door open", [&] {
        CProfSafeWindow* shown = SafeOnScreen();
        return shown && shown->IsOpened();
    });
    // A look at the open safe before the next step.
    driver.Passes(kPause);
    return opened;
}
