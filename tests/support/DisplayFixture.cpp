/*
 * Runs the platform fixture with the real display in place of the fake one. The base class hands
 * MakeDisplay to the platform as its display factory; ownership passes on there, and the raw
 * pointer data lets the tests and TearDown reach the display. Cursor images live in mFiles and
 * stay registered under numbered names until TearDown erases them.
 */
#include "tests/support/DisplayFixture.h"

#include "core/base/Log.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/support/FileContents.h"

#include <future>

void DisplayFixture::SetUp() { SetLogFolder(logs.Path().c_str()); }

void DisplayFixture::TearDown()
{
    // No way out of the display leaves the mouse mutex held.
    if (data) {
        // Checked before the base TearDown destroys the platform, after which data must not be
        // used.
        EXPECT_TRUE(MouseMutexFree());
    }
    PlatformFixture::TearDown();
    for (size_t i = 0; i < mFiles.size(); ++i)
        EraseFileName(TString::Format("cursor%zu.png", i));
    // Reset last, so that whatever the platform logs while closing still goes to the temporary
    // folder.
    SetLogFolder(nullptr);
}

std::unique_ptr<IPlatformDisplay> DisplayFixture::MakeDisplay(IDisplayPlatform& platform)
{
    auto made = std::make_unique<TPlatformData>(platform, device);
    data = made.get();
    return made;
}

void DisplayFixture::OpenDisplay(const std::string& arguments)
{
    Open(arguments);
    windows.SetForegroundDirect(main);
    windows.calls.clear();
}

void DisplayFixture::SetDesktop(int width, int height, int bitsPerPixel)
{
    Control().Config().desktop = TDisplayMode{width, height, bitsPerPixel, 60};
    windows.metrics[SM_CXSCREEN] = width;
    windows.metrics[SM_CYSCREEN] = height;
}

std::string DisplayFixture::Log() { return FileContents(logs.Path() + "/logfile.txt"); }

std::vector<std::string> DisplayFixture::Boxes()
{
    std::vector<std::string> texts;
    for (const auto& box : windows.messageBoxes)
        texts.push_back(box.text);
    return texts;
}

TTexturePtr DisplayFixture::CursorTexture(int width, int height, const std::vector<uint32_t>& argb)
{
    // Pixels are read row by row: at width 4, x 1 and y 2 take argb[9]. A deque does not move its
    // elements on push_back, so the pointers registered for earlier images stay valid.
    mFiles.push_back(WriteArgbPng(uint32_t(width), uint32_t(height),
                                  [&](uint32_t x, uint32_t y) { return argb[y * uint32_t(width) + x]; }));
    TString file = TString::Format("cursor%zu.png", mFiles.size() - 1);
    RegisterMemoryFile(file, mFiles.back().data(), mFiles.back().size());
    return TTexture::GetSimple(file);
}

bool DisplayFixture::MouseMutexFree()
{
    TMouseMutex& mutex = data->GetContext().MouseMutex();
    // Asked from another thread, so that a hold left by the test's own thread counts as well.
    return std::async(std::launch::async,
                      [&mutex] {
                          TMutexLock lock(mutex, true);
                          return lock.Owns();
                      })
        .get();
}
