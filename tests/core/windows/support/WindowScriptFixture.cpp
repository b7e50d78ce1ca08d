/*
 * Sets up the window manager with a script and an asset folder on disk for tests of scripted
 * windows. The constructor installs the file system, file source and asset manager before it makes
 * the script; the destructor takes them down only after the windows are gone. In between, tests
 * write assets, run Lua text under the top modal window, let time pass and read globals or log
 * lines back.
 */
#include "tests/core/windows/support/WindowScriptFixture.h"

#include "tests/core/support/ScriptGlobal.h"

#include <filesystem>
#include <fstream>

#include "core/files/FileNameMap.h"
#include "core/files/FileSystem.h"
#include "core/files/ScriptFileSource.h"
#include "core/files/VirtualFiles.h"
#include "core/windows/WindowScript.h"
#include "lua/lua.h"

WindowScriptFixture::WindowScriptFixture()
{
    SetFileSystemHost(&files.Files(), &files.Folders());
    InstallScriptFileSource();
    TAssetManager::SetInstance(&assets);
    script = new TWindowScript;
    manager->SetScript(script);
}

WindowScriptFixture::~WindowScriptFixture()
{
    // The windows go before the script that built them; the script goes with
    // the host's task list.
    manager.reset();
    TAssetManager::SetInstance(nullptr);
    RemoveScriptFileSource();
    GetFileNameMap().Clear();
    SetFileSystemHost(nullptr, nullptr);
}

void WindowScriptFixture::WriteAsset(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = files.Root() + "/work/assets/" + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    // Scanned again after each write, so that a file added later is found by its name.
    ScanFolder("assets", "");
}

void WindowScriptFixture::Run(const std::string& text)
{
    manager->DoLuaString(manager->GetTopModal(), text.c_str());
}

std::string WindowScriptFixture::Global(const std::string& name)
{
    return ScriptGlobal(script->GetState(), name);
}

void WindowScriptFixture::Pass(uint32_t afterMs)
{
    // The clock moves first, so the script's task and the idle event both see the new time.
    host->now += afterMs;
    TTask* task = script;
    if (task->IsReady(0))
        task->Run();
    Event(TPlatformEvent::Idle);
}

std::vector<std::string> WindowScriptFixture::LogLinesWith(const std::string& text) const
{
    std::vector<std::string> lines;
    for (const std::string& line : log.Messages())
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}
