#include "game/menus/MenusRegistration.h"

#include "core/windows/WindowManager.h"
#include "game/menus/ChoosePlayerWindow.h"
#include "game/menus/CustomTextEdit.h"
#include "game/menus/NewGame.h"
#include "game/menus/SplashWindow.h"

void RegisterMenus(TWindowManager& manager)
{
    manager.RegisterWindowType("NewgameWindow", &CNewGame::Create);
    manager.RegisterWindowType("CreditWindow", &CNewGame::Create);
    manager.RegisterWindowType("TextEdit", &CCustomTextEdit::Create);
    manager.RegisterWindowType("ChoosePlayerWindow", &CChoosePlayerWindow::Create);
    manager.RegisterWindowType("SplashWindow", &CSplashWindow::Create);
}
