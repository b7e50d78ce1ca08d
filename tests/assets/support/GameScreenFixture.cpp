#include "tests/assets/support/GameScreenFixture.h"

#include <filesystem>
#include <sstream>

#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/dialogs/DialogsRegistration.h"
#include "game/maps/MapsRegistration.h"
#include "game/menus/MenusRegistration.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/shell/GameMain.h"
#include "game/shell/GameSettings.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ShellRegistration.h"
#include "lua/lua.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

const std::string kBuiltAssets = std::string(TW_BINARY_DIR) + "/bin/assets";

}  // namespace

void GameScreenFixture::SetUp()
{
    SoftRenderFixture::SetUp();
    std::filesystem::create_directory_symlink(kBuiltAssets, host.Root() + "/program/assets");
    StartRenderer(kWidth, kHeight);
    SetGameSettings();
    CreateGameMain();
    CreateProfileManager();
    Renderer().PushClipRect(TRect(0, 0, kWidth, kHeight));
    auto* screen = new TScreen;
    Manager().SetRootWindow(screen);
    screen->SetSize(kWidth, kHeight);
    RegisterShell(Manager(), Game(), *CProfileManager::GetInstance());
    RegisterMenus(Manager());
    RegisterDialogs(Manager());
    RegisterMaps(Manager());
    RegisterOverlay(Manager());
    ASSERT_TRUE(Manager().RunScript(screen, "scripts/mainloop.lua"));
    Game().InitPreferences();
}

void GameScreenFixture::TearDown()
{
    DestroyProfileManager();
    DestroyGameMain();
    SoftRenderFixture::TearDown();
}

CGameMain& GameScreenFixture::Game() { return *CGameMain::GetInstance(); }

TWindowManager& GameScreenFixture::Manager() { return *impl->GetWindowManager(); }

void GameScreenFixture::Run(const std::string& text) { Manager().DoLuaString(Manager().GetRootWindow(), text.c_str()); }

std::string GameScreenFixture::Global(const char* name)
{
    lua_State* L = Manager().GetScript()->GetState();
    lua_pushstring(L, name);
    lua_gettable(L, LUA_GLOBALSINDEX);
    const char* text = lua_isnil(L, -1) ? "nil" : lua_tostring(L, -1);
    const std::string value = text ? text : "?";
    lua_settop(L, -2);
    return value;
}

TArgbImage GameScreenFixture::DrawScreen()
{
    host.Clock().Advance(TWindowManager::kBackgroundDrawPeriod);
    Manager().Invalidate();
    Manager().Draw();
    return Control().Screenshot();
}

TArgbImage GameScreenFixture::BuiltPicture(const std::string& name)
{
    TArgbImage picture;
    EXPECT_TRUE(ReadPng(kBuiltAssets + "/" + name, picture)) << name;
    return picture;
}

std::vector<std::string> GameScreenFixture::ScriptErrorsSince(size_t logLength)
{
    const std::string log = Log();
    std::istringstream lines(logLength < log.size() ? log.substr(logLength) : std::string());
    std::vector<std::string> errors;
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : {"Lua error", "Lua Error", "lua_resume", "Failed to run script"})
            if (line.find(mark) != std::string::npos) {
                errors.push_back(line);
                break;
            }
    return errors;
}
