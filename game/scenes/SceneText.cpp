/*
 * Sends a script text to the sink when one is set, else to the window manager's script; with
 * neither, the text is dropped.
 */
#include "game/scenes/SceneText.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

namespace {

ISceneTextSink* gSink = nullptr;

}  // namespace

void ISceneTextSink::SetInstance(ISceneTextSink* sink) { gSink = sink; }

void RunSceneText(const TString& text)
{
    if (gSink) {
        gSink->Run(text);
        return;
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
        script->DoLuaString(text);
}
