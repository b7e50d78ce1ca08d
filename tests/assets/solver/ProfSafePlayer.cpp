#include "tests/assets/solver/ProfSafePlayer.h"

#include <optional>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfSafeWindow.h"
#include "tests/assets/solver/SceneSolver.h"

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
    const auto findsTarget = [&](const TPoint& point) {
        const CSpecialSprite* hit = scenario.HitTestSprites(point.x, point.y, -1);
        return hit && hit->name == target;
    };
    const std::optional<TPoint> middle = MiddleOfPointsWhere(kStep, findsTarget);
    if (!middle || !findsTarget(*middle))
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
