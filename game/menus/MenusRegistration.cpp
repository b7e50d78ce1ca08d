#include "game/menus/MenusRegistration.h"

#include "core/windows/WindowManager.h"
#include "game/menus/SplashWindow.h"

void RegisterMenus(TWindowManager& manager)
{
    manager.RegisterWindowType("SplashWindow", &CSplashWindow::Create);
}
