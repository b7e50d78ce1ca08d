#pragma once
// The platform on fakes with the real display over the soft graphics device
// (in-memory presenter): the log goes to a temporary folder, message boxes
// and window calls are recorded by the fake window system.

#include "core/graphics/Texture.h"
#include "host/graphics/device/SoftGraphicsDevice.h"
#include "host/graphics/presenters/MemoryPresenter.h"
#include "host/system/TempFolder.h"
#include "tests/support/PlatformFixture.h"
#include "win32/display/PlatformData.h"

#include <deque>
#include <string>
#include <vector>

class DisplayFixture : public PlatformFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<IPlatformDisplay> MakeDisplay(IDisplayPlatform& platform) override;

    // Opens the platform with the real display, its window active and in front.
    void OpenDisplay(const std::string& arguments = "");
    // Sets the desktop of the screen and of the window system alike.
    void SetDesktop(int width, int height, int bitsPerPixel);

    std::string Log();
    bool Logged(const std::string& text) { return Log().find(text) != std::string::npos; }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> Boxes();
    TSoftDeviceControl& Control() { return device.Control(); }
    // A cursor image of the pixels (alpha in the top byte), loaded from a
    // PNG made of them and registered as a memory file.
    TTexturePtr CursorTexture(int width, int height, const std::vector<uint32_t>& argb);
    // Another thread can take the mouse mutex at once: no one holds it.
    bool MouseMutexFree();

    TSoftGraphicsDevice device{std::make_shared<TMemoryPresenter>(&windows)};
    TPlatformData* data = nullptr;
    TTempFolder logs;

private:
    std::deque<std::string> mFiles;  // the memory files' bytes, kept while the test runs
};
