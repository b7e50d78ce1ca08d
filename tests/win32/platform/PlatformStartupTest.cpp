// Start-up and shutdown: one copy at a time, the parent-window check, the
// run function's order around the game's main function, the command-line
// switches, the module scan's choice and the cursor thread.

#include "core/runtime/AssetManager.h"
#include "core/files/FileNameMap.h"
#include "core/files/File.h"
#include "core/files/FileSystem.h"
#include "core/files/SafeFileWriter.h"
#include "core/files/VirtualFiles.h"
#include "core/base/Log.h"
#include "core/online/MsnZylomHandler.h"
#include "core/settings/SettingsCommandLine.h"
#include "tests/core/support/FolderFiles.h"
#include "tests/support/FileContents.h"
#include "tests/support/PlatformFixture.h"
#include "win32/platform/CursorThread.h"
#include "win32/platform/PlatformRun.h"
#include "host/net/LinuxPortalHost.h"
#include "host/system/FileSystem.h"
#include "host/system/LinuxFolders.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class PlatformStartup : public PlatformFixture {};

TPlatformDeps DepsOf(TFakeHost& host, TWindowSystemFake& windows, TClipboardFake& clipboard, TShellFake& shell)
{
    return TPlatformDeps{host.Services(), windows, clipboard, shell, {}, {}, {}, {}};
}

// How a second copy ended: its exit code (-1: it runs on), its message
// boxes' texts, and whether a signal would end it at once.
struct TEnd {
    int code;
    std::vector<std::string> boxes;
    bool endsOnSignals;
    bool operator==(const TEnd& other) const
    {
        return code == other.code && boxes == other.boxes && endsOnSignals == other.endsOnSignals;
    }
};

void PrintTo(const TEnd& end, std::ostream* out)
{
    *out << "code " << end.code << ", boxes:";
    for (const std::string& box : end.boxes)
        *out << " \"" << box << "\"";
    *out << (end.endsOnSignals ? ", ends on signals" : "");
}

std::string UnclaimedFolderText(const std::string& folder)
{
    return "The game could not claim its data folder \"" + folder +
           "\" (No locks available), so it cannot make sure that no other copy of it is using the folder. It ends "
           "without saving anything.";
}

// One copy a user data folder, whatever the program is called, where it runs
// from, or which link leads it to the folder: a copy that would write to the
// first one's folder is a second copy, one with a folder of its own runs. A
// second copy cannot reach the first one's window: it calls the first, which
// comes forward at its next timer message; the second ends. When the first does not answer, the second
// says the game runs already, and a signal ends it meanwhile. A copy whose
// claim cannot be made cannot tell whether another one runs: it writes
// nothing in the folder, not even a call, says why and ends.
TEST_F(PlatformStartup, ASecondCopyBringsTheFirstToTheFrontAndEnds)
{
    Start();
    impl->SetupFolders(impl->GetGameName());
    auto secondCopy = [this](const std::string& programPath, const std::string& foldersRoot) {
        TFakeHost second;
        second.Process().SetModuleFileName(programPath);
        second.Services().instance = std::make_unique<TFakeSingleInstance>(host.Instance().Registry());
        if (!foldersRoot.empty())
            second.Services().folders = std::make_unique<TFakeFolders>(foldersRoot, &second.Files());
        TWindowSystemFake ownWindows;
        TEnd end{-1, {}, false};
        try {
            TPlatformImpl copy(DepsOf(second, ownWindows, clipboard, shell), "x", TRunOptions{}, false);
            copy.SetupFolders(copy.GetGameName());
        } catch (const TProcessExit& exit) {
            end.code = exit.code;
        }
        for (const auto& box : ownWindows.messageBoxes)
            end.boxes.push_back(box.text);
        end.endsOnSignals = second.Process().EndsOnSignals();
        return end;
    };
    const std::string shownMain = "ShowWindow " + std::string(TString::Format("%lx", (unsigned long)main).CStr());
    const std::string raisedMain =
        "SetForegroundWindow " + std::string(TString::Format("%lx", (unsigned long)main).CStr());
    const std::string program = host.Process().GetModuleFileName();
    const std::string sharedFolders = host.Root() + "/folders";
    const std::string linkedFolders = host.Root() + "/linked-folders";
    std::filesystem::create_directory_symlink(sharedFolders, linkedFolders);
    uint32_t now = 0;
    for (const auto& [path, folders] :
         std::vector<std::pair<std::string, std::string>>{{program, sharedFolders},
                                                          {host.Root() + "/elsewhere/tarnwick", sharedFolders},
                                                          {host.Root() + "/program/tarnwick-renamed", sharedFolders},
                                                          {program, linkedFolders}}) {
        SCOPED_TRACE(path + " writing under " + folders);
        windows.calls.clear();
        EXPECT_EQ(secondCopy(path, folders), (TEnd{0, {}, true}));
        EXPECT_FALSE(windows.Called(raisedMain)) << "not before the first copy looks";
        for (int i = 0; i < 2; ++i)  // the first starts the display timer's count
            windows.RunTimers(now += 1000);
        TypesUntilIdle();
        EXPECT_TRUE(windows.Called(shownMain + " 1"));
        EXPECT_TRUE(windows.Called(raisedMain));
    }
    EXPECT_EQ(secondCopy(program, ""), (TEnd{-1, {}, false})) << "its own data folder";

    host.Instance().Registry()->calls.clear();
    host.Instance().Registry()->failing = true;
    EXPECT_EQ(secondCopy(program, sharedFolders),
              (TEnd{1, {UnclaimedFolderText(sharedFolders + "/UserData/Tessarine/Test Game")}, true}));
    EXPECT_TRUE(host.Instance().Registry()->calls.empty()) << "no call";
    host.Instance().Registry()->holdersAnswer = false;
    host.Instance().Registry()->failing = false;
    EXPECT_EQ(secondCopy(program, sharedFolders), (TEnd{0, {"The game is already running."}, true}));
}

// The data folder moved away and another put in its place while the game
// runs: the game writes only into the folder it holds. It moves its claim to
// the folder at its path when no one holds that one (a second copy then
// ends), and while no folder stands there it writes nothing. Once another
// copy holds the folder there, this one writes nothing more into it, not
// even once that copy has ended, says so once in its log, which goes on in
// the folder it still holds, and once on the screen, and leaves the calls to
// the other copy. Files elsewhere are its own to write.
TEST_F(PlatformStartup, ACopyWritesOnlyIntoTheFolderItHolds)
{
    gameDataFolders = true;
    Start();
    const std::string folder = GetUserDataFolder().CStr();
    ASSERT_EQ(folder, impl->GetUserDataFolder().CStr());
    SetLogFolder(folder.c_str());
    const std::shared_ptr<TFakeInstanceRegistry> registry = host.Instance().Registry();
    uint32_t now = 0;
    const auto timerPasses = [&] {
        for (int i = 0; i < 2; ++i)  // the first starts the display timer's count
            windows.RunTimers(now += 1000);
        TypesUntilIdle();
    };
    const auto save = [&](const std::string& name) {
        return WriteFileReplacing((folder + "/" + name).c_str(), std::vector<uint8_t>{'x'});
    };
    // What a second copy's claim finds (a second copy's start-up is the
    // test above's).
    const auto secondCopyEnds = [&] {
        return TFakeSingleInstance(registry).TryAcquire(folder) == EInstanceResult::AlreadyRunning;
    };

    registry->Replace(folder);
    EXPECT_TRUE(save("prefs.dat")) << "the claim moved to the folder now there";
    EXPECT_TRUE(secondCopyEnds());
    registry->Replace(folder);
    timerPasses();
    EXPECT_TRUE(secondCopyEnds()) << "moved on the display's timer";
    EXPECT_TRUE(windows.messageBoxes.empty());

    registry->failing = true;  // no folder stands at the path
    EXPECT_FALSE(save("prefs.dat"));
    registry->failing = false;
    EXPECT_TRUE(save("prefs.dat"));

    const std::string movedAway = host.Root() + "/moved away";
    std::filesystem::create_directories(movedAway);
    registry->Replace(folder, movedAway);
    TFakeSingleInstance other(registry);
    ASSERT_EQ(other.TryAcquire(folder), EInstanceResult::Acquired);
    std::filesystem::create_directories(host.Root() + "/elsewhere");
    const std::vector<std::string> refused = {"prefs.dat", "Eve.sav", "new/saved.sav"};
    for (const std::string& name : refused) {
        EXPECT_FALSE(save(name)) << name;
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + name + ".tmp")) << name;
    }
    EXPECT_FALSE(DeleteUserFile("user:prefs.dat"));
    EXPECT_FALSE(HostFiles().MakeFolder(folder + "/made"));
    EXPECT_FALSE(HostFiles().Open(folder + "/metrics.txt", "ab"));
    EXPECT_TRUE(HostFiles().Open(folder + "/prefs.dat", "rb")) << "reading is no harm";
    EXPECT_TRUE(WriteFileReplacing((host.Root() + "/elsewhere/file").c_str(), std::vector<uint8_t>{'x'}));
    const auto logOf = [](const std::string& path) { return FileContents(path + "/logfile.txt"); };
    EXPECT_EQ(logOf(folder).find("saves nothing more"), std::string::npos) << "the other copy's log";
    EXPECT_NE(logOf(movedAway).find("this copy saves nothing more"), std::string::npos) << logOf(movedAway);

    timerPasses();
    timerPasses();
    ASSERT_EQ(windows.messageBoxes.size(), 1u);
    EXPECT_EQ(windows.messageBoxes[0].owner, main);
    EXPECT_NE(windows.messageBoxes[0].text.find("another copy of the game now uses the folder in its place"),
              std::string::npos);
    TFakeSingleInstance caller(registry);
    EXPECT_TRUE(caller.CallHolder(folder));
    timerPasses();
    EXPECT_TRUE(other.TakeCall(folder)) << "the call is the other copy's";

    other.Release(folder);
    EXPECT_FALSE(save("prefs.dat")) << "for the rest of the run";
    SetLogFolder(nullptr);
}

TEST_F(PlatformStartup, MultipleCopiesRunWhenAllowed)
{
    Start();
    TFakeHost second;
    second.Process().SetModuleFileName(host.Process().GetModuleFileName());
    second.Services().instance = std::make_unique<TFakeSingleInstance>(host.Instance().Registry());
    TPlatformImpl copy(DepsOf(second, windows, clipboard, shell), "x --multiple", ReadRunOptions("x --multiple"), true);
    EXPECT_EQ(second.Process().ExitCode(), std::nullopt);
}

TEST_F(PlatformStartup, ShutdownReleasesEverything)
{
    Start();
    impl->SetupFolders(impl->GetGameName());
    EXPECT_FALSE(host.Instance().Registry()->holders.empty());
    EXPECT_NE(TGameState::GetInstance(), nullptr);
    EXPECT_EQ(TAssetManager::GetInstance(), platform->GetAssetManager());
    EXPECT_GT(GetUserDataFolder().Length(), 0);
    platform->InstallSystemCursorImage();
    EXPECT_GT(GetFileNameMap().Size(), 0u);
    platform.reset();
    EXPECT_EQ(TPlatform::GetInstance(), nullptr);
    EXPECT_FALSE(windows.IsWindow(main));
    EXPECT_TRUE(host.Instance().Registry()->holders.empty());
    EXPECT_EQ(TGameState::GetInstance(), nullptr);
    EXPECT_EQ(TAssetManager::GetInstance(), nullptr);
    EXPECT_EQ(GetFileNameMap().Size(), 0u);
    EXPECT_EQ(GetUserDataFolder().Length(), 0);
    EXPECT_EQ(GetConfig("computerid", "(none)"), TString("(none)"));
}

bool gGameMainRan = false;
TString gSeenCommandLine, gSeenUserData, gSeenDesktop, gSeenStartupDir, gSeenOption;
std::string gSeenRunLine;
bool gSeenExternalHost = false;
bool gSeenSoundManager = false;
// What the portal handlers answer for "systemmode" ("msn" from the MSN one).
TString gSeenSystemMode;
// The main window as the game saw it: no parent and not a child window.
IWindowSystem* gWindows = nullptr;
bool gSeenTopLevelWindow = false;

int RecordingGameMain(TPlatform&)
{
    if (gWindows) {
        const HWND window = HWND(GetConfig("hwnd").ToInt());
        gSeenTopLevelWindow =
            gWindows->IsWindow(window) && gWindows->GetParent(window) == 0 && !(gWindows->GetStyle(window) & WS_CHILD);
    }
    gGameMainRan = true;
    TGameState* state = TGameState::GetInstance();
    gSeenCommandLine = state ? state->GetState("cmdline") : TString();
    gSeenSystemMode = state ? state->GetState("systemmode") : TString();
    gSeenSoundManager = TPlatform::GetInstance()->GetSoundManager() != nullptr;
    gSeenUserData = state ? state->GetState("userdatadir") : TString();
    gSeenDesktop = GetDesktopFolder();
    gSeenStartupDir = GetConfig("startupdir");
    gSeenOption = GetConfig("volume");
    gSeenRunLine = GetRunCommandLine();
    gSeenExternalHost = IsExternalHostMode();
    return 0;
}

class PlatformRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gGameMainRan = false;
        ClearConfig();
    }
    void TearDown() override { ClearConfig(); }
    int Run(const std::string& arguments, TGameMain gameMain = &RecordingGameMain)
    {
        host.Process().SetCommandLine(arguments);
        try {
            return PlatformRunWith(DepsOf(host, windows, clipboard, shell), gameMain, false);
        } catch (const TProcessExit& exit) {
            return exit.code;
        }
    }
    TFakeHost host;
    TWindowSystemFake windows;
    TClipboardFake clipboard;
    TShellFake shell;
};

TEST_F(PlatformRunTest, RunsTheGameWithTheStartupValuesSet)
{
    std::string workDir = host.Process().GetCurrentDirectory();
    EXPECT_EQ(Run("options=volume=7&x=1"), 0);
    EXPECT_TRUE(gGameMainRan);
    EXPECT_GE(gSeenCommandLine.Find("options=volume=7"), 0);
    EXPECT_GT(gSeenUserData.Length(), 0);
    EXPECT_EQ(gSeenStartupDir, TString(workDir.c_str()));
    EXPECT_EQ(gSeenOption, TString("7"));
    EXPECT_TRUE(gSeenSoundManager);
    EXPECT_EQ(gSeenSystemMode, TString(""));
    EXPECT_EQ(TPlatform::GetInstance(), nullptr);
    EXPECT_TRUE(windows.Called("PostQuitMessage 0"));
}

// A copy whose claim cannot be made, the only one for all it can tell,
// ends before it writes anything: no players' file, and no log, which may be
// a running copy's (moved aside, it once cost that copy its log).
TEST_F(PlatformRunTest, ACopyWithoutTheClaimEndsBeforeItWritesAnything)
{
    const std::string game = host.Root() + "/folders/UserData/Tessarine/Test Game";
    std::filesystem::create_directories(game);
    std::ofstream(game + "/logfile.txt") << "the running copy's log\n";
    std::ofstream(game + "/prefs.dat") << "the players";
    host.Instance().Registry()->failing = true;
    EXPECT_EQ(Run(""), 1);
    EXPECT_FALSE(gGameMainRan);
    ASSERT_EQ(windows.messageBoxes.size(), 1u);
    EXPECT_EQ(windows.messageBoxes[0].text, UnclaimedFolderText(game));
    EXPECT_TRUE(host.Files().WrittenNames().empty());
    EXPECT_EQ(FolderListing(game),
              (std::vector<std::string>{"logfile.txt: the running copy's log\n", "prefs.dat: the players"}));
}

// What a copy's game main did: whether its save went through, and whether
// some copy held the folder meanwhile.
bool gSaved = false;
bool gFolderHeldMeanwhile = false;
TFakeInstanceRegistry* gRegistry = nullptr;

int SavingGameMain(TPlatform&)
{
    gGameMainRan = true;
    gFolderHeldMeanwhile = !gRegistry->holders.empty();
    TraceLog("a line of this copy's log");
    gSaved = WriteFileReplacing(GetUserDataFolder() + "/prefs.dat", std::vector<uint8_t>{'n', 'e', 'w'});
    return 0;
}

// Copies may run side by side through "-wnd=" (embedded by a host, here its
// socket) or "--multiple", but one at a time writes a user data folder: a
// copy that finds it held by another, or cannot claim it, runs on, says so,
// and writes nothing there, neither the players' file nor its log, nor does
// it turn the other's log aside. One that finds the folder free holds it as
// any copy does.
TEST_F(PlatformRunTest, CopiesRunBesideAnotherButOneWritesTheFolder)
{
    const std::string game = host.Root() + "/folders/UserData/Tessarine/Test Game";
    std::filesystem::create_directories(game);
    std::ofstream(game + "/logfile.txt") << "the running copy's log\n";
    std::ofstream(game + "/prefs.dat") << "the players";
    const std::shared_ptr<TFakeInstanceRegistry> registry = host.Instance().Registry();
    gRegistry = registry.get();
    auto deps = DepsOf(host, windows, clipboard, shell);
    deps.openPortalHost = [](uint64_t descriptor) -> std::unique_ptr<IPortalHost> {
        return TLinuxPortalHost::Open(descriptor);
    };
    auto run = [&](bool hosted) {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        host.Process().SetCommandLine(hosted ? std::string(TString::Format("prog -wnd=%x -pq=1", fds[0]).CStr())
                                             : "prog --multiple");
        windows.messageBoxes.clear();
        gGameMainRan = gSaved = gFolderHeldMeanwhile = false;
        int code = 0;
        try {
            PlatformRunWith(deps, &SavingGameMain, false);
        } catch (const TProcessExit& exit) {
            code = exit.code;
        }
        if (!hosted)
            close(fds[0]);
        close(fds[1]);
        return code;
    };
    const std::string sharedText = "Another copy of the game is using its data folder \"" + game + "\". ";
    const std::string unclaimedText =
        "The game could not claim its data folder \"" + game +
        "\" (No locks available), so it cannot make sure that no other copy of it is using the folder. ";
    const std::string savesNothing = "So that this copy does not write over the players and saved games there, it "
                                     "saves nothing: no player, no saved game and no log.";
    TFakeSingleInstance running(registry);
    ASSERT_EQ(running.TryAcquire(game), EInstanceResult::Acquired);
    const std::vector<std::string> before = FolderListing(game);
    for (bool hosted : {true, false}) {
        for (bool claimFails : {false, true}) {
            SCOPED_TRACE(std::string(hosted ? "-wnd= -pq=" : "--multiple") +
                         (claimFails ? ", the claim failing" : ", the folder held"));
            registry->failing = claimFails;
            EXPECT_EQ(run(hosted), 0);
            registry->failing = false;
            EXPECT_TRUE(gGameMainRan);
            EXPECT_FALSE(gSaved);
            ASSERT_EQ(windows.messageBoxes.size(), 1u);
            EXPECT_EQ(windows.messageBoxes[0].text, (claimFails ? unclaimedText : sharedText) + savesNothing);
            // Said once the platform is gone, as the log's last counts are
            // when the process ends.
            TraceLog("a line after the run");
            EXPECT_EQ(FolderListing(game), before);
        }
    }

    running.Release(game);
    for (bool hosted : {true, false}) {
        SCOPED_TRACE(hosted ? "-wnd= -pq=, alone" : "--multiple, alone");
        EXPECT_EQ(run(hosted), 0);
        EXPECT_TRUE(gFolderHeldMeanwhile);
        EXPECT_TRUE(gSaved);
        EXPECT_TRUE(windows.messageBoxes.empty());
        EXPECT_TRUE(registry->holders.empty()) << "released at the end";
    }
    EXPECT_TRUE(std::filesystem::exists(game + "/logfile.old.txt"));
    gRegistry = nullptr;
}

// The folders of a real home: a user without a desktop is given none, and
// "desktop:" names go to the user's data folder.
TEST_F(PlatformRunTest, AUserWithoutADesktopKeepsNone)
{
    const std::string home = host.Root() + "/home";
    host.Services().folders = std::make_unique<TLinuxFolders>(
        [&home](const char* name) { return std::string(name) == "HOME" ? home.c_str() : nullptr; });
    EXPECT_EQ(Run(""), 0);
    ASSERT_TRUE(gGameMainRan);
    EXPECT_EQ(gSeenUserData.Find((home + "/.local/share/").c_str()), 0) << gSeenUserData.CStr();
    EXPECT_EQ(gSeenDesktop, gSeenUserData);
    EXPECT_FALSE(std::filesystem::exists(home + "/Desktop"));

    std::filesystem::create_directories(home + "/Desktop");
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(gSeenDesktop, TString((home + "/Desktop").c_str()));
}

int WritingCommonGameMain(TPlatform&)
{
    TFile file;
    return file.Open("common:display.xml", kWriteBinary) ? 0 : 1;
}

// A start makes no folder that nothing writes: the machine's data folder,
// under the configuration home, is made (that home too) by the first file
// written into it, the user's holds the log.
TEST_F(PlatformRunTest, AStartMakesNoFolderThatNothingWrites)
{
    namespace fs = std::filesystem;
    // A home without its configuration folder yet: the machine's data still
    // goes where every later run looks for it, not into the player's folder.
    const std::string home = host.Root() + "/home";
    fs::create_directories(home);
    host.Services().folders = std::make_unique<TLinuxFolders>(
        [&home](const char* name) { return std::string(name) == "HOME" ? home.c_str() : nullptr; });
    EXPECT_EQ(Run(""), 0);
    std::vector<std::string> emptyFolders;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (entry.is_directory() && fs::is_empty(entry.path()))
            emptyFolders.push_back(fs::relative(entry.path(), home).string());
    EXPECT_EQ(emptyFolders, std::vector<std::string>{});

    EXPECT_EQ(Run("", &WritingCommonGameMain), 0);
    EXPECT_TRUE(fs::exists(home + "/.config/Tessarine/Test Game/display.xml"));
}

const char* gReplacedLine = "prog -pq=1 options=volume=3";

std::intptr_t ReplacingHook(const char** commandLine)
{
    *commandLine = gReplacedLine;
    return 5;
}

TEST_F(PlatformRunTest, TheTestHookMayReplaceTheCommandLine)
{
    host.Modules().Register("qzHarness.dll", {{"TestHook", reinterpret_cast<void*>(&ReplacingHook)}});
    EXPECT_EQ(Run("options=volume=7"), 0);
    EXPECT_EQ(GetTestHookResult(), 5);
    EXPECT_EQ(gSeenRunLine, gReplacedLine);
    EXPECT_EQ(gSeenOption, TString("3"));
    EXPECT_TRUE(gSeenExternalHost);
    EXPECT_EQ(GetRunCommandLine(), "");
}

TEST_F(PlatformRunTest, AGameInAnExternalHostTalksToItThroughTheMsnPortalHandler)
{
    EXPECT_EQ(Run("-pq=1"), 0);
    EXPECT_TRUE(gSeenExternalHost);
    EXPECT_EQ(gSeenSystemMode, TString("msn"));
    TMsnZylomHandler::ResetState();
}

TEST_F(PlatformRunTest, AParentWindowThatIsNoWindowEndsTheProgram)
{
    EXPECT_EQ(Run("-wnd=0"), -1);
    EXPECT_FALSE(gGameMainRan);
    EXPECT_EQ(Run("-wnd=7fff0000"), -1);
    EXPECT_FALSE(gGameMainRan);
}

TEST_F(PlatformRunTest, TheNumberAfterWndMayNameTheHostsSocket)
{
    auto deps = DepsOf(host, windows, clipboard, shell);
    deps.openPortalHost = [](uint64_t descriptor) -> std::unique_ptr<IPortalHost> {
        return TLinuxPortalHost::Open(descriptor);
    };
    auto run = [&](int descriptor) {
        host.Process().SetCommandLine("prog " + std::string(TString::Format("-wnd=%x", descriptor).CStr()));
        try {
            PlatformRunWith(deps, &RecordingGameMain, false);
        } catch (const TProcessExit& exit) {
            return exit.code;
        }
        return 0;
    };
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    gWindows = &windows;
    gSeenTopLevelWindow = false;
    EXPECT_EQ(run(fds[0]), 0);  // the platform took the socket and closed it at the end
    gWindows = nullptr;
    EXPECT_TRUE(gGameMainRan);
    EXPECT_TRUE(gSeenTopLevelWindow);
    close(fds[1]);

    gGameMainRan = false;
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_EQ(run(fds[0]), -1);
    EXPECT_FALSE(gGameMainRan);
    close(fds[0]);
    close(fds[1]);
}

TEST(RunOptions, ReadsTheSwitches)
{
    TRunOptions o = ReadRunOptions("prog -wnd=1F -wd=\"C:/my games\" -host=browser --axtest -pq=1 -zylom");
    EXPECT_TRUE(o.embedded && o.parentSwitch && o.allowMultiple && o.embeddedTest && o.externalHost && o.zylom);
    EXPECT_EQ(o.parentWindow, 0x1Fu);
    EXPECT_EQ(o.workingDirectory, "C:/my games");
    EXPECT_EQ(o.hostProgram, "browser");
    EXPECT_FALSE(o.msn || o.aol);

    TRunOptions plain = ReadRunOptions("prog -wd=a b --multiple");
    EXPECT_EQ(plain.workingDirectory, "a");
    EXPECT_TRUE(plain.allowMultiple);
    EXPECT_FALSE(plain.embedded);

    EXPECT_EQ(ReadRunOptions("prog -wd=\"unclosed").workingDirectory, "unclosed");
    EXPECT_EQ(ReadRunOptions("prog -host=").hostProgram, std::nullopt);
    EXPECT_EQ(ReadRunOptions("prog -wnd=").parentWindow, 0u);
}

// Every option the program reads, by its word, with a value where it takes
// one, and what of it the run options and the settings show.
struct TOptionWord {
    const char* word;
    const char* withValue;
};
const TOptionWord kOptionWords[] = {
    {"--multiple", "--multiple"}, {"--axtest", "--axtest"},   {"-msn", "-msn"},
    {"-zylom", "-zylom"},         {"-aol", "-aol"},           {"--stringtest", "--stringtest"},
    {"-wnd=", "-wnd=1"},          {"-pq=", "-pq=1"},          {"-wd=", "-wd=/games"},
    {"-host=", "-host=/bin/b"},   {"-url=", "-url=http://u"}, {"--cheat", "--cheat=code"},
    {"options=", "options=a=1"},
};

std::set<std::string> SwitchedOn(const std::string& line)
{
    std::set<std::string> on;
    const TRunOptions o = ReadRunOptions(line);
    const std::pair<bool, const char*> run[] = {
        {o.parentSwitch, "-wnd="},
        {o.allowMultiple && !o.parentSwitch, "--multiple"},
        {o.embeddedTest, "--axtest"},
        {o.msn, "-msn"},
        {o.zylom, "-zylom"},
        {o.aol, "-aol"},
        {o.externalHost, "-pq="},
        {o.workingDirectory.has_value(), "-wd="},
        {o.hostProgram.has_value(), "-host="},
    };
    for (const auto& [set, word] : run)
        if (set)
            on.insert(word);
    ClearConfig();
    ApplyStartupSwitches(line.c_str());
    ApplyOptions(line.c_str());
    const std::pair<const char*, const char*> settings[] = {
        {"downloadurl", "-url="}, {"stringtest", "--stringtest"}, {"a", "options="}};
    for (const auto& [key, word] : settings)
        if (GetConfig(key, "<unset>") != "<unset>")
            on.insert(word);
    if (ReadCheatCode(line.c_str()).Length() > 0)
        on.insert("--cheat");
    ClearConfig();
    return on;
}

// An option is read from an argument of its own: inside the value of another
// (glued to its text, or behind a blank in a quoted value) it switches
// nothing on, whatever the two are.
TEST(RunOptions, AnOptionWordInsideAnotherOptionsValueSwitchesNothingOn)
{
    for (const TOptionWord& carrier : kOptionWords) {
        const std::string value = carrier.withValue;
        if (value == carrier.word)
            continue;  // a switch without a value
        EXPECT_EQ(SwitchedOn("prog " + value), (std::set<std::string>{carrier.word})) << value;
        for (const TOptionWord& inside : kOptionWords) {
            for (const std::string& line :
                 {"prog " + value + "/x" + inside.withValue, "prog \"" + value + " " + inside.withValue + "\""}) {
                EXPECT_EQ(SwitchedOn(line), (std::set<std::string>{carrier.word})) << line;
            }
        }
    }
    // The code of a "--cheat" standing alone is the argument after it.
    EXPECT_EQ(SwitchedOn("prog --cheat --multiple"), (std::set<std::string>{"--cheat"}));
    EXPECT_EQ(SwitchedOn("prog --cheat=x --multiple"), (std::set<std::string>{"--cheat", "--multiple"}));
}

TEST(GameStateModules, OnlyModulesOfTheAssetTreeLoad)
{
    const std::pair<const char*, bool> cases[] = {
        {"stats.qzmod", true},         {"mods/extra.qzmod", true}, {"brinkwatch.qzmod", false},
        {"BrinkWatch.QZMOD", false},   {"user:evil.qzmod", false}, {"common:evil.qzmod", false},
        {"desktop:evil.qzmod", false}, {"readme.txt", false},
    };
    for (auto [name, loads] : cases)
        EXPECT_EQ(IsLoadableGameStateModule(name), loads) << name;
}

TEST(CursorThread, StopsCleanlyAlsoWhenNeverStarted)
{
    TCursorThread never;
    never.Stop();
    EXPECT_FALSE(never.IsRunning());

    std::atomic<int> passes{0};
    TCursorThread thread;
    thread.Start([&] {
        ++passes;
        return 250u;
    });
    while (passes == 0)
        std::this_thread::yield();
    auto before = std::chrono::steady_clock::now();
    thread.Stop();
    // The stop wakes the 250 ms wait.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(passes, 1);
}

TEST_F(PlatformStartup, TheCursorThreadRunsOnlyWhenWantedAndStopsFirstAtShutdown)
{
    host.Process().SetWantsCursorThread(true);
    Start();
    EXPECT_TRUE(impl->IsCursorThreadRunning());
    // Without a window manager there is no mouse image to keep moving.
    EXPECT_EQ(impl->CursorPass(), 250u);
    platform.reset();

    TFakeHost other;
    other.Process().SetWantsCursorThread(false);
    TPlatformImpl plain(DepsOf(other, windows, clipboard, shell), "x", TRunOptions{}, true);
    EXPECT_FALSE(plain.IsCursorThreadRunning());
}

TEST_F(PlatformStartup, TheGameNameComesFromTheVersionRecordOrFallsBack)
{
    TVersionRecord record;
    record.productName = "  Tarnwick Trail";
    record.version[0] = 1;
    record.version[3] = 4;
    host.Version().SetRecord(record);
    Start();
    EXPECT_EQ(platform->GetGameName(), TString("Tarnwick Trail"));
    EXPECT_EQ(platform->GetGameVersion(), TString("1.0.0.4"));
    platform.reset();

    TFakeHost bare;
    bare.Version().SetRecord(std::nullopt);
    ClearConfig();
    TPlatformImpl unnamed(DepsOf(bare, windows, clipboard, shell), "x", TRunOptions{}, true);
    EXPECT_EQ(unnamed.GetGameName(), TString("Quillmarsh Application"));
    EXPECT_EQ(unnamed.GetGameVersion(), TString(""));
}

}  // namespace
