/*
 * Hands the window manager the shell's command relay and script functions, and lists the window
 * type the shell builds.
 */
#include "game/shell/ShellRegistration.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/shell/GameMain.h"
#include "game/shell/NamedCommandRelay.h"
#include "game/scenario/ItemListPage.h"
#include "game/shell/ProfileManager.h"

const TWindowTypes& ShellWindowTypes()
{
    static const TWindowTypes types = {{"ItemListPage", &CItemListPage::Create}};
    return types;
}

void RegisterShell(TWindowManager& manager, CGameMain& game, CProfileManager& profiles)
{
    manager.AddListener(new CNamedCommandRelay);
    // The relay is already added here, so without a script host only the script functions are left
    // out.
    IWindowScriptHost* script = manager.GetScript();
    if (!script)
        return;
    game.BindScriptFunctions(script->GetState());
    profiles.BindScriptFunctions(script->GetState());
}
