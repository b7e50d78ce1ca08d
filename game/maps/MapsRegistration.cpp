/*
 * Ties each map window's type name to its Create function, the same pairs MapScreens lists.
 */
#include "game/maps/MapsRegistration.h"

#include "core/windows/WindowManager.h"
#include "game/maps/GameMaps.h"
#include "game/maps/MapsWnd.h"

void RegisterMaps(TWindowManager& manager)
{
    manager.RegisterWindowType("MapsWindow", &CGameMaps::Create);
    manager.RegisterWindowType("MapsWnd", &CMapsWnd::Create);
}
