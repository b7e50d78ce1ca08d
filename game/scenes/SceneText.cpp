#include "game/scenes/SceneText.h"

#include "core/script/ScriptQuote.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/shell/ScreenTable.h"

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

TString SwapToScreenText(int32_t screenId)
{
    const TString script = ScreenScript(screenId);
    return script.Length() == 0 ? TString() : "SwapToModal(" + QuoteScriptString(script, '\'') + ")";
}
