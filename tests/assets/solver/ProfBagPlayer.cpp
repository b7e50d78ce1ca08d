/*
 * Opens the bag's lock by turning the wheels one after another with clicks on the middle of their
 * areas, then waits until the scenario's openedBag label is true.
 */
#include "tests/assets/solver/ProfBagPlayer.h"

#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfBagWindow.h"

bool TProfBagPlayer::Solve(WalkthroughDriver& driver)
{
    const auto* bag = static_cast<const CProfBagWindow*>(driver.ShownWindowOfKind(CProfBagWindow::ClassId()));
    if (!bag)
        return false;
    // A copy taken before the first click: each wheel's number of clicks is counted from its
    // starting digit, which holds only while turning one wheel leaves the others as they were.
    const BagWheels::TValues start = bag->Wheels().Values();
    for (int32_t wheel = 0; wheel < BagWheels::kWheels; ++wheel) {
        const TRect area = BagWheels::Area(wheel);
        for (int32_t click = BagWheels::ClicksToDigit(wheel, start[wheel]); click > 0; --click) {
            driver.Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
            driver.Passes(2);
        }
    }
    const bool open = driver.Until("the bag's lock open", [&driver] {
        CGameScenario* scenario = driver.Scenario();
        const CScenarioLabel* flag = scenario ? scenario->FindLabel("openedBag") : nullptr;
        return flag && flag->boolValue;
    });
    // The open bag drawn once, as the player sees it next.
    driver.Passes(2);
    return open;
}
