// The real program's window waiting on a table of screens: the run function
// with the SDL window system, the soft device and its SDL presenter, full
// screen on a virtual X server of 1280 x 1024 (the game's 1024 x 768 scaled
// onto it), each screen opened in a fresh home folder and left waiting with
// the mouse still. A screen's share of a core is the processor time of the
// whole process (every thread) over the wall time of a span after the screen
// settled; each screen runs in a process of its own, so that no screen pays
// for another's start. The game's own thread looks, as the span begins and
// as it ends, whether the screen named is on top, under the words the row
// names or under nothing, and a screen that shows anything else ends the
// run with an error. A plain program that starts itself again under
// xvfb-run; a line per screen, and last the worst.

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/runtime/Task.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/app/GameEntry.h"
#include "game/app/GameSettings.h"
#include "game/dialogs/GeneralTextBox.h"
#include "game/shell/GameMain.h"
#include "win32/platform/PlatformRun.h"

namespace {

constexpr const char* kInsideMark = "TW_BENCH_WINDOW_SCREENS";
constexpr const char* kScreen = "-screen 0 1280x1024x24";
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kSpan = std::chrono::seconds(4);

// The screens' own modal window, which the game's windows open over.
constexpr const char* kScreenModal = "GameScreen";

// A screen as a player finds it: its id, the keys of the words the player
// has read there (so that they open no more), and whether words are left
// open over it.
struct TWaitingScreen {
    const char* name;
    int32_t id;
    std::vector<const char*> wordsRead;
    bool wordsOpen;
};

// The study's first words and the letter they lead to, read.
const std::vector<const char*> kStudyEntered = {"ProfHauseOpened", "ProfPuzzleFinished", "ProfHauseLetterShowed"};

const TWaitingScreen kScreens[] = {
    {"main menu", -1, {}, false},
    {"study with its list", 10001, kStudyEntered, false},
    {"study with its words open", 10001, {}, true},
    {"library", 10010, {"EBFirstDialog"}, false},
    {"fire temple's door", 10017, {}, false},
    {"water hall", 10022, {}, false},
    {"chapter map", 30001, {"StartingLetterClose"}, false},
    {"print puzzle", 20005, {"DRPuzleStartDlg"}, false},
};

const TWaitingScreen* gScreen = nullptr;
double gCoreShare = -1.0;
std::atomic<bool> gMeasured{false};
std::atomic<bool> gEndedEarly{false};
std::thread gWatch;
// How far the span has come (0 before it, 1 in it, 2 over), and how far
// the game's thread has looked.
std::atomic<int> gSpanStage{0};
std::atomic<int> gStageLooked{0};
// What the game's thread saw instead of the screen named; empty while it
// saw that screen.
std::string gSeenInstead;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What is on top when it is not the screen named, under the words the row
// names or nothing; empty when it is.
std::string SeenInstead()
{
    const int32_t screen = CGameMain::GetInstance()->GetActualScreen();
    if (screen != gScreen->id)
        return "screen " + std::to_string(screen);
    // The top modal window first.
    const std::list<TModalWindow*>& modals = TWindowManager::GetInstance()->GetModalStack();
    auto scene = modals.begin();
    const TWindow* box = (*scene)->FindChild("textbox");
    const bool wordsOpen = box && box->IsKindOf(CGeneralTextBox::ClassId());
    if (wordsOpen != gScreen->wordsOpen)
        return wordsOpen ? "words over it" : "no words over it";
    if (wordsOpen && std::next(scene) != modals.end())
        ++scene;
    if ((*scene)->GetName() != kScreenModal)
        return std::string("the window ") + (*scene)->GetName().CStr() + " over it";
    return "";
}

// On the game's thread: looks at the screen as the span begins and as it
// ends.
class TScreenLook : public TTask {
public:
    bool Run() override
    {
        const int stage = gSpanStage;
        if (stage == gStageLooked)
            return true;
        if (gSeenInstead.empty())
            gSeenInstead = SeenInstead();
        gStageLooked = stage;
        return true;
    }
};

// Waits until the game's thread has looked at the stage of the span.
void Looked(int stage)
{
    gSpanStage = stage;
    while (gStageLooked != stage && !gEndedEarly)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Measures the span once the screen has settled, then closes the window as
// its close button would.
void Watch()
{
    std::this_thread::sleep_for(kSettle);
    Looked(1);
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kSpan);
    const double cpu = ProcessCpuSeconds() - cpuStart;
    gCoreShare = cpu / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Looked(2);
    gMeasured = true;
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
}

void OpenTheScreen(CGameMain& game)
{
    // The player has read the help box and waits.
    game.SetHelpOff(true);
    for (const char* key : gScreen->wordsRead)
        TGameState::GetInstance()->SetState(key, "1");
    game.SwapMapScreen(game.SetActualScreen(gScreen->id));
    TPlatform::GetInstance()->AdoptTask(new TScreenLook);
    gWatch = std::thread(Watch);
}

int ScreenMain(TPlatform& platform)
{
    const int status = GameMainFrom(platform, &OpenTheScreen);
    gEndedEarly = !gMeasured;
    return status;
}

// The screen's share of a core, in a process of its own; negative when it
// did not stay open to the end of the span or showed something else.
double MeasureInItsOwnProcess(const TWaitingScreen& screen)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1.0;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        char folder[] = "/tmp/tw_window_screens_XXXXXX";
        double share = -1.0;
        if (mkdtemp(folder)) {
            setenv("XDG_DATA_HOME", folder, 1);
            gScreen = &screen;
            SetGameSettings();
            // Beside a game that another run may have open.
            PlatformRun(&ScreenMain, true);
            if (gWatch.joinable())
                gWatch.join();
            std::filesystem::remove_all(folder);
            if (!gSeenInstead.empty())
                std::fprintf(stderr, "window_screens: the %s showed %s\n", screen.name, gSeenInstead.c_str());
            else if (!gEndedEarly)
                share = gCoreShare;
        }
        const ssize_t written = write(channel[1], &share, sizeof share);
        _exit(written == sizeof share ? 0 : 1);
    }
    close(channel[1]);
    double share = -1.0;
    if (child < 0 || read(channel[0], &share, sizeof share) != sizeof share)
        share = -1.0;
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return share;
}

}  // namespace

int main(int, char** argv)
{
    if (!std::getenv(kInsideMark)) {
        setenv(kInsideMark, "1", 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", kScreen, argv[0], static_cast<char*>(nullptr));
        std::printf("window_screens: xvfb-run cannot start, skipped\n");
        return 0;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TWaitingScreen* worst = nullptr;
    double worstShare = -1.0;
    for (const TWaitingScreen& screen : kScreens) {
        const double share = MeasureInItsOwnProcess(screen);
        if (share < 0) {
            std::fprintf(stderr, "window_screens: the %s was not measured to the end of the span\n", screen.name);
            return 1;
        }
        std::printf("%s (%d), waiting in the window at 1280x1024: %.1f %% of a core\n", screen.name, screen.id,
                    share * 100.0);
        std::fflush(stdout);
        if (share > worstShare) {
            worstShare = share;
            worst = &screen;
        }
    }
    std::printf("waiting in the real window, worst screen: %s %.1f %% of a core\n", worst->name, worstShare * 100.0);
    return 0;
}
