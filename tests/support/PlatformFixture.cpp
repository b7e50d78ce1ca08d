/*
 * Builds a platform on the fakes and drives it from a test. Start goes through Open, then sets the
 * display mode and takes the first event; after that Post queues window messages and Next fetches
 * one event at a time. The members impl, display, sound and soundDevice are raw pointers to
 * objects handed over to the platform, so they must not be used after TearDown.
 */
#include "tests/support/PlatformFixture.h"

#include "core/online/MsnZylomHandler.h"

std::unique_ptr<IPlatformDisplay> PlatformFixture::MakeDisplay(IDisplayPlatform& platform)
{
    auto fake = std::make_unique<TFakeDisplay>(windows, platform);
    display = fake.get();
    return fake;
}

void PlatformFixture::Start(const std::string& arguments, bool wide)
{
    Open(arguments, wide);
    platform->SetDisplayMode(800, 600, false);
    windows.calls.clear();
    // The first call does its one-time work and reports idle.
    ASSERT_EQ(Next().type, TPlatformEvent::Idle);
}

void PlatformFixture::Open(const std::string& arguments, bool wide)
{
    // Cleared first, as clearing later would wipe the utf8mode setting too.
    ClearConfig();
    if (wide)
        SetConfig("utf8mode", "1");
    // The arguments are appended to what the process already has, with a space only if that is not
    // empty, and written back so that the host and the platform see the same line.
    std::string line = host.Process().GetCommandLine();
    if (!arguments.empty())
        line += (line.empty() ? "" : " ") + arguments;
    host.Process().SetCommandLine(line);
    TPlatformDeps deps{host.Services(),
                       windows,
                       clipboard,
                       shell,
                       [this](IDisplayPlatform& platform) { return MakeDisplay(platform); },
                       [this] {
                           // The raw pointers are taken before ownership moves on, for the tests
                           // to use.
                           auto device = std::make_unique<TFakeSoundDevice>(host.Clock());
                           soundDevice = device.get();
                           auto s = std::make_unique<TSoundManager>(std::move(device), false);
                           sound = s.get();
                           return s;
                       },
                       http,
                       {}};
    deps.movies = movies;
    deps.displayProbe = displayProbe;
    TRunOptions options = ReadRunOptions(line);
    auto owned = std::make_unique<TPlatformImpl>(deps, line, options, options.allowMultiple);
    impl = owned.get();
    // Folders and portal host are set before the main window is created. The portal host is moved
    // out, so portalHost is null afterwards.
    if (gameDataFolders)
        impl->SetupFolders(impl->GetGameName());
    if (portalHost)
        impl->GetPortalLink().SetPortalHost(std::move(portalHost));
    platform = std::make_unique<TPlatform>(std::move(owned));
    ASSERT_TRUE(platform->CreateMainWindow());
    main = impl->GetMainWindow();
    platform->StartSoundManager();
}

void TFakeDisplay::SetDisplay(int w, int h, bool full, bool, bool, bool)
{
    // A bad size only clears ready; the old size and mode stay. Before any size is set both are 0,
    // so SetFullScreen ends here too.
    if (w <= 0 || h <= 0) {
        ready = false;
        return;
    }
    width = w;
    height = h;
    fullScreen = full;
    ready = true;
    mWindows.SetClientSize(mPlatform.GetMainWindow(), w, h);
    mWindows.ShowWindow(mPlatform.GetMainWindow(), SW_SHOWNORMAL);
}

void TFakeDisplay::SetHardwareCursor(bool shown)
{
    // Counts calls that hide the cursor as well as those that show it.
    ++cursorShows;
    mWindows.ShowClassCursor(mPlatform.GetMainWindow(), shown);
}

void PlatformFixture::TearDown()
{
    // The platform goes first, so that settings it may write while closing are cleared as well.
    platform.reset();
    ClearConfig();
    TMsnZylomHandler::ResetState();
}

void PlatformFixture::Post(uint32_t message, WPARAM wParam, LPARAM lParam)
{
    windows.PostMessage(main, message, wParam, lParam);
}

TPlatformEvent PlatformFixture::Next()
{
    TPlatformEvent event;
    platform->GetEvent(event);
    return event;
}

std::vector<uint32_t> PlatformFixture::TypesUntilIdle()
{
    std::vector<uint32_t> types;
    // The bound ends the loop if idle never comes; the 100 types gathered are then returned. The
    // idle event itself is consumed.
    for (int guard = 0; guard < 100; ++guard) {
        TPlatformEvent e = Next();
        if (e.type == TPlatformEvent::Idle)
            break;
        types.push_back(e.type);
    }
    return types;
}
