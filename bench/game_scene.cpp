// The game with its real content on the soft device at 1024x768, headless
// on the host fakes (tests/assets' game fixture): the start (the data
// folders as the game sets them, the platform, the display, the game
// object, the profiles, the registrations and the start script) to the
// opening's first frame, plus the main menu's build to its first frame;
// then the frames of the professor's house with its bars, an item in flight
// and a hint running, each frame a 16 ms step of the scene's timers and its
// drawing; then the peak memory of the run. The
// game's loop, while it waits, takes an idle pass every millisecond and
// draws a frame when the drawing period has passed: its share of a core at
// 60 frames a second is 60 frames and 940 passes that draw nothing. A plain
// program: its last lines are the figures.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "core/windows/WindowManager.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr int kFrames = 240;
constexpr double kWaitingRate = 60.0;
// The loop's wait for a message between two idle passes, in milliseconds.
constexpr uint32_t kIdleWait = 1;
// Idle passes that draw nothing fit between two frames of the drawing period.
constexpr int kPassesBetweenFrames = 10;

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class TGameRun : public GameScreenFixture {
public:
    void TestBody() override {}

    // Milliseconds from nothing to the main menu's first frame.
    double StartToMainMenu()
    {
        const auto start = std::chrono::steady_clock::now();
        // The game's data folders hold only the players' files: the
        // fixture's default, the program's folder, would be scanned thrice.
        gameDataFolders = true;
        SetUp();
        // As the game opens its opening sequence, in the top modal window.
        Manager().DoLuaString(Manager().GetTopModal(),
                              "DisplayDialog{'scripts/splashwindow.lua', swfSplashName='photos&trailers'};");
        DrawScreen();
        SwitchTo(-1);
        DrawScreen();
        return Seconds(std::chrono::steady_clock::now() - start) * 1000.0;
    }

    // The scene with an item in flight and a hint running; false when the
    // scene offers neither.
    bool PrepareScene()
    {
        // The player has turned the help box off: it would stop the clicks.
        Game().SetHelpOff(true);
        SwitchTo(10001);
        Tick();
        CGameScenario* scenario = Game().GetActualScenario();
        if (!scenario)
            return false;
        TSceneSolver solver(*scenario);
        const std::optional<TSolverClick> click = solver.NextClick();
        if (!click)
            return false;
        Click(click->point.x, click->point.y);
        Game().SetHintCharge(100.0f);
        Game().FindHintTarget();
        return true;
    }

    // Frames a second of the scene, and the processor time of one frame.
    void TimeFrames(double& framesPerSecond, double& cpuPerFrame)
    {
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
            Tick();
        framesPerSecond = kFrames / Seconds(std::chrono::steady_clock::now() - start);
        cpuPerFrame = (ProcessCpuSeconds() - cpuStart) / kFrames;
    }

    // The processor time of one idle pass that draws nothing.
    double TimeIdlePasses()
    {
        double cpu = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            Tick();
            const double cpuStart = ProcessCpuSeconds();
            for (int pass = 0; pass < kPassesBetweenFrames; ++pass)
                Tick(kIdleWait);
            cpu += ProcessCpuSeconds() - cpuStart;
        }
        return cpu / (kFrames * kPassesBetweenFrames);
    }

    void Stop() { TearDown(); }
};

}  // namespace

int main()
{
    TGameRun run;
    const double startMs = run.StartToMainMenu();
    if (!run.PrepareScene()) {
        std::fprintf(stderr, "game_scene: scene 10001 has no item to pick\n");
        run.Stop();
        return 1;
    }
    double framesPerSecond = 0, cpuPerFrame = 0;
    run.TimeFrames(framesPerSecond, cpuPerFrame);
    const double cpuPerIdlePass = run.TimeIdlePasses();
    run.Stop();
    const double passesPerSecond = 1000.0 / kIdleWait;
    const double coreShare = cpuPerFrame * kWaitingRate + cpuPerIdlePass * (passesPerSecond - kWaitingRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("scene 10001: %.2f ms of processor time a frame, %.3f ms an idle pass\n", cpuPerFrame * 1000.0,
                cpuPerIdlePass * 1000.0);
    std::printf("scene 10001: waiting at %.0f frames per second, %.0f%% of a core\n", kWaitingRate, coreShare * 100.0);
    std::printf("start to main menu: %.0f ms\n", startMs);
    std::printf("scene 10001: %.1f frames per second\n", framesPerSecond);
    std::printf("scene 10001: peak memory %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
