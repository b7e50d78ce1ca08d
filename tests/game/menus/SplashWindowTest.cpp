// The splash sequences on the fakes: rows played as movies (the fake movie
// control and the Linux backend) or pictures, the opening sequence's photos
// and its final item, the end of a sequence (its dialog closed, the next
// screen opened, the sounds released, the marker file), and the preload of
// the coming screens' scripts.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/runtime/Platform.h"
#include "core/sound/OggDataSource.h"
#include "core/sound/Sound.h"
#include "core/windows/Message.h"
#include "core/windows/MessageListener.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/menus/SplashWindow.h"
#include "game/shell/GameMain.h"
#include "host/movie/FakeMovieControls.h"
#include "host/movie/LinuxMovieControls.h"
#include "tests/core/support/OggWriter.h"
#include "tests/game/menus/support/MenuFixture.h"

namespace {

// Records the names of the messages posted without a target (the window
// manager owns it).
class TMessageNames : public TMessageListener {
public:
    explicit TMessageNames(std::vector<std::string>& names) : mNames(names) {}
    bool OnMessage(TMessage* message) override
    {
        mNames.emplace_back(message->GetName().CStr());
        return true;
    }

private:
    std::vector<std::string>& mNames;
};

class SplashFixture : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        RegisterOggDataSourceBuilder();
        TTone tone;
        tone.seconds = 0.2;
        for (const char* name : {"audio/music/mainmenu.ogg", "audio/music/story.ogg", "audio/sfx/door.ogg"})
            WriteAsset(name, EncodeTone(tone));
        WritePicture("images/story/door.png", 64, 48, 0xFF806040u);
        // DoModal stands recorded: the next screen that a sequence opens.
        WriteAsset("scripts/next.lua", "gNextRuns = (gNextRuns or 0) + 1");
        WriteAsset("scripts/a.lua", "gRan = (gRan or '') .. 'a' .. tostring(IsPreLoadInProgress())");
        WriteAsset("scripts/b.lua", "gRan = (gRan or '') .. 'b' .. tostring(IsPreLoadInProgress())");
    }

    void Start()
    {
        StartMenus();
        Manager().AddListener(new TMessageNames(messages));
        Run("function DoModal(file) gOpened = (gOpened or '') .. file .. ';' end");
        std::filesystem::create_directories(Working("assets/splash"));
    }

    // The splash dialog on top of the modal stack, its window made from the
    // row list and the fields given.
    CSplashWindow* Open(const std::string& fields, const std::string& list)
    {
        auto* dialog = new TModalWindow;
        dialog->SetName("SplashWindowDlg");
        dialog->SetSize(1024, 768);
        Manager().PushModal(dialog);
        Manager().DoLuaString(dialog, ("SplashWindow{ name = 'splash', w = 1024, h = 768, " + fields +
                                       ", SplashList = {" + list +
                                       "}, Text{ name = 'SplashTxt', w = 400, h = 40 },"
                                       " Bitmap{ name = 'SplashTxtBG', w = 400, h = 40 } }()")
                                          .c_str());
        TWindow* window = dialog->FindChild("splash");
        return window && window->IsKindOf(CSplashWindow::ClassId()) ? static_cast<CSplashWindow*>(window) : nullptr;
    }

    // Ticks of the window until the close message is posted or the limit
    // is reached; the ticks it took.
    int TicksUntilClosed(CSplashWindow* splash, int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            splash->OnTimer();
            Manager().DeliverMessages();
            if (!messages.empty())
                return tick;
        }
        return -1;
    }

    int MovieRowTicks(IMovieControlProvider& provider);
    // A path in the game's working folder.
    std::string Working(const std::string& name) { return host.Process().GetCurrentDirectory() + "/" + name; }
    bool MarkerExists() { return std::filesystem::exists(Working("assets/splash/test.txt")); }

    std::vector<std::string> messages;
    // The movie controls outlive the windows that hold their movies.
    TFakeMovieControls fakeMovies;
    TLinuxMovieControls linuxMovies;
};

TEST_F(SplashFixture, WithoutARowTheSecondTickClosesTheDialog)
{
    Start();
    std::ofstream(Working("assets/splash/test.txt")) << "old";
    CSplashWindow* splash = Open("strSplashName = 'missing'", "'other', 'x.swf', '', '', '', '', '', ''");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(TicksUntilClosed(splash, 5), 2);
    EXPECT_EQ(messages, std::vector<std::string>{"SplashWindowDlg"});
    EXPECT_FALSE(MarkerExists());
}

// The ticks a movie row takes until its dialog closes, on the control given.
int SplashFixture::MovieRowTicks(IMovieControlProvider& provider)
{
    movies = &provider;
    Start();
    std::ofstream(Working("assets/intro.swf")) << "movie";
    CSplashWindow* splash = Open("strSplashName = 'intro'", "'intro', 'intro.swf', '', '', '', '', '', ''");
    return splash ? TicksUntilClosed(splash, 10) : -1;
}

TEST_F(SplashFixture, AMovieRowEndsWhenTheMovieStops)
{
    fakeMovies.playing = {true, true, true, false};
    EXPECT_EQ(MovieRowTicks(fakeMovies), 4) << "three more ticks of the movie, then the end";
}

TEST_F(SplashFixture, WithoutAMovieControlAMovieRowEndsOnTheNextTick)
{
    EXPECT_EQ(MovieRowTicks(linuxMovies), 2);
}

TEST_F(SplashFixture, APictureLastsItsShowTimeAndAClickEndsIt)
{
    Start();
    CSplashWindow* splash = Open("strSplashName = 'door'", "'door', 'images/story/door', '', '', '', '', '', ''");
    ASSERT_NE(splash, nullptr);
    splash->OnTimer();
    ASSERT_NE(splash->GetPicture(), nullptr);
    EXPECT_EQ(splash->GetCountdown(), 319);
    EXPECT_EQ(TicksUntilClosed(splash, 400), 320) << "319 steps, then the end";
    EXPECT_TRUE(MarkerExists() == false);

    messages.clear();
    splash = Open("strSplashName = 'door'", "'door', 'images/story/door', '', '', '', '', '', ''");
    splash->OnTimer();
    splash->OnTimer();
    EXPECT_TRUE(MarkerExists()) << "written once the first pass is done";
    Game().BeginBusy();
    splash->OnMouseUp(TPoint(5, 5));
    Manager().DeliverMessages();
    EXPECT_EQ(splash->GetCountdown(), 318) << "busy: the click does nothing";
    Game().EndBusy();
    EXPECT_FALSE(splash->OnMouseUp(TPoint(5, 5)));
    Manager().DeliverMessages();
    EXPECT_EQ(messages, std::vector<std::string>{"SplashWindowDlg"});
    EXPECT_FALSE(MarkerExists());
}

TEST_F(SplashFixture, TheEndClosesOnlyTheSplashDialogsAndTheNamedWindow)
{
    Start();
    // An unnamed modal beneath, then (when named) the window to close: the
    // empty close name must not match the unnamed one.
    for (const std::string closeName : {"", "Beneath"}) {
        auto* unnamed = new TModalWindow;
        Manager().PushModal(unnamed);
        if (!closeName.empty()) {
            auto* named = new TModalWindow;
            named->SetName(closeName.c_str());
            Manager().PushModal(named);
        }
        CSplashWindow* splash =
            Open("strSplashName = 'door'", "'door', 'images/story/door', 'scripts/next.lua', '" + closeName +
                                               "', '', '', '', ''");
        splash->OnTimer();
        splash->OnMouseUp(TPoint(1, 1));
        EXPECT_EQ(Global("gOpened"), "scripts/next.lua;");
        EXPECT_EQ(Manager().GetTopModal(), unnamed) << "close name '" << closeName << "'";
        Manager().PopModal();
        Run("gOpened = nil");
        Manager().DeleteDeadWindows();
    }
}

TEST_F(SplashFixture, TheSequenceMusicPausesTheMenuMusicUntilItEnds)
{
    Start();
    auto menuMusic = TSound::Get("audio/music/mainmenu.ogg", false, 1001);
    ASSERT_NE(menuMusic, nullptr);
    menuMusic->Play(true);
    Game().SetCurrentMusic(menuMusic);
    CSplashWindow* splash = Open("strSplashName = 'door'", "'door', 'images/story/door', '', '', '', '', "
                                                           "'audio/music/story.ogg', 'audio/sfx/door.ogg'");
    splash->OnTimer();
    auto story = TSound::Get("audio/music/story.ogg", false, 1001);
    auto door = TSound::Get("audio/sfx/door.ogg", false, 1100);
    EXPECT_EQ(story->GetInstanceCount(), 1u);
    EXPECT_EQ(door->GetInstanceCount(), 1u);
    splash->OnMouseUp(TPoint(1, 1));
    for (int tick = 0; tick < 3; ++tick)
        splash->OnTimer();
    EXPECT_EQ(story->GetInstanceCount(), 0u);
    EXPECT_EQ(door->GetInstanceCount(), 0u);
    EXPECT_EQ(menuMusic->GetInstanceCount(), 1u) << "resumed once, not a copy per tick";
}

}  // namespace
