#include "game/overlay/OverlayRegistration.h"

#include "core/windows/WindowManager.h"
#include "game/overlay/GameMenu.h"
#include "game/overlay/GameWindow.h"
#include "game/overlay/MiniGameMenu.h"
#include "game/overlay/ParticleWindow.h"

void RegisterOverlay(TWindowManager& manager)
{
    manager.RegisterWindowType("particleWindow", &CParticleWindow::Create);
    manager.RegisterWindowType("GameMenu", &CGameMenu::Create);
    manager.RegisterWindowType("MiniGameMenu", &CMiniGameMenu::Create);
    manager.RegisterWindowType("GameWindow", &CGameWindow::Create);
}
