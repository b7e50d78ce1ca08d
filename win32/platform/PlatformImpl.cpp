/*
 * Ties the game to its host: folders, main window, display, cursors, sound, clipboard and the
 * process-wide services the core reads. The constructor installs those services, SetupFolders
 * finds and claims the data folder, CreateMainWindow makes the window and the display, and
 * SetDisplayMode sets the mode, scale and mouse centre. Teardown runs StopManagers, Shutdown and
 * ReleaseHostServices in that order. The cursor thread runs beside the main thread and shares the
 * window manager and the display with it, so it has to stop before either is destroyed.
 */
#include "win32/platform/PlatformImpl.h"

#include "core/settings/Config.h"
#include "core/anim/AnimatedTexture.h"
#include "core/script/ScriptCode.h"
#include "core/files/FileSystem.h"
#include "core/runtime/GameState.h"
#include "core/online/MsnZylomHandler.h"
#include "core/base/Guid.h"
#include "core/files/MemoryFile.h"
#include "core/files/ScriptFileSource.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/Model.h"
#include "core/graphics/Texture.h"
#include "core/base/Collation.h"
#include "core/base/Log.h"
#include "core/sound/OggDataSource.h"
#include "core/sound/Sound.h"
#include "host/sound/NullSoundDevice.h"
#include "host/system/CRand.h"
#include "host/window/WindowText.h"
#include "win32/platform/OnlineLink.h"
#include "win32/platform/SystemCursorImage.h"
#include "win32/platform/WindowManagerLink.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kWindowTitle[] = "Tessarine";
constexpr int kInitialWidth = 480;
constexpr int kInitialHeight = 360;
constexpr int kTestClientWidth = 960;
constexpr int kTestClientHeight = 720;
constexpr uint32_t kDisplayTimerMs = 250;
// 16 ms gives about 60 cursor passes a second, 250 ms gives four.
constexpr uint32_t kCursorFastMs = 16;
constexpr uint32_t kCursorSlowMs = 250;

constexpr char kAlreadyRunningText[] = "The game is already running.";

// The main window's class name: the program's file name lower-cased,
// without its folder.
std::string WindowClassName(const std::string& programPath)
{
    // "D:\Games\Puzzle.EXE" gives "puzzle.exe_WNDCLASS". A path without a separator is taken
    // whole.
    const size_t slash = programPath.find_last_of("/\\");
    std::string name;
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 can have as plain char.
    for (char c : programPath.substr(slash == std::string::npos ? 0 : slash + 1))
        if (c != ':')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + "_WNDCLASS";
}

std::string StripTrailingSeparator(std::string path)
{
    // Stops at one character, so that the root "/" does not become an empty path.
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

}  // namespace

TPlatformImpl::TPlatformImpl(TPlatformDeps deps, const std::string& commandLine, const TRunOptions& options,
                             bool allowMultiple)
    : mDeps(std::move(deps)), mWindows(mDeps.windows), mCommandLine(commandLine), mOptions(options),
      mAllowMultiple(allowMultiple), mTimer(*mDeps.host.clock)
{
    // The remainder keeps the seed below 104729: a clock value of 1000 gives 8627000 % 104729 =
    // 39222.
    CSrand(mDeps.host.clock->GetTime() * 8627u % 104729u);
    if (mDeps.graphics)
        mDeviceCaps = std::make_unique<TDeviceCapsQuery>(*mDeps.graphics);
    // An embedded run with no external host keeps its data in the program folder; SetupFolders
    // tests this flag.
    mEmbeddedWithoutHost = mOptions.embedded && !mOptions.externalHost;
    mWide = IsEnabled("utf8mode");
    mScreenWidth = mWindows.GetSystemMetrics(SM_CXSCREEN);
    mScreenHeight = mWindows.GetSystemMetrics(SM_CYSCREEN);
    IProcess& process = *mDeps.host.process;
    mProgramPath = process.GetModuleFileName().c_str();
    mProgramFolder = process.GetModuleFolder().c_str();
    // Read before the current directory moves to the program folder below, after which the old one
    // could not be asked for.
    mStartupFolder = process.GetCurrentDirectory().c_str();
    process.SetCurrentDirectory(mProgramFolder.CStr());

    mWindowClassName = WindowClassName(mProgramPath.CStr());

    // The lambda captures this object, so ReleaseHostServices has to clear it before the object is
    // gone.
    mDeps.host.process->SetMetricsSource([this](int index) { return mWindows.GetSystemMetrics(index); });
    // Hands out a pointer to a member, as the timer and portal link calls below do.
    // ReleaseHostServices takes them back.
    SetFileSystemHost(&mClaimedFiles, mDeps.host.folders.get());
    ResetCollation(mDeps.host.modules.get());
    // Scripts are read through the file layer, so that they are found in the
    // asset tree, in packs and in the data folders.
    InstallScriptFileSource();
    SetLogClock(mDeps.host.clock.get());
    SetDefaultTimerSource(&mTimer);
    // The time a hosting portal held the game does not count as game time.
    mTimer.SetPausedTimeSource(&TMsnZylomHandler::GetPausedTime);
    TMsnZylomHandler::SetHostLink(&mPortalLink);
    // Portal handlers made before the platform may need the game state.
    TGameState::AllowCreation(true);
    // Made once this copy is sure to run.
    TFontCache::SetInstance(&mFontCache);
    // Receives this object while it is still being built: the asset manager and the string table
    // do not exist yet.
    mWindowManager = CreateWindowManager(*this);
    mAssetManager = std::make_unique<TAssetManager>();
    TAssetManager::SetInstance(mAssetManager.get());
    mStringTable = std::make_unique<TStringTable>();
    // What the facade's start-up cannot reach: it lies in folders after its own.
    RegisterOggDataSourceBuilder();
    TTexture::RegisterAssetKind();
    TModel::RegisterAssetKind();
    TSound::RegisterAssetKind();
    TAnimatedTexture::RegisterAssetKind();
    TScriptCode::RegisterAssetKind();

    mAssetsFolder = mProgramFolder + "assets/";
    mTimer.Start();
    TString programFolder = StripTrailingSeparator(mProgramFolder.CStr()).c_str();
    // Starting values only. SetupFolders replaces them where it finds the user's own folders.
    mUserDataFolder = mCommonDataFolder = mDesktopFolder = programFolder;

    TVersionRecord record;
    if (mDeps.host.version->GetVersion(record)) {
        mVersion.SetFormatted("%d.%d.%d.%d", record.version[0], record.version[1], record.version[2],
                              record.version[3]);
        // Leading blanks are cut. A product name of blanks alone becomes an empty default for the
        // configured name, and the fallback below then applies.
        size_t start = record.productName.find_first_not_of(" \t\r\n");
        TString product = start == std::string::npos ? "" : record.productName.substr(start).c_str();
        mGameName = GetConfig("gamename", product);
        mInternalName = record.internalName.c_str();
    }
    if (mGameName.Length() == 0)
        mGameName = GetConfig("gamename", "Quillmarsh Application");

    // The thread starts last because its passes read members set up above. mCursorDisplay has no
    // display until CreateMainWindow, so early passes only wait.
    mWantsCursorThread = process.WantsCursorThread();
    if (mWantsCursorThread)
        StartCursorThread();
}

TPlatformImpl::~TPlatformImpl()
{
    // Shutdown calls StopManagers as well. Both keep a flag and return at once when they have
    // already run.
    StopManagers();
    Shutdown();
    // The folder is held to the end: the exit's statistics and the log's
    // last lines are written after the window is gone, and a copy started
    // meanwhile must find the folder taken rather than have them written
    // over its own files. The log ends here, its counts written, so that
    // nothing it says later reaches a folder this copy no longer holds.
    if (mClaim.Covers(GetLogPath()))
        SetLogFolder(nullptr);
    mClaim.Release();
    ReleaseHostServices();
}

void TPlatformImpl::ReleaseHostServices()
{
    mDeps.host.process->SetMetricsSource(nullptr);
    // Another implementation may have installed its own meanwhile (tests run
    // two copies); only ours are taken back.
    if (&HostFiles() == &mClaimedFiles) {
        SetFileSystemHost(nullptr, nullptr);
        RemoveScriptFileSource();
    }
    if (GetCollationModules() == mDeps.host.modules.get())
        ResetCollation(nullptr);
    if (GetDefaultTimerSource() == &mTimer)
        SetDefaultTimerSource(nullptr);
    if (TMsnZylomHandler::GetHostLink() == &mPortalLink)
        TMsnZylomHandler::SetHostLink(nullptr);
    SetLogClock(nullptr);
}

void TPlatformImpl::WatchDataFolder()
{
    // The loss is taken before the box opens, as a message box pumps messages and WM_TIMER can
    // enter here again while it is up.
    if (!mClaim.MayWrite() && mClaim.TakeLossToTell()) {
        const std::string text = "The game's data folder \"" + mClaim.Folder() +
                                 "\" was replaced while the game ran, and another copy of the game now uses the "
                                 "folder in its place. So that this copy does not write over the other one's players "
                                 "and saved games, it saves nothing more: close it, and go on in the other copy.";
        mWindows.MessageBox(mMainWindow, text, kWindowTitle, MB_OK | MB_ICONEXCLAMATION);
    }
    // Without a window the call is not taken at all, so it is left for a later timer message.
    if (!mMainWindow || !mClaim.TakeCall())
        return;
    // Restored first: a minimised window does not come to the front.
    mWindows.ShowWindow(mMainWindow, SW_SHOWNORMAL);
    mWindows.SetForegroundWindow(mMainWindow);
}

void TPlatformImpl::StartCursorThread()
{
    // The thread holds this object through the lambda, so StopManagers must stop it before the
    // object goes.
    mCursorThread.Start([this] { return CursorPass(); });
}

// Does one round of the cursor thread and returns the milliseconds to wait before the next.
uint32_t TPlatformImpl::CursorPass()
{
    // Loaded once, so that the test and the calls below use the same pointer even if the main
    // thread changes the member in between.
    IPlatformDisplay* display = mCursorDisplay.load();
    if (display && mWindowManager && !IsWindowManagerBusy(mWindowManager) && display->IsReady()) {
        // A left edge of -1 in the result selects the slow pace. Any other value brings the next
        // pass after 16 ms.
        if (display->UpdateMouseImage(-1, -1).left != -1)
            return kCursorFastMs;
    }
    return kCursorSlowMs;
}

void TPlatformImpl::StopManagers()
{
    if (mManagersStopped)
        return;
    mManagersStopped = true;
    // The cursor thread reads the window manager and the display: it stops
    // before either goes.
    mCursorThread.Stop();
    DestroyWindowManager(mWindowManager);
    mWindowManager = nullptr;
    mTaskList.Clear();
    // The game state holds a plain pointer to the sound manager, so it is cleared before the
    // manager is destroyed.
    TGameState::SetVolumeControl(nullptr);
    mSoundManager.reset();
}

void TPlatformImpl::Shutdown()
{
    if (mShutDown)
        return;
    mShutDown = true;
    StopManagers();
    mStringTable.reset();
    mVecDraw.reset();
    mFontCache.Clear();
    // Taken back only if still ours, as another platform object may have installed its own cache.
    // The asset manager below follows the same rule.
    if (TFontCache::GetInstance() == &mFontCache)
        TFontCache::SetInstance(nullptr);
    if (TAssetManager::GetInstance() == mAssetManager.get())
        TAssetManager::SetInstance(nullptr);
    mAssetManager.reset();

    // The slots and the system cursor let go of their textures here, so that they do not hold them
    // past the display, which is reset last.
    mCursors[0] = mCursors[1] = TCursorSlot{};
    mSystemCursor.reset();
    // A window that is the host's own belongs to the host and is not destroyed here.
    if (mMainWindow && mMainWindow != GetExternalParent()) {
        // Cleared first, so that the WM_DESTROY sent by DestroyWindow gets the default handling
        // and posts no quit message.
        mWindows.SetWindowWord(mMainWindow, 0, 0);
        mWindows.DestroyWindow(mMainWindow);
    }
    mMainWindow = 0;
    // The cursor thread's pointer is emptied before the display it names is destroyed.
    mCursorDisplay = nullptr;
    mDisplay.reset();
}

TStatisticsServices TPlatformImpl::GetStatisticsServices()
{
    // A copy, so that moving it into the result leaves the stored factory in place for later
    // calls.
    THttpRequestFactory factory = mDeps.createHttpRequest;
    if (!factory)
        factory = &CreateUnavailableHttpRequest;
    return TStatisticsServices{*mDeps.host.clock, std::move(factory)};
}

void TPlatformImpl::ApplyDisplaySetting(const TString& key, const TString& value)
{
    if (key == "vsync") {
        // Kept even without a display. CreateMainWindow applies it once the display is made.
        mVSync = value.ToInt() != 0;
        if (mDisplay)
            mDisplay->SetVSync(*mVSync);
    } else if (key == "viewportscale") {
        const float scale = value.ToFloat();
        // Mouse positions are divided by the scale.
        if (!(scale > 0.0f) || !std::isfinite(scale)) {
            // Reached for 0, negative values, infinity and NaN: the comparison is negated because
            // NaN > 0 is false. The former scale stays.
            TraceLog("viewportscale %s ignored: the scale must be above 0.", value.CStr());
            return;
        }
        // Holds until the next SetDisplayMode, which sets both scales anew.
        mScaleX = mScaleY = scale;
    }
}

void TPlatformImpl::InstallWindowScript() { ::InstallWindowScript(mWindowManager); }

void TPlatformImpl::SetScriptTextMode(int mode) { SetWindowManagerScriptTextMode(mWindowManager, mode); }

void TPlatformImpl::AddStatisticsHandler(TStatisticsHandlerKind kind) { ::AddStatisticsHandler(*this, kind); }

// ---------------------------------------------------------------------------
// Folders

void TPlatformImpl::SetupFolders(const TString& gameName)
{
    SetDataFolderPublisher(GetConfig("publisher"));
    // Skipped for an embedded run without a host, which keeps the program folder from the
    // constructor for all three paths.
    if (!mEmbeddedWithoutHost) {
        char path[4096];
        // 0 means success. If this lookup works and the two below fail, all three paths name the
        // user's folder. If it fails as well, they stay on the program folder.
        if (GetUserDataPath(false, gameName.CStr(), path, sizeof path) == 0)
            mUserDataFolder = path;
        if (GetUserDataPath(true, gameName.CStr(), path, sizeof path) == 0)
            mCommonDataFolder = path;
        else
            mCommonDataFolder = mUserDataFolder;
        if (GetDesktopPath(path, sizeof path) == 0)
            mDesktopFolder = path;
        else
            mDesktopFolder = mUserDataFolder;
    }
    // Stripped before the claim, so that "C:/Data/" and "C:/Data" are claimed under one spelling.
    mUserDataFolder = StripTrailingSeparator(mUserDataFolder.CStr()).c_str();
    mCommonDataFolder = StripTrailingSeparator(mCommonDataFolder.CStr()).c_str();
    mDesktopFolder = StripTrailingSeparator(mDesktopFolder.CStr()).c_str();
    // Has to follow the lookups, since it claims the path they found. It may end the process, and
    // then nothing below runs.
    ClaimUserDataFolder();
    if (mEmbeddedWithoutHost || !mOptions.workingDirectory)
        return;
    TraceLog("Switching current directory to: %s", mOptions.workingDirectory->c_str());
    mDeps.host.process->SetCurrentDirectory(*mOptions.workingDirectory);
}

void TPlatformImpl::ClaimUserDataFolder()
{
    // A claim on the folder the players' files are written to, not on the
    // program: a renamed copy, or one run from elsewhere, would otherwise run
    // beside the first, and whichever closed last would write its older
    // players' list over the other's.
    const std::string folder = mUserDataFolder.CStr();
    // Acquired lets the game go on as usual. The other two results either continue without saving
    // or end the process, depending on mAllowMultiple.
    const EInstanceResult claim = mClaim.Make(folder);
    if (claim == EInstanceResult::Acquired)
        return;
    // Taken before the calls below can change errno.
    const std::string cause = claim == EInstanceResult::Failed ? std::strerror(errno) : "";
    const std::string unclaimed = "The game could not claim its data folder \"" + folder + "\" (" + cause +
                                  "), so it cannot make sure that no other copy of it is using the folder. ";
    if (mAllowMultiple) {
        // Copies may run side by side, but only one writes the folder.
        mClaim.KeepOut(folder);
        const std::string why = claim == EInstanceResult::AlreadyRunning
                                    ? "Another copy of the game is using its data folder \"" + folder + "\". "
                                    : unclaimed;
        mWindows.MessageBox(0,
                            why + "So that this copy does not write over the players and saved games there, it "
                                  "saves nothing: no player, no saved game and no log.",
                            kWindowTitle, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Nothing to save here: a signal (the desktop logging out) ends this
    // copy at once, even while its box waits for a click.
    mDeps.host.process->EndOnSignals();
    // Neither kind of copy touches the players' files or the log: they are
    // the running copy's.
    if (claim == EInstanceResult::AlreadyRunning) {
        // The running copy's window belongs to another process: that copy is
        // asked to come forward itself.
        if (mDeps.host.instance->CallHolder(folder))
            mDeps.host.process->ExitProcess(0);
        // Reached when the running copy could not be called, so the player is told in a box
        // instead.
        mWindows.MessageBox(0, kAlreadyRunningText, kWindowTitle, MB_OK | MB_ICONEXCLAMATION);
        mDeps.host.process->ExitProcess(0);
    }
    // A copy without the claim cannot tell whether another one writes to the
    // folder: it writes nothing there, not even a call, and ends.
    mWindows.MessageBox(0, unclaimed + "It ends without saving anything.", kWindowTitle, MB_OK | MB_ICONERROR);
    // Exit code 1 sets a failed claim apart from a copy that found another one running, which ends
    // with 0.
    mDeps.host.process->ExitProcess(1);
}

// ---------------------------------------------------------------------------
// Main window

bool TPlatformImpl::CreateMainWindow()
{
    // Read again, because the setting may have changed since the constructor read it.
    mWide = IsEnabled("utf8mode");
    // The two style flags make Windows repaint the whole client area whenever the width or height
    // changes.
    mWindows.RegisterClass(mWindowClassName, CS_HREDRAW | CS_VREDRAW, &TMainWindowProcedure::WindowProc);
    // The main window is made as a child of the host's window, so it cannot be created once that
    // window is gone.
    if (GetExternalParent() && !mWindows.IsWindow(GetExternalParent())) {
        TraceLog("Error: mExternalWindowParent is lost, exiting!");
        mDeps.host.process->ExitProcess(-1);
    }
    TWindowCreateParams params;
    params.className = mWindowClassName;
    params.title = kWindowTitle;
    params.width = kInitialWidth;
    params.height = kInitialHeight;
    if (GetExternalParent()) {
        params.style = WS_CHILD_VISIBLE;
        params.parent = GetExternalParent();
    } else {
        params.style = WS_MAIN_WINDOW;
        params.exStyle = WS_EX_APPWINDOW;
    }
    mMainWindow = mWindows.CreateWindow(params);
    if (!mMainWindow) {
        TraceLog("TPlatformImpl::CreateMainWindow: the window could not be created.");
        return false;
    }
    SetConfig("hwnd", TString::Format("%d", static_cast<int>(mMainWindow)));
    if (mOptions.embeddedTest) {
        mWindows.SetClientSize(mMainWindow, kTestClientWidth, kTestClientHeight);
        mWindows.ShowWindow(mMainWindow, SW_SHOWNORMAL);
    }
    mWindows.EnableSystemMenuItem(mMainWindow, SC_SIZE, MF_BYCOMMAND | MF_GRAYED_DISABLED);
    // MF_BYPOSITION makes the number an index counted from 0, so this greys the first four entries
    // whatever their commands are.
    for (uint32_t position = 0; position <= 3; ++position)
        mWindows.EnableSystemMenuItem(mMainWindow, position, MF_BYPOSITION | MF_GRAYED_DISABLED);
    // From here on messages reach HandleMessage. Those caused by SetActiveWindow below can arrive
    // while mDisplay is still null.
    mWindows.SetWindowWord(mMainWindow, 0, reinterpret_cast<std::uintptr_t>(TPlatform::GetInstance()));
    mWindows.SetActiveWindow(mMainWindow);
    // Made after the window, because makeDisplay receives this platform and can then ask it for
    // the window. A display that already exists is kept.
    if (!mDisplay && mDeps.makeDisplay)
        mDisplay = mDeps.makeDisplay(*this);
    if (mDisplay && mVSync)
        mDisplay->SetVSync(*mVSync);
    // Given to the cursor thread last, after the vsync setting has been applied.
    mCursorDisplay = mDisplay.get();
    return true;
}

// ---------------------------------------------------------------------------
// Services

void TPlatformImpl::Sleep(uint32_t milliseconds) { mDeps.host.clock->Sleep(milliseconds); }

void TPlatformImpl::PostQuit(int exitCode) { mWindows.PostQuitMessage(exitCode); }

void TPlatformImpl::StartSoundManager()
{
    if (mSoundManager)
        return;
    // Without a factory the manager runs on a null device, so callers still find a sound manager.
    // A factory may also return null, and then none is installed.
    mSoundManager = mDeps.makeSoundManager ? mDeps.makeSoundManager()
                                           : std::make_unique<TSoundManager>(std::make_unique<TNullSoundDevice>());
    if (!mSoundManager)
        return;
    ISoundManager::SetInstance(mSoundManager.get());
    TGameState::SetVolumeControl(mSoundManager.get());
    // Passes the main window, which is 0 until CreateMainWindow has run.
    mSoundManager->Init(mMainWindow);
}

void TPlatformImpl::SetKeyDownHook(std::function<void(uint32_t virtualKey)> hook)
{
    // An empty function removes the hook instead of installing one that would throw when called.
    if (!hook) {
        mWindows.SetKeyboardHook(nullptr);
        return;
    }
    // The hook is moved into the lambda, so it lives as long as the window system keeps the
    // lambda.
    mWindows.SetKeyboardHook([hook = std::move(hook)](uint32_t message, uint32_t virtualKey) {
        if (message == WM_KEYDOWN)
            hook(virtualKey);
        return false;
    });
}

bool TPlatformImpl::MinimiseWindow(const TString& title)
{
    const HWND window = mWindows.FindWindowByTitle(title.CStr());
    if (!window)
        return false;
    mWindows.ShowWindow(window, SW_MINIMIZE);
    return true;
}

void TPlatformImpl::SetTitle(const TString& title)
{
    if (mMainWindow)
        mWindows.SetWindowText(mMainWindow, title.CStr());
}

void TPlatformImpl::ShowErrorBox(const TString& text)
{
    // Over the screen's middle, not the main window's: the window may still
    // be smaller than the box, which would then reach past the screen's edge.
    mWindows.MessageBox(0, text.CStr(), "Error", MB_OK | MB_ICONHAND);
}

bool TPlatformImpl::IsForeground()
{
    HWND front = mWindows.GetForegroundWindow();
    if (!front || !mMainWindow)
        return false;
    if (!mOptions.externalHost)
        return front == mMainWindow;
    // In a host the main window is a child, so the foreground window may be one of its ancestors.
    // With window 30 inside 20 inside 10 and 10 in front, the third step matches.
    for (HWND w = mMainWindow; w; w = mWindows.GetParent(w))
        if (w == front)
            return true;
    return false;
}

bool TPlatformImpl::IsFullScreen()
{
    // The display stays windowed inside a host, so the last state sent to the host is the answer.
    if (mOptions.externalHost)
        return mHostFullScreen;
    return mDisplay && mDisplay->IsFullScreen();
}

bool TPlatformImpl::SetFullScreen(bool fullScreen)
{
    if (mOptions.externalHost) {
        mPortalLink.SendToHost(WM_HOST_FULLSCREEN, fullScreen ? 1 : 0, 0);
        // Recorded at once, without waiting for the host to reply.
        mHostFullScreen = fullScreen;
        return true;
    }
    return mDisplay && mDisplay->SetFullScreen(fullScreen);
}

bool TPlatformImpl::GetDisplayMode(int& width, int& height, bool& fullScreen)
{
    if (!mDisplay)
        return false;
    mDisplay->GetDisplayMode(width, height, fullScreen);
    // Replaces the display's own flag, which does not tell the host's full-screen state.
    fullScreen = IsFullScreen();
    return true;
}

bool TPlatformImpl::SetDisplayMode(int width, int height, bool fullScreen)
{
    if (mOptions.externalHost) {
        mPortalLink.SendToHost(WM_HOST_FULLSCREEN, fullScreen ? 1 : 0, 0);
        mHostFullScreen = fullScreen;
        // The host does the switch to full screen, so the display below is asked for a windowed
        // mode.
        fullScreen = false;
    }
    // Reset first, so that a scale from an earlier embedded mode does not survive.
    mScaleX = mScaleY = 1.0f;
    mScaling = false;
    int parentWidth = 0, parentHeight = 0;
    // A request of width 0 keeps the scale at 1 instead of dividing by it.
    if (mOptions.embedded && width > 0 && mWindows.GetClientSize(GetExternalParent(), parentWidth, parentHeight)) {
        // Only the width decides, and both axes share the result to keep the proportions: a parent
        // 1200 wide and a game 800 wide give 1.5.
        mScaleX = mScaleY = static_cast<float>(parentWidth) / static_cast<float>(width);
        mScaling = true;
    }
    if (!mDisplay)
        return false;
    mDisplay->SetDisplay(width, height, fullScreen, false, false, GetExternalParent() != 0);
    bool ok = mDisplay->IsReady();
    // Set even if the display is not ready. From now on SetCursor applies the normal cursor at
    // once.
    mDisplayModeSet = true;
    // In game coordinates: 800 x 600 gives 400, 300. SetMousePosition applies the scale itself.
    mCentreX = width / 2;
    mCentreY = height / 2;
    if (!mVecDraw)
        mVecDraw = std::make_unique<TCalibratedVecDraw>();
    // Starts the WM_TIMER messages on which WatchDataFolder depends.
    mWindows.SetTimer(mMainWindow, 0, kDisplayTimerMs);
    // Applies the cursors set before this mode, among them a normal cursor that SetCursor held
    // back.
    RestoreCursors();
    if (ok) {
        // Both draw on the screen's target; the probe blacks it out after.
        mVecDraw->Calibrate();
        mDisplay->ProbeRenderTargets();
    }
    return ok;
}

void TPlatformImpl::SetMouseMode(int mode)
{
    // Any value other than kMouseRelative counts as absolute.
    mMouseMode = mode == TPlatform::kMouseRelative ? TPlatform::kMouseRelative : TPlatform::kMouseAbsolute;
    if (mMouseMode == TPlatform::kMouseRelative)
        WarpMouseToCentre();
}

void TPlatformImpl::WindowToGame(int& x, int& y) const
{
    // The cast drops the fraction: at scale 1.5, x = 301 gives 200. SetMousePosition turns 200
    // back into 300, so a round trip can lose a pixel.
    x = static_cast<int>(x / mScaleX);
    y = static_cast<int>(y / mScaleY);
}

void TPlatformImpl::GetMouseCentre(int& x, int& y) const
{
    x = mCentreX;
    y = mCentreY;
}

void TPlatformImpl::SetMousePosition(int x, int y)
{
    if (!mMainWindow)
        return;
    int sx = static_cast<int>(x * mScaleX), sy = static_cast<int>(y * mScaleY);
    // Turns sx and sy from client into screen coordinates in place, the form SetCursorPos expects.
    mWindows.ClientToScreen(mMainWindow, sx, sy);
    mWindows.SetCursorPos(sx, sy);
}

void TPlatformImpl::ShowSystemCursor(bool shown)
{
    if (shown == mSystemCursorShown)
        return;
    // Remembered even without a display, since WM_SETCURSOR passes this state on later.
    mSystemCursorShown = shown;
    if (mDisplay)
        mDisplay->SetHardwareCursor(shown);
}

void TPlatformImpl::SetCursor(std::shared_ptr<TTexture> texture, int hotX, int hotY, int which)
{
    // Slots 0 and 1 are the only ones; another index is ignored rather than used on the array.
    if (which != 0 && which != 1)
        return;
    mCursors[which] = TCursorSlot{std::move(texture), hotX, hotY};
    // The normal cursor waits for the display; the second one applies at once.
    if (which == 1 || mDisplayModeSet)
        ApplyCursor(which);
}

void TPlatformImpl::ApplyCursor(int which)
{
    if (!mDisplay)
        return;
    std::shared_ptr<TTexture> texture = mCursors[which].texture;
    // An empty normal cursor is the system's arrow.
    if (!texture && which == 0) {
        // Looked up at first need and then kept, under the name InstallSystemCursorImage
        // registers.
        if (!mSystemCursor)
            mSystemCursor = TTexture::GetSimple("__systemcursor__.png");
        texture = mSystemCursor;
    }
    // An empty second cursor goes through as a null texture, as only slot 0 falls back to the
    // arrow.
    mDisplay->SetMouseImage(texture, mCursors[which].hotX, mCursors[which].hotY, which);
    // Hides the window's own cursor, which would otherwise show together with the mouse image.
    if (mMainWindow)
        mWindows.ShowClassCursor(mMainWindow, false);
}

void TPlatformImpl::RestoreCursors()
{
    // Slots without a texture are passed over, so no arrow is put in for an empty normal cursor
    // here.
    for (int which = 0; which < 2; ++which)
        if (mCursors[which].texture)
            ApplyCursor(which);
}

bool TPlatformImpl::StringToClipboard(const TString& text)
{
    IClipboard& clipboard = mDeps.clipboard;
    if (!clipboard.Open())
        return false;
    // On Windows, emptying the clipboard also makes the caller its owner, which must come before
    // data is set.
    clipboard.Empty();
    bool ok = clipboard.SetData(CF_TEXT, std::string(text.CStr(), text.Length()));
    // Other programs read non-ASCII text from the Unicode form.
    if (ok && mWide)
        clipboard.SetData(CF_UNICODETEXT, WindowUtf8ToUnicodeText(text.CStr()));
    // Closed whether or not the data was accepted, since other programs cannot open the clipboard
    // while it is held.
    clipboard.Close();
    // Reports the plain text form only; a failure of the Unicode form does not change it.
    return ok;
}

TString TPlatformImpl::StringFromClipboard()
{
    IClipboard& clipboard = mDeps.clipboard;
    if (!clipboard.IsFormatAvailable(CF_TEXT) || !clipboard.Open())
        return TString();
    std::optional<std::string> data;
    // If the Unicode form is offered but cannot be read, the result is empty and the plain form is
    // not tried.
    if (mWide && clipboard.IsFormatAvailable(CF_UNICODETEXT)) {
        if (auto unicode = clipboard.GetData(CF_UNICODETEXT))
            data = WindowUnicodeTextToUtf8(*unicode);
    } else {
        data = clipboard.GetData(CF_TEXT);
    }
    clipboard.Close();
    if (!data)
        return TString();
    // Clipboard text ends at its first zero, and the block may be longer: "abc", a zero and two
    // more bytes give a length of 3. Without a zero the whole block is used.
    size_t end = data->find('\0');
    return TString(data->c_str(), static_cast<int>(end == std::string::npos ? data->size() : end));
}

void TPlatformImpl::OpenUrl(const TString& address)
{
    // A full-screen host would cover the browser, so its outermost window, found by climbing the
    // parents, is minimised first.
    if (mOptions.externalHost && mHostFullScreen && mMainWindow) {
        HWND top = mMainWindow;
        while (HWND parent = mWindows.GetParent(top))
            top = parent;
        mWindows.ShowWindow(top, SW_MINIMIZE);
    }
    bool ok;
    if (mOptions.embedded && mOptions.hostProgram)
        ok = mDeps.shell.Open(*mOptions.hostProgram, address.CStr());
    else
        ok = mDeps.shell.Open(address.CStr(), "");  // the desktop's browser
    if (!ok)
        TraceLog("TPlatform::OpenUrl: could not open %s", address.CStr());
}

void TPlatformImpl::GetViewportScale(float& scale, bool& scaling) const
{
    scale = mScaleX;
    scaling = mScaling;
}

bool TPlatformImpl::IsWindowTreeBusy() { return IsWindowManagerBusy(mWindowManager); }

bool TPlatformImpl::GetRootWindowSize(int& width, int& height)
{
    return GetWindowManagerRootSize(mWindowManager, width, height);
}

void TPlatformImpl::InvalidateWindowTree() { InvalidateWindowManager(mWindowManager); }

bool TPlatformImpl::IsDisplayReady()
{
    if (!mDisplay)
        return false;
    // Tries to restore a display that is not ready and then asks again, so repeated calls bring it
    // back once restoring works.
    if (!mDisplay->IsReady())
        mDisplay->Restore();
    return mDisplay->IsReady();
}

// Unlike IsDisplayReady, this only asks and never tries to restore the display.
bool TPlatformImpl::IsDisplayUsable() { return mDisplay && mDisplay->IsDeviceValid(); }

TTextureData* TPlatformImpl::CreateTextureData() { return mDisplay ? mDisplay->CreateTextureData() : nullptr; }

void TPlatformImpl::ReportOutOfVideoMemory()
{
    if (mDisplay)
        mDisplay->OutOfVideoMemory();
}

void TPlatformImpl::InstallSystemCursorImage()
{
    static const char kName[] = "__systemcursor__.png";
    // A file of this name that already exists wins over the built-in picture.
    if (!FileExists(kName))
        RegisterMemoryFile(kName, kSystemCursorPng, kSystemCursorPngSize);
}

bool TPlatformImpl::CreateGuid(uint8_t guid[16])
{
    uint32_t words[4];
    bool ok = ::CreateGuid(*mDeps.host.identity, words);
    // Takes each word's lowest byte first: 0x04030201 gives 1, 2, 3, 4, and byte 5 is words[1]
    // shifted right by 8.
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return ok;
}
