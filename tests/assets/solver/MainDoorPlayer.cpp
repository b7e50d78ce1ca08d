/*
 * Sets the crystals into the door one by one, each taken from the inventory bar and clicked onto
 * the middle of its socket. The door's own count, read before and after the click, shows whether
 * the crystal was set.
 */
#include "tests/assets/solver/MainDoorPlayer.h"

#include <string>

#include <gtest/gtest.h>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/MainTempleDoor.h"

namespace {

// Each name serves both as the socket's item in the scene and as the item in the bar.
constexpr const char* kCrystals[] = {"foldkristaly", "vizkristaly", "levegokristaly", "tuzkristaly"};
// A player's pause between two clicks, in passes of the game.
constexpr int kPause = 4;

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
        // A socket already in the scene counts as filled, so a door partly done can be continued.
        if (socket->inScene == 1)
            continue;
        if (!driver.TakeFromTheBar(name)) {
            ADD_FAILURE() << name << " was not taken in hand from the inventory bar";
            return false;
        }
        const int32_t set = door.GetCrystalsSet();
        // A socket at x 200 and 50 wide is clicked at 225.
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
    // A door whose sockets were all filled beforehand ends here, solved without a click.
    return true;
}
