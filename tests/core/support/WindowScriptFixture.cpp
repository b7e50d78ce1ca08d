/*
 * Puts a real window script into the manager and drives it by hand: text goes in through the top
 * modal window, and each pass moves the fake clock, runs the script's task if it is ready, then
 * sends the idle event.
 */
#include "tests/core/support/WindowScriptFixture.h"

#include "tests/core/support/ScriptGlobal.h"

#include "core/windows/WindowScript.h"

WindowScriptFixture::WindowScriptFixture()
{
    script = new TWindowScript;
    manager->SetScript(script);
}

WindowScriptFixture::~WindowScriptFixture()
{
    // The windows go before the script that built them; the script goes with
    // the host's task list.
    manager.reset();
}

void WindowScriptFixture::Run(const std::string& text) { manager->DoLuaString(manager->GetTopModal(), text.c_str()); }

std::string WindowScriptFixture::Global(const std::string& name) { return ScriptGlobal(script->GetState(), name); }

void WindowScriptFixture::Pass(uint32_t afterMs)
{
    // The clock moves first, so the task and the idle event see the same new time.
    host->now += afterMs;
    TTask* task = script;
    if (task->IsReady(0))
        task->Run();
    Event(TPlatformEvent::Idle);
}

std::vector<std::string> WindowScriptFixture::LogLinesWith(const std::string& text) const
{
    return log.MessagesWith(text);
}
