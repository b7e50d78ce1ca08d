/*
 * Enters a screen from a map.
 */
#include "game/maps/MapScreenSwitch.h"

#include "core/base/String.h"
#include "game/shell/GameMain.h"

bool EnterMapScreen(int32_t id)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || game->GetScreenScript(id).Length() == 0)
        return false;
    // The script check above comes first, so an id without one never becomes the actual screen.
    const TString script = game->SetActualScreen(id);
    if (script.Length() == 0)
        return false;
    game->SwapMapScreen(script);
    return true;
}
