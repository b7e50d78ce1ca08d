// The start as a player waits for it, in the real window: the program
// (build/bin/tarnwick) on a virtual X server of 1280 x 1024 of this run's
// own (started as the tests start theirs), each run on a home folder of its
// own, timed from the exec by the program's own log of frames
// (TARNWICK_FRAME_LOG): a frame's time is taken once SDL has handed the
// frame's pixels to the X server and the server has answered, which is the
// moment the window holds the picture the player sees. Timed: the first
// frame of the opening, and, the opening clicked away as that frame shows
// (again every half second while the click is not taken), the main menu's
// first frame, also from the click taken (the program logs each button's
// release as it reads it); full screen (a player's first start) and windowed (a home
// whose player left the game windowed with Alt+Enter), each the median of
// several runs with its spread. Beside each, the floor: a bare SDL2
// program's first frame in a window of the same size (bench/floor). Every
// frame's line names the top modal window, the game's screen and the
// window's mode, and the run fails when a run does not reach the screen or
// the mode it names. A plain program; its last lines are the figures.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/window/ProgramRun.h"

namespace {

using namespace RealWindow;

constexpr int kRuns = 5;
constexpr int kFrameTimeoutMs = 20000;
constexpr int kClickAgainMs = 500;
constexpr int kClicksAtMost = 20;
constexpr int kEndTimeoutMs = 10000;

// The top modal windows of the frames named, as the game's log names them.
constexpr const char* kOpening = "SplashWindowDlg -1 ";
constexpr const char* kMainMenu = "scripts/mainmenu.lua -1 ";
// The pointer is put inside the window whichever its mode (the display's
// centre) before the program starts, so that a click is only a click.
const std::vector<std::string> kPointerInside = {"xdotool", "mousemove", "640", "512"};
const std::vector<std::string> kClick = {"xdotool", "click", "1"};

struct TMode {
    const char* name;
    bool fullScreen;
    std::string home;
};

// One run's figures, in milliseconds from the exec.
struct TStart {
    double firstFrame = 0;
    double mainMenu = 0;
    double clickToMenu = 0;
    int clicks = 0;
};

std::string gWork;
bool gFailed = false;

void Fail(const std::string& what, const TProgramRun& run, const std::string& output)
{
    std::fprintf(stderr, "window_start: %s; frames logged:\n", what.c_str());
    for (const TFrame& frame : run.Frames())
        std::fprintf(stderr, "  %+.1f ms %s\n", double(frame.micros - run.ExecMicros()) / 1000.0, frame.shown.c_str());
    std::fprintf(stderr, "the program's output is in %s\n", output.c_str());
    gFailed = true;
}

bool Begins(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

std::string ModeWord(bool fullScreen) { return fullScreen ? "full-screen" : "windowed"; }

// The next frame of the screen named, in the mode named; none (the run
// failed) when another frame of the program's screens comes in another mode
// or the frame does not come.
std::optional<TFrame> AwaitScreen(TProgramRun& run, const std::string& screen, bool fullScreen, int timeoutMs,
                                  const std::string& output)
{
    const long long deadline = MonotonicMicros() + static_cast<long long>(timeoutMs) * 1000;
    while (const std::optional<TFrame> frame = run.NextFrame(int((deadline - MonotonicMicros()) / 1000))) {
        if (!Begins(frame->shown, screen))
            continue;
        if (frame->shown != screen + ModeWord(fullScreen)) {
            Fail("a frame of " + screen + "came in the other mode", run, output);
            return std::nullopt;
        }
        return frame;
    }
    return std::nullopt;
}

std::vector<std::string> GameEnvironment(const std::string& home)
{
    return {"XDG_DATA_HOME=" + home, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "TARNWICK_AUTOCLOSE_MS=120000"};
}

std::string FreshHome(const TMode& mode, int run)
{
    const std::string home = gWork + "/home-" + mode.name + "-" + std::to_string(run);
    std::filesystem::create_directories(home);
    if (!mode.home.empty())
        std::filesystem::copy(mode.home, home, std::filesystem::copy_options::recursive);
    return home;
}

std::optional<TStart> StartOnce(const TMode& mode, int number)
{
    const std::string output = gWork + "/game-" + mode.name + "-" + std::to_string(number) + ".log";
    RunCommand(kPointerInside);
    TProgramRun run(BuiltBeside("tarnwick"), {}, GameEnvironment(FreshHome(mode, number)), output);
    if (!run.Started() || run.ExecMicros() == 0) {
        Fail("the program did not start", run, output);
        return std::nullopt;
    }
    const std::optional<TFrame> opening = AwaitScreen(run, kOpening, mode.fullScreen, kFrameTimeoutMs, output);
    if (!opening) {
        Fail("no frame of the opening", run, output);
        return std::nullopt;
    }
    TStart start;
    start.firstFrame = double(opening->micros - run.ExecMicros()) / 1000.0;
    std::optional<TFrame> menu;
    while (!menu && start.clicks < kClicksAtMost) {
        ++start.clicks;
        RunCommand(kClick);
        menu = AwaitScreen(run, kMainMenu, mode.fullScreen, kClickAgainMs, output);
        if (gFailed)
            return std::nullopt;
    }
    if (!menu) {
        Fail("no frame of the main menu", run, output);
        return std::nullopt;
    }
    start.mainMenu = double(menu->micros - run.ExecMicros()) / 1000.0;
    // From the click the opening took, as the program read its release.
    const std::vector<TFrame>& lines = run.Frames();
    auto click = std::find_if(lines.rbegin(), lines.rend(), [](const TFrame& line) { return line.shown == "click"; });
    if (click == lines.rend()) {
        Fail("no click was logged before the main menu", run, output);
        return std::nullopt;
    }
    start.clickToMenu = double(menu->micros - click->micros) / 1000.0;
    if (!run.End(kEndTimeoutMs)) {
        Fail("the program did not end well when told to", run, output);
        return std::nullopt;
    }
    return start;
}

std::optional<double> FloorOnce(const TMode& mode, int number)
{
    const std::string output = gWork + "/floor-" + mode.name + "-" + std::to_string(number) + ".log";
    TProgramRun run(BuiltBeside("sdl_floor"),
                    mode.fullScreen ? std::vector<std::string>{"--full-screen"} : std::vector<std::string>{},
                    {"SDL_VIDEODRIVER=x11"}, output);
    std::optional<TFrame> frame;
    while ((frame = run.NextFrame(kFrameTimeoutMs)) && frame->shown != "floor") {
    }
    if (!frame) {
        Fail("no frame of the floor", run, output);
        return std::nullopt;
    }
    run.End(kEndTimeoutMs);
    return double(frame->micros - run.ExecMicros()) / 1000.0;
}

// A home whose player left the game windowed: the game started on an empty
// home, switched with Alt+Enter at the opening, and ended once its frames
// came windowed.
std::string WindowedHome()
{
    const TMode first{"first", true, ""};
    const std::string home = FreshHome(first, 0);
    const std::string output = gWork + "/windowed-home.log";
    TProgramRun run(BuiltBeside("tarnwick"), {}, GameEnvironment(home), output);
    if (!AwaitScreen(run, kOpening, true, kFrameTimeoutMs, output)) {
        Fail("no frame of the opening before Alt+Enter", run, output);
        return "";
    }
    RunCommand({"xdotool", "key", "alt+Return"});
    std::optional<TFrame> frame;
    while ((frame = run.NextFrame(kFrameTimeoutMs)) && !Begins(frame->shown, kOpening)) {
    }
    while (frame && frame->shown != std::string(kOpening) + "windowed")
        frame = run.NextFrame(kFrameTimeoutMs);
    if (!frame || !run.End(kEndTimeoutMs)) {
        Fail("the opening did not go on windowed after Alt+Enter", run, output);
        return "";
    }
    return home;
}

// The median of a mode and its floor's, each with its spread.
void Report(const std::vector<double>& game, const std::vector<double>& floor, const char* mode, bool first)
{
    const TSpread g = SpreadOf(game), f = SpreadOf(floor);
    std::printf("%s%.0f ms (floor %.0f ms) %s, spread %.0f ms (floor %.0f ms)", first ? "" : "; ", g.median, f.median,
                mode, g.spread, f.spread);
}

}  // namespace

int main(int, char** argv)
{
    OnVirtualDisplay(argv);
    char work[] = "/tmp/tw_window_start_XXXXXX";
    if (!mkdtemp(work)) {
        std::perror("window_start");
        return 1;
    }
    gWork = work;
    std::vector<TMode> modes = {{"full-screen", true, ""}, {"windowed", false, WindowedHome()}};
    if (gFailed)
        return 1;
    struct TFigures {
        std::vector<double> first, menu, click, floor;
        int clicks = 0;
    };
    std::vector<TFigures> figures(modes.size());
    // The runs of the modes and of the floor in turn, so that each sees the
    // machine as the others do.
    for (int number = 1; number <= kRuns; ++number) {
        for (size_t m = 0; m < modes.size(); ++m) {
            const std::optional<TStart> start = StartOnce(modes[m], number);
            const std::optional<double> floor = FloorOnce(modes[m], number);
            if (!start || !floor)
                return 1;
            figures[m].first.push_back(start->firstFrame);
            figures[m].menu.push_back(start->mainMenu);
            figures[m].click.push_back(start->clickToMenu);
            figures[m].floor.push_back(*floor);
            figures[m].clicks += start->clicks;
        }
    }
    std::filesystem::remove_all(gWork);
    for (size_t m = 0; m < modes.size(); ++m)
        std::printf("%s: the opening clicked away with %d clicks in %d runs; from the click it took to the main "
                    "menu's first frame %.0f ms (median), spread %.0f ms\n",
                    modes[m].name, figures[m].clicks, kRuns, SpreadOf(figures[m].click).median,
                    SpreadOf(figures[m].click).spread);
    std::printf("start to first frame (real window): ");
    for (size_t m = 0; m < modes.size(); ++m)
        Report(figures[m].first, figures[m].floor, modes[m].name, m == 0);
    std::printf(", median of %d runs\n", kRuns);
    std::printf("start to main menu (real window): ");
    for (size_t m = 0; m < modes.size(); ++m)
        Report(figures[m].menu, figures[m].floor, modes[m].name, m == 0);
    std::printf(", median of %d runs, the opening clicked away at its first frame\n", kRuns);
    return 0;
}
