#pragma once
// The display side of the platform: the one object that owns the DirectX
// context, knows whether the game runs in a window or full screen, and
// decides how the display is built and rebuilt. When the machine cannot give
// what was asked it falls back: a small or palette desktop or too little
// video memory force full screen, a failed window is retried full screen and
// a failed full screen in a window, and a second failure ends the game with
// a message. It keeps the "DirectX broken" state (the setting "dxbroken")
// and the low-video-memory mode, remembered across runs in
// "common:display.xml", restores lost surfaces, begins frames, and forwards
// the platform's mouse-image calls to the context's overlay.

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "host/graphics/api/GraphicsDevice.h"
#include "win32/display/DXContext.h"
#include "win32/display/PlatformDisplay.h"
#include "win32/display/RenderStates.h"

#include <atomic>
#include <memory>

class IDisplayPlatform;

class TPlatformData : public IPlatformDisplay {
public:
    // Creation flags of the context: 1 always, 2 for a window inside an
    // external parent window, 4 for the antialiasing hint.
    static constexpr uint32_t kCreateAlways = 0x1;
    static constexpr uint32_t kCreateChild = 0x2;

    // Reads "common:display.xml" (not when hosted by another process).
    TPlatformData(IDisplayPlatform& platform, IGraphicsDevice& device);
    ~TPlatformData() override;
    TPlatformData(const TPlatformData&) = delete;
    TPlatformData& operator=(const TPlatformData&) = delete;

    // The one display; null before it is made and after it went.
    static TPlatformData* GetInstance();

    void SetDisplay(int width, int height, bool fullScreen, bool force, bool quiet, bool child) override;
    bool SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() override { return mFullScreen; }
    void GetDisplayMode(int& width, int& height, bool& fullScreen) override;
    bool IsReady() override { return mInitialised && !mBroken; }
    void Restore() override;
    bool IsDeviceValid() override;
    void OutOfVideoMemory() override;
    void ClearLoopState() override { mWorkingCount = 0; }
    void RecordDesktopMode() override { mContext->RecordDesktop(); }
    void SetVSync(bool on) override { mContext->Mouse().SetVSync(on); }
    TTextureData* CreateTextureData() override;
    void ToggleDebugOverlay() override;
    // Finds the 2D pixel offset once in the program's life.
    void ProbeRenderTargets() override;

    TMouseImageRect UpdateMouseImage(int x, int y) override;
    void GetMousePosition(int& x, int& y) override;
    void OnWindowMoved() override { mContext->Mouse().OnWindowMoved(); }
    bool ApplyCursor(bool shown) override;
    void InvalidateMouseImage() override { mContext->Mouse().InvalidateMouseImage(); }
    void SetMouseImage(std::shared_ptr<TTexture> texture, int hotX, int hotY, int slot) override;
    void SetHardwareCursor(bool shown) override { mContext->Mouse().ShowMouse(shown); }
    void ResetMouseImage() override { mContext->Mouse().ResetMouseState(); }

    // Opens a frame on the device (the front buffer copied into the back
    // buffer first when asked); false when no frame can be drawn now.
    bool BeginScene(bool keepPreviousFrame);
    // Marks DirectX broken ("dxbroken" = "1"); the display repairs itself.
    void MarkBroken();
    // The same, at most once in 250 ms.
    void MarkBrokenThrottled();
    // After a build or a restore: the assets, the listeners, a full redraw.
    void RestoreAssets();
    // Waits while the last flip runs; the last answer of the flip status.
    HRESULT WaitForFlip();
    void FlipToGdiSurface() override;
    // "antialias", "hint_antialias", "new_subtractive", "new_render_blend":
    // flags, on for values above 0.
    void SetOption(const TString& key, const TString& value);
    TString GetOption(const TString& key);

    bool IsNewSubtractive() const { return mNewSubtractive; }
    bool IsNewRenderBlend() const { return mNewRenderBlend; }
    TRenderStates& GetRenderStates() { return mRenderStates; }
    IDisplayPlatform& GetPlatform() { return mPlatform; }
    bool IsSquareTextureOnly() const { return mSquareTextures; }
    bool HasSeparateTextureMemories() const { return mSeparateTextureMemories; }
    bool HasNoSpecular() const { return mNoSpecular; }
    bool IsLowMemoryVideo() const { return mLowMemoryVideo; }
    int GetDisplayDepth() const { return mDisplayDepth; }
    TDXContext& GetContext() { return *mContext; }
    IDirectDraw7* GetDirectDraw() const { return mDirectDraw; }
    IDirect3D7* GetDirect3D() const { return mDirect3D; }
    IDirect3DDevice7* GetDevice() const { return mDevice; }
    // The device's render target as the display was built.
    IDirectDrawSurface7* GetScreenTarget() const { return mScreenTarget; }
    const TRect& GetDisplayRect() const { return mDisplayRect; }
    // The device's render target changed size.
    void SetDisplayRect(const TRect& rect) { mDisplayRect = rect; }

private:
    struct TRequest {
        int width = 0, height = 0;
        bool fullScreen = false, force = false, quiet = false, child = false;
    };

    // Builds the display; false when the device could not be made.
    bool Build(TRequest& request);
    // A window cannot be had: full screen instead, logged with the reason,
    // or (endInstead) the text shown and the game ended.
    void ForceFullScreen(TRequest& request, bool endInstead, const char* endText, const char* reason);
    bool CreateContext(const TRequest& request);
    void TakeDevice();
    void PresetDevice(const TRequest& request);
    void Fallback(const TRequest& request);
    void PlaceInParent(bool fullScreen);
    // Ends the process with -1.
    void Exit();
    void ShowBox(HWND owner, const char* text, const char* caption, uint32_t type);
    void LoadSettings();
    void SaveSettings();
    IWindowSystem& Windows();

    IDisplayPlatform& mPlatform;
    std::unique_ptr<TDXContext> mContext;
    IDirectDraw7* mDirectDraw = nullptr;
    IDirect3D7* mDirect3D = nullptr;
    IDirect3DDevice7* mDevice = nullptr;
    IDirectDrawSurface7* mScreenTarget = nullptr;
    TRect mDisplayRect;
    bool mFullScreen = false;
    int mDisplayDepth = 0;
    // Read by the cursor thread.
    std::atomic<bool> mInitialised{false};
    std::atomic<bool> mBroken{false};
    bool mReconfigurePending = false;
    bool mInFallback = false;
    bool mFatal = false;
    bool mSeparateTextureMemories = false;
    bool mNoSpecular = false;
    bool mSquareTextures = false;
    uint32_t mWorkingCount = 0;
    uint32_t mBrokenTime = 0;
    bool mMarkedOnce = false;
    bool mFullScreenWorked = false;
    bool mLowMemoryVideo = false;
    bool mInSetDisplay = false;
    bool mInRestore = false;
    bool mMouseImageEverSet = false;
    bool mAntialias = false, mHintAntialias = false, mNewSubtractive = false, mNewRenderBlend = false;
    TRenderStates mRenderStates{*this};
    bool mProbeDone = false;
};
