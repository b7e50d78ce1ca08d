#include "tests/assets/support/PlaythroughFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/Task.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/Window.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "game/app/GameSettings.h"
#include "game/app/GameEntry.h"
#include "host/system/CRand.h"
#include "host/window/WindowText.h"
#include "tests/assets/solver/SettlingBox.h"
#include "tests/assets/support/BuiltAssets.h"
#include "tests/support/FileContents.h"
#include "win32/platform/PlatformRun.h"

namespace {

constexpr uint32_t kCRandSeed = 20261211;

// At each idle pass of the game's loop, not at its frames: the game's time
// per pass does not hang on how many frames were drawn.
class PassTask : public TTask {
public:
    explicit PassTask(std::function<void()> pass) : mPass(std::move(pass)) {}

    bool IsReady(int kind) override { return kind == 0; }

    bool Run() override
    {
        mPass();
        return true;
    }

private:
    std::function<void()> mPass;
};

bool LineTellsOfAProblem(const std::string& line)
{
    static const char* const kMarks[] = {// Script failures
                                         "Lua error", "Lua Error", "lua_resume", "Failed to run script",
                                         // Content the loaders could not find or read
                                         "asset not found", "Failed to find asset", "Error loading",
                                         "could not be opened", "No valid sound file", "uninitialized sound",
                                         "CGameScenario::"};
    for (const char* mark : kMarks)
        if (line.find(mark) != std::string::npos)
            return true;
    return false;
}

}  // namespace

void PlaythroughFixture::SetUp()
{
    DisplayFixture::SetUp();
    // A test looks at few of the frames it plays: each picture is presented
    // when the test reads it.
    Control().SetPresentOnDemand(true);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    outputFolder =
        std::filesystem::current_path().string() + "/playthrough/" + test->test_suite_name() + "." + test->name();
    std::filesystem::remove_all(outputFolder);
    std::filesystem::create_directories(outputFolder);
    // The program sits in the output folder, where the test of the real
    // program under a virtual X server puts it too: the players' list in
    // the preferences belongs to the program's folder, and that test plays
    // on the player folder this one leaves.
    const std::string program = outputFolder + "/xvfb/program";
    std::filesystem::create_directories(program);
    std::filesystem::create_directory_symlink(kBuiltAssets, program + "/assets");
    host.Process().SetModuleFileName(program + "/tarnwick");
    // The marker file of the opening goes under the working folder.
    std::filesystem::create_directories(host.Root() + "/work/assets/splash");
}

void PlaythroughFixture::TearDown()
{
    if (mGame.joinable()) {
        windows.PostQuitMessage(0);
        mPassesLeft = 1 << 30;
        while (mTurns.TestYields()) {
        }
        mGame.join();
    }
    DisplayFixture::TearDown();
}

namespace {

// The test whose game runs now: the run function takes no more than a
// plain function as the game's main.
PlaythroughFixture* gPlaying = nullptr;

}  // namespace

void PlaythroughFixture::StartRun()
{
    // What a run left in the queue (its last quit among it) ended with its
    // process.
    TMsg left;
    while (windows.PeekMessage(left, 0, 0, 0, true)) {
    }
    windows.calls.clear();
    windows.cursorX = windows.cursorY = 0;
    ClearConfig();
    SetGameSettings();
    mTurns.Restart();
    mPassesLeft = 1;
    gPlaying = this;
    mGame = std::thread([this] { GameThread(); });
    mTurns.WaitForTestTurn();
}

void PlaythroughFixture::GameThread()
{
    TPlatformDeps deps{host.Services(),
                       windows,
                       clipboard,
                       shell,
                       [this](IDisplayPlatform& display) { return MakeDisplay(display); },
                       [this] {
                           auto device = std::make_unique<TFakeSoundDevice>(host.Clock());
                           device->SetCapture(false);
                           soundDevice = device.get();
                           return std::make_unique<TSoundManager>(std::move(device), false);
                       },
                       http,
                       {}};
    deps.graphics = &device;
    PlatformRunWith(
        deps, [](TPlatform& platform) { return gPlaying->GameStarts(platform); }, false);
    data = nullptr;
    soundDevice = nullptr;
    mTurns.GameEnds();
}

int PlaythroughFixture::GameStarts(TPlatform& running)
{
    main = static_cast<TPlatformImpl&>(running.GetImpl()).GetMainWindow();
    mUserFolder = GetUserDataFolder().CStr();
    windows.SetForegroundDirect(main);
    // The clock moves one frame on and, once the passes the test granted
    // are used, the turn goes to the test.
    // The game seeds the C library's generator from the wall clock, not
    // the host's: a run reseeds it at its first pass, so that runs repeat.
    auto firstPass = std::make_shared<bool>(true);
    running.AdoptTask(new PassTask([this, firstPass] {
        if (*firstPass)
            CSrand(kCRandSeed);
        *firstPass = false;
        host.Clock().Advance(kPassMs);
        if (onPass)
            onPass(++mPass);
        if (--mPassesLeft <= 0)
            mTurns.GameYields();
    }));
    return GameMain(running);
}

bool PlaythroughFixture::Running() { return mGame.joinable() && !mTurns.GameEnded(); }

bool PlaythroughFixture::CloseRun(uint32_t budgetMs)
{
    Post(WM_CLOSE);
    const bool ended = Until(
        "the game to end", [this] { return !Running(); }, budgetMs);
    if (ended)
        mGame.join();
    return ended;
}

void PlaythroughFixture::Passes(int count)
{
    mPassesLeft = count;
    mTurns.TestYields();
}

bool PlaythroughFixture::Until(const std::string& what, const std::function<bool()>& condition, uint32_t budgetMs)
{
    for (uint32_t waited = 0; waited <= budgetMs; waited += kPassMs) {
        if (!Running()) {
            if (condition())
                return true;
            ADD_FAILURE() << "the game ended while waiting for " << what << "; its log:\n" << GameLog();
            return false;
        }
        if (condition())
            return true;
        Passes(1);
    }
    ADD_FAILURE() << "waited in vain for " << what;
    return false;
}

TWindowManager& PlaythroughFixture::Manager() { return *TPlatform::GetInstance()->GetWindowManager(); }

TWindow* PlaythroughFixture::ShownWindow(const std::string& name)
{
    TWindow* root = Running() ? Manager().GetRootWindow() : nullptr;
    TWindow* window = root ? root->FindChild(name.c_str()) : nullptr;
    return window && TWindow::ResolveInheritedFlag(window) ? window : nullptr;
}

namespace {

TWindow* FindOfKind(TWindow* window, TClassId kind)
{
    if (window->IsKindOf(kind) && TWindow::ResolveInheritedFlag(window))
        return window;
    for (TWindow* child : window->GetChildren())
        if (TWindow* found = FindOfKind(child, kind))
            return found;
    return nullptr;
}

}  // namespace

TWindow* PlaythroughFixture::ShownWindowOfKind(TClassId kind)
{
    TWindow* root = Running() ? Manager().GetRootWindow() : nullptr;
    return root ? FindOfKind(root, kind) : nullptr;
}

std::string PlaythroughFixture::TopModalName()
{
    TModalWindow* top = Manager().GetTopModal();
    return top ? top->GetName().CStr() : "";
}

void PlaythroughFixture::MoveMouse(int x, int y)
{
    // The system's pointer is where the message says (the window's client
    // area starts at the screen's origin).
    windows.cursorX = x;
    windows.cursorY = y;
    Post(WM_MOUSEMOVE, 0, MakePointLParam(x, y));
    Passes(2);
}

void PlaythroughFixture::Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void PlaythroughFixture::Press(int x, int y)
{
    // A player reads a box that just opened before clicking it.
    Until("the box to take clicks", [this] { return !Running() || !BoxStillSettling(*Manager().GetRootWindow()); });
    MoveMouse(x, y);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, MakePointLParam(x, y));
    Passes(3);
}

void PlaythroughFixture::Release(int x, int y, int passes)
{
    Post(WM_LBUTTONUP, 0, MakePointLParam(x, y));
    if (passes > 0)
        Passes(passes);
}

void PlaythroughFixture::ClickLate(int x, int y, int goneToX, int goneToY)
{
    windows.cursorX = goneToX;
    windows.cursorY = goneToY;
    Post(WM_LBUTTONDOWN, MK_LBUTTON, MakePointLParam(x, y));
    Post(WM_LBUTTONUP, 0, MakePointLParam(x, y));
    Post(WM_MOUSEMOVE, 0, MakePointLParam(goneToX, goneToY));
    Passes(3);
}

void PlaythroughFixture::ClickAtOnce(int x, int y)
{
    Post(WM_MOUSEMOVE, 0, MakePointLParam(x, y));
    ClickLate(x, y, x, y);
}

bool PlaythroughFixture::ClickWindow(const std::string& name, uint32_t budgetMs)
{
    if (!Until(
            "the window " + name, [&] { return ShownWindow(name) != nullptr; }, budgetMs))
        return false;
    const TRect rect = ShownWindow(name)->GetScreenRect();
    Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return true;
}

void PlaythroughFixture::PointAt(const std::string& name)
{
    TWindow* window = Manager().GetRootWindow()->FindChild(name.c_str());
    ASSERT_NE(window, nullptr) << name;
    const TRect rect = window->GetScreenRect();
    MoveMouse((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void PlaythroughFixture::LeaveWindow()
{
    Post(WM_MOUSELEAVE);
    Passes(2);
}

std::string PlaythroughFixture::ShownText(const std::string& name)
{
    TWindow* window = ShownWindow(name);
    return window && window->IsKindOf(TText::ClassId()) ? static_cast<TText*>(window)->GetText().CStr() : "";
}

void PlaythroughFixture::Type(const std::string& text)
{
    // As the window system's text input gives it: a character message for
    // each UTF-16 unit of the text.
    for (uint16_t unit : WindowUtf8ToUtf16(text)) {
        Post(WM_CHAR, unit, 1);
        Passes(2);
    }
}

void PlaythroughFixture::PressKey(uint32_t virtualKey)
{
    Post(WM_KEYDOWN, virtualKey, 1);
    // The window system's translation of a key that types a control
    // character (Enter, Backspace, Tab, Escape).
    if (virtualKey == VK_RETURN || virtualKey == VK_BACK || virtualKey == VK_TAB || virtualKey == VK_ESCAPE)
        Post(WM_CHAR, virtualKey, 1);
    Post(WM_KEYUP, virtualKey, 1);
    Passes(2);
}

void PlaythroughFixture::RunScript(const std::string& text)
{
    TWindow* top = Manager().GetTopModal();
    Manager().DoLuaString(top ? top : Manager().GetRootWindow(), text.c_str());
}

std::string PlaythroughFixture::GameState(const std::string& key)
{
    TGameState* state = TGameState::GetInstance();
    return state ? state->GetState(key.c_str()).CStr() : "";
}

TArgbImage PlaythroughFixture::Screenshot(const std::string& stage)
{
    TArgbImage frame = Control().Screenshot();
    char number[16];
    std::snprintf(number, sizeof number, "%02d_", ++mShots);
    EXPECT_TRUE(WritePng(outputFolder + "/" + number + stage + ".png", frame)) << stage;
    return frame;
}

std::string PlaythroughFixture::GameLog()
{
    // A run that ended has ended its log too: it stays in the player's folder.
    const std::string path = GetLogPath();
    return FileContents(path.empty() ? UserFolder() + "/logfile.txt" : path);
}

std::vector<std::string> PlaythroughFixture::LoggedProblems()
{
    std::istringstream lines(GameLog());
    std::vector<std::string> problems;
    for (std::string line; std::getline(lines, line);)
        if (LineTellsOfAProblem(line))
            problems.push_back(line);
    return problems;
}

std::string PlaythroughFixture::UserFolder() { return mUserFolder; }

std::vector<uint8_t> PlaythroughFixture::UserFileBytes(const std::string& name)
{
    std::ifstream file(UserFolder() + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
