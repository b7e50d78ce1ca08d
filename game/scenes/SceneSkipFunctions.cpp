/*
 * Binds the skip's script function to Run, which calls the stored action; without a window manager
 * or script nothing is bound.
 */
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/scenes/SceneSkip.h"

void TSceneSkip::Bind(const char* function)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    mScriptFunctions.Bind<&TSceneSkip::Run>(script->GetState(), function, this);
}
