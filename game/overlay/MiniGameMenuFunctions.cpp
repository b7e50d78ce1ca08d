/*
 * Binds the bar's skip method into the window manager's script state; without a manager or a
 * script host, nothing is bound.
 */
#include "game/overlay/MiniGameMenu.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

void CMiniGameMenu::BindScriptFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    mScriptFunctions.Bind<&CMiniGameMenu::SkipMiniGame>(script->GetState(), "SkipMiniGame", this);
}
