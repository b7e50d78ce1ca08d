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
#include "win32/PlatformImpl.h"

#include <gtest/gtest.h>

#include <optional>

class TFakeDisplay : public TPlatformData {
public:
    using TPlatformData::TPlatformData;
    bool ready = true;
    bool restoreMakesReady = true;
    int restores = 0;
    int mouseImageUpdates = 0;
    int cursorShows = 0;
    int overlayToggles = 0;
    int outOfVideoMemory = 0;
    bool drawsMouseImage = false;

    bool IsReady() override { return ready; }
    bool Restore() override
    {
        ++restores;
        ready = restoreMakesReady;
        return ready;
    }
    TMouseImageRect UpdateMouseImage(int x, int y) override
    {
        ++mouseImageUpdates;
        return drawsMouseImage ? TMouseImageRect{x, y, x + 1, y + 1} : TMouseImageRect{};
    }
    void ShowSystemCursor(bool shown) override
    {
        ++cursorShows;
        TPlatformData::ShowSystemCursor(shown);
    }
    void ToggleDebugOverlay() override { ++overlayToggles; }
    void OutOfVideoMemory() override { ++outOfVideoMemory; }
    std::optional<bool> vsync;
    void SetVSync(bool on) override { vsync = on; }
    // The hot spots of the mouse images set, in order.
    std::vector<std::pair<int, int>> mouseImages;
    void SetMouseImage(std::shared_ptr<TTexture>, int hotX, int hotY) override
    {
        mouseImages.emplace_back(hotX, hotY);
    }
    void SetMouse(int x, int y)
    {
        mMouseX = x;
        mMouseY = y;
    }
};

class PlatformFixture : public ::testing::Test {
protected:
    // Builds the platform with this command line (after the program path)
    // and opens its window.
    void Start(const std::string& arguments = "", bool wide = false);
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
    TFakeDisplay* display = nullptr;
    TSoundManager* sound = nullptr;
    TFakeSoundDevice* soundDevice = nullptr;
    std::unique_ptr<TPlatform> platform;
    TPlatformImpl* impl = nullptr;
    HWND main = 0;
};
