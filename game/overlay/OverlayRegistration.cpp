/*
 * Hands out one table from window type names to the functions that create them, built on the first
 * call and returned by reference to every caller after that.
 */
#include "game/overlay/OverlayRegistration.h"

#include "game/overlay/GameMenu.h"
#include "game/overlay/GameWindow.h"
#include "game/overlay/InventoryWindow.h"
#include "game/overlay/MiniGameMenu.h"
#include "game/overlay/ParticleWindow.h"

const TWindowTypes& OverlayWindowTypes()
{
    static const TWindowTypes types = {
        {"particleWindow", &CParticleWindow::Create},   {"GameMenu", &CGameMenu::Create},
        {"MiniGameMenu", &CMiniGameMenu::Create},       {"GameWindow", &CGameWindow::Create},
        {"InventoryWindow", &CInventoryWindow::Create},
    };
    return types;
}
