// The platform's services: clipboard, opening an address, a hosting window's
// full-screen state, the system cursor, cursor slots and the mouse position.

#include "core/base/Collation.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/Texture.h"
#include "tests/support/PlatformFixture.h"
#include "win32/platform/SystemCursorImage.h"

#include <string_view>

namespace {

// Runs the platform against fakes of the clipboard, shell, window system and display, and checks
// what each of them recorded. A typical test calls Start, then a platform method, then reads the
// fake's lists. The hosting-window tests also create a second window whose procedure logs its
// messages in a global list, which is emptied during set-up. Collation modules and registered file
// names are global as well, so the tests that touch them also deal with what is left afterwards.
std::string Utf16Le(std::initializer_list<uint16_t> units)
{
    // The low byte goes first, so 0xD83D becomes 3D D8. No terminator is added: a caller that
    // wants one passes a final 0.
    std::string bytes;
    for (uint16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

class PlatformServices : public PlatformFixture {};

TEST_F(PlatformServices, ClipboardWithOnlyABitmapGivesNothing)
{
    Start();
    clipboard.formats[CF_BITMAP] = "pixels";
    EXPECT_EQ(platform->StringFromClipboard(), TString());
}

TEST_F(PlatformServices, ClipboardTextInWideModeUsesTheUnicodeForm)
{
    Start("", true);
    // The text form keeps the UTF-8 bytes as they are, while the Unicode form turns C3 A9 into the
    // single unit 0xE9 and ends with a zero unit.
    EXPECT_TRUE(platform->StringToClipboard("caf\xC3\xA9"));
    EXPECT_EQ(clipboard.formats[CF_TEXT], "caf\xC3\xA9");
    EXPECT_EQ(clipboard.formats[CF_UNICODETEXT], Utf16Le({'c', 'a', 'f', 0xE9, 0}));
    EXPECT_FALSE(clipboard.isOpen);

    // A surrogate pair must be joined into one character, U+1F600, before it is encoded;
    // converting each half alone would not give these four bytes.
    clipboard.formats[CF_UNICODETEXT] = Utf16Le({0xD83D, 0xDE00, 0});
    EXPECT_EQ(platform->StringFromClipboard(), TString("\xF0\x9F\x98\x80"));
}

TEST_F(PlatformServices, ClipboardTextInCodePageModeIsTheBytes)
{
    Start();
    EXPECT_TRUE(platform->StringToClipboard("plain"));
    EXPECT_EQ(clipboard.formats.count(CF_UNICODETEXT), 0u);
    // A differing Unicode form is planted so that the result shows which one is read: "plain"
    // comes from the text form, "x" would come from this one.
    clipboard.formats[CF_UNICODETEXT] = Utf16Le({'x', 0});
    EXPECT_EQ(platform->StringFromClipboard(), TString("plain"));
}

TEST_F(PlatformServices, AClipboardThatCannotOpenFails)
{
    Start();
    clipboard.formats[CF_TEXT] = "old";
    // A failed open leaves the old contents alone. Reading then gives an empty string, the same
    // result as a clipboard without text.
    clipboard.openFails = true;
    EXPECT_FALSE(platform->StringToClipboard("new"));
    EXPECT_EQ(platform->StringFromClipboard(), TString());
    EXPECT_EQ(clipboard.formats[CF_TEXT], "old");
}

// Turns the usual order round, so that "a" sorting after "b" proves the module's function did the
// comparing.
int ReversedOrder(const char* a, const char* b) { return -std::string_view(a).compare(b); }

TEST_F(PlatformServices, StringsCollateThroughThePlatformsModulesWhileItRuns)
{
    host.Modules().Register("qzlocale.dll", {{"qzCollate", reinterpret_cast<void*>(&ReversedOrder)}});
    Start();
    EXPECT_GT(CollatedCompare("a", "b"), 0);
    EXPECT_EQ(host.Modules().OpenCount(), 1);
    platform.reset();
    // The module went back with the loader; the process's own serves again.
    EXPECT_EQ(host.Modules().OpenCount(), 0);
    EXPECT_EQ(GetCollationModules(), nullptr);
}

TEST_F(PlatformServices, AnAddressOpensInTheBrowser)
{
    Start();
    // The whole address, space included, is what gets launched, with no separate arguments.
    platform->OpenUrl("https://example.org/a b");
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0], std::make_pair(std::string("https://example.org/a b"), std::string()));
}

TEST_F(PlatformServices, AnEmbeddedGameOpensThroughTheHostProgram)
{
    // The value of "-host=" ends at the space, so "--other" is not part of the program's name. The
    // address becomes that program's argument.
    Start("--axtest -host=hostbrowser --other");
    platform->OpenUrl("https://example.org");
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0], std::make_pair(std::string("hostbrowser"), std::string("https://example.org")));
}

// A window procedure is a plain function with no link to the fixture, so its messages have to be
// collected in a global.
std::vector<std::pair<uint32_t, WPARAM>> gHostMessages;

LRESULT HostProc(HWND, uint32_t message, WPARAM wParam, LPARAM)
{
    gHostMessages.emplace_back(message, wParam);
    return 0;
}

class ExternalHost : public PlatformFixture {
protected:
    void SetUp() override
    {
        gHostMessages.clear();
        windows.RegisterClass("host", 0, &HostProc);
        TWindowCreateParams params{0, "host", "host", 0, 0, 0, 640, 480, 0};
        hostWindow = windows.CreateWindow(params);
        // Drops whatever creating the window sent, so that the tests count messages from Start
        // onwards only.
        gHostMessages.clear();
        Start("-pq=1");
        impl->GetPortalLink().SetParentWindow(hostWindow);
    }
    HWND hostWindow = 0;
};

TEST_F(ExternalHost, FullScreenIsAskedOfTheHostAndReportedAsDone)
{
    EXPECT_TRUE(platform->SetFullScreen(true));
    EXPECT_TRUE(platform->IsFullScreen());
    // The display itself stays windowed. HostProc answers 0 and the platform still reports full
    // screen, so the state does not depend on the reply.
    EXPECT_FALSE(display->IsFullScreen());
    ASSERT_EQ(gHostMessages.size(), 1u);
    EXPECT_EQ(gHostMessages[0], std::make_pair(WM_HOST_FULLSCREEN, WPARAM{1}));
}

TEST_F(ExternalHost, OpeningAnAddressMinimisesAFullScreenHost)
{
    platform->SetFullScreen(true);
    // Forgets the earlier calls, so that a ShowWindow found below comes from OpenUrl.
    windows.calls.clear();
    platform->OpenUrl("https://example.org");
    // The main window was made before it had a parent: it is its own top.
    std::string expected = TString::Format("ShowWindow %lx 6", static_cast<unsigned long>(main)).CStr();
    EXPECT_TRUE(windows.Called(expected));
    EXPECT_EQ(shell.launches.size(), 1u);
}

TEST_F(PlatformServices, TheSystemCursorReachesTheDisplayOnlyWhenItChanges)
{
    Start();
    // The cursor counts as shown from the start, so this call changes nothing; of the two hides
    // below only the first gets through.
    platform->ShowSystemCursor(true);
    EXPECT_EQ(display->cursorShows, 0);
    platform->ShowSystemCursor(false);
    platform->ShowSystemCursor(false);
    EXPECT_EQ(display->cursorShows, 1);
    EXPECT_FALSE(windows.classCursorShown);
}

TEST_F(PlatformServices, CursorSlotsApplyAndAreRestoredInOrder)
{
    Start();
    auto imageA = std::make_shared<TTexture>();
    auto imageB = std::make_shared<TTexture>();
    // Slot 1 is filled before slot 0 so that the order of the calls differs from the order of the
    // slots. After the mode change the images come back by slot: {1, 1} first.
    platform->SetCursor(imageB, 2, 2, 1);
    platform->SetCursor(imageA, 1, 1, 0);
    EXPECT_EQ(display->mouseImages, (std::vector<std::pair<int, int>>{{2, 2}, {1, 1}}));
    display->mouseImages.clear();
    platform->SetDisplayMode(800, 600, true);
    EXPECT_EQ(display->mouseImages, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
}

TEST_F(PlatformServices, TheMousePositionIsSetInScreenCoordinates)
{
    Start();
    windows.clientOriginX = 5;
    windows.clientOriginY = 6;
    platform->SetMousePosition(10, 20);
    EXPECT_TRUE(windows.Called("SetCursorPos 15 26"));
}

TEST_F(PlatformServices, AnEmbeddedDisplayOfWidthZeroKeepsTheScale)
{
    Start("--axtest");
    impl->GetPortalLink().SetParentWindow(main);
    // A width of 0 is refused and leaves the scale as it was, so the point (10, 20) below still
    // maps to itself.
    EXPECT_FALSE(platform->SetDisplayMode(0, 0, false));
    platform->SetMousePosition(10, 20);
    EXPECT_TRUE(windows.Called("SetCursorPos 10 20"));
}

TEST_F(PlatformServices, TitleAndForeground)
{
    Start();
    platform->SetTitle("Tarnwick Trail");
    EXPECT_TRUE(windows.Called("SetWindowText Tarnwick Trail"));
    windows.SetForegroundDirect(main);
    EXPECT_TRUE(platform->IsForeground());
    windows.SetForegroundDirect(0);
    EXPECT_FALSE(platform->IsForeground());
}

}  // namespace

namespace {

TEST_F(PlatformServices, TheSystemCursorImageIsInstalledUnlessAFileHasTheName)
{
    Start();
    platform->InstallSystemCursorImage();
    // A memory file resolves to "&address,size", which lets the test see whose bytes hold the
    // name.
    TString location = ResolvePath("__systemcursor__.png", true);
    EXPECT_EQ(location, TString::Format("&%lu,%lu", reinterpret_cast<unsigned long>(kSystemCursorPng),
                                        static_cast<unsigned long>(kSystemCursorPngSize)));
    // A PNG signature starts with the byte 0x89, so the letters begin at offset 1.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kSystemCursorPng) + 1, 3), "PNG");

    // Static because the registered name refers to these bytes by address.
    static const char other[] = "theirs";
    // The built-in image holds the name from the first install and has to go before another file
    // can take it.
    EraseFileName("__systemcursor__.png");
    RegisterMemoryFile("__systemcursor__.png", other, sizeof other);
    platform->InstallSystemCursorImage();
    EXPECT_EQ(
        ResolvePath("__systemcursor__.png", true),
        TString::Format("&%lu,%lu", reinterpret_cast<unsigned long>(other), static_cast<unsigned long>(sizeof other)));
    // The name would otherwise outlive this test and keep pointing at its bytes.
    EraseFileName("__systemcursor__.png");
}

}  // namespace
