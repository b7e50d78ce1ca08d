/*
 * Brings the game shell up on the faked platform and lets a test drive it through the window
 * script. StartShell can stop after the settings, leaving the rest to a later MakeShell. The
 * accessors dereference the singletons and the window manager unchecked, so they need those calls
 * made first.
 */
#include "tests/game/shell/support/ShellFixture.h"

#include <filesystem>
#include <fstream>

#include "core/files/VirtualFiles.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/shell/GameMain.h"
#include "game/app/GameSettings.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ShellRegistration.h"
#include "lua/lua.h"

void ShellFixture::WriteAsset(const std::string& name, const std::string& text)
{
    // The name may hold folders of its own; they are made first, as an ofstream creates no missing
    // folder.
    const std::filesystem::path path = host.Root() + "/program/assets/" + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void ShellFixture::StartShell(bool makeShell)
{
    Start();
    SetGameSettings();
    if (makeShell)
        MakeShell();
}

void ShellFixture::MakeShell()
{
    // The game object and the profiles come before RegisterShell, which is handed references to
    // both.
    CreateGameMain();
    CreateProfileManager();
    auto* screen = new TScreen;
    Manager().SetRootWindow(screen);
    screen->SetSize(1024, 768);
    RegisterShell(Manager(), Game(), Profiles());
    RegisterWindowTypes(Manager(), ShellWindowTypes());
}

void ShellFixture::TearDown()
{
    // Taken down in the reverse order of MakeShell, and before the platform they were made on.
    DestroyProfileManager();
    DestroyGameMain();
    PlatformFixture::TearDown();
}

CGameMain& ShellFixture::Game() { return *CGameMain::GetInstance(); }

CProfileManager& ShellFixture::Profiles() { return *CProfileManager::GetInstance(); }

TWindowManager& ShellFixture::Manager() { return *platform->GetWindowManager(); }

lua_State* ShellFixture::State() { return Manager().GetScript()->GetState(); }

void ShellFixture::Run(const std::string& text) { Manager().GetScript()->DoLuaString(text.c_str()); }

std::string ShellFixture::Global(const char* name)
{
    lua_State* L = State();
    lua_pushstring(L, name);
    lua_gettable(L, LUA_GLOBALSINDEX);
    std::string text;
    switch (lua_type(L, -1)) {
    case LUA_TNIL:
        text = "nil";
        break;
    case LUA_TBOOLEAN:
        text = lua_toboolean(L, -1) ? "true" : "false";
        break;
    default:
        // lua_tostring gives null for a value that is neither string nor number, such as a table,
        // which then reads "?".
        text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        break;
    }
    // Drops the one value lua_gettable left, so the stack ends as it began; the text was copied
    // before, as Lua's pointer need not outlive the value.
    lua_settop(L, -2);
    return text;
}

std::string ShellFixture::UserFile(const std::string& name)
{
    return std::string(GetUserDataFolder().CStr()) + "/" + name;
}

std::vector<std::string> ShellFixture::NoticeLabels()
{
    std::vector<std::string> labels;
    for (const CProfileManager::TNotice& notice : Profiles().GetNotices())
        labels.push_back(notice.label.CStr());
    return labels;
}
