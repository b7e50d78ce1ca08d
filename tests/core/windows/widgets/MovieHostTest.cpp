// The movie host over the platform's movie control service, driven through
// the window script's movie functions: with no control (the Linux backend,
// none at all, a hosting library without its entry points) every function
// takes its fallback; with the fake control, the call order, the texts set
// from the string table, the version gate, the movie file's look-up, the
// variables, and what closing puts back.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/settings/StringTable.h"
#include "core/windows/widgets/FlashHost.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "host/movie/FakeMovieControls.h"
#include "host/movie/LinuxMovieControls.h"
#include "host/system/TempFolder.h"
#include "lua/lua.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/core/support/ScriptGlobal.h"
#include "tests/core/support/StringSheet.h"
#include "tests/support/PlatformFixture.h"

namespace {

using TLines = std::vector<std::string>;

// Shared by the tests with and without a control. SetUp does not start the platform; each test
// does so through StartWithMovie, which leaves a derived SetUp time to choose the movie service
// first.
class MovieFixture : public PlatformFixture {
protected:
    // A folder for each test, so that LogLinesWith finds only lines this test wrote.
    void SetUp() override { SetLogFolder(logs.Path().c_str()); }
    void TearDown() override
    {
        recording.reset();
        PlatformFixture::TearDown();
        // Given up last, so that whatever the platform logs while it shuts down still goes to the
        // test's own folder.
        SetLogFolder(nullptr);
    }

    // The platform with the movie file under the assets and the strings.
    void StartWithMovie(const std::string& name = "intro.swf")
    {
        Start();
        moviePath = WriteFile("assets/" + name);
        // Two kinds of text: "a", "b" and "c" are set only when the movie's own list names them,
        // while "FLASH_title" reaches a translated movie as the variable "title" without being
        // listed.
        const std::string sheet =
            StringSheet({{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}, {"FLASH_title", "Title"}});
        platform->GetStringTable()->ReadText(sheet.data(), sheet.size());
    }
    // Makes the file where the name resolves; its absolute path.
    static std::string WriteFile(const std::string& name)
    {
        const std::string path = GetFullPath(name.c_str()).CStr();
        // A file stream does not create missing folders.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete when the
        // path is returned.
        std::ofstream(path) << "FWS";
        return path;
    }

    TWindowManager* Manager() { return platform->GetWindowManager(); }
    void Run(const std::string& text) { Manager()->GetScript()->DoLuaString(text.c_str()); }
    std::string Global(const std::string& name) { return ScriptGlobal(Manager()->GetScript()->GetState(), name); }
    // The arguments are pasted into the script as source, so a file name needs its own quotes:
    // "'intro.swf', true, false". The second argument asks for translation, the third gives the
    // movie the input. The result is the text "true" or "false".
    std::string StartMovie(const std::string& arguments)
    {
        Run("started = StartMovie(" + arguments + ")");
        return Global("started");
    }
    static TLines LogLinesWith(const std::string& text)
    {
        TLines lines;
        std::ifstream log(GetLogPath());
        // Each match is cut after its first ": ", which drops what the log puts in front. Later
        // ones stay, so a message that begins with "TFlashHost::IsPlaying: " keeps that part.
        for (std::string line; std::getline(log, line);)
            if (line.find(text) != std::string::npos)
                lines.push_back(line.substr(line.find(": ") + 2));
        return lines;
    }
    // The root screen, filled by the renderer that records.
    void AddScreen()
    {
        // Needs a started platform, since the window manager comes from it. Tests that skip this
        // method have no recording to read.
        recording = std::make_unique<RecordingRenderer>();
        auto* screen = new TScreen;
        Manager()->SetRootWindow(screen);
        screen->SetSize(800, 600);
    }
    // Returns the calls and empties the list in one step, so the next look sees only what was
    // called since.
    TLines TakeWindowCalls() { return std::exchange(windows.calls, {}); }
    static bool Has(const TLines& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Builds a line as the fake window service records it, with the main window's handle in hex
    // after the name and the other arguments in the tail.
    std::string MainCall(const std::string& call, const std::string& tail = "")
    {
        return TString::Format("%s %lx%s", call.c_str(), static_cast<unsigned long>(main), tail.c_str()).CStr();
    }

    // The absolute path of the file made by StartWithMovie, which is what the control must be
    // given.
    std::string moviePath;
    std::unique_ptr<RecordingRenderer> recording;
    TTempFolder logs;
};

// ---- Without a control ----

enum class ENoControl { NoService, LinuxBackend, NoHostLibrary };

// Runs the same test for each way of having no control. With NoService the fixture's movie service
// is left untouched.
class MovieWithoutControl : public MovieFixture, public ::testing::WithParamInterface<ENoControl> {
protected:
    void SetUp() override
    {
        MovieFixture::SetUp();
        // Matters only to NoHostLibrary, the one case that uses the fake.
        fake.hostLoads = false;
        if (GetParam() == ENoControl::LinuxBackend)
            movies = &linuxControls;
        else if (GetParam() == ENoControl::NoHostLibrary)
            movies = &fake;
    }
    // The fixture points at these members, so they must outlive the platform. They do, because
    // TearDown runs before the members are destroyed.
    TLinuxMovieControls linuxControls;
    TFakeMovieControls fake;
};

TEST_P(MovieWithoutControl, EveryMovieFunctionTakesItsFallback)
{
    StartWithMovie();
    // Shown beforehand, so that a cursor left hidden by the failed attempt would be noticed.
    platform->ShowSystemCursor(true);
    const int cursorShows = display->cursorShows;
    // One chunk for all the functions: a script error in one of them would stop the chunk and
    // leave the later globals unset.
    Run("started = StartMovie('intro.swf', true, true); ready = IsMovieReady(); playing = IsMoviePlaying(); "
        "value = GetMovieVariable('score', 'none'); set = SetMovieVariable('score', '3'); StopMovie()");
    EXPECT_EQ(Global("started"), "false");
    EXPECT_EQ(Global("ready"), "false");
    EXPECT_EQ(Global("playing"), "false");
    EXPECT_EQ(Global("value"), "none");
    EXPECT_EQ(Global("set"), "false");
    EXPECT_FALSE(Manager()->IsMoviePlaying());
    EXPECT_FALSE(Manager()->IsInputBlocked());
    // The cursor went off for the attempt and came back.
    EXPECT_TRUE(platform->IsSystemCursorShown());
    EXPECT_EQ(display->cursorShows, cursorShows + 2);
    // The flip belongs to a movie that opens; a successful start counts one.
    EXPECT_EQ(display->gdiFlips, 0);
    EXPECT_EQ(fake.liveControls, 0);
}

// Google Test accepts only letters, digits and underscores in these names, and they must differ
// from each other.
std::string NameOf(const ::testing::TestParamInfo<ENoControl>& info)
{
    switch (info.param) {
    case ENoControl::NoService:
        return "NoService";
    case ENoControl::LinuxBackend:
        return "LinuxBackend";
    case ENoControl::NoHostLibrary:
        return "NoHostLibrary";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Movies, MovieWithoutControl,
                         ::testing::Values(ENoControl::NoService, ENoControl::LinuxBackend, ENoControl::NoHostLibrary),
                         NameOf);

// ---- With the fake control ----

class MovieHost : public MovieFixture {
protected:
    void SetUp() override
    {
        MovieFixture::SetUp();
        // Set before the test starts the platform.
        movies = &controls;
    }
    TFakeMovieControls controls;
};

// Stops earlier than a missing control does: the host library is not loaded, and the cursor is not
// even switched off and on again.
TEST_F(MovieHost, ABrokenDisplayRefusesBeforeTheControlIsAsked)
{
    StartWithMovie();
    SetConfig("dxbroken", "1");
    const int cursorShows = display->cursorShows;
    EXPECT_EQ(StartMovie("'intro.swf', false, false"), "false");
    EXPECT_TRUE(controls.journal.empty());
    EXPECT_EQ(display->cursorShows, cursorShows);
}

// Stop comes before the first variable, so the movie cannot run on before its texts are in, and
// Play comes last. The control is created "blocked" because the third argument does not give the
// movie the input.
TEST_F(MovieHost, ATranslatedMovieGetsItsTextsBeforeItPlays)
{
    StartWithMovie();
    controls.variables["textvarnames"] = "a;b;";
    platform->ShowSystemCursor(true);
    EXPECT_EQ(StartMovie("'intro.swf', true, false"), "true");
    EXPECT_EQ(controls.TakeJournal(),
              (TLines{"LoadHost", "CreateControl 800x600 blocked", "FlashVersion", "Movie " + moviePath, "Loop 0",
                      "Stop", "GetVariable textvarnames", "SetVariable a=Alpha", "SetVariable b=Beta",
                      "SetVariable title=Title", "Play"}));
    EXPECT_TRUE(Manager()->IsMoviePlaying());
    EXPECT_FALSE(Manager()->IsInputBlocked());
    EXPECT_FALSE(platform->IsSystemCursorShown());
    EXPECT_EQ(display->gdiFlips, 1);
}

TEST_F(MovieHost, AnUntranslatedMovieStartsByItself)
{
    StartWithMovie();
    EXPECT_EQ(StartMovie("'intro.swf', false, false"), "true");
    // Without texts to set there is no Stop, so no Play is needed either: the journal ends once
    // the file and the loop flag are set.
    EXPECT_EQ(controls.TakeJournal(),
              (TLines{"LoadHost", "CreateControl 800x600 blocked", "FlashVersion", "Movie " + moviePath, "Loop 0"}));
}

// A name counts only when a semicolon follows it: "a;b;c" sets a and b but drops c, while "a;b;c;"
// sets all three. The title is set in each case, even without a list.
TEST_F(MovieHost, OnlyTextVariableNamesEndedBySemicolonsAreSet)
{
    struct Case {
        const char* answer;  // null: the movie has no list
        TLines sets;
    };
    const Case cases[] = {
        {"a;b;c", {"SetVariable a=Alpha", "SetVariable b=Beta", "SetVariable title=Title"}},
        {"a;b;c;", {"SetVariable a=Alpha", "SetVariable b=Beta", "SetVariable c=Gamma", "SetVariable title=Title"}},
        {nullptr, {"SetVariable title=Title"}},
    };
    StartWithMovie();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "(none)");
        // The round before stored its texts here as variables, so they go along with the old list.
        controls.variables.clear();
        if (c.answer)
            controls.variables["textvarnames"] = c.answer;
        controls.journal.clear();
        ASSERT_EQ(StartMovie("'intro.swf', true, false"), "true");
        TLines sets;
        // Searching backwards from position 0 can only match at the start, so this picks calls by
        // their prefix.
        for (const std::string& call : controls.journal)
            if (call.rfind("SetVariable", 0) == 0)
                sets.push_back(call);
        EXPECT_EQ(sets, c.sets);
        Run("StopMovie()");
    }
}

// The major version sits in bits 16 to 23: 0x0003FFFF is 3 and 0x7F040000 is 4. An untranslated
// movie opens from 4 on; a translated one is refused at 5 and opens at 6. The setting can raise
// the bar: "9" refuses 8.
TEST_F(MovieHost, TheControlMustBeRecentEnough)
{
    struct Case {
        bool translate;
        const char* required;  // "flashmajorversion"
        int32_t version;
        bool opens;
    };
    const Case cases[] = {
        {false, "", 0x00040000, true}, {false, "", 0x0003FFFF, false},  {true, "", 0x00050000, false},
        {true, "", 0x00060000, true},  {false, "9", 0x00080000, false}, {false, "9", 0x00090000, true},
        {true, "2", 0x00060000, true}, {false, "", 0x7F040000, true},  // only bits 16 to 23 count
    };
    StartWithMovie();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.translate << " '" << c.required << "' " << std::hex << c.version);
        SetConfig("flashmajorversion", c.required);
        controls.version = c.version;
        EXPECT_EQ(StartMovie(c.translate ? "'intro.swf', true, false" : "'intro.swf', false, false"),
                  c.opens ? "true" : "false");
        EXPECT_EQ(Manager()->IsMoviePlaying(), c.opens);
        // The control has to exist before it can be asked for its version, so a refusal must also
        // release it.
        EXPECT_EQ(controls.liveControls, c.opens ? 1 : 0);
        Run("StopMovie()");
    }
    // The version left by the last row was good enough, so this refusal comes from the failing
    // call alone.
    controls.failing = {"FlashVersion"};
    EXPECT_EQ(StartMovie("'intro.swf', false, false"), "false");
}

TEST_F(MovieHost, TheMovieFileIsLookedForUnderTheAssetsThenAsNamed)
{
    StartWithMovie();
    // Written outside the assets, so only the second look-up, by the name as given, can find it.
    const std::string bare = WriteFile("movies/bare.swf");
    const std::string tooLong = "movies/" + std::string(300, 'x') + ".swf";
    WriteFile("assets/" + tooLong);
    struct Case {
        std::string name;
        std::string put;  // "" when the movie does not open
    };
    const Case cases[] = {
        {"intro.swf", moviePath},
        {"movies/bare.swf", bare},
        {"missing.swf", ""},
        {tooLong, ""},
    };
    for (const Case& c : cases) {
        // Shortened, because one of the names is over 300 characters long.
        SCOPED_TRACE(c.name.substr(0, 40));
        controls.journal.clear();
        EXPECT_EQ(StartMovie("'" + c.name + "', false, false"), c.put.empty() ? "false" : "true");
        EXPECT_EQ(Has(controls.journal, "Movie " + c.put), !c.put.empty());
        Run("StopMovie()");
    }
}

TEST_F(MovieHost, VariablesPassThroughWhileTheControlAnswers)
{
    StartWithMovie();
    controls.variables["score"] = "12";
    ASSERT_EQ(StartMovie("'intro.swf', false, false"), "true");
    // The order matters: "level" is unknown at the first read and gives the default, then it is
    // set, and the last read gets the 3 back.
    Run("known = GetMovieVariable('score', 'none'); unknown = GetMovieVariable('level', 'none'); "
        "set = SetMovieVariable('level', '3'); now = GetMovieVariable('level', 'none')");
    EXPECT_EQ(Global("known"), "12");
    EXPECT_EQ(Global("unknown"), "none");
    EXPECT_EQ(Global("set"), "true");
    EXPECT_EQ(Global("now"), "3");

    controls.failing = {"SetVariable"};
    Run("set = SetMovieVariable('level', '4')");
    EXPECT_EQ(Global("set"), "false");

    // The control's window went away under the host: quiet failures.
    controls.windowGone = true;
    // "score" still has its value in the fake, yet the default comes back once the window is gone.
    // Playing turns false as well, while ready stays true.
    Run("known = GetMovieVariable('score', 'none'); playing = IsMoviePlaying(); ready = IsMovieReady()");
    EXPECT_EQ(Global("known"), "none");
    EXPECT_EQ(Global("playing"), "false");
    EXPECT_EQ(Global("ready"), "true");
}

TEST_F(MovieHost, PlayingFollowsTheControlUntilTheMovieEnds)
{
    StartWithMovie();
    // One answer for each question. Starting the movie uses none of them up, so the three calls
    // below get them in order.
    controls.playing = {true, true, false};
    ASSERT_EQ(StartMovie("'intro.swf', false, false"), "true");
    Run("p1 = IsMoviePlaying(); p2 = IsMoviePlaying(); p3 = IsMoviePlaying()");
    EXPECT_EQ(Global("p1") + Global("p2") + Global("p3"), "truetruefalse");
}

TEST_F(MovieHost, AFullScreenWindowThatShrankIsBroughtBackToTheMovieSize)
{
    StartWithMovie();
    display->fullScreen = true;
    ASSERT_EQ(StartMovie("'intro.swf', false, false"), "true");
    windows.SetClientSize(main, 640, 480);
    // Drops the calls recorded so far, so that only those made by IsMoviePlaying are compared.
    TakeWindowCalls();
    // Asking whether the movie plays is also what checks the window: in full screen, a client area
    // of 640 x 480 is set back to the movie's 800 x 600.
    Run("playing = IsMoviePlaying()");
    EXPECT_EQ(Global("playing"), "true");
    EXPECT_EQ(LogLinesWith("Resizing"),
              TLines{"TFlashHost::IsPlaying: Resizing platform hwnd to 800x600 from 640x480"});
    EXPECT_EQ(TakeWindowCalls(), TLines{MainCall("SetWindowPos", " 0 0 0 800 600 4")});

    // Windowed, the window keeps the size the player gave it.
    display->fullScreen = false;
    // Shrunk again, because the full-screen check above had asked for 800 x 600.
    windows.SetClientSize(main, 640, 480);
    TakeWindowCalls();
    Run("playing = IsMoviePlaying()");
    EXPECT_TRUE(TakeWindowCalls().empty());
}

TEST_F(MovieHost, ClosingPutsBackWhatTheMovieChangedOnce)
{
    StartWithMovie();
    // Gives the window manager something to draw, so the frame made on closing can be recorded.
    AddScreen();
    platform->ShowSystemCursor(true);
    ASSERT_EQ(StartMovie("'intro.swf', false, true"), "true");
    // The third argument gives the movie the input: the game's own input is blocked, the control
    // is created without "blocked", and its context menu is turned off as the last step.
    EXPECT_TRUE(Manager()->IsInputBlocked());
    EXPECT_EQ(controls.journal.back(), "BlockContextMenu");
    EXPECT_TRUE(Has(controls.journal, "CreateControl 800x600"));
    // The three lists are emptied here, so the checks after StopMovie see only what closing did.
    TakeWindowCalls();
    controls.journal.clear();
    recording->Display().calls.clear();

    Run("StopMovie()");
    EXPECT_EQ(controls.TakeJournal(), TLines{"Release"});
    EXPECT_FALSE(Manager()->IsMoviePlaying());
    EXPECT_FALSE(Manager()->IsInputBlocked());
    EXPECT_TRUE(platform->IsSystemCursorShown());
    // This counter is not reset above, so it covers opening and closing together.
    EXPECT_EQ(display->mouseImageResets, 2);
    EXPECT_TRUE(Has(TakeWindowCalls(), MainCall("SetFocus")));
    // Closing draws one frame that fills the whole 800 x 600 screen.
    EXPECT_EQ(recording->Display().calls,
              (TLines{"BeginFrame(0)", "FillRect(0, 0, 800, 600, 0, 0, 0, 1, none)", "EndFrame(1)"}));

    // A closed host closes to nothing: the cursor the game set since stays.
    TFlashHost host("intro.swf");
    // Uses a host directly, because Close has to be called twice on the same one.
    ASSERT_TRUE(host.Open(false, false, false));
    host.Close();
    // Hidden between the two calls: a second Close that restored the cursor again would show it.
    platform->ShowSystemCursor(false);
    recording->Display().calls.clear();
    controls.journal.clear();
    host.Close();
    EXPECT_FALSE(platform->IsSystemCursorShown());
    EXPECT_TRUE(recording->Display().calls.empty());
    EXPECT_TRUE(controls.journal.empty());
}

TEST_F(MovieHost, AMovieThatTakesTheInputFreesTheMouseFirst)
{
    StartWithMovie();
    ASSERT_EQ(StartMovie("'intro.swf', false, true"), "true");
    // Taken right after the start, so the list still holds the window calls made while the movie
    // opened.
    const TLines calls = TakeWindowCalls();
    EXPECT_TRUE(Has(calls, "ReleaseCapture"));
    EXPECT_TRUE(Has(calls, "ShowClassCursor 1"));
}

TEST_F(MovieHost, AMovieThatFailsToLoadLeavesNothingBehind)
{
    StartWithMovie();
    platform->ShowSystemCursor(true);
    // The members fail at different stages: when the file is set, right after that, and once the
    // texts are in. The movie is started as translated because Play is called only then.
    for (const char* member : {"Movie", "Loop", "Play"}) {
        SCOPED_TRACE(member);
        controls.failing = {member};
        EXPECT_EQ(StartMovie("'intro.swf', true, true"), "false");
        // Release must be the last call, with nothing asked of the control after it.
        EXPECT_EQ(controls.journal.back(), "Release");
        EXPECT_EQ(controls.liveControls, 0);
        EXPECT_FALSE(Manager()->IsMoviePlaying());
        EXPECT_FALSE(Manager()->IsInputBlocked());
        EXPECT_TRUE(platform->IsSystemCursorShown());
    }
    // Cleared so that the next refusal can only come from the control that cannot be created.
    controls.failing.clear();
    controls.createFails = true;
    EXPECT_EQ(StartMovie("'intro.swf', false, false"), "false");
    EXPECT_TRUE(platform->IsSystemCursorShown());
}

TEST_F(MovieHost, ANewMovieClosesTheOneStillUp)
{
    StartWithMovie();
    WriteFile("assets/second.swf");
    ASSERT_EQ(StartMovie("'intro.swf', false, false"), "true");
    controls.journal.clear();
    ASSERT_EQ(StartMovie("'second.swf', false, false"), "true");
    // The old control is released before anything is done for the new movie, even before the host
    // library is loaded.
    EXPECT_EQ(controls.journal.front(), "Release");
    EXPECT_EQ(controls.liveControls, 1);
    EXPECT_TRUE(Manager()->IsMoviePlaying());
    EXPECT_EQ(StartMovie("''"), "false");
    // The refused start leaves the movie that is already up alone.
    EXPECT_EQ(controls.liveControls, 1);
}

TEST_F(MovieHost, ThePlatformStopsTheMovieOnDeactivationAndBeforeAClose)
{
    StartWithMovie();
    ASSERT_EQ(StartMovie("'intro.swf', false, false"), "true");
    // Being activated does not stop the movie; only the deactivation below does.
    windows.SendMessage(main, WM_ACTIVATEAPP, 1, 0);
    // Empties the event queue, so that Next() below returns the event of the deactivation.
    TypesUntilIdle();
    EXPECT_EQ(controls.liveControls, 1);

    windows.SendMessage(main, WM_ACTIVATEAPP, 0, 0);
    TPlatformEvent deactivated = Next();
    EXPECT_EQ(deactivated.type, TPlatformEvent::ActivationChanged);
    EXPECT_EQ(controls.liveControls, 0);
    EXPECT_FALSE(Manager()->IsMoviePlaying());
    TypesUntilIdle();

    ASSERT_EQ(StartMovie("'intro.swf', false, false"), "true");
    Post(WM_CLOSE);
    // The first poll returns Nothing and the second the close request. By then the movie is gone,
    // so whoever handles the request finds no control left.
    EXPECT_EQ(TypesUntilIdle(), (std::vector<uint32_t>{TPlatformEvent::Nothing, TPlatformEvent::CloseRequested}));
    EXPECT_EQ(controls.liveControls, 0);
}

}  // namespace
