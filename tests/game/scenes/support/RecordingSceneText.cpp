#include "tests/game/scenes/support/RecordingSceneText.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

void TRecordingSceneText::Run(const TString& text)
{
    texts.emplace_back(text.CStr());
    if (!forward)
        return;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
        script->DoLuaString(text);
}

std::string TRecordingSceneText::Take()
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : " | ") + text;
    texts.clear();
    return joined;
}
