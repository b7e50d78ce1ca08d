/*
 * Maps the window type names used by the menus to the factories that make them; the table is built
 * on the first call and shared by later ones, so the returned reference stays valid.
 */
#include "game/menus/MenusRegistration.h"

#include "game/menus/ChoosePlayerWindow.h"
#include "game/menus/CustomTextEdit.h"
#include "game/menus/NewGame.h"
#include "game/menus/SplashWindow.h"

const TWindowTypes& MenusWindowTypes()
{
    static const TWindowTypes types = {
        {"NewgameWindow", &CNewGame::Create},     {"CreditWindow", &CNewGame::Create},
        {"TextEdit", &CCustomTextEdit::Create},   {"ChoosePlayerWindow", &CChoosePlayerWindow::Create},
        {"SplashWindow", &CSplashWindow::Create},
    };
    return types;
}
