#pragma once
#include <mutex>
#include <vector>

#include "host/system/Process.h"

// The running program, read from /proc.
class TLinuxProcess : public IProcess {
public:
    std::string GetCommandLine() override;
    std::string GetModuleFileName() override;
    std::string GetModuleFolder() override;
    std::string GetCurrentDirectory() override;
    bool SetCurrentDirectory(const std::string& path) override;
    [[noreturn]] void ExitProcess(int code) override;
    void EndOnSignals() override;
    bool WantsCursorThread() override { return false; }
    int GetSystemMetrics(int index) override;
    void SetMetricsSource(TMetricsSource source) override;

    // Joins arguments the way a Windows command line carries them: in quotes
    // when empty or holding a blank and no quote of their own; for a switch
    // with "=" only its value.
    static std::string JoinCommandLine(const std::vector<std::string>& arguments);

private:
    std::mutex mLock;
    TMetricsSource mSource;
};

// The metric a system without a display reports.
int DefaultSystemMetric(int index);
