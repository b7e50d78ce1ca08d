/*
 * Starts the whole game on fakes and lets a test play it and look at the result. Input helpers put
 * the cursor in place, post a window message and pump the event loop until it goes idle; time
 * passes only when a helper advances the host's clock. Results come back as drawn frames, script
 * globals, log lines and the name of the top modal window. The helpers reach the game through its
 * singletons, so they work only between SetUp and TearDown.
 */
#include "tests/assets/support/GameScreenFixture.h"

#include <filesystem>
#include <sstream>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/app/EventLoop.h"
#include "game/dialogs/BoxGuard.h"
#include "game/shell/GameMain.h"
#include "game/app/GameSettings.h"
#include "game/shell/ProfileManager.h"
#include "game/app/GameRegistration.h"
#include "lua/lua.h"
#include "host/window/WinConstants.h"
#include "tests/assets/solver/SettlingBox.h"
#include "tests/assets/support/BuiltAssets.h"
#include "tests/host/graphics/support/GoldenImage.h"
#include "tests/support/FileContents.h"

// The order matters: the game and the profile manager have to exist before RegisterGameWindowTypes
// takes references to them, and the types are registered before the main loop script runs.
void GameScreenFixture::SetUp()
{
    SoftRenderFixture::SetUp();
    // A test looks at few of the frames it draws: each picture is presented
    // when the test reads it.
    Control().SetPresentOnDemand(true);
    // This overload throws when the link can't be made, so the test stops here rather than running
    // without assets.
    std::filesystem::create_directory_symlink(kBuiltAssets, host.Root() + "/program/assets");
    StartRenderer(kWidth, kHeight);
    SetGameSettings();
    CreateGameMain();
    CreateProfileManager();
    Renderer().PushClipRect(TRect(0, 0, kWidth, kHeight));
    auto* screen = new TScreen;
    Manager().SetRootWindow(screen);
    screen->SetSize(kWidth, kHeight);
    RegisterGameWindowTypes(Manager(), Game(), *CProfileManager::GetInstance());
    // A failed ASSERT returns from SetUp at once, so the preferences are not set up then.
    ASSERT_TRUE(Manager().RunScript(screen, "scripts/mainloop.lua"));
    Game().InitPreferences();
}

// Undoes SetUp backwards: the profiles, then the game, then the platform under them.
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
    // lua_tostring gives null for a table, a function or a boolean, which then reads as "?".
    const char* text = lua_isnil(L, -1) ? "nil" : lua_tostring(L, -1);
    // Copied before the pop, since Lua may free the string once it is off the stack.
    const std::string value = text ? text : "?";
    // Drops the one value pushed, so repeated calls don't grow the script's stack.
    lua_settop(L, -2);
    return value;
}

TArgbImage GameScreenFixture::DrawScreen()
{
    // This moves the same clock as Tick, so a test that counts milliseconds has to count each
    // drawn frame too.
    host.Clock().Advance(TWindowManager::kBackgroundDrawPeriod);
    Manager().Invalidate();
    Manager().Draw();
    return Control().Screenshot();
}

// Rows and columns that fill no whole block are left out: a width of 1024 at factor 3 gives 341
// and drops the last column. The factor must not be zero.
TArgbImage GameScreenFixture::Shrunk(const TArgbImage& frame, int factor)
{
    TArgbImage small(frame.width / factor, frame.height / factor);
    const uint32_t blockPixels = uint32_t(factor * factor);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += (frame.At(x * factor + dx, y * factor + dy) >> shift) & 0xFF;
                // Half a block is added to round to the nearest: at factor 2 a sum of 10 gives (10
                // + 2) / 4 = 3.
                pixel |= ((sum + blockPixels / 2) / blockPixels) << shift;
            }
            small.At(x, y) = pixel;
        }
    return small;
}

// Nothing is clipped here, so x + w and y + h have to stay within the frame.
TArgbImage GameScreenFixture::Crop(const TArgbImage& frame, int x, int y, int w, int h)
{
    TArgbImage part(w, h);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            part.At(column, row) = frame.At(x + column, y + row);
    return part;
}

TArgbImage GameScreenFixture::BuiltPicture(const std::string& name)
{
    TArgbImage picture;
    // EXPECT rather than ASSERT, as a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(ReadPng(kBuiltAssets + "/" + name, picture)) << name;
    return picture;
}

std::string GameScreenFixture::BuiltText(const std::string& name) { return FileContents(kBuiltAssets + "/" + name); }

std::vector<std::string> GameScreenFixture::LogLinesSince(size_t logLength)
{
    const std::string log = Log();
    // The length is tested first because substr throws when it starts past the end.
    std::istringstream text(logLength < log.size() ? log.substr(logLength) : std::string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> GameScreenFixture::ScriptErrorsSince(size_t logLength)
{
    std::vector<std::string> errors;
    for (const std::string& line : LogLinesSince(logLength))
        for (const char* mark : {"Lua error", "Lua Error", "lua_resume", "Failed to run script"})
            if (line.find(mark) != std::string::npos) {
                errors.push_back(line);
                // A line that holds several marks is listed once.
                break;
            }
    return errors;
}

// The inner call runs first; the script it answers is what gets swapped in.
void GameScreenFixture::SwitchTo(int32_t id) { Game().SwapMapScreen(Game().SetActualScreen(id)); }

void GameScreenFixture::MarkStudyEntered()
{
    TGameState* state = TGameState::GetInstance();
    for (const char* key : {"ProfHauseOpened", "ProfPuzzleFinished", "ProfHauseLetterShowed"})
        state->SetState(key, "1");
}

TWindow* GameScreenFixture::FindInTopModal(const char* name)
{
    TModalWindow* top = Manager().GetTopModal();
    return top ? top->FindChild(name) : nullptr;
}

// The idle event is dispatched before the return, so its work is done when the caller goes on.
// Running out of the 1000 events records a failure but doesn't stop the test.
void GameScreenFixture::PumpUntilIdle()
{
    CEventLoop loop(*platform);
    // A loop that never goes idle would hang the test.
    for (int guard = 0; guard < 1000; ++guard) {
        TPlatformEvent event;
        platform->GetEvent(event);
        loop.Dispatch(event);
        if (event.type == TPlatformEvent::Idle)
            return;
    }
    ADD_FAILURE() << "the event loop never went idle";
}

void GameScreenFixture::Send(uint32_t message, uint32_t keys, int32_t x, int32_t y)
{
    // The game reads the pointer where the system's cursor is, not from the
    // message: the cursor goes there first.
    int screenX = x, screenY = y;
    windows.ClientToScreen(main, screenX, screenY);
    windows.SetCursorPos(screenX, screenY);
    // Posted, not sent: the message waits in the queue until the pump takes it, and carries client
    // coordinates while the cursor was set in screen ones.
    windows.PostMessage(main, message, keys, MakePointLParam(x, y));
    PumpUntilIdle();
}

// The same code serves as key and as character, which fits keys such as Escape where the two
// agree. Send also puts the cursor at client (0, 0), so a test that needs the pointer elsewhere
// has to move it again.
void GameScreenFixture::PressKey(uint32_t key)
{
    for (const uint32_t message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP})
        Send(message, key, 0, 0);
}

void GameScreenFixture::MoveMouse(int32_t x, int32_t y)
{
    // The system's pointer moves first; the game reads it for its buttons.
    windows.cursorX = windows.clientOriginX + x;
    windows.cursorY = windows.clientOriginY + y;
    Send(WM_MOUSEMOVE, 0, x, y);
}

void GameScreenFixture::Click(int32_t x, int32_t y)
{
    // A player reads a box that just opened before clicking it.
    for (int tick = 0; tick < 100 && BoxStillSettling(*Manager().GetRootWindow()); ++tick)
        Tick();
    ClickAtOnce(x, y);
}

void GameScreenFixture::ClickAtOnce(int32_t x, int32_t y)
{
    MoveMouse(x, y);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    // No button flag here, as the flags tell the state after the release.
    Send(WM_LBUTTONUP, 0, x, y);
}

void GameScreenFixture::Tick(uint32_t ms)
{
    // The clock moves before the pump, so the idle event already sees the new time.
    host.Clock().Advance(ms);
    PumpUntilIdle();
}

std::string GameScreenFixture::TopModalName()
{
    TModalWindow* top = Manager().GetTopModal();
    return top ? top->GetName().CStr() : "(none)";
}

// Gives up silently after eight rounds, so a test that needs the bare screen should check
// TopModalName itself. Without a modal window the name is "(none)", which doesn't end the loop
// either.
void GameScreenFixture::CloseTheBoxes()
{
    constexpr int kMostBoxes = 8;
    for (int box = 0; box < kMostBoxes; ++box) {
        Tick();
        Tick();
        if (TopModalName() == "GameScreen")
            return;
        // Escape comes only after the guard's full settling time has passed.
        Tick(CBoxGuard::kSettleMilliseconds);
        PressKey(VK_ESCAPE);
    }
}

// The condition is tested before the first tick, so one that already holds costs no time, and once
// more after the last: 3 ticks mean up to 4 tests.
bool GameScreenFixture::TickUntil(const std::function<bool()>& condition, int maxTicks)
{
    for (int tick = 0; tick < maxTicks; ++tick) {
        if (condition())
            return true;
        Tick();
    }
    return condition();
}
