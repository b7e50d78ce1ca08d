// The real program's window waiting on a table of screens: the run function
// with the SDL window system, the soft device and its SDL presenter, full
// screen on a virtual X server of 1280 x 1024 (the game's 1024 x 768 scaled
// onto it), each screen opened in a fresh home folder and left waiting with
// the mouse still. A screen's share of a core is the processor time of the
// whole process (every thread) over the wall time of a span after the screen
// settled; each screen runs in a process of its own, so that no screen pays
// for another's start. A plain program that starts itself again under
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
#include "game/app/GameEntry.h"
#include "game/app/GameSettings.h"
#include "game/shell/GameMain.h"
#include "win32/platform/PlatformRun.h"

namespace {

constexpr const char* kInsideMark = "TW_BENCH_WINDOW_SCREENS";
constexpr const char* kScreen = "-screen 0 1280x1024x24";
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kSpan = std::chrono::seconds(4);

// A screen as a player finds it: its id, and whether the study's first
// words are behind the player (the study then shows its list alone).
struct TWaitingScreen {
    const char* name;
    int32_t id;
    bool studyEntered;
};

constexpr TWaitingScreen kScreens[] = {
    {"main menu", -1, false},     {"study with its list", 10001, true}, {"study with its words open", 10001, false},
    {"library", 10010, true},     {"fire temple's door", 10017, true},  {"water hall", 10022, true},
    {"chapter map", 30001, true}, {"print puzzle", 20005, true},
};

const TWaitingScreen* gScreen = nullptr;
double gCoreShare = -1.0;
std::atomic<bool> gMeasured{false};
bool gEndedEarly = false;
std::thread gWatch;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Measures the span once the screen has settled, then closes the window as
// its close button would.
void Watch()
{
    std::this_thread::sleep_for(kSettle);
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kSpan);
    const double cpu = ProcessCpuSeconds() - cpuStart;
    gCoreShare = cpu / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gMeasured = true;
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
}

void OpenTheScreen(CGameMain& game)
{
    // The player has read the help box and waits.
    game.SetHelpOff(true);
    if (gScreen->studyEntered)
        for (const char* key : {"ProfHauseOpened", "ProfPuzzleFinished", "ProfHauseLetterShowed"})
            TGameState::GetInstance()->SetState(key, "1");
    game.SwapMapScreen(game.SetActualScreen(gScreen->id));
    gWatch = std::thread(Watch);
}

int ScreenMain(TPlatform& platform)
{
    const int status = GameMainFrom(platform, &OpenTheScreen);
    gEndedEarly = !gMeasured;
    return status;
}

// The screen's share of a core, in a process of its own; negative when it
// did not stay open to the end of the span.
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
            if (!gEndedEarly)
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
            std::fprintf(stderr, "window_screens: the %s did not stay open to the end of the span\n", screen.name);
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
