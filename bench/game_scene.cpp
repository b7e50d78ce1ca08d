// The game with its real content on the soft device at 1024x768, headless
// on the host fakes (tests/assets' game fixture): the start (the data
// folders as the game sets them, the platform, the display, the game
// object, the profiles, the registrations and the start script) to the
// opening's first frame, plus the main menu's build to its first frame;
// then the frames of the professor's house with its bars, an item in flight
// and a hint running, each frame a 16 ms step of the scene's timers and its
// drawing; then the same with the study's first words open over it; then
// the peak memory of the run. The study is entered as a player finds it
// back from the torn letter (it stays on screen once its words are read),
// and the words over it are closed at their own button. An item's flight
// is shorter than the frames timed: they are timed in spans, each begun
// with an item picked and a hint taken, and the run ends with an error
// unless each span, at its start and at its end, shows what its figure
// names (the study, an item in flight, a hint running, and over it the
// words or nothing). The
// game's loop, while it waits, takes an idle pass every millisecond and
// draws a frame when the drawing period has passed: its share of a core at
// 60 frames a second is 60 frames and 940 passes that draw nothing. A plain
// program: its last lines are the figures.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/dialogs/GeneralTextBox.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfHause.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr int32_t kStudy = ScreenId(EScreen::ProfHause);
// Each span fits in an item's flight.
constexpr int kFramesPerSpan = 100;
constexpr int kSpans = 3;
constexpr int kFrames = kFramesPerSpan * kSpans;
constexpr double kWaitingRate = 60.0;
// The loop's wait for a message between two idle passes, in milliseconds.
constexpr uint32_t kIdleWait = 1;
// Idle passes that draw nothing fit between two frames of the drawing period.
constexpr int kPassesBetweenFrames = 10;
// More words than the study opens at once.
constexpr int kMostWords = 5;

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

bool Holds(const TWindow* window, TClassId kind)
{
    if (!window || window->IsKindOf(kind))
        return window != nullptr;
    for (const TWindow* child : window->GetChildren())
        if (Holds(child, kind))
            return true;
    return false;
}

// A span's figures.
struct TFrameTimes {
    double framesPerSecond = 0;
    double cpuPerFrame = 0;
};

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
        // The real program presents every frame it draws, and so is it timed.
        Control().SetPresentOnDemand(false);
        // As the game opens its opening sequence, in the top modal window.
        Manager().DoLuaString(Manager().GetTopModal(),
                              "DisplayDialog{'scripts/splashwindow.lua', swfSplashName='photos&trailers'};");
        DrawScreen();
        SwitchTo(-1);
        DrawScreen();
        return Seconds(std::chrono::steady_clock::now() - start) * 1000.0;
    }

    // The study entered as a player finds it back from the torn letter;
    // false when it is not on screen once the words over it are closed.
    bool EnterTheStudy()
    {
        // The player has turned the help box off: it would stop the clicks.
        Game().SetHelpOff(true);
        MarkStudyEntered();
        SwitchTo(kStudy);
        Tick();
        CloseWords();
        return Unlike(false, true).empty();
    }

    // The study's frames, with its first words over it or not, in spans
    // that each begin with an item picked and a hint taken; none, with the
    // reason told, when a span does not show what the figure names.
    std::optional<TFrameTimes> TimeFrames(bool underWords)
    {
        double cpu = 0, wall = 0;
        for (int span = 0; span < kSpans; ++span) {
            CloseWords();
            if (!PickAndHint())
                return Told("the study has no item left to pick");
            if (underWords)
                OpenWords();
            if (!Shows(underWords, "at a span's start"))
                return std::nullopt;
            const double cpuStart = ProcessCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < kFramesPerSpan; ++frame)
                Tick();
            wall += Seconds(std::chrono::steady_clock::now() - start);
            cpu += ProcessCpuSeconds() - cpuStart;
            if (!Shows(underWords, "at a span's end"))
                return std::nullopt;
        }
        return TFrameTimes{kFrames / wall, cpu / kFrames};
    }

    // The processor time of one idle pass that draws nothing, over the
    // study with nothing over it (an item may land meanwhile); none, with
    // the reason told, when it is not on screen at the end.
    std::optional<double> TimeIdlePasses()
    {
        double cpu = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            Tick();
            const double cpuStart = ProcessCpuSeconds();
            for (int pass = 0; pass < kPassesBetweenFrames; ++pass)
                Tick(kIdleWait);
            cpu += ProcessCpuSeconds() - cpuStart;
        }
        if (const std::string unlike = Unlike(false, true); !unlike.empty())
            return Told(unlike + " after the idle passes");
        return cpu / (kFrames * kPassesBetweenFrames);
    }

    void Stop() { TearDown(); }

private:
    // The next item of the list picked, to fly through a span, and a hint
    // taken; false when no item is left to pick.
    bool PickAndHint()
    {
        CGameScenario* scenario = Game().GetActualScenario();
        const std::optional<TSolverClick> click =
            scenario ? TSceneSolver(*scenario).NextClick() : std::optional<TSolverClick>();
        if (!click)
            return false;
        Click(click->point.x, click->point.y);
        Game().SetHintCharge(100.0f);
        Game().FindHintTarget();
        return true;
    }

    // The study's first words, which a player reads there, opened over the
    // scene as it stands.
    void OpenWords()
    {
        Manager().DoLuaString(Manager().GetTopModal(),
                              "DisplayDialog{'scripts/general_text_box.lua', body='sc10001_opened'};");
        Tick();
    }

    bool WordsOver() { return Holds(Manager().GetTopModal(), CGeneralTextBox::ClassId()); }

    // Each words box over the scene closed at its own button, as a player
    // closes it.
    void CloseWords()
    {
        for (int box = 0; box < kMostWords && WordsOver(); ++box) {
            const std::optional<TPoint> button = TSceneSolver::DialogClosePoint(*Manager().GetTopModal());
            if (!button)
                return;
            Click(button->x, button->y);
            Tick();
        }
    }

    bool ItemInFlight()
    {
        const CGameScenario* scenario = Game().GetActualScenario();
        if (!scenario)
            return false;
        for (const std::unique_ptr<CGameItem>& item : scenario->mItems)
            if (item->flying)
                return true;
        return false;
    }

    // What is on screen, when it is not what a figure names; empty when it
    // is: the study, under the words or nothing, and unless only the screen
    // counts, an item of its list flying to it and a hint running.
    std::string Unlike(bool underWords, bool screenOnly)
    {
        if (Game().GetActualScreen() != kStudy)
            return "the screen is " + std::to_string(Game().GetActualScreen());
        if (WordsOver() != underWords)
            return underWords ? "no words are over the study" : "words are over the study";
        // The top modal window first.
        const auto& modals = Manager().GetModalStack();
        const TWindow* scene = underWords && modals.size() > 1 ? *std::next(modals.begin()) : modals.front();
        if (!Holds(scene, CProfHause::ClassId()))
            return "the study is not on screen";
        if (screenOnly)
            return "";
        if (!ItemInFlight())
            return "no item is in flight";
        CParticleWindow* overlay = CParticleWindow::GetInstance();
        if (!overlay || !overlay->IsFxRunning("HintParticle"))
            return "no hint is running";
        return "";
    }

    bool Shows(bool underWords, const char* when)
    {
        const std::string unlike = Unlike(underWords, false);
        if (!unlike.empty())
            Told(unlike + " " + when);
        return unlike.empty();
    }

    static std::nullopt_t Told(const std::string& reason)
    {
        std::fprintf(stderr, "game_scene: %s: not what the figure names\n", reason.c_str());
        return std::nullopt;
    }
};

}  // namespace

int main()
{
    TGameRun run;
    const double startMs = run.StartToMainMenu();
    if (!run.EnterTheStudy()) {
        std::fprintf(stderr, "game_scene: the study is not on screen with nothing over it\n");
        run.Stop();
        return 1;
    }
    const std::optional<TFrameTimes> scene = run.TimeFrames(false);
    const std::optional<double> cpuPerIdlePass = scene ? run.TimeIdlePasses() : std::nullopt;
    const std::optional<TFrameTimes> words = cpuPerIdlePass ? run.TimeFrames(true) : std::nullopt;
    run.Stop();
    if (!words)
        return 1;
    const double passesPerSecond = 1000.0 / kIdleWait;
    const double coreShare = scene->cpuPerFrame * kWaitingRate + *cpuPerIdlePass * (passesPerSecond - kWaitingRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("scene 10001: %.2f ms of processor time a frame, %.3f ms an idle pass\n", scene->cpuPerFrame * 1000.0,
                *cpuPerIdlePass * 1000.0);
    std::printf("scene 10001 under its words: %.2f ms of processor time a frame\n", words->cpuPerFrame * 1000.0);
    std::printf("scene 10001: waiting at %.0f frames per second, %.0f%% of a core\n", kWaitingRate, coreShare * 100.0);
    std::printf("start to main menu on the test fakes (no window): %.0f ms\n", startMs);
    std::printf("scene 10001: %.1f frames per second\n", scene->framesPerSecond);
    std::printf("scene 10001: peak memory %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
