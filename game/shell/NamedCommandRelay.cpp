/*
 * Looks a posted command up in the global Lua table of the window manager's script and, if a
 * function is found there, sends it off as a script message. Returning false lets the message go
 * on, which is the answer at every step that finds nothing.
 */
#include "game/shell/NamedCommandRelay.h"

#include <memory>

#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

namespace {

constexpr const char* kCommandTable = "gNamedCommands";

}  // namespace

bool CNamedCommandRelay::OnMessage(TMessage* message)
{
    if (message->GetType() != kCloseWindow || message->GetName().Length() == 0)
        return false;
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    if (!script)
        return false;
    const std::unique_ptr<TLuaTable> globals{TLuaTable::Globals(script->GetState())};
    const std::unique_ptr<TLuaTable> commands{globals->GetTable(kCommandTable)};
    if (!commands || !commands->Get(message->GetName()))
        return false;
    // Built from the Lua state alone, without the name, so it relies on the Get just before it;
    // keep the two together.
    auto command = std::make_unique<TLuaFunction>(script->GetState());
    if (!command->IsFunction())
        return false;
    // The message takes the function over, hence the release.
    manager->SendScriptMessage(nullptr, command.release());
    return true;
}
