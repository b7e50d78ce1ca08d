/*
 * Joins the folders' window type lists into one and hands it to the window manager, after the
 * shell's own registration.
 */
#include "game/app/GameRegistration.h"

#include "game/app/ScreenCatalogue.h"
#include "game/dialogs/DialogsRegistration.h"
#include "game/menus/MenusRegistration.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/shell/ShellRegistration.h"

const TWindowTypes& GameWindowTypes()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid; the folders' entries are copied in the order written here.
    static const TWindowTypes types = [] {
        TWindowTypes all;
        for (const TWindowTypes* folder : {&ShellWindowTypes(), &MenusWindowTypes(), &DialogsWindowTypes(),
                                           &OverlayWindowTypes(), &ScreenWindowTypes()})
            all.insert(all.end(), folder->begin(), folder->end());
        return all;
    }();
    return types;
}

void RegisterGameWindowTypes(TWindowManager& manager, CGameMain& game, CProfileManager& profiles)
{
    RegisterShell(manager, game, profiles);
    RegisterWindowTypes(manager, GameWindowTypes());
}
