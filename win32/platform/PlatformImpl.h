#pragma once
// The platform implementation over the host layer: start-up (single instance,
// folders, version), the main window (its procedure and event pump live in
// their own classes over the window state it owns), the cursor thread, and
// the platform's services (timer, clipboard, address opening, cursors,
// display mode).

#include "core/runtime/AssetManager.h"
#include "core/base/Clock.h"
#include "core/base/HttpRequest.h"
#include "core/runtime/Platform.h"
#include "core/base/Random.h"
#include "core/graphics/CalibratedVecDraw.h"
#include "core/graphics/FontCache.h"
#include "core/settings/StringTable.h"
#include "host/window/Clipboard.h"
#include "host/system/HostServices.h"
#include "host/window/Shell.h"
#include "host/window/WindowSystem.h"
#include "host/net/PortalHost.h"
#include "win32/display/DeviceCapsQuery.h"
#include "win32/display/DisplayPlatform.h"
#include "win32/display/PlatformDisplay.h"
#include "win32/display/RunOptions.h"
#include "win32/platform/ClaimedFolderFiles.h"
#include "win32/platform/CursorThread.h"
#include "win32/platform/DataFolderClaim.h"
#include "win32/platform/EventPump.h"
#include "win32/platform/MainWindowProcedure.h"
#include "win32/platform/MovieSite.h"
#include "win32/platform/PortalLink.h"
#include "win32/platform/WindowState.h"
#include "win32/sound/SoundManager.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The services the implementation works with; they outlive it.
struct TPlatformDeps {
    THostServices& host;
    IWindowSystem& windows;
    IClipboard& clipboard;
    IShell& shell;
    // Makers of the display and the sound manager; when unset, no display
    // and a sound manager without a device.
    std::function<std::unique_ptr<IPlatformDisplay>(IDisplayPlatform&)> makeDisplay;
    std::function<std::unique_ptr<TSoundManager>()> makeSoundManager;
    // Maker of the statistics requests; the unavailable client when unset.
    THttpRequestFactory createHttpRequest;
    // Opens the hosting portal's link named by the number after "-wnd=";
    // null when the number names none (then only a window may be the host).
    std::function<std::unique_ptr<IPortalHost>(uint64_t)> openPortalHost;
    // The graphics device whose capabilities the statistics report names;
    // null for none.
    IGraphicsDevice* graphics = nullptr;
    // The movie control service; when null, no movie ever opens.
    IMovieControlProvider* movies = nullptr;
    // The display probe; when null, the game learns nothing of the display
    // before it opens its own.
    IDisplayProbe* displayProbe = nullptr;
};

class TPlatformImpl : public IPlatformImpl, public IDisplayPlatform {
public:
    // Start-up. Seeds the C library's generator from the timer first.
    TPlatformImpl(TPlatformDeps deps, const std::string& commandLine, const TRunOptions& options, bool allowMultiple);
    ~TPlatformImpl() override;

    // IPlatformImpl
    const std::string& GetCommandLine() const override { return mCommandLine; }
    IIdentity& GetIdentity() override { return *mDeps.host.identity; }
    const TString& GetUserDataFolder() const override { return mUserDataFolder; }
    bool MayWriteUserDataFolder() override { return mClaim.MayWrite(); }
    const TString& GetCommonDataFolder() const override { return mCommonDataFolder; }
    const TString& GetDesktopFolder() const override { return mDesktopFolder; }
    TString GetInternalName() override { return mInternalName; }
    TStatisticsServices GetStatisticsServices() override;
    void SeedRandom(const uint32_t* words, int count) override { mRandom.SeedByArray(words, count); }
    void ApplyDisplaySetting(const TString& key, const TString& value) override;
    void InstallWindowScript() override;
    void SetScriptTextMode(int mode) override;
    void AddStatisticsHandler(TStatisticsHandlerKind kind) override;
    void StopManagers() override;
    void Shutdown() override;
    bool GetEvent(TPlatformEvent& event) override { return mEventPump.GetEvent(event); }
    bool CreateMainWindow() override;
    uint32_t GetTimer() override { return mTimer.GetTimer(); }
    void Sleep(uint32_t milliseconds) override;
    void PostQuit(int exitCode) override;
    TTaskList& GetTaskList() override { return mTaskList; }
    TWindowManager* GetWindowManager() override { return mWindowManager; }
    TAssetManager* GetAssetManager() override { return mAssetManager.get(); }
    TStringTable* GetStringTable() override { return mStringTable.get(); }
    TSoundManager* GetSoundManager() override { return mSoundManager.get(); }
    void StartSoundManager() override;
    TString GetGameName() override { return mGameName; }
    TString GetGameVersion() override { return mVersion; }
    void SetTitle(const TString& title) override;
    void ShowErrorBox(const TString& text) override;
    bool IsForeground() override;
    bool IsFullScreen() override;
    bool SetFullScreen(bool fullScreen) override;
    bool GetDisplayMode(int& width, int& height, bool& fullScreen) override;
    bool SetDisplayMode(int width, int height, bool fullScreen) override;
    int GetMouseMode() override { return mMouseMode; }
    void SetMouseMode(int mode) override;
    void SetMousePosition(int x, int y) override;
    void ShowSystemCursor(bool shown) override;
    bool IsSystemCursorShown() override { return mSystemCursorShown; }
    void SetCursor(std::shared_ptr<TTexture> texture, int hotX, int hotY, int which) override;
    void InstallSystemCursorImage() override;
    TTextureData* CreateTextureData() override;
    void ReportOutOfVideoMemory() override;
    bool IsDisplayUsable() override;
    uint32_t Rand() override { return mRandom.NextUInt32(); }
    bool CreateGuid(uint8_t guid[16]) override;
    bool StringToClipboard(const TString& text) override;
    TString StringFromClipboard() override;
    void OpenUrl(const TString& address) override;
    IMovieSite* GetMovieSite() override { return &mMovieSite; }
    IDisplayProbe* GetDisplayProbe() override { return mDeps.displayProbe; }
    void SetKeyDownHook(std::function<void(uint32_t virtualKey)> hook) override;
    bool IsKeyDown(uint32_t virtualKey) override { return mWindows.GetKeyState(virtualKey) < 0; }
    bool MinimiseWindow(const TString& title) override;

    // IDisplayPlatform
    IWindowSystem& GetWindowSystem() override { return mWindows; }
    HWND GetMainWindow() const override { return mMainWindow; }
    HWND GetExternalParent() const override { return mPortalLink.GetParentWindow(); }
    const TRunOptions& GetOptions() const override { return mOptions; }
    void GetViewportScale(float& scale, bool& scaling) const override;
    bool IsWindowsVistaOrLater() const override { return !mWantsCursorThread; }
    bool IsActive() const override { return mWindowState.active; }
    bool IsWindowActive() const override { return mWindowState.IsWindowActive(); }
    bool IsMinimised() const override { return mWindowState.minimised; }
    void ExitProcess(int exitCode) override { mDeps.host.process->ExitProcess(exitCode); }
    void NotifyDisplayRecreated() override { mWindowState.displayRecreated = true; }
    void RestoreCursors() override;
    bool HasWindowTree() override { return mWindowManager != nullptr; }
    bool IsWindowTreeBusy() override;
    bool GetRootWindowSize(int& width, int& height) override;
    void InvalidateWindowTree() override;

    bool IsDisplayReady();

    // What the main window class's procedure hands each message to.
    TMainWindowProcedure& GetWindowProcedure() { return mWindowProcedure; }
    // One pass of the cursor thread; the wait before the next, in ms.
    uint32_t CursorPass();
    // On the display's timer: a look at the claim on the data folder (told
    // once on the screen when another copy holds the folder now at its
    // path), and a second copy's call, taken, brings the main window to the
    // front.
    void WatchDataFolder();
    // Switches the data folders (the run function's folder step), then
    // claims the user data folder: ends the process, as the host's process
    // service does it, with code 0 when another copy runs with that folder,
    // and with code 1 when the claim cannot be made. A copy that may run
    // beside others (allowMultiple) runs on without the claim, writing
    // nothing into the folder, and says so in a box. It comes before the
    // log: a copy that ends or keeps out leaves the running copy's log as it
    // is.
    void SetupFolders(const TString& gameName);

    // The host that embeds the game: a parent window or the portal's link.
    TPortalLink& GetPortalLink() { return mPortalLink; }
    bool IsEmbedded() const { return mOptions.embedded; }
    // A copy beside another one that holds its user data folder: it writes
    // nothing there.
    bool KeepsOutOfUserDataFolder() { return mClaim.IsKeptOut(); }
    // Embedded without a hosting portal ("-wnd=" without "-pq="): no data
    // folders of its own, no switch of the window mode.
    bool IsEmbeddedWithoutHost() const { return mEmbeddedWithoutHost; }
    // Text comes as UTF-8 and UTF-16 ("utf8mode" as the main window was made).
    bool IsWide() const { return mWide; }
    bool IsCursorThreadRunning() const { return mCursorThread.IsRunning(); }
    IPlatformDisplay* GetDisplay() { return mDisplay.get(); }
    const TString& GetProgramFolder() const { return mProgramFolder; }
    const TString& GetStartupFolder() const { return mStartupFolder; }
    const std::string& GetWindowClassName() const { return mWindowClassName; }
    THostServices& Host() { return mDeps.host; }
    ITimerSource& GetTimerSource() { return mTimer; }
    // Null without a graphics device.
    IGraphicsDeviceCaps* GetDeviceCaps() { return mDeviceCaps.get(); }

    // Window (client) coordinates to the game's: divided by the viewport scale.
    void WindowToGame(int& x, int& y) const;
    // Where the relative mouse mode keeps the pointer: the display's centre.
    void GetMouseCentre(int& x, int& y) const;
    void WarpMouseToCentre() { SetMousePosition(mCentreX, mCentreY); }

private:
    struct TCursorSlot {
        std::shared_ptr<TTexture> texture;
        int hotX = 0, hotY = 0;
    };

    void ApplyCursor(int which);
    // One copy a user data folder: the claim, or the end of this copy, or
    // (allowMultiple) a copy that keeps out of the folder.
    void ClaimUserDataFolder();
    void StartCursorThread();
    void ReleaseHostServices();

    TPlatformDeps mDeps;
    TDataFolderClaim mClaim{*mDeps.host.instance};
    // What the framework's files go through: writes into the data folder ask
    // the claim first.
    TClaimedFolderFiles mClaimedFiles{*mDeps.host.files, mClaim};
    // Outlives whatever may close a movie.
    TPlatformMovieSite mMovieSite{*this, mDeps.movies};
    IWindowSystem& mWindows;
    std::string mCommandLine;
    TRunOptions mOptions;
    bool mAllowMultiple = false;
    bool mEmbeddedWithoutHost = false;
    float mScaleX = 1.0f, mScaleY = 1.0f;
    bool mScaling = false;

    TWindowState mWindowState;
    TMainWindowProcedure mWindowProcedure{*this, mWindowState};
    TEventPump mEventPump{*this, mWindowState};
    int mMouseMode = TPlatform::kMouseAbsolute;
    int mCentreX = 0, mCentreY = 0;

    // Folders, UTF-8, each ending without a separator except the program's
    TString mProgramFolder, mProgramPath, mAssetsFolder, mUserDataFolder, mCommonDataFolder, mDesktopFolder,
        mStartupFolder;

    TCursorSlot mCursors[2];
    bool mDisplayModeSet = false;
    bool mSystemCursorShown = true;
    bool mHostFullScreen = false;

    TFontCache mFontCache;
    // Made with the first display mode.
    std::unique_ptr<TCalibratedVecDraw> mVecDraw;
    TWindowManager* mWindowManager = nullptr;
    std::unique_ptr<TAssetManager> mAssetManager;
    std::unique_ptr<TStringTable> mStringTable;
    std::unique_ptr<TSoundManager> mSoundManager;
    std::unique_ptr<IPlatformDisplay> mDisplay;
    // The system's arrow as a texture, loaded the first time it is needed.
    std::shared_ptr<TTexture> mSystemCursor;
    // The "vsync" setting as last stored, applied to each display made.
    std::optional<bool> mVSync;
    // The display as the cursor thread sees it: set once made, cleared
    // before it goes.
    std::atomic<IPlatformDisplay*> mCursorDisplay{nullptr};
    TPlatformTimer mTimer;
    TRandom mRandom;
    TTaskList mTaskList;

    HWND mMainWindow = 0;
    std::unique_ptr<TDeviceCapsQuery> mDeviceCaps;
    TPortalLink mPortalLink{*this};
    TCursorThread mCursorThread;
    std::string mWindowClassName;
    bool mWantsCursorThread = false;

    TString mGameName, mVersion, mInternalName;
    bool mWide = false;
    int mScreenWidth = 0, mScreenHeight = 0;
    bool mManagersStopped = false;
    bool mShutDown = false;
};
