// The real program's window: the run function with the SDL window system,
// the soft device and its SDL presenter, full screen on a virtual X server of
// 1280 x 1024 (the game's 1024 x 768 scaled onto it), the study open and
// waiting (its help box off, nothing clicked) in a fresh home folder. Its
// share of a core is the processor time of the whole process (every thread)
// over the wall time of a span after the scene settled. A plain program that
// starts itself again under xvfb-run; its last line is the figure.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "game/app/GameEntry.h"
#include "game/app/GameSettings.h"
#include "game/shell/GameMain.h"
#include "win32/platform/PlatformRun.h"

namespace {

constexpr const char* kInsideMark = "TW_BENCH_WINDOW_SCENE";
constexpr const char* kScreen = "-screen 0 1280x1024x24";
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kSpan = std::chrono::seconds(10);
constexpr int32_t kStudy = 10001;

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

// Measures the span once the scene has settled, then closes the window as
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

void OpenTheStudy(CGameMain& game)
{
    // The player has read the help box and waits.
    game.SetHelpOff(true);
    game.SwapMapScreen(game.SetActualScreen(kStudy));
    gWatch = std::thread(Watch);
}

void StudyMain(TPlatform& platform)
{
    GameMainFrom(platform, &OpenTheStudy);
    gEndedEarly = !gMeasured;
}

}  // namespace

int main(int, char** argv)
{
    if (!std::getenv(kInsideMark)) {
        setenv(kInsideMark, "1", 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", kScreen, argv[0], static_cast<char*>(nullptr));
        std::printf("window_scene: xvfb-run cannot start, skipped\n");
        return 0;
    }
    char folder[] = "/tmp/tw_window_scene_XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "window_scene: no temporary folder\n");
        return 1;
    }
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetGameSettings();
    // Beside a game that another run may have open.
    PlatformRun(&StudyMain, true);
    if (gWatch.joinable())
        gWatch.join();
    std::filesystem::remove_all(folder);
    if (gCoreShare < 0 || gEndedEarly) {
        std::fprintf(stderr, "window_scene: the study did not stay open to the end of the span\n");
        return 1;
    }
    std::printf("scene %d in the window at 1280x1024: %.0f %% of a core\n", kStudy, gCoreShare * 100.0);
    return 0;
}
