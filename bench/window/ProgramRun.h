#pragma once
// What the benchmarks in the real window share: the virtual X server they
// run on, and a program (the game or the floor) run on it with its log of
// frames read as it is written (host/window/FrameLog.h).

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace RealWindow {

// The display the benchmarks measure on: the player's first start, full
// screen on a desktop larger than the game.
constexpr const char* kDisplaySize = "1280x1024";

// Outside the virtual X server: runs this program again inside one of its
// own (tests/support/virtual_display.sh) and never returns; its exit code
// is the program's, 0 with a line said when no server can start here.
// Inside it: returns.
void OnVirtualDisplay(char** argv);

// A virtual X server of the benchmark's own beside the one it runs on, of
// the same size, for programs that must not share a display (full screen
// windows on one display raise themselves over each other).
class TVirtualServer {
public:
    TVirtualServer();
    ~TVirtualServer();
    TVirtualServer(const TVirtualServer&) = delete;
    TVirtualServer& operator=(const TVirtualServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& Display() const { return mDisplay; }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};

// The programs built beside this one (build/bin).
std::string BuiltBeside(const char* name);

// A line of the log of frames: when (CLOCK_MONOTONIC, microseconds) and
// what the frame showed.
struct TFrame {
    long long micros = 0;
    std::string shown;
};

// A program started with its log of frames going to this process. The
// first line is written by the child as it hands itself to the program
// (shown "exec"), so that times count from the exec.
class TProgramRun {
public:
    // The environment's extra variables are "NAME=value"; the program's
    // output goes to the file named.
    TProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const std::string& output);
    ~TProgramRun();
    TProgramRun(const TProgramRun&) = delete;
    TProgramRun& operator=(const TProgramRun&) = delete;

    bool Started() const { return mPid > 0; }
    pid_t Pid() const { return mPid; }
    long long ExecMicros() const { return mExecMicros; }
    // The next frame logged within the time; none when the time passed or
    // the program ended first.
    std::optional<TFrame> NextFrame(int timeoutMs);
    // Every frame logged so far, the exec's first.
    const std::vector<TFrame>& Frames() const { return mFrames; }
    // Ends the program as the desktop would (SIGTERM) and waits for it;
    // true when it ended by itself with code 0 within the time.
    bool End(int timeoutMs);

private:
    pid_t mPid = -1;
    int mLog = -1;
    long long mExecMicros = 0;
    std::string mPending;
    std::vector<TFrame> mFrames;
};

long long MonotonicMicros();

// The processor time of every thread of a running process, in seconds.
double ProcessCpuSeconds(pid_t pid);

// Runs a command to its end; true when it ended with code 0.
bool RunCommand(const std::vector<std::string>& command);

// The median and the spread (largest less smallest) of some figures.
struct TSpread {
    double median = 0;
    double spread = 0;
};
TSpread SpreadOf(std::vector<double> figures);

}  // namespace RealWindow
