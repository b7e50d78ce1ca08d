/*
 * Runs the game's platform services over injected host services: the main window and its message
 * pump, the display mode, cursors, sound, the clipboard and the link to a hosting portal. Messages
 * take two paths: GetEvent translates what it peeks into an event and dispatches it, and
 * HandleMessage sets pending flags that later GetEvent calls report. The constructor installs
 * process-wide hooks, which ReleaseHostServices takes back. CreateMainWindow has to come before
 * SetDisplayMode, because it makes the display. The cursor thread shares the window manager and
 * the display, so it stops before they go.
 */
#include "win32/PlatformImpl.h"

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
#include "win32/CloseListeners.h"
#include "win32/KeyTranslation.h"
#include "win32/MediaLink.h"
#include "win32/OnlineLink.h"
#include "win32/SystemCursorImage.h"
#include "win32/WindowManagerLink.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr char kWindowTitle[] = "Tessarine";
constexpr int kInitialWidth = 480;
constexpr int kInitialHeight = 360;
constexpr int kTestClientWidth = 960;
constexpr int kTestClientHeight = 720;
constexpr uint32_t kDisplayTimerMs = 250;
constexpr uint32_t kCursorFastMs = 16;
constexpr uint32_t kCursorSlowMs = 250;

// The single-instance name: the program path lower-cased without the
// characters a name may not hold.
std::string InstanceName(const std::string& programPath)
{
    // C:\Games\Play.exe gives cgamesplay.exe. The cast is needed because tolower is undefined for
    // a negative char, which a non-ASCII byte of the path can be.
    std::string name;
    for (char c : programPath)
        if (c != '\\' && c != ':' && c != '/')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string StripTrailingSeparator(std::string path)
{
    // The last character is kept, so the root / does not become empty; /games// gives /games.
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

}  // namespace

// Goes through start-up in a fixed order: host facts, the single-instance check, the process-wide
// hooks, the managers, the folders and names, and last the cursor thread. The argument deps is
// moved from in the initialiser list, so the body has to read mDeps.
TPlatformImpl::TPlatformImpl(TPlatformDeps deps, const std::string& commandLine, const TRunOptions& options,
                             bool allowMultiple)
    : mDeps(std::move(deps)),
      mWindows(mDeps.windows),
      mCommandLine(commandLine),
      mOptions(options),
      mTimer(*mDeps.host.clock)
{
    CSrand(mDeps.host.clock->GetTime() * 8627u % 104729u);
    if (mDeps.graphics)
        mDeviceCaps = std::make_unique<TDeviceCapsQuery>(*mDeps.graphics);
    mEmbeddedWithoutHost = mOptions.embedded && !mOptions.externalHost;
    mWide = IsEnabled("utf8mode");
    mScreenWidth = mWindows.GetSystemMetrics(SM_CXSCREEN);
    mScreenHeight = mWindows.GetSystemMetrics(SM_CYSCREEN);
    IProcess& process = *mDeps.host.process;
    mProgramPath = process.GetModuleFileName().c_str();
    mProgramFolder = process.GetModuleFolder().c_str();
    // Read before the next call changes it; from there on relative paths start at the program's
    // folder.
    mStartupFolder = process.GetCurrentDirectory().c_str();
    process.SetCurrentDirectory(mProgramFolder.CStr());

    std::string name = InstanceName(mProgramPath.CStr());
    mInstanceName = name + "_MUTEX";
    mWindowClassName = name + "_WNDCLASS";
    if (!allowMultiple) {
        // The name comes from the program's path, so copies in different folders do not block each
        // other. Only Acquired leaves a claim for Shutdown to release.
        EInstanceResult claim = mDeps.host.instance->TryAcquire(mInstanceName);
        if (claim == EInstanceResult::AlreadyRunning) {
            // Both copies derive the same class name from the same path, which is how the running
            // one's window is found.
            if (HWND other = mWindows.FindWindow(mWindowClassName)) {
                mWindows.SetForegroundWindow(other);
                mWindows.ShowWindow(other, SW_SHOWNORMAL);
            }
            TraceLog("Another copy of the program is running; this one ends.");
            process.ExitProcess(0);
        }
        mInstanceHeld = claim == EInstanceResult::Acquired;
    }

    // The lambda holds this, so ReleaseHostServices has to clear it before the object is gone.
    mDeps.host.process->SetMetricsSource([this](int index) { return mWindows.GetSystemMetrics(index); });
    SetFileSystemHost(mDeps.host.files.get(), mDeps.host.folders.get());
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
    mWindowManager = CreateWindowManager(*this);
    mAssetManager = std::make_unique<TAssetManager>();
    TAssetManager::SetInstance(mAssetManager.get());
    mStringTable = std::make_unique<TStringTable>();

    mAssetsFolder = mProgramFolder + "assets/";
    mTimer.Start();
    TString programFolder = StripTrailingSeparator(mProgramFolder.CStr()).c_str();
    // All three folders start as the program's own; SetupFolders replaces them unless the game is
    // embedded without a host.
    mUserDataFolder = mCommonDataFolder = mDesktopFolder = programFolder;

    TVersionRecord record;
    if (mDeps.host.version->GetVersion(record)) {
        mVersion.SetFormatted("%d.%d.%d.%d", record.version[0], record.version[1], record.version[2],
                              record.version[3]);
        // Leading white space is cut. A product name of nothing but white space becomes empty, so
        // that the default name below can take over.
        size_t start = record.productName.find_first_not_of(" \t\r\n");
        TString product = start == std::string::npos ? "" : record.productName.substr(start).c_str();
        mGameName = GetConfig("gamename", product);
        mInternalName = record.internalName.c_str();
    }
    if (mGameName.Length() == 0)
        mGameName = GetConfig("gamename", "Quillmarsh Application");

    // Started last, because CursorPass reads the window manager. The display reaches the thread
    // later, when CreateMainWindow stores it in mCursorDisplay.
    mWantsCursorThread = process.WantsCursorThread();
    if (mWantsCursorThread)
        StartCursorThread();
}

// StopManagers and Shutdown may have run already; their flags make a second call return at once.
// The hooks go last, while the services, the timer and the portal link they point to still exist.
TPlatformImpl::~TPlatformImpl()
{
    StopManagers();
    Shutdown();
    ReleaseHostServices();
}

// The file, collation, timer and portal hooks are cleared only if they still point at this
// object's services; the metrics source and the log clock are cleared in any case.
void TPlatformImpl::ReleaseHostServices()
{
    mDeps.host.process->SetMetricsSource(nullptr);
    // Another implementation may have installed its own meanwhile (tests run
    // two copies); only ours are taken back.
    if (&HostFiles() == mDeps.host.files.get()) {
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

void TPlatformImpl::StartCursorThread()
{
    mCursorThread.Start([this] { return CursorPass(); });
}

// Runs on the cursor thread. The display pointer is loaded once, so that the test and the calls
// use the same one. It draws only while the window manager is not busy and the display is ready; a
// drawn image gives the short interval of 16 ms, everything else 250 ms.
uint32_t TPlatformImpl::CursorPass()
{
    IPlatformDisplay* display = mCursorDisplay.load();
    if (display && mWindowManager && !IsWindowManagerBusy(mWindowManager) && display->IsReady()) {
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
    // The game state lets go of the sound manager before it is destroyed on the next line.
    TGameState::SetVolumeControl(nullptr);
    mSoundManager.reset();
}

// Takes things down from the users to what they use: the managers, then strings, fonts and assets,
// the cursors, the instance claim, the window and last the display. The font and asset singletons
// are withdrawn only if they are still this object's, since another copy may have set its own.
void TPlatformImpl::Shutdown()
{
    if (mShutDown)
        return;
    mShutDown = true;
    StopManagers();
    mStringTable.reset();
    mVecDraw.reset();
    mFontCache.Clear();
    if (TFontCache::GetInstance() == &mFontCache)
        TFontCache::SetInstance(nullptr);
    if (TAssetManager::GetInstance() == mAssetManager.get())
        TAssetManager::SetInstance(nullptr);
    mAssetManager.reset();

    mCursors[0] = mCursors[1] = TCursorSlot{};
    mSystemCursor.reset();
    if (mInstanceHeld)
        mDeps.host.instance->Release(mInstanceName);
    mInstanceHeld = false;
    if (mMainWindow && mMainWindow != mExternalParent) {
        // With the word cleared, WindowProc gives the messages of the destruction default
        // handling, so WM_DESTROY does not post a quit message through HandleMessage. A window
        // that is the host's own is not destroyed.
        mWindows.SetWindowWord(mMainWindow, 0, 0);
        mWindows.DestroyWindow(mMainWindow);
    }
    mMainWindow = 0;
    // Cleared before the display it points to is freed.
    mCursorDisplay = nullptr;
    mDisplay.reset();
}

TStatisticsServices TPlatformImpl::GetStatisticsServices()
{
    // A copy is taken because the factory is moved into the result; mDeps keeps its own for the
    // next call.
    THttpRequestFactory factory = mDeps.createHttpRequest;
    if (!factory)
        factory = &CreateUnavailableHttpRequest;
    return TStatisticsServices{*mDeps.host.clock, std::move(factory)};
}

// Settings may come before the display exists: vsync is remembered, and CreateMainWindow passes it
// on. A viewport scale counts at once but lasts only until the next SetDisplayMode, which sets
// both factors anew.
void TPlatformImpl::ApplyDisplaySetting(const TString& key, const TString& value)
{
    if (key == "vsync") {
        mVSync = value.ToInt() != 0;
        if (mDisplay)
            mDisplay->SetVSync(*mVSync);
    } else if (key == "viewportscale") {
        const float scale = value.ToFloat();
        // Mouse positions are divided by the scale.
        if (!(scale > 0.0f) || !std::isfinite(scale)) {
            // Zero, negative values, infinity and NaN all end here, and the earlier scale stays.
            // NaN is caught because the comparison is negated.
            TraceLog("viewportscale %s ignored: the scale must be above 0.", value.CStr());
            return;
        }
        mScaleX = mScaleY = scale;
    }
}

void TPlatformImpl::RegisterImageDecoders() { RegisterJpeg2000Formats(); }

void TPlatformImpl::ReleaseImageDecoders() { ReleaseImageCodecs(); }

void TPlatformImpl::InstallWindowScript() { ::InstallWindowScript(mWindowManager); }

void TPlatformImpl::SetScriptTextMode(int mode) { SetWindowManagerScriptTextMode(mWindowManager, mode); }

// Without the leading :: the member would call itself without end.
void TPlatformImpl::RegisterOggDataSourceBuilder() { ::RegisterOggDataSourceBuilder(); }

void TPlatformImpl::RegisterAssetKinds()
{
    TTexture::RegisterAssetKind();
    TModel::RegisterAssetKind();
    TSound::RegisterAssetKind();
    TAnimatedTexture::RegisterAssetKind();
    TScriptCode::RegisterAssetKind();
}

void TPlatformImpl::AddStatisticsHandler(TStatisticsHandlerKind kind) { ::AddStatisticsHandler(*this, kind); }

// ---------------------------------------------------------------------------
// Folders

void TPlatformImpl::SetupFolders(const TString& gameName)
{
    SetDataFolderPublisher(GetConfig("publisher"));
    // Embedded without a host, the game keeps the program folder for all three. Otherwise a result
    // of 0 means that path was filled in. The user folder is asked for first, because the other
    // two fall back to it.
    if (!mEmbeddedWithoutHost) {
        char path[4096];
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
    mUserDataFolder = StripTrailingSeparator(mUserDataFolder.CStr()).c_str();
    mCommonDataFolder = StripTrailingSeparator(mCommonDataFolder.CStr()).c_str();
    // A working directory given in the options replaces the program folder, which the constructor
    // made current.
    if (mEmbeddedWithoutHost || !mOptions.workingDirectory)
        return;
    TraceLog("Switching current directory to: %s", mOptions.workingDirectory->c_str());
    mDeps.host.process->SetCurrentDirectory(*mOptions.workingDirectory);
}

// ---------------------------------------------------------------------------
// Main window

bool TPlatformImpl::CreateMainWindow()
{
    // Read again, as the setting may have changed since the constructor ran. It decides how
    // TranslateCharacter and the clipboard treat text.
    mWide = IsEnabled("utf8mode");
    mWindows.RegisterClass(mWindowClassName, CS_HREDRAW | CS_VREDRAW, &TPlatformImpl::WindowProc);
    if (mExternalParent && !mWindows.IsWindow(mExternalParent)) {
        TraceLog("Error: mExternalWindowParent is lost, exiting!");
        mDeps.host.process->ExitProcess(-1);
    }
    TWindowCreateParams params;
    params.className = mWindowClassName;
    params.title = kWindowTitle;
    params.width = kInitialWidth;
    params.height = kInitialHeight;
    // In a host the window is a child of the host's window; alone it is a top-level window with
    // its own taskbar button.
    if (mExternalParent) {
        params.style = WS_CHILD_VISIBLE;
        params.parent = mExternalParent;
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
    // Sizing by hand is shut off in the system menu, as the window has to fit the display mode;
    // OnWindowPosChanging holds it to that size.
    mWindows.EnableSystemMenuItem(mMainWindow, SC_SIZE, MF_BYCOMMAND | MF_GRAYED_DISABLED);
    for (uint32_t position = 0; position <= 3; ++position)
        mWindows.EnableSystemMenuItem(mMainWindow, position, MF_BYPOSITION | MF_GRAYED_DISABLED);
    // This must be the very address WindowProc compares with, the TPlatform and not this object.
    // From here on messages reach HandleMessage.
    mWindows.SetWindowWord(mMainWindow, 0, reinterpret_cast<std::uintptr_t>(TPlatform::GetInstance()));
    mWindows.SetActiveWindow(mMainWindow);
    // A display that already exists is kept if the window is created again.
    if (!mDisplay && mDeps.makeDisplay)
        mDisplay = mDeps.makeDisplay(*this);
    if (mDisplay && mVSync)
        mDisplay->SetVSync(*mVSync);
    // Stored last, so that the cursor thread cannot meet a display whose vsync setting is still to
    // come.
    mCursorDisplay = mDisplay.get();
    return true;
}

// The system calls this without an object, so the implementation is found through the platform
// singleton. If there is no platform, or it has another kind of implementation, the message is
// answered with 0.
LRESULT TPlatformImpl::WindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    TPlatform* platform = TPlatform::GetInstance();
    auto* impl = platform ? dynamic_cast<TPlatformImpl*>(&platform->GetImpl()) : nullptr;
    if (!impl)
        return 0;
    // Until the window word names the platform (and after shutdown cleared
    // it) the window gets the default handling only.
    if (impl->mWindows.GetWindowWord(window, 0) != reinterpret_cast<std::uintptr_t>(platform))
        return impl->mWindows.DefWindowProc(window, message, wParam, lParam);
    return impl->HandleMessage(window, message, wParam, lParam);
}

// Reacts to dispatched and sent messages. It fills no event itself: it changes state or sets a
// pending flag, which a later GetEvent reports. Cases that return a fixed 0 or 1 keep the message
// from the default handling.
LRESULT TPlatformImpl::HandleMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        mWindows.PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        // Both changes are forced, since SetActive would otherwise hold them back while the
        // display is full-screen.
        if (wParam == SIZE_MINIMIZED)
            SetActive(false, true);
        else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED || wParam == SIZE_MAXSHOW)
            SetActive(true, true);
        return 0;
    case WM_PAINT:
        InvalidateWindowManager(mWindowManager);
        mPaintPending = true;
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_CLOSE:
        // The window is not destroyed here, as default handling would do. The game gets
        // CloseRequested from GetEvent and decides.
        NotifyCloseListeners();
        mClosePending = true;
        return 0;
    case WM_ERASEBKGND:
        // A nonzero answer says the background is done, so the system does not paint it over the
        // game's picture.
        return 1;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    case WM_SETCURSOR:
        // An answer of 1 ends the cursor handling. Outside the client area, or when the display
        // declines, the default handling sets the cursor.
        if (LowWord(static_cast<std::uintptr_t>(lParam)) == HTCLIENT && mDisplay &&
            mDisplay->ApplyCursor(mSystemCursorShown))
            return 1;
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // Starts the short time in which TranslateButton drops the click that brought the window
        // to the front.
        if (!mOptions.embedded) {
            mMouseActivation = true;
            mMouseActivationTime = GetTimer();
        }
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
        if (lParam)
            OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            OnWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        // A change while the game is active may be its own switch to full screen, so only one that
        // comes while it is inactive is recorded as the desktop's.
        if (!mActive && mDisplay)
            mDisplay->RecordDesktopMode();
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_NCHITTEST: {
        // The default handling decides first; its results 4 and 9 to 18 are then turned into 0,
        // and others pass unchanged: 10 becomes 0, while 2 stays 2.
        LRESULT hit = mWindows.DefWindowProc(window, message, wParam, lParam);
        return hit == 4 || (hit >= 9 && hit <= 18) ? 0 : hit;
    }
    case WM_MOUSEMOVE:
        if (mDisplay) {
            // The mouse image is drawn here, ahead of the event TranslateMouseMove makes for the
            // game. The division gives game coordinates: at a scale of 2, client x 820 is 410.
            mDisplay->OnWindowMoved();
            mDisplay->UpdateMouseImage(static_cast<int>(LParamX(lParam) / mScaleX),
                                       static_cast<int>(LParamY(lParam) / mScaleY));
        }
        // With no cursor thread to redraw the image, the window manager has to do it.
        if (!mCursorThread.IsRunning())
            InvalidateWindowManager(mWindowManager);
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSELEAVE:
        // In relative mode the pointer is fetched back instead of being reported as gone. Tracking
        // ends with this message in either mode, so both flags are cleared and the next move arms
        // them again.
        if (mMouseMode == TPlatform::kMouseRelative) {
            WarpToCentre();
        } else {
            if (mDisplay)
                mDisplay->InvalidateMouseImage();
            mMouseLeftPending = true;
        }
        mHoverArmed = false;
        mLeaveArmed = false;
        return 0;
    case WM_INITMENUPOPUP:
        // Greyed again at each opening, so the entry stays off even if something has enabled it
        // since the window was made.
        mWindows.EnableSystemMenuItem(window, SC_SIZE, MF_BYCOMMAND | MF_GRAYED_DISABLED);
        return 0;
    case WM_TIMER:
        return 0;
    case WM_HOST_FULLSCREEN:
        if (TGameState* state = TGameState::GetInstance())
            state->SetStateInt("windowmessage", static_cast<int>(static_cast<uint32_t>(wParam)));
        return 1;
    case WM_HOST_PASSTHROUGH:
        SendToHost(message, wParam, lParam);
        return 1;
    case WM_HOST_IGNORED:
        return 1;
    default:
        return mWindows.DefWindowProc(window, message, wParam, lParam);
    }
}

void TPlatformImpl::PauseSound(bool paused)
{
    if (mSoundManager)
        mSoundManager->SetActive(!paused);
}

// A repeated state does nothing. The sound follows at once, but an unforced change while
// full-screen stops there and leaves mActive as it was. Losing and regaining the front between two
// GetEvent calls sets the pending flag and clears it again, so no event comes of it.
void TPlatformImpl::SetActive(bool active, bool forced)
{
    if (active == mActive)
        return;
    PauseSound(!active);
    if (mDisplay && mDisplay->IsFullScreen() && !forced)
        return;
    // Two changes before the next event cancel out.
    mActivationPending = !mActivationPending;
    mActive = active;
}

// Tracks the application's activation apart from mActive, as GetEvent reports each with its own
// flag. Losing the front in full screen counts as minimised, which keeps GetEvent from restoring
// the display until the game is back.
void TPlatformImpl::OnActivateApp(bool active)
{
    if (active == mWindowActivation)
        return;
    SetActive(active, true);
    mWindowActivation = active;
    mWindowActivationPending = true;
    // SetActive returns early if mActive already agrees, so the sound is set here as well.
    PauseSound(!active);
    if (!active && mDisplay && mDisplay->IsFullScreen())
        mMinimised = true;
    else if (active)
        mMinimised = false;
}

// Rewrites a new size so that the client area keeps that of the display mode. For 800x600 with
// frames of 4 and a caption of 19 the window becomes 808x627. Plain moves, full-screen mode and
// embedded or externally hosted games are left alone.
void TPlatformImpl::OnWindowPosChanging(WINDOWPOS& pos)
{
    bool sizing = (pos.flags & SWP_NOSIZE) == 0;
    int width = 0, height = 0;
    bool fullScreen = false;
    if (mDisplay)
        mDisplay->GetDisplayMode(width, height, fullScreen);
    if (mOptions.embedded || mOptions.externalHost || !sizing || fullScreen)
        return;
    if (mExternalParent && !mOptions.embeddedTest)
        return;
    pos.cx = width + 2 * mWindows.GetSystemMetrics(SM_CXFRAME);
    pos.cy = height + 2 * mWindows.GetSystemMetrics(SM_CYFRAME) + mWindows.GetSystemMetrics(SM_CYCAPTION);
}

// A window without size or beyond -10000 counts as hidden; Windows parks minimised windows at
// -32000. mDeactivatedByPosition records that the deactivation came from here, so that a window
// coming back into view reactivates only a game it had deactivated itself.
void TPlatformImpl::OnWindowPosChanged(const WINDOWPOS& pos)
{
    bool hidden = pos.cx == 0 || pos.cy == 0 || pos.x < -10000 || pos.y < -10000;
    if (hidden) {
        if (mWindowActivation) {
            mDeactivatedByPosition = true;
            OnActivateApp(false);
        }
        mMinimised = true;
        return;
    }
    mMinimised = false;
    if (mDeactivatedByPosition) {
        mDeactivatedByPosition = false;
        OnActivateApp(true);
    }
}

// ---------------------------------------------------------------------------
// Event pump

bool TPlatformImpl::PeekMessage(TMsg& msg, uint32_t filterMin, uint32_t filterMax)
{
    // Host frames are queued first, so that the peek below can already find them.
    TakeHostFrames();
    return mWindows.PeekMessage(msg, 0, filterMin, filterMax, true);
}

// What the hosting portal's link brought becomes messages of the main window,
// queued in order behind the others. Only the host's own message numbers are
// taken: others carry pointers or drive the window itself.
void TPlatformImpl::TakeHostFrames()
{
    constexpr uint32_t kLastHostMessage = 0x7FFF;
    constexpr int kFramesPerPass = 64;  // a flooding host cannot starve the game
    THostFrame frame;
    // Receive stands last in the condition, so no frame is taken when the pass is full or there is
    // no window to get it.
    for (int i = 0; mPortalHost && mMainWindow && i < kFramesPerPass && mPortalHost->Receive(frame); ++i) {
        if (frame.message >= WM_USER && frame.message <= kLastHostMessage)
            mWindows.PostMessage(mMainWindow, frame.message, frame.wParam, frame.lParam);
        else
            TraceLog("Host message %x ignored.", frame.message);
    }
}

// A portal link decides alone; the parent window is asked only if there is no link.
bool TPlatformImpl::HostExists()
{
    if (mPortalHost)
        return mPortalHost->IsAlive();
    return mExternalParent && mWindows.IsWindow(mExternalParent);
}

// A window takes a command frame by frame: after a refused frame the rest
// would reach the host with a gap it cannot make sense of.
void TPlatformImpl::PostToHost(std::span<const THostFrame> frames)
{
    if (mPortalHost) {
        mPortalHost->Post(frames);
        return;
    }
    if (!mExternalParent)
        return;
    for (const THostFrame& frame : frames) {
        if (!mWindows.PostMessage(mExternalParent, frame.message, frame.wParam, frame.lParam)) {
            TraceLog("Host window refused message %x; the rest of the command is dropped.", frame.message);
            return;
        }
    }
}

// A link cannot wait for an answer: the message is posted.
void TPlatformImpl::SendToHost(uint32_t message, WPARAM wParam, LPARAM lParam)
{
    // The link's frames hold 32-bit parameters, so both values are cut to that size.
    if (mPortalHost)
        mPortalHost->Post(THostFrame{message, uint32_t(wParam), uint32_t(lParam)});
    else if (mExternalParent)
        mWindows.SendMessage(mExternalParent, message, wParam, lParam);
}

// In Zylom and external-host mode the game ends with its host.
bool TPlatformImpl::HostVanishedQuits()
{
    // With neither a link nor a parent window the result is false, so a game that never had a host
    // is not ended.
    return (mOptions.zylom || mOptions.externalHost) && (mPortalHost || mExternalParent) && !HostExists();
}

// TranslateMessage turns key presses into the WM_CHAR messages that TranslateCharacter gets from a
// later peek. The dispatch then calls WindowProc.
void TPlatformImpl::DispatchMessage(const TMsg& msg)
{
    mWindows.TranslateMessage(msg);
    mWindows.DispatchMessage(msg);
}

// Gives one event a call and returns true on every path; when there is nothing to handle, the
// event says so. The order of the checks is their priority: a vanished host, the pause,
// activation, a lost display, the other flags and last the message queue. A flag is cleared as it
// is reported, and the others wait for the next calls.
bool TPlatformImpl::GetEvent(TPlatformEvent& event)
{
    event = TPlatformEvent{};
    TGameState* state = TGameState::GetInstance();
    if (HostVanishedQuits()) {
        event.type = TPlatformEvent::Quit;
        return true;
    }
    if (!mFirstEventDone) {
        mFirstEventDone = true;
        if (state)
            state->SetState("loadbroadcast", "0");
        Sleep(500);
        if (state)
            state->SetState("sessionready", "0");
    }
    TMsg msg;
    // While the game is paused the call does not return unless the host vanishes or WM_QUIT comes.
    // Messages are dispatched, so the window still answers and pending flags are set, but they are
    // not translated: keys and clicks made during the pause do not reach the game.
    while (state && state->QueryPauseGame()) {
        if (HostVanishedQuits()) {
            event.type = TPlatformEvent::Quit;
            return true;
        }
        Sleep(1);
        if (PeekMessage(msg)) {
            if (msg.message == WM_QUIT) {
                event.type = TPlatformEvent::Quit;
                return true;
            }
            DispatchMessage(msg);
        }
    }
    if (mActivationPending) {
        mActivationPending = false;
        if (!mActive && mDisplay)
            mDisplay->ClearLoopState();
        ReportActivation(event, mActive);
        return true;
    }
    bool ready = !mDisplay || mDisplay->IsReady();
    // While the display is not ready, this peek takes WM_QUIT out of its turn, so that the program
    // can still end. Other messages stay queued.
    if (!ready && PeekMessage(msg, WM_QUIT, WM_QUIT)) {
        event.type = TPlatformEvent::Quit;
        return true;
    }
    // A minimised or inactive game does not fight for the display; it goes on to the flags and the
    // queue.
    if (!ready && !mMinimised && mActive) {
        mDisplay->Restore();
        return true;  // nothing to handle
    }
    if (mDisplayRecreated) {
        mDisplayRecreated = false;
        event.type = TPlatformEvent::DisplayRecreated;
        return true;
    }
    if (mPaintPending) {
        mPaintPending = false;
        event.type = TPlatformEvent::Paint;
        if (mDisplay && !mDisplay->IsReady() && !mMinimised)
            mDisplay->Restore();
        return true;
    }
    if (mWindowActivationPending) {
        mWindowActivationPending = false;
        ReportActivation(event, mWindowActivation);
        return true;
    }
    if (mClosePending) {
        mClosePending = false;
        StopWindowManagerMovie(mWindowManager);
        event.type = TPlatformEvent::CloseRequested;
        return true;
    }
    if (mMouseLeftPending) {
        mMouseLeftPending = false;
        event.type = TPlatformEvent::MouseLeft;
        MouseInGame(event.x, event.y);
        return true;
    }
    // Idle work waits until the queue is empty. The short wait after it keeps an idle game from
    // using a whole processor.
    if (!PeekMessage(msg)) {
        RunIdleWork();
        event.type = TPlatformEvent::Idle;
        mWindows.WaitMessage(1);
        return true;
    }
    // The event is filled before the dispatch, which may set flags for the next call. WM_QUIT
    // belongs to no window and is not dispatched.
    TranslateToEvent(msg, event);
    if (msg.message == WM_QUIT)
        return true;
    // An embedded game reports right clicks but does not dispatch them, so the default handling
    // cannot answer with a context-menu request.
    bool embeddedRightButton = mOptions.embedded && msg.hwnd == mMainWindow &&
                               (msg.message == WM_RBUTTONDOWN || msg.message == WM_RBUTTONUP);
    if (!embeddedRightButton)
        DispatchMessage(msg);
    return true;
}

void TPlatformImpl::ReportActivation(TPlatformEvent& event, bool active)
{
    // A movie does not outlive the game's loss of the front.
    if (!active)
        StopWindowManagerMovie(mWindowManager);
    event.type = TPlatformEvent::ActivationChanged;
    event.param = active ? 1 : 0;
}

void TPlatformImpl::RunIdleWork()
{
    if (mDisplay && mDisplay->IsFullScreen() && mActive && !mActivationPending)
        KeepOnTop();
    if (mSoundManager)
        mSoundManager->Update();
    mTaskList.Run(0);
}

// Holds a full-screen window above the others. A minimised one is left down, and the sleep slows
// the idle loop meanwhile. A missing style or a failed raise is only logged; the topmost call is
// made all the same.
void TPlatformImpl::KeepOnTop()
{
    if (mMinimised) {
        Sleep(50);
        return;
    }
    if (!(mWindows.GetExStyle(mMainWindow) & WS_EX_TOPMOST))
        TraceLog("Window does NOT have topmost style");
    if (!mWindows.BringWindowToTop(mMainWindow))
        TraceLog("Error using BringWindowToTop: %x", mWindows.GetLastError());
    mWindows.SetTopMost(mMainWindow);
}

// Messages without a case, and those a helper turns down, stay at Nothing. GetEvent can still
// dispatch them, so their window handling is not lost.
void TPlatformImpl::TranslateToEvent(const TMsg& msg, TPlatformEvent& event)
{
    event.type = TPlatformEvent::Nothing;
    switch (msg.message) {
    case WM_QUIT:
        event.type = TPlatformEvent::Quit;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
    case WM_MOUSEWHEEL:
        TranslateButton(msg, event);
        break;
    case WM_MOUSEMOVE:
        TranslateMouseMove(msg, event);
        break;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; the main window gaining it is no loss.
        if (static_cast<HWND>(msg.lParam) != mMainWindow)
            event.type = TPlatformEvent::MouseLeft;
        break;
    case WM_MOUSEHOVER:
        // The system ends hover tracking once it reported; the next move re-arms it.
        mHoverArmed = false;
        event.type = TPlatformEvent::MouseHover;
        MouseInGame(event.x, event.y);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        TranslateKeyDown(msg, event);
        break;
    case WM_KEYUP:
        event.type = TPlatformEvent::KeyUp;
        event.param = TranslateVirtualKey(static_cast<uint32_t>(msg.wParam));
        event.modifiers = KeyModifiers(msg.lParam);
        break;
    case WM_CHAR:
        TranslateCharacter(msg, event);
        break;
    default:
        break;
    }
}

// Takes the position from the display, not from the message being translated. Without a display it
// is 0, 0.
void TPlatformImpl::MouseInGame(int& x, int& y)
{
    int gx = 0, gy = 0;
    if (mDisplay)
        mDisplay->GetMousePosition(gx, gy);
    x = static_cast<int16_t>(gx);
    y = static_cast<int16_t>(gy);
}

// Leaves the event at Nothing if the press is swallowed: shortly after an activating click, or
// while the window manager blocks input.
void TPlatformImpl::TranslateButton(const TMsg& msg, TPlatformEvent& event)
{
    uint32_t m = msg.message;
    bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_XBUTTONDOWN;
    bool up = m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP || m == WM_XBUTTONUP;
    if (mMouseActivation && !IsWindowManagerBusy(mWindowManager)) {
        // The release ends the swallowing but is still held against the time itself. If press and
        // release both fall within kActivationClickMs neither is reported, and the next click
        // passes.
        if (up)
            mMouseActivation = false;
        if (GetTimer() - mMouseActivationTime < kActivationClickMs)
            return;  // the click that activated the window
    }
    if (IsWindowManagerInputBlocked(mWindowManager))
        return;
    if (down) {
        if (mExternalParent)
            mWindows.SetFocus(mMainWindow);
        // With the capture, the release arrives here even if the pointer has left the window by
        // then.
        mWindows.SetCapture(mMainWindow);
    } else if (up) {
        mWindows.ReleaseCapture();
    }
    uint32_t keys = LowWord(msg.wParam);
    uint32_t modifiers = 0;
    if (keys & MK_SHIFT)
        modifiers |= TPlatformEvent::Shift;
    if (keys & MK_CONTROL)
        modifiers |= TPlatformEvent::Control;
    MouseInGame(event.x, event.y);
    auto other = [&](uint32_t param, uint32_t mods) {
        event.type = TPlatformEvent::OtherButton;
        event.param = param;
        event.modifiers = mods;
    };
    switch (m) {
    case WM_LBUTTONDOWN:
        event.type = TPlatformEvent::LeftButtonDown;
        event.modifiers = modifiers;
        break;
    case WM_LBUTTONUP:
        event.type = TPlatformEvent::LeftButtonUp;
        break;
    case WM_RBUTTONUP: other(TPlatformEvent::RightUp, 0); break;
    case WM_RBUTTONDOWN: other(TPlatformEvent::RightDown, modifiers); break;
    case WM_MBUTTONUP: other(TPlatformEvent::MiddleUp, 0); break;
    case WM_MBUTTONDOWN: other(TPlatformEvent::MiddleDown, modifiers); break;
    case WM_XBUTTONDOWN:
        // The high word names the extra button; whatever is not XBUTTON2 counts as the first.
        other(HighWord(msg.wParam) == XBUTTON2 ? TPlatformEvent::Extra2Down : TPlatformEvent::Extra1Down, 0);
        break;
    case WM_MOUSEWHEEL: {
        // The wheel's turn is signed: a high word of 0xFF88 is -120 and gives WheelBack.
        auto delta = static_cast<int16_t>(HighWord(msg.wParam));
        other(delta > 0 ? TPlatformEvent::WheelForward : TPlatformEvent::WheelBack, modifiers);
        break;
    }
    default:  // the extra buttons' release
        event.x = event.y = 0;
        break;
    }
}

void TPlatformImpl::TranslateMouseMove(const TMsg& msg, TPlatformEvent& event)
{
    int x = LParamX(msg.lParam), y = LParamY(msg.lParam);
    int gx = static_cast<int>(x / mScaleX), gy = static_cast<int>(y / mScaleY);
    if (mMouseMode == TPlatform::kMouseRelative) {
        // Relative mode reports the distance from the centre and puts the pointer back. With the
        // centre at 400, game x 410 reports 10. The move that the warp causes then has both
        // distances 0, makes no event and warps no further.
        int dx = gx - mCentreX, dy = gy - mCentreY;
        if (dx != 0 || dy != 0) {
            event.type = TPlatformEvent::MouseMove;
            event.x = static_cast<int16_t>(dx);
            event.y = static_cast<int16_t>(dy);
            WarpToCentre();
        }
    } else {
        event.type = TPlatformEvent::MouseMove;
        event.x = static_cast<int16_t>(gx);
        event.y = static_cast<int16_t>(gy);
    }
    // A request lasts until its report comes, so the flags save asking again at each move.
    if (!mHoverArmed) {
        mWindows.TrackMouseEvent(mMainWindow, TME_HOVER, HOVER_DEFAULT_MS);
        mHoverArmed = true;
    }
    if (!mLeaveArmed) {
        mWindows.TrackMouseEvent(mMainWindow, TME_LEAVE, 0);
        mLeaveArmed = true;
    }
}

void TPlatformImpl::WarpToCentre()
{
    SetMousePosition(mCentreX, mCentreY);
}

uint32_t TPlatformImpl::KeyModifiers(LPARAM keyData)
{
    uint32_t modifiers = 0;
    // GetKeyState sets the top bit of a held key, which makes the result negative. The extended
    // flag comes from the message instead.
    if (mWindows.GetKeyState(VK_CONTROL) < 0)
        modifiers |= TPlatformEvent::Control;
    if (mWindows.GetKeyState(VK_SHIFT) < 0)
        modifiers |= TPlatformEvent::Shift;
    if (static_cast<uint32_t>(keyData) & KF_EXTENDED_BIT)
        modifiers |= TPlatformEvent::Extended;
    return modifiers;
}

void TPlatformImpl::TranslateKeyDown(const TMsg& msg, TPlatformEvent& event)
{
    auto key = static_cast<uint32_t>(msg.wParam);
    uint32_t modifiers = KeyModifiers(msg.lParam);
    if (key == VK_INSERT && (modifiers & ~TPlatformEvent::Extended) != TPlatformEvent::Shift)
        return;  // Insert counts only with Shift (paste)
    // WM_SYSKEYDOWN alone does not prove that Alt is held, as F10 arrives that way too; the
    // message's Alt bit settles it.
    bool alt = msg.message == WM_SYSKEYDOWN && (static_cast<uint32_t>(msg.lParam) & KF_ALTDOWN_BIT);
    if (alt && key == VK_RETURN) {
        // Without a host the embedded game does not switch, but Alt+Enter is swallowed all the
        // same.
        if (!mEmbeddedWithoutHost)
            ToggleWindowMode(event);
        return;
    }
    if (alt && key == VK_F1) {
        // The renderer's debug overlay; the key itself is not reported.
        if (mDisplay)
            mDisplay->ToggleDebugOverlay();
        return;
    }
    event.type = TPlatformEvent::KeyDown;
    event.modifiers = modifiers;
    if (alt) {
        // With Alt the raw virtual key is reported, otherwise the result of TranslateVirtualKey.
        event.param = key;
        event.modifiers |= TPlatformEvent::Alt;
    } else {
        event.param = TranslateVirtualKey(key);
    }
}

// param tells the mode now in force and modifiers the one asked for. After a refused switch to
// full screen they are 0 and 1, which lets the receiver notice the failure.
void TPlatformImpl::ToggleWindowMode(TPlatformEvent& event)
{
    bool requested = !IsFullScreen();
    SetFullScreen(requested);
    event.type = TPlatformEvent::WindowModeToggled;
    event.param = IsFullScreen() ? 1 : 0;
    event.modifiers = requested ? 1 : 0;
}

void TPlatformImpl::TranslateCharacter(const TMsg& msg, TPlatformEvent& event)
{
    auto c = static_cast<uint32_t>(msg.wParam);
    if (!mWide) {
        event.type = TPlatformEvent::Character;
        event.param = c;
        return;
    }
    // A character above 0xFFFF comes as two messages. The first half is only kept, and the event
    // stays at Nothing until the second half arrives; a second half without a first is dropped.
    if (c >= 0xD800 && c <= 0xDBFF) {
        mHighSurrogate = c;
        return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
        if (!mHighSurrogate)
            return;
        // For 0xD83D and 0xDE00 this is 0xF400 + 0x200 + 0x10000 = 0x1F600.
        c = (mHighSurrogate - 0xD800) * 0x400 + (c - 0xDC00) + 0x10000;
        mHighSurrogate = 0;
    }
    event.type = TPlatformEvent::UnicodeCharacter;
    event.param = c;
}

// ---------------------------------------------------------------------------
// Services

void TPlatformImpl::Sleep(uint32_t milliseconds) { mDeps.host.clock->Sleep(milliseconds); }

void TPlatformImpl::PostQuit(int exitCode) { mWindows.PostQuitMessage(exitCode); }

// A second call does nothing. Init is given the main window, so CreateMainWindow should have run.
// Without a factory the sound goes to a silent device, and a factory that returns null leaves the
// game without sound.
void TPlatformImpl::StartSoundManager()
{
    if (mSoundManager)
        return;
    mSoundManager = mDeps.makeSoundManager
                        ? mDeps.makeSoundManager()
                        : std::make_unique<TSoundManager>(std::make_unique<TNullSoundDevice>());
    if (!mSoundManager)
        return;
    ISoundManager::SetInstance(mSoundManager.get());
    TGameState::SetVolumeControl(mSoundManager.get());
    mSoundManager->Init(mMainWindow);
}

void TPlatformImpl::SetTitle(const TString& title)
{
    if (mMainWindow)
        mWindows.SetWindowText(mMainWindow, title.CStr());
}

bool TPlatformImpl::IsForeground()
{
    HWND front = mWindows.GetForegroundWindow();
    if (!front || !mMainWindow)
        return false;
    if (!mOptions.externalHost)
        return front == mMainWindow;
    // In an external host the front window is usually one of the parents, so the whole chain
    // upwards is tried.
    for (HWND w = mMainWindow; w; w = mWindows.GetParent(w))
        if (w == front)
            return true;
    return false;
}

bool TPlatformImpl::IsFullScreen()
{
    if (mOptions.externalHost)
        return mHostFullScreen;
    return mDisplay && mDisplay->IsFullScreen();
}

bool TPlatformImpl::SetFullScreen(bool fullScreen)
{
    // The host switches its own window. The wish is recorded as done without waiting for an
    // answer, and IsFullScreen reports it from then on.
    if (mOptions.externalHost) {
        SendToHost(WM_HOST_FULLSCREEN, fullScreen ? 1 : 0, 0);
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
    // The display's own flag is replaced, because with an external host the state is the host's.
    fullScreen = IsFullScreen();
    return true;
}

bool TPlatformImpl::SetDisplayMode(int width, int height, bool fullScreen)
{
    if (mOptions.externalHost) {
        SendToHost(WM_HOST_FULLSCREEN, fullScreen ? 1 : 0, 0);
        mHostFullScreen = fullScreen;
        // The host makes the switch, so the display itself is set up windowed.
        fullScreen = false;
    }
    mScaleX = mScaleY = 1.0f;
    mScaling = false;
    int parentWidth = 0, parentHeight = 0;
    // A request of width 0 keeps the scale at 1 instead of dividing by it.
    if (mOptions.embedded && width > 0 && mWindows.GetClientSize(mExternalParent, parentWidth, parentHeight)) {
        // The width alone fixes the scale for both directions: a parent 1600 wide and a game 800
        // wide give 2.
        mScaleX = mScaleY = static_cast<float>(parentWidth) / static_cast<float>(width);
        mScaling = true;
    }
    if (!mDisplay)
        return false;
    mDisplay->SetDisplay(width, height, fullScreen, false, false, mExternalParent != 0);
    bool ok = mDisplay->IsReady();
    // Set even if the display is not ready, so that SetCursor applies the normal cursor from now
    // on.
    mDisplayModeSet = true;
    // The centre is in game coordinates, 400, 300 for 800x600; relative mouse mode measures from
    // it.
    mCentreX = width / 2;
    mCentreY = height / 2;
    if (!mVecDraw)
        mVecDraw = std::make_unique<TCalibratedVecDraw>();
    mWindows.SetTimer(mMainWindow, 0, kDisplayTimerMs);
    // A normal cursor set before the first mode has been waiting in its slot until now.
    RestoreCursors();
    if (ok) {
        // Both draw on the screen's target; the probe blacks it out after.
        mVecDraw->Calibrate();
        mDisplay->ProbeRenderTargets();
    }
    return ok;
}

// Any value but kMouseRelative means absolute. The warp at once gives the first distance a known
// starting point.
void TPlatformImpl::SetMouseMode(int mode)
{
    mMouseMode = mode == TPlatform::kMouseRelative ? TPlatform::kMouseRelative : TPlatform::kMouseAbsolute;
    if (mMouseMode == TPlatform::kMouseRelative)
        WarpToCentre();
}

void TPlatformImpl::SetMousePosition(int x, int y)
{
    if (!mMainWindow)
        return;
    // Reverses the division in TranslateMouseMove: at a scale of 2, game x 410 is client x 820.
    // ClientToScreen then changes both values in place, as SetCursorPos takes screen coordinates.
    int sx = static_cast<int>(x * mScaleX), sy = static_cast<int>(y * mScaleY);
    mWindows.ClientToScreen(mMainWindow, sx, sy);
    mWindows.SetCursorPos(sx, sy);
}

void TPlatformImpl::ShowSystemCursor(bool shown)
{
    if (shown == mSystemCursorShown)
        return;
    mSystemCursorShown = shown;
    if (mDisplay)
        mDisplay->SetHardwareCursor(shown);
}

// Stores the cursor even if it cannot be shown yet; slots other than 0 and 1 are ignored. The slot
// shares ownership of the texture, which keeps it alive for RestoreCursors.
void TPlatformImpl::SetCursor(std::shared_ptr<TTexture> texture, int hotX, int hotY, int which)
{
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
        // Fetched once and kept. InstallSystemCursorImage supplies the picture under this name if
        // no file does.
        if (!mSystemCursor)
            mSystemCursor = TTexture::GetSimple("__systemcursor__.png");
        texture = mSystemCursor;
    }
    mDisplay->SetMouseImage(texture, mCursors[which].hotX, mCursors[which].hotY, which);
    // The display draws the image, so the window's own cursor is hidden to avoid showing two.
    if (mMainWindow)
        mWindows.ShowClassCursor(mMainWindow, false);
}

// Empty slots are skipped, so this does not put up the system's arrow; that takes a SetCursor
// call.
void TPlatformImpl::RestoreCursors()
{
    for (int which = 0; which < 2; ++which)
        if (mCursors[which].texture)
            ApplyCursor(which);
}

bool TPlatformImpl::StringToClipboard(const TString& text)
{
    IClipboard& clipboard = mDeps.clipboard;
    if (!clipboard.Open())
        return false;
    clipboard.Empty();
    bool ok = clipboard.SetData(CF_TEXT, std::string(text.CStr(), text.Length()));
    // Other programs read non-ASCII text from the Unicode form.
    if (ok && mWide)
        clipboard.SetData(CF_UNICODETEXT, WindowUtf8ToUnicodeText(text.CStr()));
    // Closed whether or not the text was stored, because other programs cannot open the clipboard
    // before that. The result speaks for the plain text only.
    clipboard.Close();
    return ok;
}

TString TPlatformImpl::StringFromClipboard()
{
    IClipboard& clipboard = mDeps.clipboard;
    if (!clipboard.IsFormatAvailable(CF_TEXT) || !clipboard.Open())
        return TString();
    std::optional<std::string> data;
    if (mWide && clipboard.IsFormatAvailable(CF_UNICODETEXT)) {
        if (auto unicode = clipboard.GetData(CF_UNICODETEXT))
            data = WindowUnicodeTextToUtf8(*unicode);
    } else {
        data = clipboard.GetData(CF_TEXT);
    }
    clipboard.Close();
    if (!data)
        return TString();
    // Clipboard text ends at its first zero byte and the block may be longer: the bytes a, b, 0, x
    // give ab.
    size_t end = data->find('\0');
    return TString(data->c_str(), static_cast<int>(end == std::string::npos ? data->size() : end));
}

void TPlatformImpl::OpenUrl(const TString& address)
{
    // A full-screen host would cover the page, so its outermost window, found by climbing the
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

// The query may change the display: if it is not ready, one restore is tried, and the second
// IsReady gives the answer.
bool TPlatformImpl::IsDisplayReady()
{
    if (!mDisplay)
        return false;
    if (!mDisplay->IsReady())
        mDisplay->Restore();
    return mDisplay->IsReady();
}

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
    // A file of this name takes precedence over the built-in picture.
    if (!FileExists(kName))
        RegisterMemoryFile(kName, kSystemCursorPng, kSystemCursorPngSize);
}

bool TPlatformImpl::CreateGuid(uint8_t guid[16])
{
    uint32_t words[4];
    bool ok = ::CreateGuid(*mDeps.host.identity, words);
    // Each word is split lowest byte first: 0x11223344 becomes 44, 33, 22, 11. The array is filled
    // even when the result is false.
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return ok;
}
