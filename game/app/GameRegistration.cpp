#include "game/app/GameRegistration.h"

#include <initializer_list>

#include "game/app/ScreenCatalogue.h"
#include "game/dialogs/DialogsRegistration.h"
#include "game/menus/MenusRegistration.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/shell/ShellRegistration.h"

namespace {

TWindowTypes Joined(std::initializer_list<const TWindowTypes*> lists)
{
    TWindowTypes all;
    for (const TWindowTypes* list : lists)
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

// The shell registers its own with its script functions.
const TWindowTypes& TypesAboveTheShell()
{
    static const TWindowTypes types =
        Joined({&MenusWindowTypes(), &DialogsWindowTypes(), &OverlayWindowTypes(), &ScreenWindowTypes()});
    return types;
}

}  // namespace

const TWindowTypes& GameWindowTypes()
{
    static const TWindowTypes types = Joined({&ShellWindowTypes(), &TypesAboveTheShell()});
    return types;
}

void RegisterGameWindowTypes(TWindowManager& manager, CGameMain& game, CProfileManager& profiles)
{
    RegisterShell(manager, game, profiles);
    RegisterWindowTypes(manager, TypesAboveTheShell());
}
