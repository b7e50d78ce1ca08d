#include "game/app/GameRegistration.h"

#include "game/app/ScreenCatalogue.h"
#include "game/dialogs/DialogsRegistration.h"
#include "game/menus/MenusRegistration.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/shell/ShellRegistration.h"

void RegisterGameWindowTypes(TWindowManager& manager, CGameMain& game, CProfileManager& profiles)
{
    RegisterShell(manager, game, profiles);
    RegisterMenus(manager);
    RegisterDialogs(manager);
    RegisterOverlay(manager);
    RegisterScreens(manager);
}
