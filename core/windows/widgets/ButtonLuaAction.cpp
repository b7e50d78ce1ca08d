#include "core/windows/widgets/ButtonLuaAction.h"

#include "core/script/LuaFunction.h"
#include "core/script/ScriptQuote.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

TButton::LuaAction::LuaAction(std::unique_ptr<TLuaFunction> function) : mFunction(std::move(function)) {}

TButton::LuaAction::~LuaAction() = default;

void TButton::LuaAction::Run(TButton& button)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return;
    // The name goes in as a quoted literal: whatever it holds, the function
    // returns it and nothing of it runs.
    if (IWindowScriptHost* script = manager->GetScript())
        script->DoLuaString("function GetButtonName() return " + QuoteScriptString(button.GetName()) + "; end;");
    // The window script takes a handle of its own on the function.
    mFunction->PushSelf();
    auto* command = new TLuaFunction(mFunction->GetState());
    manager->SendScriptMessage(new TMessage(kCommandOnly, "LuaAction:" + button.GetName(), nullptr), command);
}
