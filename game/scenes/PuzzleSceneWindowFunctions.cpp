/*
 * Binds CallSkip to the window's named script function through mScriptFunctions; without a window
 * manager or its script nothing is bound.
 */
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/scenes/PuzzleSceneWindow.h"

void CPuzzleSceneWindow::BindSkipFunction()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    mScriptFunctions.Bind<&CPuzzleSceneWindow::CallSkip>(script->GetState(), mSkipFunction, this);
}
