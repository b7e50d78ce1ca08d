/*
 * Builds, rebuilds and restores the DirectX display and opens each frame on it. SetDisplay runs
 * Build, and when the context cannot be made it runs Fallback, which may call SetDisplay again
 * with the other mode. BeginScene and Restore react to lost surfaces: a display that has drawn
 * enough frames gets its surfaces back, otherwise it is built anew. mBroken, mInitialised and
 * mWorkingCount carry the state between these paths, and the device pointers are borrowed from
 * mContext, valid only until its next Release.
 */
#include "win32/display/PlatformData.h"

#include "core/base/Log.h"
#include "core/files/File.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/AssetManager.h"
#include "core/runtime/Platform.h"
#include "core/settings/Config.h"
#include "core/settings/XmlNode.h"
#include "host/graphics/api/D3DX.h"
#include "win32/display/DxError.h"
#include "win32/display/D3DRenderDisplay.h"
#include "win32/display/DxTextureData.h"
#include "win32/display/PixelOffsetProbe.h"
#include "win32/display/DisplayPlatform.h"
#include "win32/display/WindowPlacement.h"

namespace {

constexpr char kSettingsFile[] = "common:display.xml";

// ForceFullScreen shows this text and the next two just before it ends the game, when a switch to
// full screen is not allowed.
constexpr char kOutOfMemoryText[] =
    "You cannot run this application at your current screen resolution or bit depth (out of memory). Change your "
    "display settings and run again. Closing other applications might also help.";
constexpr char kPaletteDesktopText[] =
    "You cannot run this application when your video mode is 8 bits or less. Change your display settings and run "
    "again.";
constexpr char kResolutionText[] =
    "You cannot run this application at your current screen resolution. Change your display settings and run again.";
constexpr char kReconfiguringText[] =
    "Your video card doesn't have enough memory in the current mode. Changing to another mode. This setting will be "
    "saved so you won't see this box again. This will take less than a minute. Press OK to continue.";
constexpr char kFewColoursText[] =
    "DirectX requires that you have your screen set to 256 color mode or higher for any DirectX application to run. "
    "Please go to your control panel and select 256 color mode or install new video drivers to run this game. "
    "Exiting.";
// This text and the next two name the obstacle that made a window fail. Fallback picks the first
// that applies, then builds full screen.
constexpr char kPaletteWindowText[] = "Cannot run in 256 color mode or lower in a window. Switching to full screen.";
constexpr char kSmallDesktopText[] =
    "Cannot run in a window when your desktop is set to 800x600 or lower resolution. Switching to full screen.";
constexpr char kWindowMemoryText[] = "Cannot run in a window: Insufficient video memory. Switching to full screen.";
constexpr char kFallbackFailedText[] =
    "Failed to initialize window. Please try running the game again. If that doesn't help, try changing the screen "
    "resolution and color depth. If that fails, then your video card does not support this game.";
constexpr char kFullScreenFailedText[] =
    "Failed to initialize full screen mode. Your video card is not supported. Trying to run in a window.";
constexpr char kWindowedFailedText[] = "Failed to initialize windowed mode. Trying full screen.";

// A hosted display waits this long after being marked broken before it is
// built again.
constexpr uint32_t kHostedRebuildDelayMs = 1000;
// MarkBrokenThrottled skips a new mark until more than this time has passed since the last one.
constexpr uint32_t kBrokenThrottleMs = 250;
// A display that loses its surfaces within this many frames of being built
// or restored is rebuilt, not restored.
constexpr uint32_t kWorkingFrames = 3;
// Restore sleeps 100 ms in each round, so five rounds give up after about half a second.
constexpr int kCooperativeAttempts = 5;

// Set by the constructor and not owned here. The destructor clears it only if it still points to
// the object being destroyed.
TPlatformData* gInstance = nullptr;

// Sets a re-entry guard for a scope.
class TScopedFlag {
public:
    explicit TScopedFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    // Runs on every early return of the guarded scope. It writes false, not the earlier value, so
    // a nested guard on the same flag would open the outer one too soon; callers test the flag
    // before they take the guard.
    ~TScopedFlag() { mFlag = false; }
    TScopedFlag(const TScopedFlag&) = delete;
    TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
    bool& mFlag;
};

}  // namespace

TPlatformData::TPlatformData(IDisplayPlatform& platform, IGraphicsDevice& device)
    : mPlatform(platform), mContext(std::make_unique<TDXContext>(platform, device))
{
    D3DXInitialize();
    // A hosted game neither reads the saved low-memory flag nor starts in that mode.
    if (!platform.GetOptions().externalHost)
        LoadSettings();
    gInstance = this;
    // Both callbacks hold a bare this, so the destructor has to take them back before the object
    // goes.
    TRenderer::SetDisplayFactory([this] { return std::make_unique<TD3DRenderDisplay>(*this); });
    TRenderer::SetRootRectQuery([this] {
        int width = 0, height = 0;
        // Without a root window size the renderer gets a default rectangle.
        if (!mPlatform.GetRootWindowSize(width, height))
            return TRect();
        return TRect(0, 0, width, height);
    });
}

TPlatformData::~TPlatformData()
{
    // An object that is no longer the current instance leaves the renderer and its callbacks
    // alone. mContext is still alive here, because members are destroyed after this body, so the
    // renderer can let go of its textures while the device exists.
    if (gInstance == this) {
        // The renderer's display side and its textures go before the device.
        TRenderer::Destroy();
        TRenderer::SetDisplayFactory(nullptr);
        TRenderer::SetRootRectQuery(nullptr);
        gInstance = nullptr;
    }
    D3DXUninitialize();
}

void TPlatformData::ToggleDebugOverlay()
{
    if (TRenderer* renderer = TRenderer::GetInstance())
        renderer->ToggleDebugOverlay();
}

void TPlatformData::ProbeRenderTargets()
{
    if (mProbeDone)
        return;
    // Set before the probe runs, so a call that comes back here during the probe returns at once.
    // A failed probe clears it again and a later call retries.
    mProbeDone = true;
    if (!RunPixelOffsetProbe(*this))
        mProbeDone = false;
}

// Polls the front buffer and sleeps 1 ms between answers. There is no time limit: the loop ends on
// success or on any error other than "still drawing", and that last answer is returned.
HRESULT TPlatformData::WaitForFlip()
{
    IDirectDrawSurface7* front = mContext->GetFrontBuffer();
    if (!front)
        return DDERR_INVALIDOBJECT;
    HRESULT result;
    while ((result = front->GetFlipStatus(DDGFS_ISFLIPDONE)) == DDERR_WASSTILLDRAWING)
        mPlatform.Sleep(1);
    return result;
}

TPlatformData* TPlatformData::GetInstance() { return gInstance; }

IWindowSystem& TPlatformData::Windows() { return mPlatform.GetWindowSystem(); }

void TPlatformData::LoadSettings()
{
    TXmlNode document;
    document.Load(kSettingsFile);
    TXmlNode* settings = document.FindChild("Settings");
    // With no "Settings" element, as on a first run, the low-memory mode stays off.
    if (!settings)
        return;
    mLowMemoryVideo = settings->GetAttribute("LowMemoryVideo").ToInt() != 0;
    if (mLowMemoryVideo)
        TraceLog("Low memory video card setting enabled!");
}

// Writes only the value "1", as it is called just when the low-memory mode is switched on. If the
// file cannot be opened, the mode holds for this run alone.
void TPlatformData::SaveSettings()
{
    TXmlNode settings("Settings");
    settings.AddAttribute("LowMemoryVideo", "1", true);
    TString text = settings.ToString();
    TFile file;
    if (file.Open(kSettingsFile, 3))
        file.Write(text.CStr(), static_cast<uint32_t>(text.Length()));
}

void TPlatformData::Exit() { mPlatform.ExitProcess(-1); }

void TPlatformData::ShowBox(HWND owner, const char* text, const char* caption, uint32_t type)
{
    Windows().MessageBox(owner, text, caption, type);
}

void TPlatformData::SetDisplay(int width, int height, bool fullScreen, bool force, bool quiet, bool child)
{
    // Cleared before the lock is taken, so IsReady answers false from here until PresetDevice
    // finishes or Build finds the mode unchanged.
    mInitialised = false;
    // Held for the whole build: the cursor thread must not draw into a
    // display being rebuilt. The fallback's own builds take it again.
    TMutexLock lock(mContext->MouseMutex());
    // The flag is set and cleared with the mutex held, so finding it set means the same thread
    // came back in, not that another one is building. The outer build goes on and this request is
    // dropped.
    if (mInSetDisplay) {
        // A window message arriving during the build.
        mPlatform.Sleep(50);
        return;
    }
    // Build changes this copy, for example to force full screen, and Fallback then judges the
    // request as it was really tried.
    TRequest request{width, height, fullScreen, force, quiet, child};
    bool built;
    {
        TScopedFlag guard(mInSetDisplay);
        built = Build(request);
    }
    // Outside the guard, so that the fallback's builds really run.
    if (!built)
        Fallback(request);
}

// True means that no fallback is needed, not that a display was built: the early exits for a
// minimised or inactive window and for the hosted delay also return true. Only a failed
// CreateContext returns false. Checks come first, while the old display is intact; teardown and
// creation follow.
bool TPlatformData::Build(TRequest& r)
{
    const TRunOptions& options = mPlatform.GetOptions();
    IWindowSystem& windows = Windows();
    const HWND main = mPlatform.GetMainWindow(), parent = mPlatform.GetExternalParent();
    if (options.zylom) {
        r.fullScreen = false;
        r.quiet = true;
    }
    if (mPlatform.IsMinimised()) {
        mPlatform.Sleep(100);
        return true;
    }
    // The low-memory mode has no windowed form, so each build in this mode is forced to full
    // screen, or ends the game under an external host.
    if (mLowMemoryVideo)
        ForceFullScreen(r, options.externalHost, kOutOfMemoryText, "MEMORY");
    if (!mPlatform.IsWindowActive() && !r.force)
        return true;
    if (options.embedded && !options.embeddedTest) {
        if (parent)
            PlaceInParent(r.fullScreen);
        else
            mContext->SetClipperWindow(0);
    }
    // Fallback has already given up, so a further request for a display ends the process.
    if (mFatal)
        Exit();
    // Keeps a hosted game from rebuilding in a tight loop. Marked broken at 5000 ms, a call at
    // 5400 does nothing and one at 6000 goes on.
    if (parent && mBroken && mPlatform.GetTimer() - mBrokenTime < kHostedRebuildDelayMs)
        return true;
    mWorkingCount = 0;
    if (!r.fullScreen && mContext->IsPaletteDesktop())
        ForceFullScreen(r, parent != 0, kPaletteDesktopText, "PALLETTED");
    // Nothing to do when mode and size are the same. A caller that must rebuild the same mode, as
    // Restore does, has to pass force.
    if (r.fullScreen == mFullScreen && r.width == mDisplayRect.right && r.height == mDisplayRect.bottom && !r.force) {
        mInitialised = true;
        return true;
    }
    // The window is measured at its scaled size: a game of 800x600 at scale 1.5 must fit the
    // desktop as 1200x900.
    if (!r.fullScreen && !options.externalHost) {
        float scale = 1.0f;
        bool scaling = false;
        mPlatform.GetViewportScale(scale, scaling);
        if (IsWindowLargerThanDesktop(*mContext, windows, static_cast<int>(r.width * scale),
                                      static_cast<int>(r.height * scale)))
            ForceFullScreen(r, parent != 0, kResolutionText, "SMALL");
    }
    if (!r.fullScreen && mContext->IsWindowedImpossible())
        ForceFullScreen(r, parent != 0, kOutOfMemoryText, "MEMORY");

    // Tear down what was there.
    if (TAssetManager* assets = mPlatform.GetAssetManager())
        assets->ReleaseAll();
    mPlatform.NotifyDisplayRecreated();
    // A window inside an external parent got its styles in PlaceInParent, and these would undo
    // them.
    if (!parent) {
        windows.SetExStyle(main, WS_EX_APPWINDOW | (r.fullScreen ? WS_EX_TOPMOST : 0));
        windows.SetStyle(main, r.fullScreen ? WS_POPUP : WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX);
    }
    // Mode and size are recorded before creation is tried. If it fails, Restore later asks for
    // this same mode and size again.
    mFullScreen = r.fullScreen;
    mDisplayRect = TRect(0, 0, r.width, r.height);
    // The borrowed pointers are cleared before the context releases the objects behind them, so
    // BeginScene and IsDeviceValid see null, not a dead device, if creation fails.
    mDirectDraw = nullptr;
    mDirect3D = nullptr;
    mDevice = nullptr;
    mScreenTarget = nullptr;
    mBroken = false;
    SetConfig("dxbroken", "0");
    mContext->Release();
    // Set by OutOfVideoMemory. It is cleared after the box, so the player sees the text once for
    // the change.
    if (mReconfigurePending) {
        ShowBox(main, kReconfiguringText, "Reconfiguring", MB_ICONEXCLAMATION);
        mReconfigurePending = false;
    }
    if (!CreateContext(r))
        return false;

    // A context was made, so the next failure counts as a first one and gets its own fallback.
    mInFallback = false;
    if (!r.child) {
        RECT placed;
        // A window still at the desktop's corner (0, 0) is taken as not yet placed and is centred;
        // one at any other position stays where it is.
        if (!r.fullScreen && windows.GetWindowRect(main, placed) && placed.left == 0 && placed.top == 0)
            CenterWindowOnMonitor(windows, main, kCentreWindow);
        windows.ShowWindow(main, SW_SHOW);
        if (r.fullScreen)
            windows.SetActiveWindow(main);
        // The mouse image follows the window where it was placed.
        mContext->Mouse().OnWindowMoved();
    }
    TakeDevice();
    // The alpha format remembered for textures belonged to the old device.
    TDxTextureData::ForgetAlphaFormat();
    TAssetManager* assets = mPlatform.GetAssetManager();
    if (assets && assets->GetCount() > 0 && mPlatform.HasWindowTree() && !mPlatform.IsWindowTreeBusy())
        mContext->Mouse().Present();
    // A missing device is marked broken by this very check. Build still returns true then, and the
    // setup below is left out.
    if (IsDeviceValid())
        PresetDevice(r);
    return true;
}

void TPlatformData::ForceFullScreen(TRequest& r, bool endInstead, const char* endText, const char* reason)
{
    // The game ends here instead of switching, so the lines below are meant for a window that may
    // go full screen.
    if (endInstead) {
        ShowBox(0, endText, "Error", MB_ICONEXCLAMATION);
        Exit();
    }
    TraceLog("SetDisplay Forcing Fullscreen (%s)", reason);
    r.fullScreen = true;
}

bool TPlatformData::CreateContext(const TRequest& r)
{
    const int depth = mLowMemoryVideo ? 16 : 32;
    // A child window gives 1 | 2 = 3, and the antialiasing hint adds 4 for 7. If creation fails
    // with 7, it is tried once more with 3.
    uint32_t flags = r.child ? kCreateAlways | kCreateChild : kCreateAlways;
    if (mHintAntialias)
        flags |= CDisplay::kAntialiasHint;
    const HWND main = mPlatform.GetMainWindow();
    bool made = mContext->Create(main, r.fullScreen, r.width, r.height, depth, flags);
    while (!made && (flags & CDisplay::kAntialiasHint)) {
        // Both flags are dropped for good, so later builds do not ask for the hint again unless
        // SetOption turns it on. Clearing the bit in flags also ends the loop after one retry.
        mAntialias = mHintAntialias = false;
        flags &= ~CDisplay::kAntialiasHint;
        made = mContext->Create(main, r.fullScreen, r.width, r.height, depth, flags);
    }
    return made;
}

// Copies the context's pointers and reads what the card can do. If GetCaps fails, the capability
// flags keep their earlier values.
void TPlatformData::TakeDevice()
{
    mDirectDraw = mContext->GetDirectDraw();
    mDirect3D = mContext->GetDirect3D();
    mDevice = mContext->GetDevice();
    D3DDEVICEDESC7 caps;
    if (SUCCEEDED(mDevice->GetCaps(&caps))) {
        mSeparateTextureMemories = (caps.dwDevCaps & D3DDEVCAPS_SEPARATETEXTUREMEMORIES) != 0;
        mNoSpecular = !(caps.dpcTriCaps.dwShadeCaps & D3DPSHADECAPS_SPECULARGOURAUDRGB);
        // A card whose widest allowed texture ratio is below 64 is treated like one that takes
        // square textures only: 8 sets the flag, 64 does not.
        mSquareTextures =
            (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_SQUAREONLY) || caps.dwMaxTextureAspectRatio < 64;
    }
    // The device keeps its render target; this is only a name for it.
    if (SUCCEEDED(mDevice->GetRenderTarget(&mScreenTarget)))
        mScreenTarget->Release();
}

// Runs only with a valid device, after TakeDevice.
void TPlatformData::PresetDevice(const TRequest& r)
{
    mRenderStates.ApplyDefaults();
    // The system's arrow until the game sets a mouse image of its own.
    if (!mContext->Mouse().HasImage() && !mMouseImageEverSet) {
        mMouseImageEverSet = true;
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->SetCursor(nullptr, 2, 2, 0);
    }
    RestoreAssets();
    mPlatform.InvalidateWindowTree();
    // Remembered for the rest of the run. Fallback then treats a later full-screen failure as
    // passing and marks the display broken instead of trying a window.
    if (r.fullScreen)
        mFullScreenWorked = true;
    uint32_t frequency = 0;
    mDirectDraw->GetMonitorFrequency(&frequency);
    SetConfig("monitorfrequency", TString::Format("%d", static_cast<int>(frequency)));
    DDSURFACEDESC2 mode;
    if (SUCCEEDED(mDirectDraw->GetDisplayMode(&mode)))
        mDisplayDepth = static_cast<int>(mode.ddpfPixelFormat.dwRGBBitCount);
    // Set last, since IsReady turns true with it and the cursor thread reads it: assets and states
    // must be in place by then.
    mInitialised = true;
}

void TPlatformData::PlaceInParent(bool fullScreen)
{
    IWindowSystem& windows = Windows();
    const HWND main = mPlatform.GetMainWindow(), parent = mPlatform.GetExternalParent();
    // The host's window is gone, so there is nothing left to draw into.
    if (!windows.IsWindow(parent)) {
        TraceLog("Error: mExternalWindowParent is lost, exiting!");
        Exit();
    }
    // Full screen needs a top-level window, so the game's window is detached from the parent.
    // Otherwise it becomes a child that fills the parent's client area.
    if (fullScreen) {
        windows.SetParent(main, 0);
    } else {
        windows.SetParent(main, parent);
        windows.SetExStyle(main, 0);
        windows.SetStyle(main, WS_CHILD | WS_VISIBLE);
        int width = 0, height = 0;
        windows.GetClientSize(parent, width, height);
        windows.SetWindowPos(main, 0, 0, 0, width, height, SWP_NOZORDER);
    }
    mContext->SetClipperWindow(main);
    windows.SetExStyle(main, fullScreen ? WS_EX_TOPMOST : 0);
    windows.SetStyle(main, fullScreen ? WS_POPUP : WS_CHILD | WS_VISIBLE);
}

// Decides what follows a failed build, in order: end on a palette that is too small, wait and
// retry later where the failure may pass, go full screen past a known obstacle, then try the
// opposite mode once. mInFallback marks that one try, and a failure that gets as far as its check
// ends the game.
void TPlatformData::Fallback(const TRequest& r)
{
    IWindowSystem& windows = Windows();
    const HWND main = mPlatform.GetMainWindow();
    if (mContext->IsPaletteTooSmall()) {
        if (!r.quiet)
            ShowBox(0, kFewColoursText, "Error", MB_OK);
        mFatal = true;
        Exit();
    }
    // A hosted game never changes mode by itself. Once marked broken, it is built again after the
    // hosted delay.
    if (mPlatform.GetExternalParent()) {
        MarkBroken();
        return;
    }
    if (mFullScreenWorked && r.fullScreen) {
        MarkBroken();
        mPlatform.Sleep(150);
        return;
    }
    const bool active = mPlatform.IsActive(), foreground = windows.GetForegroundWindow() == main;
    // A window that is not active and in front may fail for that reason alone, so the mode is kept
    // and the display marked broken. A fallback already under way skips this test, so that its
    // failure can reach the final message.
    if (!mInFallback && !(active && foreground)) {
        TraceLog("SetDisplay marking DirectX Broken: %s, %s", active ? "ACTIVE" : "INACTIVE",
                 foreground ? "FOREGROUND" : "BACKGROUND");
        MarkBroken();
        return;
    }
    if (!r.fullScreen) {
        const char* obstacle = mContext->IsPaletteDesktop()                                       ? kPaletteWindowText
                               : IsWindowLargerThanDesktop(*mContext, windows, r.width, r.height) ? kSmallDesktopText
                               : mContext->IsWindowedImpossible()                                 ? kWindowMemoryText
                                                                                                  : nullptr;
        if (obstacle) {
            if (!r.quiet)
                ShowBox(0, obstacle, "Error", MB_OK);
            // Set before the nested SetDisplay, whose own Fallback reads it. The new request is
            // forced, so an inactive window does not stop it.
            mInFallback = true;
            SetDisplay(r.width, r.height, true, true, false, false);
            return;
        }
    }
    if (mInFallback) {
        TraceLog("ERROR FALLBACK FAILED");
        ShowBox(main, kFallbackFailedText, "Error", MB_ICONHAND);
        mPlatform.PostQuit(0);
        // PostQuit only asks the program to end. If another build is requested before that, Build
        // sees this flag and exits.
        mFatal = true;
        return;
    }
    mInFallback = true;
    if (r.fullScreen) {
        SetDisplay(r.width, r.height, false, true, false, false);
        if (!r.quiet)
            ShowBox(0, kFullScreenFailedText, "Error", MB_OK);
    } else {
        if (!r.quiet)
            ShowBox(0, kWindowedFailedText, "Error", MB_OK);
        SetDisplay(r.width, r.height, true, false, false, false);
    }
}

bool TPlatformData::SetFullScreen(bool fullScreen)
{
    const int width = mDisplayRect.right, height = mDisplayRect.bottom;
    // The same obstacles that make Build force full screen are tested first, so a switch to a
    // window is refused without touching the running display.
    if (!fullScreen &&
        (mContext->IsPaletteDesktop() || IsWindowLargerThanDesktop(*mContext, Windows(), width, height) ||
         mContext->IsWindowedImpossible() || mLowMemoryVideo))
        return false;
    // Not forced: asking for the mode already in use leaves the display as it is. The true
    // returned below means that the request was accepted, not that the build worked.
    SetDisplay(width, height, fullScreen, false, false, false);
    return true;
}

void TPlatformData::GetDisplayMode(int& width, int& height, bool& fullScreen)
{
    width = mDisplayRect.right;
    height = mDisplayRect.bottom;
    fullScreen = mFullScreen;
}

// A query with a side effect: a missing device marks the display broken. Later calls stop at the
// first test and do not renew the time of the mark.
bool TPlatformData::IsDeviceValid()
{
    if (mBroken)
        return false;
    if (mDirectDraw && mDirect3D && mDevice)
        return true;
    MarkBroken();
    return false;
}

void TPlatformData::MarkBroken()
{
    // Each call renews the time, so repeated marks push back the hosted rebuild, which counts from
    // the last one.
    mBrokenTime = mPlatform.GetTimer();
    mMarkedOnce = true;
    mBroken = true;
    SetConfig("dxbroken", "1");
}

void TPlatformData::MarkBrokenThrottled()
{
    // mBrokenTime starts at 0, which is no real mark, so mMarkedOnce lets the first one through
    // whatever the timer says. After a mark at 1000 ms, a call at 1250 is skipped and one at 1251
    // marks again.
    if (!mMarkedOnce || mPlatform.GetTimer() - mBrokenTime > kBrokenThrottleMs)
        MarkBroken();
}

void TPlatformData::OutOfVideoMemory()
{
    // The mode is entered once and nothing here leaves it. Without a Direct3D object there is no
    // display to reconfigure.
    if (mLowMemoryVideo || !mDirect3D)
        return;
    TraceLog("OutOfVideoMemory triggered!");
    mLowMemoryVideo = true;
    MarkBroken();
    // Makes Restore rebuild even if the surfaces could be restored, because the change to 16 bits
    // and full screen needs a new context.
    mReconfigurePending = true;
    SaveSettings();
}

// The new object belongs to the caller; no pointer to it is kept here.
TTextureData* TPlatformData::CreateTextureData() { return new TDxTextureData(); }

void TPlatformData::FlipToGdiSurface()
{
    if (mDirectDraw)
        mDirectDraw->FlipToGDISurface();
}

void TPlatformData::SetOption(const TString& key, const TString& value)
{
    const bool on = value.ToInt() > 0;
    if (key == "antialias") {
        mAntialias = on;
        // Takes effect at once on a live device, unlike "hint_antialias", which CreateContext
        // reads at the next build.
        if (mDevice)
            mDevice->SetRenderState(D3DRENDERSTATE_ANTIALIAS, on ? D3DANTIALIAS_SORTINDEPENDENT : D3DANTIALIAS_NONE);
    } else if (key == "hint_antialias") {
        mHintAntialias = on;
    } else if (key == "new_subtractive") {
        mNewSubtractive = on;
    } else if (key == "new_render_blend") {
        mNewRenderBlend = on;
    }
}

TString TPlatformData::GetOption(const TString& key)
{
    auto flag = [](bool on) { return TString(on ? "1" : "0"); };
    if (key == "antialias")
        return flag(mAntialias);
    if (key == "hint_antialias")
        return flag(mHintAntialias);
    if (key == "new_subtractive")
        return flag(mNewSubtractive);
    // Worked out from the state and not settable through SetOption. A 15-bit desktop counts as
    // 16-bit too.
    if (key == "16bitmode")
        return flag(mLowMemoryVideo || mDisplayDepth == 16 || mDisplayDepth == 15);
    return TString();
}

TMouseImageRect TPlatformData::UpdateMouseImage(int x, int y)
{
    RECT drawn = mContext->Mouse().UpdateMouse(x, y, false);
    return TMouseImageRect{drawn.left, drawn.top, drawn.right, drawn.bottom};
}

void TPlatformData::GetMousePosition(int& x, int& y)
{
    TPoint at = mContext->Mouse().GetMousePosition();
    x = at.x;
    y = at.y;
}

bool TPlatformData::ApplyCursor(bool shown)
{
    mContext->Mouse().ApplyHardwareCursor(shown);
    return true;
}

void TPlatformData::SetMouseImage(std::shared_ptr<TTexture> texture, int hotX, int hotY, int slot)
{
    // From now on PresetDevice no longer puts the system's arrow in place, even if the display is
    // rebuilt.
    mMouseImageEverSet = true;
    mContext->Mouse().SetMouseImage(std::move(texture), hotX, hotY, slot);
}

// Checks the surfaces before touching the device, so a frame that cannot be drawn costs little. On
// false no scene is open, and the caller must not draw.
bool TPlatformData::BeginScene(bool keepPreviousFrame)
{
    if (!mDevice || mBroken)
        return false;
    IDirectDrawSurface7* front = mContext->GetFrontBuffer();
    IDirectDrawSurface7* back = mContext->GetBackBuffer();
    if (!front || !back)
        return false;
    if (front->IsLost() == DDERR_SURFACELOST) {
        // In the background a lost front buffer is expected and only the frame is dropped. In the
        // foreground it marks the display broken.
        if (mPlatform.IsForeground())
            MarkBroken();
        return false;
    }
    if (back->IsLost() == DDERR_SURFACELOST)
        return false;
    HRESULT result = front->GetFlipStatus(DDGFS_ISFLIPDONE);
    if (result == DDERR_WASSTILLDRAWING)
        return false;  // the frame is skipped
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
    if (keepPreviousFrame && !mContext->Mouse().CopyFrontToBack()) {
        MarkBroken();
        return false;
    }
    result = mDevice->BeginScene();
    if (result == DDERR_SURFACELOST) {
        TraceLog("TRenderer::BeginDraw: DDERR_SURFACELOST on BeginScene");
        // This frame was asked for from within Restore, so restoring again would recurse.
        if (mInRestore) {
            MarkBroken();
            return false;
        }
        Restore();
        // Restore may have rebuilt the display or given up, so the members are read anew. One more
        // BeginScene is tried, and a second failure marks the display broken.
        if (mBroken || !mDevice)
            return false;
        result = mDevice->BeginScene();
        if (FAILED(result)) {
            ReportDxError(result, kDisplayHandlerSource);
            MarkBroken();
            return false;
        }
    } else if (FAILED(result)) {
        ReportDxError(result, kDisplayHandlerSource);
        return false;
    }
    // Counts only frames whose scene really opened. Restore uses the count to tell a working
    // display from one that loses its surfaces at once.
    ++mWorkingCount;
    // The depth buffer is cleared over the whole display.
    D3DVIEWPORT7 whole;
    // Clear is confined to the current viewport, so the viewport is widened first. ApplyViewport
    // then puts the renderer's own back.
    whole.dwWidth = static_cast<uint32_t>(mDisplayRect.right);
    whole.dwHeight = static_cast<uint32_t>(mDisplayRect.bottom);
    result = mDevice->SetViewport(&whole);
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
    mContext->Clear(D3DCLEAR_ZBUFFER);
    mRenderStates.ApplyViewport();
    return true;
}

// Tries the cheap way, restoring the surfaces, and rebuilds with SetDisplay when that cannot work.
// It may also return with nothing restored, when the window is minimised or inactive or another
// program holds exclusive mode, and a later call has to try again.
void TPlatformData::Restore()
{
    if (mInRestore) {
        MarkBroken();
        mPlatform.Sleep(50);
        return;
    }
    TScopedFlag guard(mInRestore);
    if (mPlatform.IsMinimised()) {
        mPlatform.Sleep(100);
        return;
    }
    if (TAssetManager* assets = mPlatform.GetAssetManager())
        assets->ReleaseAll();
    const int width = mDisplayRect.right, height = mDisplayRect.bottom;
    if (!mDirectDraw || mReconfigurePending) {
        TraceLog("TPlatformData::Restore: mDirectDraw NULL. Calling SetDisplay()");
        // Forced, as in the other rebuilds here: mode and size are unchanged, and Build would
        // otherwise take the display as already right.
        SetDisplay(width, height, mFullScreen, true, true, false);
        return;
    }
    HRESULT result = mDirectDraw->TestCooperativeLevel();
    if (FAILED(result)) {
        for (int attempt = 1; FAILED(result); ++attempt) {
            // The desktop's mode has changed, which restoring surfaces cannot mend; only a new
            // display can.
            if (result == DDERR_WRONGMODE) {
                SetDisplay(width, height, mFullScreen, true, false, false);
                return;
            }
            if (!mPlatform.IsActive())
                return;
            mPlatform.Sleep(100);
            if (result == DDERR_EXCLUSIVEMODEALREADYSET || attempt == kCooperativeAttempts)
                return;
            // Exclusive mode was lost, so it is asked for again and the answer decides the next
            // round. Any other error stays as it is until the attempts run out.
            if (result == DDERR_NOEXCLUSIVEMODE)
                result =
                    mDirectDraw->SetCooperativeLevel(mPlatform.GetMainWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        }
        if (result != DD_OK)
            ReportDxError(result, kDisplayHandlerSource);
        // Reached only after exclusive mode was won back inside the loop. The display is then
        // rebuilt, not just restored.
        TraceLog("Restore: Test Cooperative level failed. Calling SetDisplay");
        SetDisplay(width, height, mFullScreen, true, false, false);
        return;
    }
    // With a limit of 3, a display that has begun 2 frames is rebuilt and one that has begun 3 is
    // restored.
    if (mWorkingCount < kWorkingFrames) {
        if (mPlatform.IsActive()) {
            TraceLog("TPlatformData::Restore: Working count too small (%d). Calling SetDisplay()",
                     static_cast<int>(mWorkingCount));
            SetDisplay(width, height, mFullScreen, true, false, false);
        } else {
            MarkBroken();
        }
        return;
    }
    // The count starts again, so if the surfaces are lost once more within the next few frames,
    // the display is rebuilt.
    mWorkingCount = 0;
    // Cleared before RestoreAssets, which does nothing while the display is marked broken.
    mBroken = false;
    SetConfig("dxbroken", "0");
    result = mDirectDraw->RestoreAllSurfaces();
    if (SUCCEEDED(result)) {
        mContext->GetDisplay().ClearLeftovers();
        // The background saved under the pointer went with the surfaces, and
        // the screen shows leftovers until the next frame: saved under the
        // pointer and put back, they would stay where it stands.
        mContext->Mouse().AwaitWholeFrame();
        // The surfaces are back but their contents are not, so the assets are filled again before
        // the full redraw is requested.
        RestoreAssets();
        mPlatform.RestoreCursors();
        mPlatform.InvalidateWindowTree();
        return;
    }
    if (result == DDERR_WRONGMODE) {
        TraceLog("Restore: RestoreAllSurfaces resulted in DDERR_WRONGMODE. Calling SetDisplay.");
    } else {
        TraceLog("RestoreAllSurfaces failed!\n");
        ReportDxError(result, kDisplayHandlerSource);
    }
    SetDisplay(width, height, mFullScreen, true, false, false);
}

void TPlatformData::RestoreAssets()
{
    if (!IsDeviceValid()) {
        TraceLog("RestoreAssets: DX broken");
        return;
    }
    // Assets come before the listeners, so a listener's task runs when the assets have already
    // been through their restore.
    if (TAssetManager* assets = mPlatform.GetAssetManager())
        assets->RestoreAll();
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->GetListenerTasks().Run(0);
    mPlatform.InvalidateWindowTree();
}
