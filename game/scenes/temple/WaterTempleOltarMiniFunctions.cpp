/*
 * Binds the script names "Up" and "Down" to this window's dial turns; without a window manager or
 * its script, clicks still turn the dials.
 */
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/scenes/temple/WaterTempleOltarMini.h"

void CWaterTempleOltarMini::BindDialFunctions()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return;
    mDialFunctions.Bind<&CWaterTempleOltarMini::Up>(script->GetState(), "Up", this);
    mDialFunctions.Bind<&CWaterTempleOltarMini::Down>(script->GetState(), "Down", this);
}
