#pragma once
#include <functional>
#include <string>

// Indices of the screen metrics the system asks for (GetSystemMetrics).
enum ESystemMetric {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CYCAPTION = 4,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CXEDGE = 45,
    SM_CYEDGE = 46,
};

// Answers GetSystemMetrics once a display exists; the window layer installs it.
using TMetricsSource = std::function<int(int index)>;

// The running process as the system sees it.
class IProcess {
public:
    virtual ~IProcess() = default;

    // The arguments as one string, as the program's entry receives them from
    // Windows: separated by blanks (an argument with a blank in it is
    // quoted), without the program's own path, which is no switch of it.
    virtual std::string GetCommandLine() = 0;

    // Full path of the program file.
    virtual std::string GetModuleFileName() = 0;

    // The program's own folder, ending with "/".
    virtual std::string GetModuleFolder() = 0;

    // Working folder without a final "/" (except for the root).
    virtual std::string GetCurrentDirectory() = 0;
    virtual bool SetCurrentDirectory(const std::string& path) = 0;

    // Ends the process with the code. Never returns.
    [[noreturn]] virtual void ExitProcess(int code) = 0;

    // From now on a request to end from outside (SIGTERM, SIGINT, SIGHUP)
    // ends the process at once, whatever the window system made of it, and
    // with it the processes its main thread started (a message box may run
    // in one): for a copy that has nothing to save and waits on a box. A
    // request the user told the process to ignore (nohup) stays ignored.
    virtual void EndOnSignals() = 0;

    // True when the system should draw the mouse on its own thread (older
    // Windows versions); the Linux backend reports a current system.
    virtual bool WantsCursorThread() = 0;

    // Metric values from the installed source; before one is installed the
    // screen is 1024 x 768 and every other metric 0.
    virtual int GetSystemMetrics(int index) = 0;
    virtual void SetMetricsSource(TMetricsSource source) = 0;
};
