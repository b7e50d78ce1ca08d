#pragma once
// A platform on fakes: fake host services, a scripted window system, an
// in-memory clipboard, a recording shell, a display that can be made to
// fail, and a sound manager on the fake sound device without its thread.

#include "core/settings/Config.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "host/window/ClipboardFake.h"
#include "host/sound/FakeSoundDevice.h"
#include "host/system/FakeHost.h"
#include "host/window/ShellFake.h"
#include "host/window/WindowSystemFake.h"
#include "win32/platform/PlatformImpl.h"

#include <gtest/gtest.h>

#include <optional>

// A display that keeps a plain window of the requested size and can be made
// to fail; the mouse is where the last mouse image was drawn.
class TFakeDisplay : public IPlatformDisplay {
public:
    TFakeDisplay(IWindowSystem& windows, IDisplayPlatform& platform) : mWindows(windows), mPlatform(platform) {}
    bool ready = true;
    bool restoreMakesReady = true;
    int restores = 0;
    int mouseImageUpdates = 0;
    int cursorShows = 0;
    int overlayToggles = 0;
    int outOfVideoMemory = 0;
    int mouseImageResets = 0;
    int gdiFlips = 0;
    bool drawsMouseImage = false;
    std::optional<bool> vsync;
    // The hot spots of the mouse images set, in order.
    std::vector<std::pair<int, int>> mouseImages;
    bool fullScreen = false;
    int width = 0, height = 0;
    // A switch between full screen and a window is refused.
    bool refusesModeSwitch = false;

    void SetDisplay(int w, int h, bool full, bool, bool, bool) override;
    bool SetFullScreen(bool full) override
    {
        if (refusesModeSwitch)
            return false;
        SetDisplay(width, height, full, false, false, false);
        return true;
    }
    bool IsFullScreen() override { return fullScreen; }
    void GetDisplayMode(int& w, int& h, bool& full) override
    {
        w = width;
        h = height;
        full = fullScreen;
    }
    bool IsReady() override { return ready; }
    void Restore() override
    {
        ++restores;
        ready = restoreMakesReady;
    }
    bool IsDeviceValid() override { return ready; }
    void OutOfVideoMemory() override { ++outOfVideoMemory; }
    void ClearLoopState() override {}
    void RecordDesktopMode() override {}
    void SetVSync(bool on) override { vsync = on; }
    TTextureData* CreateTextureData() override { return nullptr; }
    void ToggleDebugOverlay() override { ++overlayToggles; }
    TMouseImageRect UpdateMouseImage(int x, int y) override
    {
        ++mouseImageUpdates;
        if (x != -1)
            SetMouse(x, y);
        return drawsMouseImage ? TMouseImageRect{x, y, x + 1, y + 1} : TMouseImageRect{};
    }
    void GetMousePosition(int& x, int& y) override
    {
        x = mMouseX;
        y = mMouseY;
    }
    void OnWindowMoved() override {}
    bool ApplyCursor(bool) override { return false; }
    void InvalidateMouseImage() override {}
    void SetMouseImage(std::shared_ptr<TTexture>, int hotX, int hotY, int) override
    {
        mouseImages.emplace_back(hotX, hotY);
    }
    void SetHardwareCursor(bool shown) override;
    void ResetMouseImage() override { ++mouseImageResets; }
    void FlipToGdiSurface() override { ++gdiFlips; }
    void SetMouse(int x, int y)
    {
        mMouseX = x;
        mMouseY = y;
    }

private:
    IWindowSystem& mWindows;
    IDisplayPlatform& mPlatform;
    int mMouseX = 0, mMouseY = 0;
};

class PlatformFixture : public ::testing::Test {
protected:
    // Builds the platform with this command line (after the program path),
    // opens its window and sets an 800 x 600 windowed display.
    void Start(const std::string& arguments = "", bool wide = false);
    // The same without setting the display mode.
    void Open(const std::string& arguments = "", bool wide = false);
    // The display the platform gets: the fake one (display) by default.
    virtual std::unique_ptr<IPlatformDisplay> MakeDisplay(IDisplayPlatform& platform);
    void TearDown() override;

    // Posts a message to the main window.
    void Post(uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
    TPlatformEvent Next();
    // Events until the next idle one (not included).
    std::vector<uint32_t> TypesUntilIdle();

    TFakeHost host;
    TWindowSystemFake windows;
    TClipboardFake clipboard;
    TShellFake shell;
    // The statistics requests' maker; the unavailable client when unset.
    THttpRequestFactory http;
    // The hosting portal's link, handed to the platform by Start.
    std::unique_ptr<IPortalHost> portalHost;
    // The movie control service handed to the platform; none when null.
    IMovieControlProvider* movies = nullptr;
    // The display probe handed to the platform; none when null.
    IDisplayProbe* displayProbe = nullptr;
    // Set before Open: the data folders are the player's and the machine's,
    // as the game sets them, rather than the program's own folder.
    bool gameDataFolders = false;
    TFakeDisplay* display = nullptr;
    TSoundManager* sound = nullptr;
    TFakeSoundDevice* soundDevice = nullptr;
    std::unique_ptr<TPlatform> platform;
    TPlatformImpl* impl = nullptr;
    HWND main = 0;
};
