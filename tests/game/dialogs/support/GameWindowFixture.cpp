/*
 * Brings up the game on a software renderer and drives it as a player and its scripts would.
 * StartGame comes first: it makes the game object, the profile manager and the root screen, and
 * registers the window types. Tests then add files held in memory, make windows by running Lua
 * text, and send events to the window manager while a fake clock supplies the time. TearDown takes
 * down the managers, then the renderer, then the file names.
 */
#include "tests/game/dialogs/support/GameWindowFixture.h"

#include <filesystem>
#include <fstream>

#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/app/ScreenCatalogue.h"
#include "game/dialogs/DialogsRegistration.h"
#include "game/overlay/OverlayRegistration.h"
#include "game/shell/GameMain.h"
#include "game/app/GameSettings.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ShellRegistration.h"
#include "lua/lua.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/core/support/StringSheet.h"

void GameWindowFixture::StartGame(int width, int height,
                                  const std::vector<std::pair<std::string, std::string>>& strings)
{
    // The string table has to be on disk before the platform starts. The unnamed stream closes at
    // the end of its statement, so the file is complete by then.
    const std::filesystem::path path = host.Root() + "/program/assets/strings.xml";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << StringSheet(strings);
    StartRenderer(width, height);
    SetGameSettings();
    CreateGameMain();
    CreateProfileManager();
    Renderer().PushClipRect(TRect(0, 0, width, height));
    auto* screen = new TScreen;
    Manager().SetRootWindow(screen);
    screen->SetSize(width, height);
    // The shell is handed the game and the profile manager, so both must exist by now. Script text
    // can make a window only once its type is registered.
    RegisterShell(Manager(), Game(), *CProfileManager::GetInstance());
    RegisterWindowTypes(Manager(), ShellWindowTypes());
    RegisterWindowTypes(Manager(), DialogsWindowTypes());
    RegisterWindowTypes(Manager(), OverlayWindowTypes());
    RegisterWindowTypes(Manager(), ScreenWindowTypes());
    Game().InitPreferences();
}

void GameWindowFixture::TearDown()
{
    // Goes in the reverse order of StartGame, while the renderer still exists. The names are
    // erased last but before mFiles is destroyed with the fixture, so no name is left pointing at
    // freed bytes.
    DestroyProfileManager();
    DestroyGameMain();
    SoftRenderFixture::TearDown();
    for (const std::string& name : mNames)
        EraseFileName(name.c_str());
}

CGameMain& GameWindowFixture::Game() { return *CGameMain::GetInstance(); }

TWindowManager& GameWindowFixture::Manager() { return *impl->GetWindowManager(); }

void GameWindowFixture::AddPicture(const std::string& name, int width, int height, uint32_t argb)
{
    AddPicture(name, width, height, [argb](int, int) { return argb; });
}

void GameWindowFixture::AddPicture(const std::string& name, int width, int height,
                                   const std::function<uint32_t(int x, int y)>& argb)
{
    // The file is registered by pointer and size, so its bytes must stay in place. Each string has
    // its own allocation because a growing vector would move plain strings, and short ones carry
    // their characters with them.
    mFiles.push_back(std::make_unique<std::string>(WriteArgbPng(uint32_t(width), uint32_t(height), argb)));
    mNames.push_back(name);
    RegisterMemoryFile(name.c_str(), mFiles.back()->data(), mFiles.back()->size());
}

void GameWindowFixture::AddFile(const std::string& name, const std::string& text)
{
    mFiles.push_back(std::make_unique<std::string>(text));
    mNames.push_back(name);
    RegisterMemoryFile(name.c_str(), mFiles.back()->data(), mFiles.back()->size());
}

void GameWindowFixture::AddAnimation(const std::string& name, int frameCount,
                                     const std::function<uint32_t(int frame)>& colour)
{
    std::string text = "<sequence name=\"" + name + "\"><img name=\"" + name + ".png\"/><framelist>";
    // Frame i starts at x = 10 * i and has its registration point in its middle, at (5, 10).
    for (int i = 0; i < frameCount; ++i)
        text += "<frame x=\"" + std::to_string(10 * i) + "\" y=\"0\" w=\"10\" h=\"20\" regx=\"5\" regy=\"10\"/>";
    AddFile("anims/" + name + ".xml", text + "</framelist></sequence>");
    // Dividing x by 10 gives the frame: pixel 25 of a sheet for three frames takes colour(2).
    // Holding colour by reference is enough, as the pixels are written before AddPicture returns.
    AddPicture("anims/" + name + ".png", 10 * frameCount, 20, [&colour](int x, int) { return colour(x / 10); });
}

void GameWindowFixture::Run(const std::string& text)
{
    // With no modal window open the text runs in the root screen.
    TWindow* top = Manager().GetTopModal();
    Manager().DoLuaString(top ? top : Manager().GetRootWindow(), text.c_str());
}

std::string GameWindowFixture::Global(const char* name)
{
    lua_State* L = Manager().GetScript()->GetState();
    lua_pushstring(L, name);
    lua_gettable(L, LUA_GLOBALSINDEX);
    std::string text = "nil";
    // Booleans are tested first because lua_tostring gives null for them. A number comes back as
    // its digits, and a value with no text form, such as a table, as "?".
    if (lua_isboolean(L, -1))
        text = lua_toboolean(L, -1) ? "true" : "false";
    else if (!lua_isnil(L, -1))
        text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    // Pops the one value left on the stack. The text was copied before this, since Lua may free
    // its string afterwards.
    lua_settop(L, -2);
    return text;
}

TWindow* GameWindowFixture::FindWindow(const char* name) { return Manager().GetRootWindow()->FindChild(name); }

bool GameWindowFixture::Shown(const char* name)
{
    // A missing window also counts as not shown, so a misspelt name passes a check for false. Only
    // the window's own flag is read, not those of its parents.
    TWindow* window = FindWindow(name);
    return window && (window->GetFlags() & kWindowVisible);
}

void GameWindowFixture::CloseAll()
{
    // The root screen stays for the next window. Pointers got from Find before this must not be
    // used again.
    Manager().GetRootWindow()->DeleteChildren();
    Manager().DeleteDeadWindows();
}

void GameWindowFixture::Event(uint32_t type, int32_t x, int32_t y)
{
    TPlatformEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    Manager().HandleEvent(event);
}

void GameWindowFixture::Idle(uint32_t ms)
{
    // The clock moves before the event, so the tasks see the new time. However long the span, one
    // event is sent: Idle(600) is a single pass.
    host.Clock().Advance(ms);
    Event(TPlatformEvent::Idle, 0, 0);
}

void GameWindowFixture::Click(int32_t x, int32_t y)
{
    Press(x, y);
    Release(x, y);
}

void GameWindowFixture::Press(int32_t x, int32_t y) { Event(TPlatformEvent::LeftButtonDown, x, y); }

void GameWindowFixture::Release(int32_t x, int32_t y) { Event(TPlatformEvent::LeftButtonUp, x, y); }

void GameWindowFixture::Key(char character)
{
    TPlatformEvent event;
    event.type = TPlatformEvent::Character;
    // The cast keeps characters above 127 positive where char is signed: byte 0xE9 arrives as 233,
    // not -23.
    event.param = uint8_t(character);
    Manager().HandleEvent(event);
}

void GameWindowFixture::Move(int32_t x, int32_t y) { Event(TPlatformEvent::MouseMove, x, y); }

void GameWindowFixture::DrawWindows()
{
    // Each drawn frame also moves the fake clock on, which a test that counts milliseconds has to
    // allow for.
    host.Clock().Advance(TWindowManager::kBackgroundDrawPeriod);
    Manager().Invalidate();
    Manager().Draw();
}

void GameWindowFixture::SetState(const char* key, const char* value)
{
    TGameState::GetInstance()->SetState(key, value);
}
