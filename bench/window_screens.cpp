// The real program's window waiting on every screen a player can wait on:
// the run function with the SDL window system, the soft device and its SDL
// presenter, full screen on a virtual X server of 1280 x 1024 of this run's
// own (the game's 1024 x 768 scaled onto it), each screen opened in a fresh
// home folder and left waiting with the mouse still. Every screen of the
// screen table (the main menu, the chapter map, the site map, every scene,
// puzzle and mini-game), as it opens to a player who comes to it, the words
// it opens with left over it; and the study twice more: with its words
// read, and with its words open. A screen's share of a core is the
// processor time of the whole process (every thread) over the wall time of
// a span after the screen settled; each screen runs in a process of its own,
// so that no screen pays for another's start, three at a time, each on a
// display of its own (one the run's, two more servers it starts), and three
// times, the runs apart, its median and spread shown. The game's
// own thread looks, as the span begins and as it ends, whether the screen
// named is on top, under the words its row names or under nothing (for the
// screen table's rows: under what it showed as the span began), and a screen
// that shows anything else ends the run with an error. Beside the worst,
// the floor measured in the same run: a bare SDL2 program (bench/floor)
// waiting in a window that covers the same display. A plain program; a line
// per screen, and last the worst; given screens' names, only those.

#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/window/ProgramRun.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/runtime/Task.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/app/GameEntry.h"
#include "game/app/GameSettings.h"
#include "game/dialogs/GeneralTextBox.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "win32/platform/PlatformRun.h"

namespace {

constexpr auto kSettle = std::chrono::milliseconds(2500);
constexpr auto kSpan = std::chrono::seconds(3);
constexpr int kAtOnce = 3;
constexpr int kRuns = 3;

// The screens' own modal window, which the game's windows open over.
constexpr const char* kScreenModal = "GameScreen";

// Whether words are open over a screen: as it opened, or as its row names.
enum class EWords { AsOpened, Closed, Open };

// A screen as a player finds it: its id, the keys of the words the player
// has read there (so that they open no more), and the words over it.
struct TWaitingScreen {
    std::string name;
    int32_t id;
    std::vector<const char*> wordsRead;
    EWords words;
};

// The study's first words and the letter they lead to, read.
const std::vector<const char*> kStudyEntered = {"ProfHauseOpened", "ProfPuzzleFinished", "ProfHauseLetterShowed"};

// The screen a screen leads on to by itself, for a player who comes with
// nothing in hand: no one waits there. The museum's back door opens by
// itself to a player without its keys, into the reception.
int32_t MovesOnTo(int32_t id)
{
    return id == ScreenId(EScreen::MuseumBack) ? ScreenId(EScreen::MuseumBackReception) : 0;
}

std::vector<TWaitingScreen> WaitingScreens()
{
    std::vector<TWaitingScreen> screens;
    for (const TScreenRow& row : ScreenRows())
        if (row.script)
            screens.push_back(
                {row.id == ScreenId(EScreen::MainMenu) ? "main menu" : row.Name(), row.id, {}, EWords::AsOpened});
    screens.push_back({"study with its list", ScreenId(EScreen::ProfHause), kStudyEntered, EWords::Closed});
    screens.push_back({"study with its words open", ScreenId(EScreen::ProfHause), {}, EWords::Open});
    return screens;
}

const TWaitingScreen* gScreen = nullptr;
double gCoreShare = -1.0;
std::atomic<bool> gMeasured{false};
std::atomic<bool> gEndedEarly{false};
std::thread gWatch;
// How far the span has come (0 before it, 1 in it, 2 over), and how far
// the game's thread has looked.
std::atomic<int> gSpanStage{0};
std::atomic<int> gStageLooked{0};
// Whether words were open as the span began; what the game's thread saw
// instead of the screen named, empty while it saw that screen.
bool gWordsOpenAtStart = false;
std::string gSeenInstead;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What is on top when it is not the screen named, under the words the row
// names (or those it showed as the span began) or nothing; empty when it is.
std::string SeenInstead(int stage)
{
    const int32_t screen = CGameMain::GetInstance()->GetActualScreen();
    if (screen != gScreen->id)
        return "screen " + std::to_string(screen);
    // The top modal window first.
    const std::list<TModalWindow*>& modals = TWindowManager::GetInstance()->GetModalStack();
    auto scene = modals.begin();
    const TWindow* box = (*scene)->FindChild("textbox");
    const bool wordsOpen = box && box->IsKindOf(CGeneralTextBox::ClassId());
    if (stage == 1)
        gWordsOpenAtStart = wordsOpen;
    const bool wordsNamed = gScreen->words == EWords::AsOpened ? gWordsOpenAtStart : gScreen->words == EWords::Open;
    if (wordsOpen != wordsNamed)
        return wordsOpen ? "words over it" : "no words over it";
    if (wordsOpen && std::next(scene) != modals.end())
        ++scene;
    if (gScreen->id != ScreenId(EScreen::MainMenu) && (*scene)->GetName() != kScreenModal)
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
            gSeenInstead = SeenInstead(stage);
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

// What a child measured: its share of a core, negative when the screen did
// not stay open to the end of the span or showed something else, and
// whether words were over it.
struct TMeasured {
    double share = -1.0;
    bool wordsOpen = false;
    // The screen led on by itself to the one MovesOnTo names.
    bool movedOn = false;
};

// The child's side: the screen measured in this process, the figure
// written to the channel.
[[noreturn]] void MeasureHere(const TWaitingScreen& screen, const std::string& display, int channel)
{
    setenv("DISPLAY", display.c_str(), 1);
    char folder[] = "/tmp/tw_window_screens_XXXXXX";
    TMeasured measured;
    if (mkdtemp(folder)) {
        setenv("XDG_DATA_HOME", folder, 1);
        gScreen = &screen;
        SetGameSettings();
        // Beside the games the other children have open.
        PlatformRun(&ScreenMain, true);
        if (gWatch.joinable())
            gWatch.join();
        std::filesystem::remove_all(folder);
        if (MovesOnTo(screen.id) && gSeenInstead == "screen " + std::to_string(MovesOnTo(screen.id)))
            measured.movedOn = true;
        else if (!gSeenInstead.empty())
            std::fprintf(stderr, "window_screens: the %s showed %s\n", screen.name.c_str(), gSeenInstead.c_str());
        else if (!gEndedEarly)
            measured = {gCoreShare, gWordsOpenAtStart};
    }
    const ssize_t written = write(channel, &measured, sizeof measured);
    _exit(written == sizeof measured ? 0 : 1);
}

// A screen measured in a process of its own.
struct TChild {
    const TWaitingScreen* screen;
    pid_t pid;
    int channel;
    std::string display;
};

std::optional<TChild> Start(const TWaitingScreen& screen, const std::string& display)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        MeasureHere(screen, display, channel[1]);
    }
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        return std::nullopt;
    }
    return TChild{&screen, child, channel[0], display};
}

TMeasured Collect(const TChild& child)
{
    TMeasured measured;
    if (read(child.channel, &measured, sizeof measured) != sizeof measured)
        measured = TMeasured{};
    close(child.channel);
    waitpid(child.pid, nullptr, 0);
    return measured;
}

// The floor's share of a core over the span, in a window covering the
// display as the game's does; negative when it showed no frame.
double FloorShare()
{
    using namespace RealWindow;
    char folder[] = "/tmp/tw_window_floor_XXXXXX";
    if (!mkdtemp(folder))
        return -1.0;
    TProgramRun floor(BuiltBeside("sdl_floor"), {"--full-screen"}, {"SDL_VIDEODRIVER=x11"},
                      std::string(folder) + "/floor.log");
    std::optional<TFrame> frame;
    while ((frame = floor.NextFrame(20000)) && frame->shown != "floor") {
    }
    double share = -1.0;
    if (frame) {
        std::this_thread::sleep_for(kSettle);
        const double cpuStart = RealWindow::ProcessCpuSeconds(floor.Pid());
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kSpan);
        const double cpu = RealWindow::ProcessCpuSeconds(floor.Pid()) - cpuStart;
        share = cpu / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    floor.End(10000);
    std::filesystem::remove_all(folder);
    return share;
}

}  // namespace

int main(int argc, char** argv)
{
    RealWindow::OnVirtualDisplay(argv);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const double floor = FloorShare();
    if (floor < 0) {
        std::fprintf(stderr, "window_screens: the floor showed no frame\n");
        return 1;
    }
    std::printf("the floor (a bare SDL2 program), waiting in the window at 1280x1024: %.2f %% of a core\n",
                floor * 100.0);
    // Screens named on the command line are measured alone, as a profile
    // of one screen wants; options (those `make bench` gives every bench)
    // name none.
    std::vector<std::string> named;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            named.push_back(argv[i]);
    std::vector<TWaitingScreen> screens = WaitingScreens();
    if (!named.empty())
        screens.erase(std::remove_if(screens.begin(), screens.end(),
                                     [&](const TWaitingScreen& screen) {
                                         return std::find(named.begin(), named.end(), screen.name) == named.end();
                                     }),
                      screens.end());
    // A display for each screen measured at once: full screen windows on one
    // display would raise themselves over each other without end.
    std::vector<std::unique_ptr<RealWindow::TVirtualServer>> servers;
    std::vector<std::string> freeDisplays = {std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""};
    while (freeDisplays.size() < kAtOnce) {
        servers.push_back(std::make_unique<RealWindow::TVirtualServer>());
        if (servers.back()->Display().empty()) {
            std::fprintf(stderr, "window_screens: a virtual X server of its own did not start\n");
            return 1;
        }
        freeDisplays.push_back(servers.back()->Display());
    }
    // Each screen is measured in several processes, its runs apart in time,
    // and its median taken: a screen's share moves by a fifth from one run
    // to the next with what the machine does beside it.
    std::vector<const TWaitingScreen*> queue;
    for (int run = 0; run < kRuns; ++run)
        for (const TWaitingScreen& screen : screens)
            queue.push_back(&screen);
    std::map<const TWaitingScreen*, std::vector<double>> shares;
    std::vector<TChild> running;
    std::string worst;
    double worstShare = -1.0;
    int measuredCount = 0;
    bool failed = false;
    size_t next = 0;
    while ((next < queue.size() && !failed) || !running.empty()) {
        while (!freeDisplays.empty() && next < queue.size() && !failed) {
            const std::optional<TChild> child = Start(*queue[next++], freeDisplays.back());
            if (child) {
                running.push_back(*child);
                freeDisplays.pop_back();
            } else {
                failed = true;
            }
        }
        // The first child to finish is collected.
        std::vector<pollfd> channels;
        for (const TChild& child : running)
            channels.push_back({child.channel, POLLIN, 0});
        if (poll(channels.data(), channels.size(), -1) <= 0)
            continue;
        for (size_t i = channels.size(); i-- > 0;) {
            if (!(channels[i].revents & (POLLIN | POLLHUP)))
                continue;
            const TChild child = running[i];
            running.erase(running.begin() + std::ptrdiff_t(i));
            const TMeasured measured = Collect(child);
            freeDisplays.push_back(child.display);
            const TWaitingScreen& screen = *child.screen;
            if (measured.movedOn) {
                if (shares[&screen].empty())
                    std::printf(
                        "%s (%d) led on to %d by itself, as it does to a player without its keys: not waited on\n",
                        screen.name.c_str(), screen.id, MovesOnTo(screen.id));
                shares[&screen].push_back(-1.0);
                continue;
            }
            if (MovesOnTo(screen.id)) {
                std::fprintf(stderr, "window_screens: the %s did not lead on to %d by itself\n", screen.name.c_str(),
                             MovesOnTo(screen.id));
                failed = true;
                continue;
            }
            if (measured.share < 0) {
                std::fprintf(stderr, "window_screens: the %s was not measured to the end of the span\n",
                             screen.name.c_str());
                failed = true;
                continue;
            }
            std::vector<double>& runs = shares[&screen];
            runs.push_back(measured.share);
            if (runs.size() < size_t(kRuns))
                continue;
            std::sort(runs.begin(), runs.end());
            const double share = runs[runs.size() / 2];
            const std::string name = screen.name + " (" + std::to_string(screen.id) + ")" +
                                     (screen.words == EWords::AsOpened && measured.wordsOpen ? " under its words" : "");
            std::printf("%s, waiting in the window at 1280x1024: %.1f %% of a core (median of %d, spread %.1f)\n",
                        name.c_str(), share * 100.0, kRuns, (runs.back() - runs.front()) * 100.0);
            std::fflush(stdout);
            ++measuredCount;
            if (share > worstShare) {
                worstShare = share;
                worst = name;
            }
        }
    }
    if (failed || worst.empty())
        return 1;
    std::printf("waiting in the real window, worst screen: %s %.1f %% of a core (floor %.2f %%), of %d screens, "
                "median of %d runs each\n",
                worst.c_str(), worstShare * 100.0, floor * 100.0, measuredCount, kRuns);
    return 0;
}
