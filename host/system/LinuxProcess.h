/*
 * Implements the process interface for Linux; apart from the metrics source and its mutex, objects
 * keep no state between calls.
 */
#pragma once
#include <mutex>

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

private:
    // Guards mSource, both while it is replaced and while it is called.
    std::mutex mLock;
    // While empty, DefaultSystemMetric answers instead.
    TMetricsSource mSource;
};

// The metric a system without a display reports.
int DefaultSystemMetric(int index);
