// The splash sequences on the fakes: rows played as movies (the fake movie
// control and the Linux backend) or pictures, the opening sequence's photos
// and its final item, the end of a sequence (its dialog closed, the next
// screen opened, the sounds released, the marker file), and the preload of
// the coming screens' scripts.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/sound/OggDataSource.h"
#include "core/sound/Sound.h"
#include "core/windows/Message.h"
#include "core/windows/MessageListener.h"
#include "core/runtime/AssetManager.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/SplashWindow.h"
#include "game/app/EventLoop.h"
#include "game/shell/GameMain.h"
#include "host/movie/FakeMovieControls.h"
#include "host/movie/LinuxMovieControls.h"
#include "core/script/ScriptBinding.h"
#include "tests/core/support/OggWriter.h"
#include "tests/game/menus/support/MenuFixture.h"
#include "tests/support/FileContents.h"

namespace {

// The fake clock that scripts advance through "AdvanceClock".
TFakeClock* gClock = nullptr;
void AdvanceClock(int32_t ms) { gClock->Advance(uint32_t(ms)); }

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
        gClock = &host.Clock();
        RegisterScriptFunction<&AdvanceClock>(State(), "AdvanceClock");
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

    void WritePhotos()
    {
        WritePicture("images/splash/b.png", 8, 8, 0xFF0000FFu);
        WritePicture("images/splash/a.png", 8, 8, 0xFF00FF00u);
        WritePicture("images/splash/sub/c.png", 8, 8, 0xFFFF0000u);
        WriteAsset("images/splash/readme.txt", "not a picture");
        WriteAsset("images/splash/intro.swf", "movie");
    }
    // The opening sequence with its final item and a chained row.
    CSplashWindow* OpenPhotos(const std::string& name, const std::string& final)
    {
        return Open("logoShowTime = 1, strSplashName = '" + name + "'",
                    "'photos&trailers', 'images/splash', '" + final +
                        "', '', '', '', '', '',"
                        "'chain', 'story.swf', 'scripts/a.lua', 'Beneath', 'scripts/a.lua, scripts/b.lua', '', "
                        "'audio/music/story.ogg', ''");
    }
    // Ticks with the platform's tasks between them until the close message
    // or the limit.
    int RunSequence(CSplashWindow* splash, int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            platform->GetTaskList().Run(0);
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

TEST_F(SplashFixture, ClosingTheProgramClosesTheSplashMovie)
{
    fakeMovies.playing = {true};
    movies = &fakeMovies;
    Start();
    std::ofstream(Working("assets/intro.swf")) << "movie";
    CSplashWindow* splash = Open("strSplashName = 'intro'", "'intro', 'intro.swf', '', '', '', '', '', ''");
    splash->OnTimer();
    EXPECT_EQ(Game().GetSplashWindow(), splash);
    EXPECT_TRUE(Manager().IsMoviePlaying());
    TPlatformEvent close{};
    close.type = TPlatformEvent::CloseRequested;
    CEventLoop(*platform).Dispatch(close);
    EXPECT_FALSE(Manager().IsMoviePlaying());
    Manager().PopModal();
    Manager().DeleteDeadWindows();
    EXPECT_EQ(Game().GetSplashWindow(), nullptr);
}

TEST_F(SplashFixture, WithoutAMovieControlAMovieRowEndsOnTheNextTick) { EXPECT_EQ(MovieRowTicks(linuxMovies), 2); }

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

// The marker lies in the program's folder, where anything may have been put:
// a link at its name to a file outside once had that file's bytes turned
// into the marker's. It is made new instead; where the folder cannot be
// written, each splash goes on without it, and the log says so once.
TEST_F(SplashFixture, TheMarkerIsMadeNewAndNeverThroughALink)
{
    Start();
    const std::string marker = Working("assets/splash/test.txt"), outside = host.Root() + "/outside.txt";
    std::ofstream(outside) << "outside";
    std::filesystem::create_symlink(outside, marker);
    CSplashWindow* splash = Open("strSplashName = 'door'", "'door', 'images/story/door', '', '', '', '', '', ''");
    ASSERT_NE(splash, nullptr);
    splash->OnTimer();
    splash->OnTimer();
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(marker)));
    EXPECT_EQ(FileContents(marker), "done=\"done\"");
    EXPECT_EQ(FileContents(outside), "outside");
    EXPECT_GT(TicksUntilClosed(splash, 400), 0);

    SetLogFolder((host.Root() + "/log").c_str());
    host.Files().SetReadOnly(Working("assets"), true);
    for (int splashes = 0; splashes < 2; ++splashes) {
        messages.clear();
        splash = Open("strSplashName = 'door'", "'door', 'images/story/door', '', '', '', '', '', ''");
        ASSERT_NE(splash, nullptr);
        EXPECT_GT(TicksUntilClosed(splash, 400), 0) << "the splash goes on";
    }
    EXPECT_FALSE(MarkerExists());
    const std::string log = FileContents(GetLogPath());
    const std::string told = "The splash's marker \"./assets/splash/test.txt\" could not be made (Permission denied); "
                             "the splash goes on without it";
    EXPECT_NE(log.find(told), std::string::npos) << log;
    EXPECT_EQ(log.find(told, log.find(told) + 1), std::string::npos) << "told once";
    SetLogFolder(nullptr);
}

TEST_F(SplashFixture, SubtitlesThatAskForAClickWaitForOneAfterEachLineWasRead)
{
    WriteStrings({{"FLASH_W_1", "First"}, {"FLASH_W_100", "Second"}, {"popupcontinue", "Continue"}});
    Start();
    // 320 ticks; the lines fade out over their last 10 ticks, so they wait
    // at ticks 90 and 310.
    CSplashWindow* splash = Open("strSplashName = 'door'", "'door', 'images/story/door', '', '', '', "
                                                           "'ID=FLASH_W,FADE=true,FADING_FRAMES=10,SHOW_TIME=20,"
                                                           "IS_CONTINUE=true', '', ''");
    ASSERT_NE(splash, nullptr);
    const auto caption = [this] {
        auto* text = static_cast<TText*>(Manager().GetTopModal()->FindChild("SplashTxt"));
        return std::string(text->GetText().CStr());
    };
    const auto ticks = [splash](int count) {
        for (int tick = 0; tick < count; ++tick)
            splash->OnTimer();
    };
    splash->OnTimer();
    splash->OnMouseUp(TPoint(1, 1));
    EXPECT_EQ(splash->GetCountdown(), 319) << "a click before the line was read is lost";
    EXPECT_EQ(TicksUntilClosed(splash, 400), -1) << "the first line waits";
    EXPECT_EQ(splash->GetCountdown(), 320 - 90);
    EXPECT_EQ(caption(), "First");

    splash->OnMouseUp(TPoint(1, 1));
    ticks(1);
    splash->OnMouseUp(TPoint(1, 1));
    ticks(9);
    EXPECT_EQ(caption(), "Second") << "the click let the first line go; the second click is lost";
    EXPECT_EQ(splash->GetCountdown(), 320 - 100);
    ticks(62);
    splash->OnMouseUp(TPoint(1, 1));
    EXPECT_EQ(splash->GetCountdown(), 320 - 162) << "the second line was not read for a second yet";
    ticks(1);
    splash->OnMouseUp(TPoint(1, 1));
    Manager().DeliverMessages();
    EXPECT_EQ(messages, std::vector<std::string>{"SplashWindowDlg"}) << "read, the last line ends the picture";
}

// A story keeps in its own progress key the caption its reader has before
// them (1 from its start, the next one once a click let a caption go), and
// 0 once it is over; opened again with a caption kept, it begins there, its
// background shown.
TEST_F(SplashFixture, AStoryKeepsItsReadersCaptionInItsKeyAndBeginsThere)
{
    WriteStrings({{"FLASH_W_1", "First"}, {"FLASH_W_100", "Second"}, {"popupcontinue", "Continue"}});
    Start();
    TGameState& state = *TGameState::GetInstance();
    const std::string row = "'main_temple_door_open', 'images/story/door', '', '', '', "
                            "'ID=FLASH_W,FADE=true,FADING_FRAMES=10,SHOW_TIME=20,IS_BCKG=true,IS_CONTINUE=true', "
                            "'', ''";
    const auto kept = [&state] { return std::string(state.GetState("MainTempleDoorCaption").CStr()); };
    const auto caption = [this] {
        auto* text = static_cast<TText*>(Manager().GetTopModal()->FindChild("SplashTxt"));
        return std::string(text->GetText().CStr());
    };
    const auto ticks = [](CSplashWindow* splash, int count) {
        for (int tick = 0; tick < count; ++tick)
            splash->OnTimer();
    };

    state.SetState("MainTempleDoorCaption", "0");
    CSplashWindow* splash = Open("strSplashName = 'main_temple_door_open'", row);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(kept(), "1") << "begun, before its first caption shows";
    ticks(splash, 90);
    EXPECT_EQ(caption(), "First");
    EXPECT_EQ(kept(), "1");
    splash->OnMouseUp(TPoint(1, 1));
    ticks(splash, 2);
    EXPECT_EQ(kept(), "2") << "the first caption was let go";
    ticks(splash, 70);
    EXPECT_EQ(caption(), "Second");
    EXPECT_EQ(kept(), "2");
    // The game closed over it.
    Manager().PopModal();
    Manager().DeleteDeadWindows();
    EXPECT_EQ(kept(), "2");

    // Taken up at the second caption: the picture begins at its tick.
    splash = Open("strSplashName = 'main_temple_door_open'", row);
    ASSERT_NE(splash, nullptr);
    ticks(splash, 20);
    EXPECT_EQ(caption(), "Second");
    EXPECT_EQ(splash->GetCountdown(), 320 - 100 - 20);
    auto* background = TImage::CastFromWindow(Manager().GetTopModal()->FindChild("SplashTxtBG"));
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->GetAlpha(), 0.5f);
    ticks(splash, 50);
    Manager().DeliverMessages();
    messages.clear();
    splash->OnMouseUp(TPoint(1, 1));
    Manager().DeliverMessages();
    EXPECT_EQ(messages, std::vector<std::string>{"SplashWindowDlg"});
    EXPECT_EQ(kept(), "0") << "the story is over";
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
        CSplashWindow* splash = Open("strSplashName = 'door'", "'door', 'images/story/door', 'scripts/next.lua', '" +
                                                                   closeName + "', '', '', '', ''");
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

namespace {

std::vector<std::string> Keys(const std::vector<SplashEntry>& entries)
{
    std::vector<std::string> keys;
    for (const SplashEntry& entry : entries)
        keys.emplace_back(entry.key.CStr());
    return keys;
}

std::vector<std::string> Names(const std::vector<TString>& names)
{
    std::vector<std::string> out;
    for (const TString& name : names)
        out.emplace_back(name.CStr());
    return out;
}

TEST_F(SplashFixture, PhotosInPathOrderFadeInAfterThirtyOneTicks)
{
    WritePhotos();
    Start();
    CSplashWindow* splash =
        Open("strSplashName = 'photos&trailers'", "'photos&trailers', 'images/splash/', '', '', '', '', '', ''");
    ASSERT_TRUE(splash->IsPhotosMode());
    EXPECT_EQ(Keys(splash->GetPhotos()),
              (std::vector<std::string>{"images/splash/a.png", "images/splash/b.png", "images/splash/sub/c.png"}));
    EXPECT_EQ(Keys(splash->GetMovies()), std::vector<std::string>{"images/splash/intro.swf"});
    EXPECT_FALSE(splash->GetPhotos()[1].sprite) << "a photo is loaded as it comes to the front";
    splash->OnTimer();
    const TSpritePtr first = splash->GetPhotos().front().sprite;
    int hiddenTicks = 0;
    while (first->spec.alpha == 0.0f && hiddenTicks < 400) {
        splash->OnTimer();
        ++hiddenTicks;
    }
    EXPECT_EQ(hiddenTicks - 1, 31) << "31 ticks at alpha 0, the next one at 0.05";
    EXPECT_FLOAT_EQ(first->spec.alpha, 0.05f);
    for (int tick = 0; tick < 19; ++tick)
        splash->OnTimer();
    EXPECT_FLOAT_EQ(first->spec.alpha, 1.0f);
    while (splash->GetCountdown() > 60)
        splash->OnTimer();
    for (int tick = 0; tick < 20; ++tick)
        splash->OnTimer();
    EXPECT_NEAR(first->spec.alpha, 0.0f, 1e-5f) << "faded out over 20 of the last 60 ticks";
    while (splash->GetCountdown() > 0)
        splash->OnTimer();
    splash->OnTimer();
    EXPECT_EQ(Keys(splash->GetPhotos()).front(), "images/splash/b.png");
    EXPECT_TRUE(splash->GetPhotos().front().sprite->IsVisible());
    EXPECT_EQ(splash->GetCountdown(), 320);
    splash->OnMouseUp(TPoint(1, 1));
    EXPECT_TRUE(splash->GetPhotos().empty()) << "a click skips every picture left";
    EXPECT_TRUE(splash->GetMovies().empty()) << "and the movies";
}

TEST_F(SplashFixture, TheOpeningSequenceEndsInItsFinalItem)
{
    WritePhotos();
    Start();
    struct Case {
        const char* final;
        const char* item;
        const char* next;
        std::vector<std::string> preloads;
    };
    const Case cases[] = {
        {"splash/move_europe.swf", "splash/move_europe.swf", "", {}},
        {"scripts/next.lua", "", "scripts/next.lua", {"scripts/next.lua"}},
        {"chain", "story.swf", "scripts/a.lua", {"scripts/a.lua", "scripts/b.lua"}},
        {"nothing", "images/splash", "nothing", {}},
        {"", "", "", {}},
    };
    for (const Case& c : cases) {
        CSplashWindow* splash = OpenPhotos("photos&trailers", c.final);
        EXPECT_STREQ(splash->GetItem().CStr(), c.item) << c.final;
        EXPECT_STREQ(splash->GetNextScreen().CStr(), c.next) << c.final;
        EXPECT_EQ(Names(splash->GetPreloadNames()), c.preloads) << c.final;
        Manager().PopModal();
    }
    // Photos mode ignores case; the row look-up does not.
    CSplashWindow* splash = OpenPhotos("Photos&Trailers", "scripts/next.lua");
    EXPECT_TRUE(splash->IsPhotosMode());
    EXPECT_TRUE(splash->GetPhotos().empty());
}

TEST_F(SplashFixture, AFinalScriptIsPreloadedThenOpened)
{
    WritePhotos();
    Start();
    CSplashWindow* splash = OpenPhotos("photos&trailers", "scripts/next.lua");
    // Ticks until the end pops the dialog (its window's timer then stops).
    for (int tick = 0; tick < 100 && Manager().GetTopModal() != Manager().GetRootWindow(); ++tick) {
        platform->GetTaskList().Run(0);
        splash->OnTimer();
    }
    EXPECT_EQ(Global("gNextRuns"), "1") << "preloaded once";
    EXPECT_EQ(Global("gOpened"), "scripts/next.lua;");
    EXPECT_EQ(Manager().GetTopModal(), Manager().GetRootWindow());
}

TEST_F(SplashFixture, AFinalMoviePlaysAfterTheFolderAndClosesTheDialog)
{
    WritePhotos();
    Start();
    CSplashWindow* splash = OpenPhotos("photos&trailers", "splash/move_europe.swf");
    // 1 first pass, 3 photos of 16 ticks and a tick each to move on, the
    // folder's movie and the final one a tick each, then the end.
    EXPECT_EQ(RunSequence(splash, 100), 1 + 3 * 17 + 2 + 1);
    EXPECT_EQ(messages, std::vector<std::string>{"SplashWindowDlg"});
}

TEST_F(SplashFixture, AMoviePreloadsItsScriptsOnePerPassWhileBusy)
{
    fakeMovies.playing = {true};
    movies = &fakeMovies;
    Start();
    std::ofstream(Working("assets/intro.swf")) << "movie";
    CSplashWindow* splash =
        Open("strSplashName = 'intro'", "'intro', 'intro.swf', '', '', 'scripts/a.lua,  , scripts/b.lua', '', '', ''");
    splash->OnTimer();
    EXPECT_TRUE(Game().IsBusy());
    splash->OnMouseUp(TPoint(1, 1));
    EXPECT_TRUE(Manager().IsMoviePlaying()) << "a click while busy does nothing";
    platform->GetTaskList().Run(0);
    EXPECT_EQ(Global("gRan"), "atrue");
    EXPECT_TRUE(Game().IsBusy());
    platform->GetTaskList().Run(0);
    EXPECT_EQ(Global("gRan"), "atruebtrue");
    EXPECT_FALSE(Game().IsBusy());
    splash->OnMouseUp(TPoint(1, 1));
    EXPECT_FALSE(Manager().IsMoviePlaying());
}

TEST_F(SplashFixture, OverlappingPreloadsKeepTheGameBusyUntilBothEnd)
{
    Start();
    Game().StartPreload({"scripts/a.lua"});
    Game().StartPreload({"scripts/a.lua", "scripts/b.lua"});
    platform->GetTaskList().Run(0);
    EXPECT_EQ(Global("gRan"), "atrueatrue");
    EXPECT_TRUE(Game().IsBusy());
    platform->GetTaskList().Run(0);
    EXPECT_FALSE(Game().IsBusy());
}

// The pictures a preload's windows loaded stay loaded once its scratch
// window is gone, so that the screen preloaded (the main menu behind the
// opening) finds them decoded, until a screen is shown.
TEST_F(SplashFixture, WhatAPreloadLoadedStaysLoadedUntilAScreenIsShown)
{
    WriteAsset("scripts/menu.lua", "Bitmap{ name = 'door', w = 64, h = 48, image = 'images/story/door' }()");
    Start();
    TAssetManager& assets = *TAssetManager::GetInstance();
    const size_t before = assets.LiveAssets().size();
    Game().StartPreload({"scripts/menu.lua"});
    platform->GetTaskList().Run(0);
    ASSERT_FALSE(Game().IsBusy());
    EXPECT_EQ(assets.LiveAssets().size(), before + 1) << "the door's picture";
    Game().StartPreloadOrShow("scripts/next.lua", true);
    EXPECT_EQ(Global("gOpened"), "scripts/next.lua;");
    EXPECT_EQ(assets.LiveAssets().size(), before);
}

TEST_F(SplashFixture, APicturePreloadsAtOnceStepingEvery16Milliseconds)
{
    WriteAsset("scripts/slow.lua", "AdvanceClock(20)");
    WriteAsset("scripts/fast.lua", "AdvanceClock(5)");
    Start();
    CSplashWindow* splash =
        Open("strSplashName = 'door'", "'door', 'images/story/door', '', '', "
                                       "'scripts/slow.lua, scripts/fast.lua, scripts/fast.lua, scripts/slow.lua', "
                                       "'', '', ''");
    splash->OnTimer();
    // The first step, then one before the first fast script (20 ms after
    // the start); 5 + 5 ms and the last slow script's own 20 come after.
    EXPECT_EQ(splash->GetCountdown(), 318);
    EXPECT_FALSE(Game().IsBusy());
}

}  // namespace
