/*
 * Starts programs and X servers as child processes and reads what they report through pipes, with
 * small helpers for timing, processor use and figures. Each start follows one pattern: fork,
 * prepare descriptors and environment in the child, exec, and leave with _exit when exec fails.
 * The parent keeps only the read end of the pipe, so a child's exit shows up as end of file. A
 * positive mPid marks a child still to be reaped, and the destructors rely on it.
 */
#include "bench/window/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace RealWindow {

namespace {

constexpr const char* kOnDisplayMark = "TW_BENCH_ON_VIRTUAL_DISPLAY";
// virtual_display.sh's code when no server starts.
constexpr int kSkipped = 77;

// The pointers lead into the words' own buffers, so the words must outlive the result and stay
// unchanged; exec needs the null at the end.
std::vector<char*> ArgumentVector(std::vector<std::string>& words)
{
    std::vector<char*> vector;
    for (std::string& word : words)
        vector.push_back(word.data());
    vector.push_back(nullptr);
    return vector;
}

// A signal that interrupts the wait restarts it; -1 stands for a failed wait or a child killed by
// a signal.
int WaitedCode(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void OnVirtualDisplay(char** argv)
{
    // The second run inherits the mark through the environment, which stops it from starting
    // itself again without end.
    if (std::getenv(kOnDisplayMark))
        return;
    setenv(kOnDisplayMark, "1", 1);
    std::vector<std::string> command = {TW_SOURCE_DIR "/tests/support/virtual_display.sh", kDisplaySize};
    for (char** argument = argv; *argument; ++argument)
        command.push_back(*argument);
    // Text still buffered here would otherwise come out after the child's own.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> words = ArgumentVector(command);
        execv(words[0], words.data());
        // Reached only when exec failed; _exit leaves the parent's exit handlers and copied stdio
        // buffers alone.
        _exit(127);
    }
    const int code = child > 0 ? WaitedCode(child) : -1;
    if (code == kSkipped) {
        std::printf("%s: no virtual X server starts here, skipped\n", argv[0]);
        std::exit(0);
    }
    std::exit(code);
}

TVirtualServer::TVirtualServer()
{
    int channel[2];
    // Both ends close at exec; the copy made by dup lacks that flag, so it alone reaches the
    // server.
    if (pipe2(channel, O_CLOEXEC) != 0)
        return;
    const std::string size = std::string(kDisplaySize) + "x24";
    mPid = fork();
    if (mPid == 0) {
        // The server writes its display's number once it takes connections.
        // It must not reset when its last client leaves: a program
        // connecting during the reset loses its connection.
        const int written = dup(channel[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(written).c_str(), "-screen", "0", size.c_str(), "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While this copy stayed open, a server that died would give no end of file, only the timeout.
    close(channel[1]);
    std::string number;
    char byte = 0;
    pollfd ready{channel[0], POLLIN, 0};
    // The ten seconds count for each byte, not for the whole number.
    while (mPid > 0 && poll(&ready, 1, 10000) > 0 && read(channel[0], &byte, 1) == 1 && byte != '\n')
        number += byte;
    close(channel[0]);
    // Only the newline proves the number complete: "99\n" gives ":99", while "9" cut short leaves
    // the display empty.
    if (byte == '\n' && !number.empty())
        mDisplay = ":" + number;
}

TVirtualServer::~TVirtualServer()
{
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        WaitedCode(mPid);
    }
}

std::string BuiltBeside(const char* name)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / name).string();
}

long long MonotonicMicros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 12 s and 345678901 ns give 12345678; the rest below a microsecond is dropped.
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

TProgramRun::TProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, const std::string& output)
{
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        return;
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::fflush(stdout);
    mPid = fork();
    if (mPid == 0) {
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // Inherited by the program, which opens it again by its name.
        const int log = dup(channel[1]);
        // putenv keeps the pointer it is given, so each variable needs a copy that lasts until
        // exec.
        for (const std::string& variable : environment)
            putenv(strdup(variable.c_str()));
        setenv("TARNWICK_FRAME_LOG", ("/dev/fd/" + std::to_string(log)).c_str(), 1);
        std::vector<std::string> words = {program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv = ArgumentVector(words);
        // Stamped last, so that the fork and the preparations above stay out of the measured time.
        const std::string line = std::to_string(MonotonicMicros()) + " exec\n";
        if (write(log, line.data(), line.size()) == ssize_t(line.size()))
            execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(channel[1]);
    if (out >= 0)
        close(out);
    // Stored before the check of the fork, so that the destructor closes it either way.
    mLog = channel[0];
    if (mPid < 0)
        return;
    // Takes the child's own line off the log, so a caller's first NextFrame gives the program's
    // first; without it mExecMicros stays 0.
    const std::optional<TFrame> exec = NextFrame(5000);
    if (exec && exec->shown == "exec")
        mExecMicros = exec->micros;
}

TProgramRun::~TProgramRun()
{
    // After a successful wait in End mPid is -1, so no signal goes to a number the system may have
    // reused.
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        WaitedCode(mPid);
    }
    if (mLog >= 0)
        close(mLog);
}

std::optional<TFrame> TProgramRun::NextFrame(int timeoutMs)
{
    // One deadline covers all the rounds, however many partial reads a line takes.
    const long long deadline = MonotonicMicros() + static_cast<long long>(timeoutMs) * 1000;
    for (;;) {
        // Lines already read are served first, even with a timeout of 0.
        const size_t end = mPending.find('\n');
        if (end != std::string::npos) {
            const std::string line = mPending.substr(0, end);
            mPending.erase(0, end + 1);
            const size_t blank = line.find(' ');
            // "123456 floor" gives 123456 and "floor"; a line without a blank shows nothing.
            TFrame frame{std::atoll(line.c_str()), blank == std::string::npos ? std::string() : line.substr(blank + 1)};
            mFrames.push_back(frame);
            return frame;
        }
        const long long left = deadline - MonotonicMicros();
        if (left <= 0 || mLog < 0)
            return std::nullopt;
        pollfd ready{mLog, POLLIN, 0};
        // Rounded up, so that 300 microseconds left wait 1 ms instead of spinning at 0; a timeout
        // or a signal returns to the deadline check.
        if (poll(&ready, 1, static_cast<int>((left + 999) / 1000)) <= 0)
            continue;
        char bytes[4096];
        const ssize_t read = ::read(mLog, bytes, sizeof bytes);
        if (read <= 0)
            return std::nullopt;
        mPending.append(bytes, size_t(read));
    }
}

bool TProgramRun::End(int timeoutMs)
{
    if (mPid <= 0)
        return false;
    kill(mPid, SIGTERM);
    const long long deadline = MonotonicMicros() + static_cast<long long>(timeoutMs) * 1000;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(mPid, &status, WNOHANG)) == 0 && MonotonicMicros() < deadline)
        usleep(2000);
    // Still running at the deadline: mPid is kept, and the destructor kills and reaps it.
    if (ended != mPid)
        return false;
    mPid = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double ProcessCpuSeconds(pid_t pid)
{
    // Each thread's time on a processor in nanoseconds, the first figure of
    // its schedstat: finer than the clock ticks of /proc/PID/stat.
    double seconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long nanoseconds = 0;
        // A thread that ended since the listing gives no figure and is passed over.
        if (stat >> nanoseconds)
            seconds += double(nanoseconds) * 1e-9;
    }
    return seconds;
}

bool RunCommand(const std::vector<std::string>& command)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::vector<std::string> words = command;
        std::vector<char*> argv = ArgumentVector(words);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child > 0 && WaitedCode(child) == 0;
}

// Sorts its own copy: 4, 1, 3, 2 give median 2.5 and spread 3; no figures give zeros.
TSpread SpreadOf(std::vector<double> figures)
{
    if (figures.empty())
        return {};
    std::sort(figures.begin(), figures.end());
    const size_t middle = figures.size() / 2;
    const double median = figures.size() % 2 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
    return {median, figures.back() - figures.front()};
}

}  // namespace RealWindow
