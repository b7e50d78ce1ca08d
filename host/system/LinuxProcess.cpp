/*
 * Answers for the running process from /proc and the C library, reading paths and arguments afresh
 * at each call. The metrics source is the one piece of stored state, shared between threads under
 * the mutex. EndOnSignals installs EndAtOnce, which kills the main thread's children and then lets
 * the signal's default action end the process.
 */
#include "host/system/LinuxProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/system/CommandLine.h"
#include "host/system/PathCase.h"

int DefaultSystemMetric(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return 1024;
    case SM_CYSCREEN:
        return 768;
    default:
        return 0;
    }
}

std::string TLinuxProcess::GetCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    // The program's own path is no argument: a folder named like a switch
    // must not switch it on.
    size_t start = raw.find('\0');
    // The arguments are NUL-terminated: "app\0-w\0" has start 4, then end 6, giving "-w", and
    // start 7 ends the loop. An empty argument is kept as an empty string.
    start = start == std::string::npos ? raw.size() : start + 1;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        arguments.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    return JoinCommandLine(arguments);
}

std::string TLinuxProcess::GetModuleFileName()
{
    std::string buffer(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer
    // counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
        return "";
    buffer.resize(length);
    return buffer;
}

std::string TLinuxProcess::GetModuleFolder()
{
    std::string path = GetModuleFileName();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string TLinuxProcess::GetCurrentDirectory()
{
    // Given null and size 0, glibc allocates the buffer itself, hence the free below.
    char* path = getcwd(nullptr, 0);
    if (!path)
        return "";
    std::string result = path;
    free(path);
    return result;
}

bool TLinuxProcess::SetCurrentDirectory(const std::string& path)
{
    return chdir(ResolvePathCase(NormalizeSeparators(path)).c_str()) == 0;
}

void TLinuxProcess::ExitProcess(int code) { std::exit(code); }

namespace {

// Appends the decimal digits of the number (a signal handler cannot format).
char* AppendNumber(char* at, long number)
{
    char digits[24];
    int count = 0;
    // Runs at least once so that 0 gives "0". Digits come out lowest first, 305 as 5, 0, 3, and
    // are copied back in reverse. No terminator is written: the caller appends its own text.
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

// Only calls a signal handler may make. The children of the main thread go
// first: a message box the window system shows from it waits in one of them,
// and would stay on the screen after this process.
void EndAtOnce(int signal)
{
    const int savedErrno = errno;
    char path[64] = "/proc/self/task/";
    // The main thread's id equals the process id, so this names its entry under task.
    char* end = AppendNumber(path + std::strlen(path), getpid());
    std::strcpy(end, "/children");
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char text[512];
        const ssize_t length = read(fd, text, sizeof text - 1);
        close(fd);
        long child = 0;
        // In "12 34 " each blank completes a number and kills that process. A failed read gives -1
        // and skips the loop.
        for (ssize_t i = 0; i < length; ++i) {
            if (text[i] >= '0' && text[i] <= '9') {
                child = child * 10 + (text[i] - '0');
            } else if (child > 0) {
                kill(static_cast<pid_t>(child), SIGKILL);
                child = 0;
            }
        }
        if (child > 0)
            kill(static_cast<pid_t>(child), SIGKILL);
    }
    ::signal(signal, SIG_DFL);
    errno = savedErrno;
    // The signal is blocked while its handler runs, so this one stays pending until the handler
    // returns; the default action then ends the process, and its parent sees a death by that
    // signal.
    raise(signal);
}

}  // namespace

void TLinuxProcess::EndOnSignals()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction endAtOnce {};
        endAtOnce.sa_handler = &EndAtOnce;
        sigemptyset(&endAtOnce.sa_mask);
        sigaction(signal, &endAtOnce, nullptr);
    }
}

int TLinuxProcess::GetSystemMetrics(int index)
{
    // Held while the source runs, so a source must not call GetSystemMetrics or SetMetricsSource
    // on this object: the mutex is not recursive.
    std::lock_guard<std::mutex> hold(mLock);
    return mSource ? mSource(index) : DefaultSystemMetric(index);
}

void TLinuxProcess::SetMetricsSource(TMetricsSource source)
{
    std::lock_guard<std::mutex> hold(mLock);
    mSource = std::move(source);
}
