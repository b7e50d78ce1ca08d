#pragma once
// The platform implementation over the host layer: start-up (single instance,
// folders, version), the main window and its window procedure, the event pump
// that turns one window message into one TPlatformEvent, the cursor thread,
// and the platform's services (timer, clipboard, address opening, cursors,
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
#include "win32/CursorThread.h"
#include "win32/DeviceCapsQuery.h"
#include "win32/MovieSite.h"
#include "win32/PlatformDisplay.h"
#include "win32/PortalLink.h"
#include "win32/RunOptions.h"
#include "win32/SoundManager.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

// The services the implementation works with; they outlive it.
struct TPlatformDeps {
    THostServices& host;
    IWindowSystem& windows;
    IClipboard& clipboard;
    IShell& shell;
    // Makers of the display and the sound manager; when unset, no display
    // and a sound manager without a device.
    std::function<std::unique_ptr<IPlatformDisplay>(TPlatformImpl&)> makeDisplay;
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
};

class TPlatformImpl : public IPlatformImpl {
public:
    // A click this soon after the click that activated the window is dropped.
    static constexpr uint32_t kActivationClickMs = 400;

    // Start-up. Seeds the C library's generator from the timer first. Ends
    // the process with code 0 when another copy runs (unless allowMultiple),
    // as the host's process service does it.
    TPlatformImpl(TPlatformDeps deps, const std::string& commandLine, const TRunOptions& options,
                  bool allowMultiple);
    ~TPlatformImpl() override;

    // IPlatformImpl
    const std::string& GetCommandLine() const override { return mCommandLine; }
    IIdentity& GetIdentity() override { return *mDeps.host.identity; }
    const TString& GetUserDataFolder() const override { return mUserDataFolder; }
    const TString& GetCommonDataFolder() const override { return mCommonDataFolder; }
    const TString& GetDesktopFolder() const override { return mDesktopFolder; }
    TString GetInternalName() override { return mInternalName; }
    TStatisticsServices GetStatisticsServices() override;
    void SeedRandom(const uint32_t* words, int count) override { mRandom.SeedByArray(words, count); }
    void ApplyDisplaySetting(const TString& key, const TString& value) override;
    void RegisterImageDecoders() override;
    void ReleaseImageDecoders() override;
    void InstallWindowScript() override;
    void SetScriptTextMode(int mode) override;
    void RegisterOggDataSourceBuilder() override;
    void RegisterAssetKinds() override;
    void AddStatisticsHandler(TStatisticsHandlerKind kind) override;
    void StopManagers() override;
    void Shutdown() override;
    bool GetEvent(TPlatformEvent& event) override;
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

    // The viewport scale of an embedded game (its parent's width over the
    // game's); 1 and off otherwise.
    void GetViewportScale(float& scale, bool& scaling) const;
    bool IsDisplayReady();
    // For the game's start-up: the keyboard hook, the full-screen mode test.
    IWindowSystem& GetWindowSystem() { return mWindows; }

    // The window procedure of the main window.
    static LRESULT WindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
    // One pass of the cursor thread; the wait before the next, in ms.
    uint32_t CursorPass();
    // Re-applies every cursor slot that holds an image (slot 0 first).
    void RestoreCursors();
    // Switches the data folders (the run function's folder step).
    void SetupFolders(const TString& gameName);

    HWND GetMainWindow() const { return mMainWindow; }
    HWND GetExternalParent() const { return mExternalParent; }
    void SetExternalParent(HWND parent) { mExternalParent = parent; }
    // The hosting portal reached through its link instead of a parent
    // window; the game window stays top-level.
    void SetPortalHost(std::unique_ptr<IPortalHost> host) { mPortalHost = std::move(host); }
    // A host (window or link) was given and is still there.
    bool HostExists();
    // The frames of one command, never waiting: the link takes all or none,
    // a host window those before the first it refuses (logged). Nothing
    // happens without a host.
    void PostToHost(std::span<const THostFrame> frames);
    bool IsEmbedded() const { return mOptions.embedded; }
    bool IsCursorThreadRunning() const { return mCursorThread.IsRunning(); }
    IPlatformDisplay* GetDisplay() { return mDisplay.get(); }
    // The display state calls this whenever it rebuilt itself.
    void NotifyDisplayRecreated() { mDisplayRecreated = true; }
    const TRunOptions& GetOptions() const { return mOptions; }
    // The platform's activation flag, and whether the window counts as
    // active: that flag, and while a window activation waits to be reported,
    // its value too.
    bool IsActive() const { return mActive; }
    bool IsWindowActive() const { return mActive && (!mWindowActivationPending || mWindowActivation); }
    bool IsMinimised() const { return mMinimised; }
    // The Windows version the system's tests would see: 6.1 where no cursor
    // thread is wanted, else the oldest the game runs on (5.1).
    bool IsWindowsVistaOrLater() const { return !mWantsCursorThread; }
    const TString& GetProgramFolder() const { return mProgramFolder; }
    const TString& GetStartupFolder() const { return mStartupFolder; }
    const std::string& GetWindowClassName() const { return mWindowClassName; }
    THostServices& Host() { return mDeps.host; }
    ITimerSource& GetTimerSource() { return mTimer; }
    // Null without a graphics device.
    IGraphicsDeviceCaps* GetDeviceCaps() { return mDeviceCaps.get(); }

private:
    struct TCursorSlot {
        std::shared_ptr<TTexture> texture;
        int hotX = 0, hotY = 0;
    };

    bool PeekMessage(TMsg& msg, uint32_t filterMin = 0, uint32_t filterMax = 0);
    void TakeHostFrames();
    bool HostVanishedQuits();
    void SendToHost(uint32_t message, WPARAM wParam, LPARAM lParam);
    void DispatchMessage(const TMsg& msg);
    void TranslateToEvent(const TMsg& msg, TPlatformEvent& event);
    void TranslateButton(const TMsg& msg, TPlatformEvent& event);
    void TranslateMouseMove(const TMsg& msg, TPlatformEvent& event);
    void TranslateKeyDown(const TMsg& msg, TPlatformEvent& event);
    void TranslateCharacter(const TMsg& msg, TPlatformEvent& event);
    void ToggleWindowMode(TPlatformEvent& event);
    void ReportActivation(TPlatformEvent& event, bool active);
    void KeepOnTop();
    void RunIdleWork();
    uint32_t KeyModifiers(LPARAM keyData);
    void MouseInGame(int& x, int& y);
    void WarpToCentre();

    LRESULT HandleMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
    void SetActive(bool active, bool forced);
    void OnActivateApp(bool active);
    void OnWindowPosChanging(WINDOWPOS& pos);
    void OnWindowPosChanged(const WINDOWPOS& pos);
    void PauseSound(bool paused);
    void ApplyCursor(int which);
    void StartCursorThread();
    void ReleaseHostServices();

    TPlatformDeps mDeps;
    // Outlives whatever may close a movie.
    TPlatformMovieSite mMovieSite{*this, mDeps.movies};
    IWindowSystem& mWindows;
    std::string mCommandLine;
    TRunOptions mOptions;
    bool mEmbeddedWithoutHost = false;
    float mScaleX = 1.0f, mScaleY = 1.0f;
    bool mScaling = false;

    // Event flags
    bool mActive = true;
    bool mActivationPending = false;
    bool mDisplayRecreated = false;
    bool mPaintPending = false;
    bool mWindowActivation = true;
    bool mWindowActivationPending = false;
    bool mClosePending = false;
    bool mMinimised = false;
    bool mDeactivatedByPosition = false;
    bool mMouseLeftPending = false;
    bool mFirstEventDone = false;
    uint32_t mHighSurrogate = 0;

    // Mouse state
    bool mMouseActivation = false;
    uint32_t mMouseActivationTime = 0;
    bool mHoverArmed = false;
    bool mLeaveArmed = false;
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
    HWND mExternalParent = 0;
    std::unique_ptr<IPortalHost> mPortalHost;
    std::unique_ptr<TDeviceCapsQuery> mDeviceCaps;
    TPortalLink mPortalLink{*this};
    TCursorThread mCursorThread;
    std::string mInstanceName;
    std::string mWindowClassName;
    bool mInstanceHeld = false;
    bool mWantsCursorThread = false;

    TString mGameName, mVersion, mInternalName;
    bool mWide = false;
    int mScreenWidth = 0, mScreenHeight = 0;
    bool mManagersStopped = false;
    bool mShutDown = false;
};
