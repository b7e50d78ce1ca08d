#include "tests/assets/solver/MainDoorPlayer.h"

#include <string>

#include <gtest/gtest.h>

#include "game/overlay/InventoryWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/MainTempleDoor.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"

namespace {

constexpr const char* kCrystals[] = {"foldkristaly", "vizkristaly", "levegokristaly", "tuzkristaly"};
// A player's pause between two clicks, in passes of the game.
constexpr int kPause = 4;

bool TakeInHand(WalkthroughDriver& driver, const std::string& name)
{
    CGameMain* game = CGameMain::GetInstance();
    TWindow* bar = driver.ShownWindowOfKind(CInventoryWindow::ClassId());
    if (!game || !bar)
        return false;
    for (int32_t slot = 0; slot < CInventoryWindow::kShownItems; ++slot) {
        const CGameItem* carried = game->GetInventoryItem(size_t(slot));
        if (!carried || carried->name != name.c_str())
            continue;
        const TRect& area = bar->GetScreenRect();
        const TPoint point = TSceneSolver::BarSlotPoint(TPoint(area.left, area.top), slot);
        driver.Click(point.x, point.y);
        driver.Passes(2);
        const CGameItem* held = game->GetSelectedInventoryItem();
        return held && held->name == name.c_str();
    }
    return false;
}

}  // namespace

bool TMainDoorPlayer::Solve(WalkthroughDriver& driver)
{
    TWindow* window = driver.ShownWindowOfKind(CMainTempleDoor::ClassId());
    CGameScenario* scene = driver.Scenario();
    if (!window || !scene) {
        ADD_FAILURE() << "no great temple's door on screen";
        return false;
    }
    const CMainTempleDoor& door = *static_cast<CMainTempleDoor*>(window);
    for (const std::string name : kCrystals) {
        const CGameItem* socket = scene->FindItem(name.c_str(), -1);
        if (!socket) {
            ADD_FAILURE() << "the door has no socket for " << name;
            return false;
        }
        if (socket->inScene == 1)
            continue;
        if (!TakeInHand(driver, name)) {
            ADD_FAILURE() << name << " was not taken in hand from the inventory bar";
            return false;
        }
        const int32_t set = door.GetCrystalsSet();
        const TPoint middle(int32_t(socket->x + socket->width / 2), int32_t(socket->y + socket->height / 2));
        driver.MoveMouse(middle.x, middle.y);
        driver.Click(middle.x, middle.y);
        if (door.GetCrystalsSet() != set + 1) {
            ADD_FAILURE() << name << " was not set at " << middle.x << ", " << middle.y;
            return false;
        }
        // The fourth crystal opens the door, and its movie may take the
        // window away.
        if (door.GetCrystalsSet() == CMainTempleDoor::kCrystalCount)
            return true;
        driver.Passes(kPause);
    }
    return true;
}
