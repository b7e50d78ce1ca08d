/*
 * Supplies the screen catalogue's row for the main menu, which ties its id to its script and its
 * factory.
 */
#include "game/menus/MenuScreens.h"

#include "game/menus/MainMenu.h"

namespace {

using enum TScreenKind;
using enum EScreen;

}  // namespace

std::span<const TScreenRow> MenuScreens()
{
    // Static, because the returned span only points at the rows.
    static const TScreenRow screens[] = {
        {ScreenId(MainMenu), "scripts/mainmenu.lua", "MainMenu", Menu, {}, &CMainMenu::Create},
    };
    return screens;
}
